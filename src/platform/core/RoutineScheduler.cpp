// Routine bookkeeping; a routine ends silently when its owner is destroyed or deactivated.
#include "platform/core/RoutineScheduler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

// Owns the coroutine handles of started routines and steps them from the frame loop. Start takes
// the handle out of its Routine, so from then on it must be destroyed exactly once: in Resume, in
// Kill or here. Both passes, ResumeFrame and ResumeFixed, continue a routine through Resume, which
// then reads the wait it stopped at. An ended routine leaves an entry with a null handle until
// Sweep erases it, so indices hold between sweeps.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::Start(Behaviour& owner, const std::string& name, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    entries_.push_back({Ref<Behaviour>(&owner), name, h});
    Resume(entries_.size() - 1);
}

void RoutineScheduler::Resume(std::vector<Entry>::size_type index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].lastResumedFrame = Time::frameCount();
    h.promise().wait = RoutineWait::None;
    Routine::Handle outer = std::exchange(running_, h);
    h.resume();  // may start or stop routines: entries_ can change under us
    running_ = outer;
    // The entry is looked up again by handle, because a Start inside the routine may have grown
    // entries_ and moved its elements.
    for (auto& e : entries_) {
        if (e.handle != h) continue;
        if (h.done() || e.stopped) {
            h.destroy();
            e.handle = {};
        } else if (h.promise().wait == RoutineWait::Seconds) {
            e.resumeAt = Time::time() + h.promise().seconds;
        }
    }
}

void RoutineScheduler::Kill(Entry& e) {
    // Destroying a coroutine that is not suspended is undefined behaviour, so the running one is
    // only marked and Resume destroys it.
    if (e.handle == running_) {
        e.stopped = true;  // destroyed when it next suspends
        return;
    }
    e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::Stop(const Behaviour& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e.handle && e.owner.Get() == &owner && e.name == name) Kill(e);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e.handle && e.owner.Get() == &owner) Kill(e);
}

bool RoutineScheduler::IsRunning(const Behaviour& owner, const std::string& name) const {
    for (auto& e : entries_)
        if (e.handle && !e.stopped && e.owner.Get() == &owner && e.name == name) return true;
    return false;
}

void RoutineScheduler::Sweep() {
    for (auto& e : entries_) {
        if (!e.handle) continue;
        Behaviour* b = e.owner.Get();
        if (!b || !b->gameObject().activeInHierarchy()) Kill(e);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::ResumeFrame() {
    Sweep();
    // Routines started during the pass lie past count; they have already run to their first wait.
    const auto count = entries_.size();
    for (decltype(entries_.size()) i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // A routine that ran already in this frame waits for the next one.
        if (!e.handle || e.stopped || !e.owner || e.lastResumedFrame == Time::frameCount()) continue;
        auto& p = e.handle.promise();
        if (p.wait == RoutineWait::Seconds) {
            // The small margin ends a wait on time when rounding leaves the clock just short of
            // resumeAt.
            if (Time::time() + 1e-5 >= e.resumeAt) Resume(i);
        } else if (p.wait == RoutineWait::Frames) {
            // A WaitFrames(2) made in frame 10 is skipped by the check above in that frame, drops
            // to 1 in frame 11 and resumes in frame 12.
            if (--p.frames <= 0) Resume(i);
        }
    }
    Sweep();
}

void RoutineScheduler::ResumeFixed() {
    Sweep();
    const auto count = entries_.size();
    for (decltype(entries_.size()) i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.handle && !e.stopped && e.owner && e.handle.promise().wait == RoutineWait::FixedUpdate) Resume(i);
    }
    Sweep();
}

}  // namespace engine
