// The loopback device: sources heard in step with the frames, into a WAV file.
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavWriter.h"
#include "support/EngineFixture.h"
#include "support/OggPages.h"

using namespace engine;

namespace {
// Runs sources through the audio system on a loopback device and inspects the samples that come
// out. The fixture collects every rendered block into one interleaved stereo buffer, so a test
// advances game frames, then measures a stretch of that buffer by position. At 60 frames a second
// each game frame adds 44100 / 60 = 735 sample pairs, which is why most ranges are multiples of
// 735. The last test needs no device and reads back a small WAV file byte by byte.
constexpr int kRate = 44100;

// A full-scale square wave: easy to find in the mix.
AudioClipPtr Square(float seconds) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * kRate));
    // The sign flips every 50 samples, so a period is 100 samples, or 441 Hz at this rate.
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 12000 : -12000;
    return AudioClip::FromSamples("square", kRate, 1, std::move(s));
}

class Loopback : public test::EngineFixture {
protected:
    Loopback() {
        std::string why;
        device = AudioDevice::OpenLoopback(kRate, why);
        // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(device) << why;
        system = &systems.EnableAudio(device.get(), [this](const int16_t* mix, int frames) {
            perFrame.push_back(frames);
            // The callback's count is in sample pairs, so twice as many values are copied.
            mixed.insert(mixed.end(), mix, mix + 2 * frames);
        });
        eng.CreateGameObject("listener")->AddComponent<AudioListener>();
        GameObject* go = eng.CreateGameObject("source");
        source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = Square(0.1f);
    }
    // Derived members are destroyed before the base class, so without this the audio system would
    // outlive the device and the buffers its callback writes to.
    ~Loopback() override { systems.DisableAudio(); }  // before the device goes
    // Loudness of the left channel over [from, to) frames of output.
    double Rms(size_t from, size_t to) const {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += double(mixed[2 * i]) * mixed[2 * i];
        // An empty range counts as silence instead of dividing by zero.
        return to > from ? std::sqrt(sum / double(to - from)) / 32768.0 : 0.0;
    }
    std::unique_ptr<AudioDevice> device;
    AudioSystem* system = nullptr;
    AudioSource* source = nullptr;
    std::vector<int> perFrame;
    std::vector<int16_t> mixed;
};
}  // namespace

TEST_F(Loopback, EachFrameRendersItsTimeInSamples) {
    Frames(3, 1.0f / 60.0f);
    Frames(3, 0.02f);
    EXPECT_EQ(perFrame, (std::vector<int>{735, 735, 735, 882, 882, 882}));
    Frames(3, 1.0f / 30.0f);  // 1470 each; no sample is lost or gained over many frames
    size_t total = 0;
    for (int n : perFrame) total += n;
    // 2205 + 2646 + 4410 = 9261 sample pairs.
    EXPECT_EQ(total, 3u * 735 + 3u * 882 + 3u * 1470);
}

TEST_F(Loopback, ASoundStartsInTheFrameItIsPlayedAndEndsWithItsClip) {
    Frames(10);
    EXPECT_LT(Rms(0, mixed.size() / 2), 0.001);  // the device's dither, no more
    source->Play();
    Frames(10);  // 0.1 s of clip, then silence
    // The ten silent frames before Play end here.
    const size_t start = 10 * 735;
    EXPECT_GT(Rms(start, start + 735), 0.1);
    // The clip is 4410 samples long, so this window lies just before its end; the next one starts
    // 100 samples after it, clear of the edge.
    EXPECT_GT(Rms(start + 4000, start + 4200), 0.1);
    EXPECT_LT(Rms(start + 4410 + 100, start + 10 * 735), 0.001);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Loopback, VolumePitchAndTheEnabledStateReachTheMix) {
    source->loop = true;
    source->Play();
    Frames(6);
    // Skips the first frame after Play, so that only the steady level is measured.
    const double full = Rms(735, 6 * 735);
    source->volume = 0.5f;
    Frames(6);
    // Half volume began at frame 6, and the window leaves that frame out for the change to settle.
    // Dividing by the full level cancels any fixed gain of the mix.
    EXPECT_NEAR(Rms(7 * 735, 12 * 735) / full, 0.5, 0.05);
    source->SetEnabled(false);
    Frames(3);
    EXPECT_LT(Rms(13 * 735, 15 * 735), 0.001);
    // Twice the pitch: the square's edges come twice as often.
    source->volume = 1.0f;
    source->pitch = 2.0f;
    source->SetEnabled(true);
    // Disabling stopped the source and playOnAwake is off, so enabling alone would leave it
    // silent.
    source->Play();
    Frames(6);
    int crossings = 0;
    // Compares the signs of neighbouring left samples, two values apart in the buffer. Four frames
    // hold 2940 samples, so about 117 edges are expected.
    for (size_t i = 17 * 735; i + 1 < 21 * 735; ++i) crossings += (mixed[2 * i] > 0) != (mixed[2 * i + 2] > 0);
    EXPECT_NEAR(crossings, 4 * 735 / 25, 4);  // one edge every 25 output samples instead of 50
}

