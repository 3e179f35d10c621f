// Keeps the running routines of all behaviours and resumes them at their moments.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    void Start(Behaviour& owner, const std::string& name, Routine routine);
    void Stop(const Behaviour& owner, const std::string& name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(const Behaviour& owner, const std::string& name) const;

    // Called by the frame loop: after Update (seconds and frames) and after each physics step.
    void ResumeFrame();
    void ResumeFixed();

private:
    struct Entry {
        Ref<Behaviour> owner;
        std::string name;
        Routine::Handle handle;
        bool stopped = false;  // stop asked while the routine was running
        int64_t lastResumedFrame = -1;
        double resumeAt = 0.0;  // game time a seconds wait ends
    };
    void Resume(std::vector<Entry>::size_type index);
    void Kill(Entry& e);
    void Sweep();  // drops finished routines and those whose owner is gone or inactive
    std::vector<Entry> entries_;
    Routine::Handle running_;
};

}  // namespace engine
