// The mixed sound of a whole run through the real binary, rendered with --audio-out and read back.
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {
constexpr int kPerFrame = 735;  // 44100 Hz at 60 frames a second
// Stage 1's recorded play launches in these frames ("JumpNow").
constexpr int kLaunches[] = {55, 175};
// ...and the result screen opens with its three-star fanfare (2.1 s) in this one.
constexpr int kResult = 186;

struct Wav {
    int channels = 0, rate = 0;
    std::vector<int16_t> samples;
    // Loudness of the left channel over one frame's samples.
    double FrameRms(int frame) const {
        double sum = 0;
        for (int i = frame * kPerFrame; i < (frame + 1) * kPerFrame; ++i) sum += double(samples[2 * i]) * samples[2 * i];
        return std::sqrt(sum / kPerFrame) / 32768.0;
    }
    int frames() const { return static_cast<int>(samples.size() / 2 / kPerFrame); }
};

Wav ReadWav(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    Wav w;
    if (b.size() < 44 || b.substr(0, 4) != "RIFF") return w;
    w.channels = uint8_t(b[22]);
    w.rate = uint8_t(b[24]) | uint8_t(b[25]) << 8 | uint8_t(b[26]) << 16;
    w.samples.resize((b.size() - 44) / 2);
    std::memcpy(w.samples.data(), b.data() + 44, w.samples.size() * 2);
    return w;
}

// Plays stage 1 from a direct start with the given save file; answers the sound.
Wav PlayStageOne(const test::TempDir& dir, const std::string& save, const std::string& name, int frames = 300) {
    std::filesystem::create_directories(dir.path / name);
    std::ofstream(dir.path / name / "savedata.json") << save;
    const std::string wav = dir.str() + "/" + name + ".wav";
    const std::string cmd = std::string(FLINGDOLL_BIN) + " --headless --scene B_Game --stage 1 --frames " + std::to_string(frames) +
                            " --input " + FD_ASSET_DIR + "/../tests/play/Stage1.json --data-dir " + dir.str() + "/" + name +
                            " --audio-out " + wav + " > " + dir.str() + "/" + name + ".txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadWav(wav);
}
}  // namespace

TEST(SoundEndToEnd, MusicFromTheStartAndEachLaunchAtItsFrame) {
    test::TempDir dir;
    const Wav on = PlayStageOne(dir, R"({"m_BGMOp":1,"m_SEOp":1})", "on");
    const Wav off = PlayStageOne(dir, R"({"m_BGMOp":0,"m_SEOp":1})", "off");
    ASSERT_EQ(on.channels, 2);
    ASSERT_EQ(on.rate, 44100);
    ASSERT_EQ(on.frames(), 300);
    ASSERT_EQ(off.frames(), 300);

    // The music plays under everything: no frame of the run is quiet.
    for (int f = 1; f < on.frames(); ++f) EXPECT_GT(on.FrameRms(f), 0.004) << "frame " << f;
    // With the music switched off only the launches and the fanfare are heard, each from its frame on.
    int next = 0;
    for (int f = 0; f < kResult; ++f) {
        // The whoosh lasts 0.42 s: 25 frames and a bit.
        const bool launching = next < 2 && f >= kLaunches[next] && f <= kLaunches[next] + 25;
        if (launching && f < kLaunches[next] + 15) {
            EXPECT_GT(off.FrameRms(f), 0.02) << "frame " << f;
        } else if (!launching) {
            EXPECT_LT(off.FrameRms(f), 0.002) << "frame " << f;
        }
        if (next < 2 && f == kLaunches[next] + 25) ++next;
    }
    for (int f = kResult + 1; f < kResult + 90; ++f) EXPECT_GT(off.FrameRms(f), 0.02) << "fanfare, frame " << f;
    // The music run carries the same launch on top of its music.
    for (int launch : kLaunches) {
        double music = 0, both = 0;
        for (int f = launch - 6; f < launch; ++f) music += on.FrameRms(f);
        for (int f = launch + 1; f < launch + 7; ++f) both += on.FrameRms(f);
        EXPECT_GT(both, music * 1.3) << "launch at frame " << launch;
    }
}

TEST(SoundEndToEnd, TheRenderedSoundIsTheSameEveryRun) {
    test::TempDir dir;
    const std::string save = R"({"m_BGMOp":1,"m_SEOp":1})";
    const Wav a = PlayStageOne(dir, save, "a", 120);
    const Wav b = PlayStageOne(dir, save, "b", 120);
    ASSERT_FALSE(a.samples.empty());
    EXPECT_TRUE(a.samples == b.samples);
}