TEST_F(Loopback, WithoutAListenerNothingIsHeard) {
    for (AudioListener* l : eng.FindObjectsOfType<AudioListener>()) l->SetEnabled(false);
    source->Play();
    Frames(3);
    EXPECT_LT(Rms(0, mixed.size() / 2), 0.001);
}

TEST_F(Loopback, AStreamedClipPlaysOnAcrossItsLoopPoint) {
    AudioClipPtr music = AudioClip::Load("audio/music.ogg");
    ASSERT_TRUE(music && music->streamed);
    source->clip = music;
    source->loop = true;
    source->Play();
    // The whole clip and one more second: about 778 steps of 0.1 s for music of 76.8 s, each
    // giving 4410 sample pairs.
    const int frames = static_cast<int>(std::ceil((music->length() + 1.0f) / 0.1f));
    Frames(frames, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    // Sound in every tenth of a second, through the loop point as well.
    for (int f = 1; f < frames; ++f) EXPECT_GT(Rms(f * 4410, (f + 1) * 4410), 0.003) << "at " << f * 0.1 << " s";
}

// A streamed clip whose file holds headers and no samples: the looping voice ends with a warning
// instead of rewinding a stream that never yields, for ever.
TEST_F(Loopback, AStreamThatYieldsNoSamplesEnds) {
    std::ifstream in(std::string(FD_ASSET_DIR) + "/audio/music.ogg", std::ios::binary);
    std::vector<test::OggPage> headers = test::HeaderPages(test::SplitOgg(std::string(std::istreambuf_iterator<char>(in), {})));
    ASSERT_FALSE(headers.empty());
    headers.back().SetEndOfStream();
    headers.back().Seal();
    const test::TempDir dir;
    auto clip = std::make_shared<AudioClip>();
    clip->path = "audio/empty.ogg";
    clip->file = (dir.path / "empty.ogg").string();
    std::ofstream(clip->file, std::ios::binary) << test::JoinOgg(headers);
    clip->streamed = true;
    clip->frameCount = 20 * kRate;  // as claimed
    source->clip = clip;
    source->loop = true;
    source->Play();
    Frames(5, 0.1f);
    bool warned = false;
    for (const std::string& l : Debug::Lines()) warned |= l.find("audio/empty.ogg: no samples") != std::string::npos;
    EXPECT_TRUE(warned) << ::testing::PrintToString(Debug::Lines());
}

TEST(WavWriter, WritesAHeaderThatMatchesItsData) {
    test::TempDir dir;
    const std::string file = dir.str() + "/out.wav";
    {
        WavWriter w(file, 44100, 2);
        ASSERT_TRUE(w.isOpen());
        const int16_t samples[6] = {1, -1, 2, -2, 3, -3};
        // The count is in frames: 3 frames of 2 channels at 2 bytes make the 12 data bytes
        // expected below.
        w.Write(samples, 3);
        EXPECT_TRUE(w.Close());
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44u + 12u);
    // Reads little-endian. The step through uint8_t keeps bytes of 128 and above from being
    // sign-extended where char is signed.
    auto u32 = [&](size_t at) { return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                                       uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24; };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 56 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), 44100u);
    // Bytes per second: 2 channels of 2 bytes each per frame.
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 12u);
    EXPECT_FALSE(WavWriter(dir.str() + "/no/such/folder/x.wav", 44100, 2).isOpen());
}
