// Where the stage's blocks are at any frame. Movers run on the game clock alone, whatever the
// character does, so one play with no launch shows them; samples are taken every few frames and
// kept.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "GameRunner.h"

class BlockTrack {
public:
    static constexpr int kStep = 4;  // frames between samples

    explicit BlockTrack(GameRunner& runner) : runner_(runner) {}

    // Samples every frame in [from, to] not yet known, in one batch.
    void Prefetch(int from, int to);
    // The block's position at `frame`, between the samples around it (Prefetch first).
    glm::vec2 At(const std::string& path, float frame);

private:
    const std::vector<StageBlock>& Sample(int frame);

    GameRunner& runner_;
    std::map<int, std::vector<StageBlock>> samples_;
};
