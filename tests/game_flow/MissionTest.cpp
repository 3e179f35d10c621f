// Mission texts and the star grading by jump count.
#include "game_flow/CMission.h"
#include "support/GameFixture.h"

// Feeds CMission jump counts and mission indexes and checks the stars, the clear flag and the text
// that come back.
class Missions : public test::GameFixture {};

TEST_F(Missions, GradingByJumps) {
    struct Case {
        int jumps, stars;
        bool clear;
    } cases[] = {{0, 3, true}, {1, 3, true}, {2, 3, true}, {3, 2, true}, {4, 2, true}, {5, 1, true}, {6, 1, false}};
    // The entry clears at 5 jumps, with stars at 4 and 2. So 2 jumps earn three stars, 4 earn two
    // and 5 earn one; 6 still earn one star but no longer clear.
    for (const Case& c : cases) {
        CMission m;
        m.m_Mission.push_back({CMission::EnMissionType::OperationCount, 5, 5, 4, 2, false, 0});
        m.Grade(c.jumps);
        EXPECT_EQ(m.m_Mission[0].StarNum, c.stars) << c.jumps;
        EXPECT_EQ(m.m_Mission[0].Clear, c.clear) << c.jumps;
    }
}

TEST_F(Missions, TextsPerMissionAndOutOfRange) {
    auto* m = eng.CreateGameObject("stage")->AddComponent<CMission>();
    m->m_Mission.push_back({CMission::EnMissionType::OperationCount, 5, 5, 4, 2, false, 0});
    Frames(1);
    EXPECT_EQ(m->GetMissionStr(0), "Cleared in 5 jumps or less");
    // With one mission, index 0 alone is valid; 1 and -1 give an empty text.
    EXPECT_EQ(m->GetMissionStr(1), "");
    EXPECT_EQ(m->GetMissionStr(-1), "");
}
