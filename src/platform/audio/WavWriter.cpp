// The canonical 44-byte RIFF header, little-endian.
#include "platform/audio/WavWriter.h"

namespace engine {
namespace {
// Writes a WAV file whose length isn't known beforehand. The constructor puts down 44 zero bytes
// to hold the header's place, Write appends samples and counts their bytes, and Close seeks back
// and fills in the header from that count. Write errors aren't reported at once but gathered in
// failed_, which decides the result of Close.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

WavWriter::WavWriter(const std::string& file, int sampleRate, int channels) : sampleRate_(sampleRate), channels_(channels) {
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) return;
    const uint8_t empty[44] = {};
    failed_ = std::fwrite(empty, 1, sizeof empty, file_) != sizeof empty;
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Write(const int16_t* interleaved, int frames) {
    if (!file_ || frames <= 0) return;
    const size_t n = static_cast<size_t>(frames) * channels_;
    // WAV data is little-endian, as are the machines this runs on.
    failed_ |= std::fwrite(interleaved, sizeof(int16_t), n, file_) != n;
    dataBytes_ += static_cast<uint32_t>(n * sizeof(int16_t));
}

bool WavWriter::Close() {
    // A second call, such as the destructor's after an explicit Close, finds no file and only
    // repeats the earlier result.
    if (!file_) return !failed_;
    uint8_t h[44];
    // Bytes in one frame: 4 for stereo, which at 44100 Hz makes a byte rate of 176400.
    const uint16_t blockAlign = static_cast<uint16_t>(channels_ * 2);
    h[0] = 'R', h[1] = 'I', h[2] = 'F', h[3] = 'F';
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the data.
    Put32(h + 4, 36 + dataBytes_);
    h[8] = 'W', h[9] = 'A', h[10] = 'V', h[11] = 'E';
    h[12] = 'f', h[13] = 'm', h[14] = 't', h[15] = ' ';
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<uint16_t>(channels_));
    Put32(h + 24, static_cast<uint32_t>(sampleRate_));
    Put32(h + 28, static_cast<uint32_t>(sampleRate_) * blockAlign);
    Put16(h + 32, blockAlign);
    Put16(h + 34, 16);
    h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
    Put32(h + 40, dataBytes_);
    failed_ |= std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, file_) != sizeof h;
    // Closing flushes what is still buffered, so a full disk may show up only here.
    failed_ |= std::fclose(file_) != 0;
    file_ = nullptr;
    return !failed_;
}

}  // namespace engine
