// Writes 16-bit PCM into a WAV file as it comes; the header gets its sizes when the file is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    // Not open (isOpen() false) when the file cannot be created.
    WavWriter(const std::string& file, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void Write(const int16_t* interleaved, int frames);
    // Finishes the header; false when anything could not be written.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    int sampleRate_, channels_;
    uint32_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace engine
