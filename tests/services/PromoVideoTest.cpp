// The promo clips, their decoding, the video player and the promo rotation.
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Image.h"
#include "platform/video/TheoraFile.h"
#include "platform/video/VideoPlayer.h"
#include "services/CMVideoPlayer.h"

using namespace engine;

namespace {
// Clip numbers start at 1 while m_cmNo starts at 0, so a 0 in a rotation stands for Clip(1).
std::string Clip(int n) { return "video/promo_" + std::to_string(n) + ".ogv"; }

class PromoVideo : public test::GameFixture {
protected:
    // A promo player over `clips` on an object of its own.
    CMVideoPlayer* Make(int clips, int loopCount) {
        GameObject* go = eng.CreateGameObject("Promo");
        // The object stays inactive until all fields are set, so its components wake with the full
        // clip list and with playOnAwake already off.
        go->SetActive(false);
        go->AddComponent<Image>();
        auto* video = go->AddComponent<VideoPlayer>();
        video->playOnAwake = false;
        auto* cm = go->AddComponent<CMVideoPlayer>();
        for (int i = 1; i <= clips; ++i) cm->m_CMDatas.push_back({Clip(i), "", ""});
        cm->LoopCount = loopCount;
        cm->Android_ID = "com.example.other";
        go->SetActive(true);
        return cm;
    }
    // The clip indices that play, one entry per completed play, over `plays` plays.
    std::vector<int> Rotation(CMVideoPlayer* cm, int plays) {
        std::vector<int> order;
        Frames(1);
        // The value -1 marks that nothing has been seen yet, so the first pass only records the
        // state and adds no play.
        int count = -1, no = -1;
        // The frame limit ends the loop if the rotation stalls. The list then comes back too short
        // and the comparison in the test fails.
        for (int f = 0; static_cast<int>(order.size()) < plays && f < 4000; ++f) {
            // A play has ended when the count rises or the clip changes; a count that merely falls
            // on the same clip adds nothing. If the count goes from 0 to 1 on clip 0 and clip 1
            // then begins, two zeros are recorded.
            if (cm->m_cmNo != no || cm->m_PlayCount != count) {
                if (no >= 0 && (cm->m_PlayCount > count || cm->m_cmNo != no)) order.push_back(no);
                no = cm->m_cmNo;
                count = cm->m_PlayCount;
            }
            // Long frames keep the test short. A clip of three seconds still spans twelve of them,
            // so no play can begin and end between two looks.
            Frames(1, 0.25f);
        }
        return order;
    }
};
}  // namespace

TEST_F(PromoVideo, EveryShippedClipDecodesToItsStill) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        std::string error;
        auto file = TheoraFile::Open(*Assets::Resolve(Clip(n)), error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->Width(), 314);
        EXPECT_EQ(file->Height(), 560);
        EXPECT_DOUBLE_EQ(file->FramesPerSecond(), 30.0);
        EXPECT_GE(file->FrameCount(), 90);  // three seconds at least
        // The still is a frame of the same play: the decoded picture is close to it.
        auto still = PixelImage::Load(*Assets::Resolve("sprites/ad_still_" + std::to_string(n) + ".png"), error);
        ASSERT_TRUE(still) << error;
        std::vector<uint8_t> rgba;
        double best = 1e9;
        for (int f = 0; file->NextFrame(rgba); ++f) {
            double diff = 0.0;
            // Pixels are four bytes each and i + 1 is the green one, so the sum is divided by a
            // quarter of the byte count. The still is read at the same index and therefore must
            // have the clip's size.
            for (size_t i = 0; i < rgba.size(); i += 4) diff += std::abs(rgba[i + 1] - still->pixels[i + 1]);
            best = std::min(best, diff / (rgba.size() / 4));
        }
        EXPECT_LT(best, 12.0) << "mean green difference of the closest frame";
        // Rewound, it plays again from the start.
        file->Rewind();
        // The loop above ran until NextFrame returned false, so a further frame is possible only
        // because of the rewind.
        EXPECT_TRUE(file->NextFrame(rgba));
    }
    std::string error;
    // These bytes begin with the Ogg page mark but break off right after it, so the mark alone
    // must not be taken for a video.
    EXPECT_FALSE(TheoraFile::FromBytes({'O', 'g', 'g', 'S', 0, 1}, error));
    EXPECT_EQ(error, "no Theora stream");
}

