// Audio costs: the first load of every clip, the audio system's frame in the game scene (sources and
// the sound manager, with and without mixing), and the loopback mix of music and an effect.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "support/BenchGame.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VorbisFile.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/systems/EngineSystems.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {
const char* const kClips[] = {"jump", "click", "next_tap", "goal", "goal_ex", "failed", "music"};

std::string ClipFile(const char* name) { return std::string(FD_ASSET_DIR) + "/audio/" + name + ".ogg"; }

// The game scene with the music playing and an effect going; the audio system on a loopback device
// (mixing) or on none (the sources' bookkeeping alone).
struct GameWithSound {
    std::unique_ptr<AudioDevice> device;  // outlives the systems
    HeadlessGame game{BenchGameSetup("fd_bench_audio")};
    Engine& engine = game.engine();
    AudioSystem* audio = nullptr;
    explicit GameWithSound(bool mixing) {
        std::string why;
        if (mixing) device = AudioDevice::OpenLoopback(44100, why);
        audio = &game.systems().EnableAudio(device.get(), [](const int16_t* mix, int) { benchmark::DoNotOptimize(mix); });
        HeadlessGame::LoadGameScene(engine, 0);
        engine.Frame(1.0f / 60.0f);
        Debug::Clear();
    }
};
}  // namespace

// Everything the first AudioClip::Load of each clip does: short clips decoded whole, the music opened
// for streaming.
static void BM_FirstLoadOfAllClips(benchmark::State& state) {
    for (auto _ : state)
        for (const char* name : kClips) {
            if (std::string(name) == "music")
                benchmark::DoNotOptimize(VorbisStream::Open(ClipFile(name)));
            else
                benchmark::DoNotOptimize(DecodeVorbisFile(ClipFile(name)));
        }
}
BENCHMARK(BM_FirstLoadOfAllClips)->Unit(benchmark::kMillisecond);

// One frame of the audio system in the game scene: arg 0 without a device, 1 mixing 1/60 s of
// music and a launch effect on the loopback device.
static void BM_AudioFrameInGame(benchmark::State& state) {
    GameWithSound g(state.range(0) != 0);
    const AudioClipPtr jump = AudioClip::Load("audio/jump.ogg");
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) SoundManager::PlaySingleSt(jump);  // an effect always playing
        g.audio->Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_AudioFrameInGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The sound manager's calls per frame: an effect and the two switches.
static void BM_SoundManagerCalls(benchmark::State& state) {
    GameWithSound g(false);
    SoundManager* m = SoundManager::instance.Get();
    const AudioClipPtr jump = AudioClip::Load("audio/jump.ogg");
    for (auto _ : state) {
        m->PlaySingle(jump);
        m->SetMusic(true);
        m->SetSFX(true);
    }
}
BENCHMARK(BM_SoundManagerCalls)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
