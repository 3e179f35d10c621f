// Clips by asset path: decoded once, shared, streamed when long; the music loops without a seam.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Clips : public test::EngineFixture {};
}  // namespace

TEST_F(Clips, AShortClipIsDecodedOnceAndShared) {
    AudioClipPtr jump = AudioClip::Load("audio/jump.ogg");
    ASSERT_NE(jump, nullptr);
    EXPECT_FALSE(jump->streamed);
    EXPECT_EQ(jump->sampleRate, 44100);
    EXPECT_EQ(jump->channels, 1);
    EXPECT_EQ(jump->frames(), std::lround(0.42 * 44100));  // the length the baker rendered, to the sample
    EXPECT_EQ(static_cast<int64_t>(jump->samples.size()), jump->frames());
    EXPECT_EQ(AudioClip::Load("audio/jump.ogg"), jump);
}

TEST_F(Clips, TheMusicStreamsAndItsLoopPointIsSeamless) {
    AudioClipPtr music = AudioClip::Load("audio/music.ogg");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->streamed);
    EXPECT_TRUE(music->samples.empty());
    // 32 bars of 4 beats at 100 per minute.
    EXPECT_EQ(music->frames(), std::lround(76.8 * 44100));
    EXPECT_NEAR(music->length(), 76.8f, 1e-3f);

    std::optional<PcmSound> pcm = DecodeVorbisFile(music->file);
    ASSERT_TRUE(pcm);
    const std::vector<int16_t>& s = pcm->samples;
    ASSERT_EQ(static_cast<int64_t>(s.size()), music->frames());
    // Across the loop point the wave moves no more than it does from one sample to the next inside.
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int p999 = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.front() - s.back()), p999);
    // And it does not fall silent at either end: the tails of the last bar ring on into the first.
    auto rms = [&](size_t from, size_t n) {
        double sum = 0;
        for (size_t i = from; i < from + n; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / n) / 32768.0;
    };
    EXPECT_GT(rms(0, 2205), 0.01);
    EXPECT_GT(rms(s.size() - 2205, 2205), 0.01);
}

TEST_F(Clips, MissingOrDamagedFilesGiveNoClip) {
    EXPECT_EQ(AudioClip::Load("audio/none.ogg"), nullptr);
    EXPECT_TRUE(Debug::Lines().empty());  // the scene loader reports a missing asset itself

    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "audio");
    std::ofstream(dir.path / "audio" / "broken.ogg") << "OggS but not really";
    Assets::SetRoot(dir.str());
    EXPECT_EQ(AudioClip::Load("audio/broken.ogg"), nullptr);
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Debug::Lines()[0], "audio clip audio/broken.ogg: not a readable Ogg Vorbis file");
}
