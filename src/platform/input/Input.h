// Touches, the primary pointer and keys as the game reads them each frame. The window and the
// harness's scripted input feed it; a frame sees what was fed before it began.
#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // pixels, origin bottom-left
    Vec2 deltaPosition{0.0f};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Sees every event as it is fed (the recorder of a run).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnTouch(int fingerId, TouchPhase phase, Vec2 position) = 0;
    virtual void OnKey(const std::string& key) = 0;
    virtual void OnScroll(Vec2 position, float lines) = 0;
};

class Input : public EngineSystem {
public:
    Input();
    ~Input() override;

    // Reading, for the game.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);  // the primary pointer (finger 0) went down this frame
    static bool GetMouseButtonUp(int button);    // ... went up this frame
    static bool GetMouseButton(int button);      // ... is down
    static Vec2 mousePosition();
    static bool GetKeyDown(const std::string& key);  // "R", "Escape", "Space"...
    // The mouse wheel this frame: lines turned (positive away from the user), and where the pointer was.
    static float mouseScrollDelta();
    static Vec2 scrollPosition();

    // Feeding, for the window and the harness: events queue up until the next frame begins.
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    void FeedKey(const std::string& key);
    void FeedScroll(Vec2 position, float lines);
    void SetObserver(InputObserver* observer) { observer_ = observer; }

    void BeginFrame() override;

private:
    struct Event {
        int fingerId;
        TouchPhase phase;
        Vec2 position;
        bool primarySeen = false;  // the primary pointer already took it (a touch held back a frame)
    };
    static Input* current_;
    std::vector<Event> queued_;
    std::vector<Event> heldBack_;  // touch events for the next frame, so a press and release in one frame both show
    std::vector<std::string> queuedKeys_;
    std::vector<Touch> touches_;
    std::vector<std::string> keysDown_;
    bool primaryDown_ = false, primaryUp_ = false, primaryHeld_ = false;
    Vec2 primaryPos_{0.0f};
    float queuedScroll_ = 0.0f, scroll_ = 0.0f;
    Vec2 queuedScrollPos_{0.0f}, scrollPos_{0.0f};
    InputObserver* observer_ = nullptr;
};

}  // namespace engine
