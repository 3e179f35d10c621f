// An Ogg Theora video held in memory, decoded frame by frame into RGBA pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TheoraFile {
public:
    // The file's first Theora stream; none (and `error` filled) when there is none or it is damaged.
    static std::unique_ptr<TheoraFile> Open(const std::string& path, std::string& error);
    static std::unique_ptr<TheoraFile> FromBytes(const std::vector<uint8_t>& bytes, std::string& error);
    ~TheoraFile();

    int Width() const { return width_; }    // pixels of the picture
    int Height() const { return height_; }  // pixels of the picture
    double FramesPerSecond() const { return fps_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }

    // Decodes the next frame into `rgba` (width * height * 4, top row first); false after the last.
    bool NextFrame(std::vector<uint8_t>& rgba);
    // Decodes the next frame without making its pixels (a frame that is not shown); false after the last.
    bool SkipFrame();
    // Back to the first frame.
    void Rewind();

private:
    TheoraFile() = default;
    bool Decode(std::vector<uint8_t>* rgba);
    struct Packet {
        std::vector<uint8_t> data;
        int64_t granulepos = -1;
        int64_t packetno = 0;
        bool bos = false, eos = false;
    };
    struct Codec;

    std::vector<Packet> headers_, frames_;
    std::unique_ptr<Codec> codec_;
    size_t next_ = 0;
    int width_ = 0, height_ = 0;
    double fps_ = 0.0;
};

}  // namespace engine
