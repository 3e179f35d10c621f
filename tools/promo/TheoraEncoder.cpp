// RGBA to YCbCr 4:2:0 (BT.601, studio range) into libtheora, pages out through libogg.
#include "TheoraEncoder.h"

#include <algorithm>

namespace {
// Turns pictures into Theora packets, running one picture behind its caller. Open writes the
// headers and sizes the three planes, so it has to succeed before the first AddFrame. AddFrame
// encodes the picture already in the planes and then overwrites them with the new one; Close
// encodes the one left over. The delay exists because the encoder must be told which picture is
// the last, and that is known only at Close. Packets gather in stream_, and WritePages moves them
// to the file as pages.
uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

bool TheoraEncoder::Open(const std::string& path, int width, int height, int fps, int quality, std::string& error) {
    width_ = width;
    height_ = height;
    // Theora codes whole 16 x 16 blocks, so the coded size is rounded up while pic_width and
    // pic_height keep the real one: a height of 270 is coded as 272.
    frameWidth_ = (width + 15) & ~15;
    frameHeight_ = (height + 15) & ~15;
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>(frameWidth_);
    info.frame_height = static_cast<ogg_uint32_t>(frameHeight_);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.fps_numerator = static_cast<ogg_uint32_t>(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = quality;
    // Six bits of each granule position count the frames since the last keyframe, which limits the
    // keyframe spacing to 64.
    info.keyframe_granule_shift = 6;
    encoder_ = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!encoder_) {
        error = "the Theora encoder refused the settings";
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + path;
        return false;
    }
    ogg_stream_init(&stream_, 0x46444f4c);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet op;
    bool first = true;
    while (th_encode_flushheader(encoder_, &comment, &op) > 0) {
        ogg_stream_packetin(&stream_, &op);
        if (first) WritePages(true);  // the identification header has a page of its own
        first = false;
    }
    th_comment_clear(&comment);
    // Flushes the remaining headers so that the first video packet starts on a fresh page, as Ogg
    // Theora requires.
    WritePages(true);
    // Luma 16 with chroma 128 is black. AddFrame writes only the picture area, so the padding up
    // to the coded size keeps these values.
    y_.assign(static_cast<size_t>(frameWidth_) * frameHeight_, 16);
    cb_.assign(static_cast<size_t>(frameWidth_ / 2) * (frameHeight_ / 2), 128);
    cr_ = cb_;
    return true;
}

// Without flush, libogg gives out a page only once enough data has gathered; with it, whatever is
// left goes out as well. A short write returns false.
bool TheoraEncoder::WritePages(bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file_) != static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file_) != static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

bool TheoraEncoder::Encode(bool last) {
    th_ycbcr_buffer planes;
    planes[0] = {frameWidth_, frameHeight_, frameWidth_, y_.data()};
    planes[1] = {frameWidth_ / 2, frameHeight_ / 2, frameWidth_ / 2, cb_.data()};
    planes[2] = {frameWidth_ / 2, frameHeight_ / 2, frameWidth_ / 2, cr_.data()};
    if (th_encode_ycbcr_in(encoder_, planes) != 0) return false;
    ogg_packet op;
    while (th_encode_packetout(encoder_, last ? 1 : 0, &op) > 0) ogg_stream_packetin(&stream_, &op);
    return WritePages(last);
}

bool TheoraEncoder::AddFrame(const std::vector<uint8_t>& rgba) {
    if (pending_ && !Encode(false)) return false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width_ + x) * 4];
            // The weights map 0..255 to 16..235: white gives 56228 / 256 + 16 = 235 and black 128
            // / 256 + 16 = 16.
            y_[static_cast<size_t>(y) * frameWidth_ + x] = Clamp((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256 + 16);
        }
    for (int y = 0; y < height_ / 2; ++y)
        for (int x = 0; x < width_ / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = &rgba[(static_cast<size_t>(2 * y + dy) * width_ + 2 * x + dx) * 4];
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            r /= 4, g /= 4, b /= 4;
            // Chroma rows are half the coded width apart, not half the picture width.
            const size_t i = static_cast<size_t>(y) * (frameWidth_ / 2) + x;
            // Each row of weights sums to zero, so any grey gives 128 in both planes; pure red
            // gives cr 28688 / 256 + 128 = 240.
            cb_[i] = Clamp((-38 * r - 74 * g + 112 * b + 128) / 256 + 128);
            cr_[i] = Clamp((112 * r - 94 * g - 18 * b + 128) / 256 + 128);
        }
    pending_ = true;
    return true;
}

bool TheoraEncoder::Close() {
    bool ok = !pending_ || Encode(true);
    pending_ = false;
    // WritePages stands before ok so that it still runs after a failed encode; the fclose below is
    // ordered the same way.
    ok = WritePages(true) && ok;
    if (file_) ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

TheoraEncoder::~TheoraEncoder() {
    // Covers a caller that left without Close, and comes before the encoder is freed because Close
    // may still encode a picture.
    if (file_) Close();
    if (encoder_) th_encode_free(encoder_);
    ogg_stream_clear(&stream_);
}
