// The audio baker: renders every clip of sounds.json and writes them as Ogg Vorbis.
//   fd_audio_baker <sounds.json> <output folder>
#include <cstdio>
#include <fstream>

#include "SoundBook.h"
#include "VorbisEncoder.h"

// Reads the whole description before rendering, so a malformed one writes no files. Each clip then
// gets a silent buffer, has its notes added, is mastered and is encoded at the one sample rate
// shared by the run. Exit code 2 means bad arguments or a bad description, 1 a file that could not
// be written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fd_audio_baker <sounds.json> <output folder>\n");
        return 2;
    }
    std::vector<synth::Clip> clips;
    int rate = 44100;
    try {
        std::ifstream in(argv[1]);
        const nlohmann::json book = nlohmann::json::parse(in);
        rate = book.value("sampleRate", 44100);
        clips = synth::ReadSoundBook(book);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fd_audio_baker: %s: %s\n", argv[1], e.what());
        return 2;
    }
    for (const synth::Clip& clip : clips) {
        // Rounds to the nearest sample: 0.5 s at 44100 gives 22050.
        std::vector<float> mix(static_cast<size_t>(clip.length * rate + 0.5), 0.0f);
        for (const synth::Note& n : clip.notes) synth::Render(n, rate, mix, clip.loop);
        const std::string file = std::string(argv[2]) + "/" + clip.file;
        // A failure ends the run; clips written before it stay on disk.
        if (!synth::WriteVorbis(file, synth::Master(mix, clip.peak), rate, clip.quality)) {
            std::fprintf(stderr, "fd_audio_baker: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", file.c_str(), clip.length);
    }
    return 0;
}
