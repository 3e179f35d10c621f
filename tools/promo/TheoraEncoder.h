// Writes RGBA frames as an Ogg Theora video (4:2:0, constant quality).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

class TheoraEncoder {
public:
    // quality 0..63; false (and `error`) when the file cannot be written.
    bool Open(const std::string& path, int width, int height, int fps, int quality, std::string& error);
    // One picture: width * height * 4 bytes, top row first.
    bool AddFrame(const std::vector<uint8_t>& rgba);
    // Writes the last frame and the stream's end.
    bool Close();
    ~TheoraEncoder();

private:
    bool Encode(bool last);
    bool WritePages(bool flush);

    std::FILE* file_ = nullptr;
    th_enc_ctx* encoder_ = nullptr;
    ogg_stream_state stream_{};
    int width_ = 0, height_ = 0, frameWidth_ = 0, frameHeight_ = 0;
    std::vector<uint8_t> y_, cb_, cr_;
    bool pending_ = false;  // a frame is in the buffers, waiting for the next (or the end)
};
