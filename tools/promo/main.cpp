// encode_theora: PNG frames into an Ogg Theora video.
//   encode_theora --out FILE.ogv [--fps 30] [--step 2] [--quality 40] [--half] [--still N FILE.png] FRAME.png...
// Every `step`-th frame is kept (a game run at 60 frames a second makes a 30 fps video with 2);
// --half halves the size; --still writes kept frame N as a PNG too.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "TheoraEncoder.h"

namespace {
// Each 2 x 2 block of pixels averaged into one.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& rgba, int w, int h) {
    // An odd width or height loses its last column or row: 5 pixels become 2.
    std::vector<uint8_t> out(static_cast<size_t>(w / 2) * (h / 2) * 4);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) sum += rgba[(static_cast<size_t>(2 * y + dy) * w + 2 * x + dx) * 4 + c];
                out[(static_cast<size_t>(y) * (w / 2) + x) * 4 + c] = static_cast<uint8_t>(sum / 4);
            }
    return out;
}
}  // namespace

// Reads the options, then takes each kept PNG through load, optional halving, crop and AddFrame,
// one at a time, so only the current picture is held here. Wrong options return 2, and a failure
// in reading, encoding or writing returns 1 at once.
int main(int argc, char** argv) {
    std::string out;
    // kept counts up from 0, so a stillFrame of -1 matches no frame and no still is written by
    // default.
    int fps = 30, step = 2, quality = 40, stillFrame = -1;
    bool half = false;
    std::string still;
    std::vector<std::string> frames;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i past the value it takes. With nothing left it gives an empty string, which atoi
        // turns into 0, so a trailing --fps or --step ends in the usage message.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out") out = next();
        else if (a == "--fps") fps = std::atoi(next().c_str());
        else if (a == "--step") step = std::atoi(next().c_str());
        else if (a == "--quality") quality = std::atoi(next().c_str());
        else if (a == "--half") half = true;
        else if (a == "--still") {
            stillFrame = std::atoi(next().c_str());
            still = next();
        }
        else frames.push_back(a);
    }
    if (out.empty() || frames.empty() || fps < 1 || step < 1 || quality < 0 || quality > 63) {
        std::fprintf(stderr, "usage: encode_theora --out FILE.ogv [--fps N] [--step N] [--quality 0..63] FRAME.png...\n");
        return 2;
    }
    TheoraEncoder encoder;
    int width = 0, height = 0, kept = 0;
    // With a step of 2, files 0, 2 and 4 become kept frames 0, 1 and 2; --still counts in these
    // kept numbers, not in files.
    for (size_t f = 0; f < frames.size(); f += static_cast<size_t>(step)) {
        int w = 0, h = 0, n = 0;
        // The final 4 makes stb_image deliver four channels whatever the PNG holds, which the size
        // arithmetic below relies on.
        unsigned char* pixels = stbi_load(frames[f].c_str(), &w, &h, &n, 4);
        if (!pixels) {
            std::fprintf(stderr, "encode_theora: cannot read %s\n", frames[f].c_str());
            return 1;
        }
        std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
        stbi_image_free(pixels);
        // Halving comes before the size is taken, so the video's size and the smaller-frame check
        // both use halved pixels.
        if (half) {
            rgba = Halve(rgba, w, h);
            w /= 2;
            h /= 2;
        }
        // The video takes its size from the first picture, so the output is opened only after that
        // one has been read.
        if (kept == 0) {
            // Clears the lowest bit, as each chroma sample covers 2 x 2 pixels: 853 becomes 852.
            width = w & ~1;
            height = h & ~1;
            std::string error;
            if (!encoder.Open(out, width, height, fps, quality, error)) {
                std::fprintf(stderr, "encode_theora: %s\n", error.c_str());
                return 1;
            }
        }
        // A larger picture passes and is cropped, but a smaller one would make the copy below read
        // past the end of rgba.
        if (w < width || h < height) {
            std::fprintf(stderr, "encode_theora: %s is smaller than the first frame\n", frames[f].c_str());
            return 1;
        }
        // Crop to the first frame's even size.
        std::vector<uint8_t> cropped(static_cast<size_t>(width) * height * 4);
        // Source rows are w pixels apart and copied rows width apart, which keeps the top left
        // corner.
        for (int y = 0; y < height; ++y)
            std::copy_n(&rgba[static_cast<size_t>(y) * w * 4], static_cast<size_t>(width) * 4, &cropped[static_cast<size_t>(y) * width * 4]);
        // The still is written from the same halved and cropped pixels that go to the encoder.
        if (kept == stillFrame && !stbi_write_png(still.c_str(), width, height, 4, cropped.data(), width * 4)) {
            std::fprintf(stderr, "encode_theora: cannot write %s\n", still.c_str());
            return 1;
        }
        if (!encoder.AddFrame(cropped)) {
            std::fprintf(stderr, "encode_theora: encoding failed\n");
            return 1;
        }
        ++kept;
    }
    // The last picture is still waiting in the encoder, and only an explicit Close reports whether
    // it and the stream's end were written; the destructor drops that result.
    if (!encoder.Close()) {
        std::fprintf(stderr, "encode_theora: cannot finish %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d frames, %dx%d, %d fps\n", out.c_str(), kept, width, height, fps);
    return 0;
}
