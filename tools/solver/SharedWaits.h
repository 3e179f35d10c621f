// Games paused partway through a launch's wait. Nothing is fed to the game between a hold and the
// touch that starts the next drag, so launches from one snapshot that wait as long play the same
// frames up to their touch: those frames are played once, into a snapshot the launches continue.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "GameRunner.h"

class SharedWaits {
public:
    static constexpr int kLeastWait = 10;  // frames: a shorter shared wait is cheaper played again

    explicit SharedWaits(GameRunner& runner) : runner_(runner) {}
    ~SharedWaits();  // the paused games end
    SharedWaits(const SharedWaits&) = delete;
    SharedWaits& operator=(const SharedWaits&) = delete;

    // Pauses a game at the touch of each wait at least two of `plays` share. A play continues
    // `from` with one launch more than the plan paused there.
    void Pause(const std::vector<Play>& plays);
    // The play continuing the game paused at its touch, where there is one.
    Play Continuing(Play play) const;

private:
    using Key = std::pair<int, int>;  // (snapshot, the frame of the touch)
    static Key KeyOf(const Play& play);

    GameRunner& runner_;
    std::map<Key, int> paused_;
};