TEST_F(PromoVideo, ThePlayerRaisesTheLoopPointAtTheEndOfEachPlayAndShowsItsFrames) {
    GameObject* go = eng.CreateGameObject("Video");
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    auto* video = go->AddComponent<VideoPlayer>();
    video->clip = Clip(1);
    video->isLooping = true;
    int ends = 0;
    video->AddLoopPointReached([&ends](VideoPlayer&) { ++ends; });
    go->SetActive(true);  // plays when enabled
    ASSERT_TRUE(video->isPlaying());
    // The image holds the player's own frame, not a copy, so newly decoded pictures reach it
    // without being assigned again.
    ASSERT_EQ(image->pixels.get(), &video->Frame());
    const double length = video->frameCount() / video->frameRate();
    const uint64_t first = video->Frame().version;
    // Two and a half plays pass two ends and stop in the middle of the third play, well away from
    // a loop point where rounding could change the count.
    Frames(static_cast<int>(length * 60.0 * 2.5));
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_GT(video->Frame().version, first);
    EXPECT_EQ(video->Frame().width, 314);
    // Once, not looping: it stops at the end with one more loop point.
    video->isLooping = false;
    // One more length leads from 2.5 to 3.5 plays and so passes the third end, where the player
    // now stops.
    Frames(static_cast<int>(length * 60.0));
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(video->isPlaying());
    // Disabled and enabled again, it starts over.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_LT(video->time(), 0.1);
}

TEST_F(PromoVideo, TheRotationByLoopCount) {
    struct Case {
        int clips, loopCount;
        std::vector<int> order;
    };
    // With LoopCount 2 each clip plays twice before the next, and the list wraps after the last. A
    // count of 0 acts like 1, and a single clip simply repeats.
    for (const Case& c : {Case{3, 2, {0, 0, 1, 1, 2, 2, 0}}, Case{3, 0, {0, 1, 2, 0}}, Case{3, 1, {0, 1, 2, 0}},
                          Case{1, 2, {0, 0, 0}}}) {
        SCOPED_TRACE(::testing::Message() << c.clips << " clips, LoopCount " << c.loopCount);
        CMVideoPlayer* cm = Make(c.clips, c.loopCount);
        EXPECT_EQ(Rotation(cm, static_cast<int>(c.order.size())), c.order);
        // Looping has to stay on, because a player without it stops at the end of its clip.
        EXPECT_TRUE(cm->m_VideoPlayer->isLooping);
        eng.DestroyImmediate(&cm->gameObject());
    }
}

TEST_F(PromoVideo, NoVideosHideTheObjectAndTheLinkOpensTheNamedApp) {
    // With no clips the object switches itself off, so it leaves no empty picture behind.
    CMVideoPlayer* empty = Make(0, 1);
    Frames(1);
    EXPECT_FALSE(empty->gameObject().activeSelf());

    App app;
    // The headless application keeps the requested address, which is how the test can read it
    // back.
    app.SetHeadless(true);
    App::SetCurrent(&app);
    CMVideoPlayer* cm = Make(2, 1);
    Frames(1);
    cm->OpenAppLink();
    App::SetCurrent(nullptr);
    EXPECT_EQ(app.LastRequestedUrl(), "market://details?id=com.example.other");
    // The Android_ID given to the player has been written into the clip's entry, and the link
    // above was built from the same name.
    EXPECT_EQ(cm->m_CMDatas[0].AndoridPackageName, "com.example.other");
}
