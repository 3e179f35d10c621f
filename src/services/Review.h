// The store-review prompt, a persistent singleton: offered when the player moves on from a
// cleared stage without an ad; its schedule (hours since the last prompt, requests in this run)
// decides whether the window shows. The schedule and the choice to stop prompting are kept in
// the settings store.
#pragma once

#include <ctime>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"

class Review : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_ReviewInfo;  // the window
    std::string IOSAppId;                          // not used further
    std::string AndroidAppId;                      // the game's package identifier in the store
    std::string m_URL;
    static constexpr const char* m_SaveKey = "ShowReview";
    static constexpr const char* m_SaveKeyDate = "ReviewDate";
    int32_t m_ShowReadyCount = 0;
    std::tm m_PrevShowDateTime{};
    int32_t m_ShowIntervalCount = 0;
    int32_t m_ShowIntervalTime = 0;  // hours
    bool m_ShowBox = false;

    // The run's review prompt, or null.
    static Review* Instange() { return instance.Get(); }
    bool isShowWindow() const { return m_ShowBox; }

    // Runs the schedule; true when a prompt is due (the window then shows unless already reviewed).
    virtual bool ShowReviewBox();
    void ReviewWriteTouch();
    void ReviewLaterTouch();

    // "ReviewDate"'s form of a local time: 2020,3,7,9,5,0.
    static std::string DateString(const std::tm& local);

    void Awake() override;
    void OnDestroy() override;

    static void Fields(engine::FieldList<Review>& f);

protected:
    // The local time now.
    virtual std::tm Now() const;

private:
    static inline engine::Ref<Review> instance;
};
