// Ogg demuxing with libogg, Theora decoding with libtheora, YCbCr to RGBA by BT.601.
#include "platform/video/TheoraFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include "platform/storage/DataFile.h"

namespace engine {

// Splits an Ogg file held in memory into packets once, then decodes them on demand into RGBA.
// FromBytes picks the first Theora stream, sorts its packets into headers and frames, feeds the
// headers to libtheora and ends with Rewind, which creates the decoder. NextFrame and SkipFrame
// both go through Decode, which advances the shared position next_ over the stored frames. This
// struct owns the libtheora state, so an early return while opening releases whatever had been set
// up by then.
struct TheoraFile::Codec {
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    Codec() {
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~Codec() {
        if (decoder) th_decode_free(decoder);
        // The setup is kept for the life of the file because Rewind allocates every new decoder
        // from it.
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }
};

namespace {
ogg_packet AsOgg(const std::vector<uint8_t>& data, int64_t granulepos, int64_t packetno, bool bos, bool eos) {
    ogg_packet op{};
    // The packet only borrows the bytes, so the vector must outlive its use. The cast is there
    // because libogg declares the pointer non-const.
    op.packet = const_cast<unsigned char*>(data.data());
    op.bytes = static_cast<long>(data.size());
    op.b_o_s = bos ? 1 : 0;
    op.e_o_s = eos ? 1 : 0;
    op.granulepos = granulepos;
    op.packetno = packetno;
    return op;
}
bool IsTheoraHeader(const ogg_packet& op) {
    // The length is tested first, so the comparison never reads past a short packet: one type byte
    // and six letters make 7.
    return op.bytes >= 7 && op.packet[0] == 0x80 && std::memcmp(op.packet + 1, "theora", 6) == 0;
}
uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

TheoraFile::~TheoraFile() = default;

std::unique_ptr<TheoraFile> TheoraFile::Open(const std::string& path, std::string& error) {
    // 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB, the limit handed to the read.
    constexpr size_t kMaxBytes = 64u << 20;
    const DataFile read = DataFile::Read(path, kMaxBytes);
    if (read.status != DataFile::Status::Read) {
        error = "cannot read " + path + (read.error.empty() ? "" : ": " + read.error);
        return nullptr;
    }
    const std::vector<uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    auto file = FromBytes(bytes, error);
    if (!file) error = path + ": " + error;
    return file;
}

std::unique_ptr<TheoraFile> TheoraFile::FromBytes(const std::vector<uint8_t>& bytes, std::string& error) {
    std::unique_ptr<TheoraFile> file(new TheoraFile());
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream{};
    bool haveStream = false;
    int serial = -1;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (!haveStream && ogg_page_bos(&page)) {
            // An Ogg file can interleave several streams, each opening with its own first page.
            // Every such page is tried in a temporary stream until one starts with a Theora
            // header.
            ogg_stream_state probe;
            ogg_stream_init(&probe, ogg_page_serialno(&page));
            ogg_stream_pagein(&probe, &page);
            ogg_packet op;
            // Peeking leaves the packet in the stream, so the loop below still takes it out as the
            // first header.
            const bool theora = ogg_stream_packetpeek(&probe, &op) == 1 && IsTheoraHeader(op);
            if (theora) {
                // The plain struct copy hands libogg's buffers over to `stream`, so `probe` must
                // not be cleared on this path; doing so would free them while still in use.
                stream = probe;
                haveStream = true;
                serial = ogg_page_serialno(&page);
            } else {
                ogg_stream_clear(&probe);
            }
        } else if (haveStream && ogg_page_serialno(&page) == serial) {
            ogg_stream_pagein(&stream, &page);
        }
        if (!haveStream) continue;
        ogg_packet op;
        // A packet may span pages, and one page may hold several packets, so whatever is complete
        // is drained after each page.
        while (ogg_stream_packetout(&stream, &op) == 1) {
            // The bytes are copied because op.packet points into the stream's own buffer, which
            // later pages may overwrite or move.
            Packet p{std::vector<uint8_t>(op.packet, op.packet + op.bytes), op.granulepos, op.packetno, op.b_o_s != 0, op.e_o_s != 0};
            // Theora sets the top bit of the first byte on header packets only. An empty packet is
            // valid too, meaning a repeat of the previous picture, and so goes with the frames.
            const bool header = op.bytes > 0 && (op.packet[0] & 0x80) != 0;
            (header ? file->headers_ : file->frames_).push_back(std::move(p));
        }
    }
    if (haveStream) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    if (!haveStream) {
        error = "no Theora stream";
        return nullptr;
    }
    file->codec_ = std::make_unique<Codec>();
    Codec& c = *file->codec_;
    for (const Packet& p : file->headers_) {
        ogg_packet op = AsOgg(p.data, p.granulepos, p.packetno, p.bos, p.eos);
        if (th_decode_headerin(&c.info, &c.comment, &c.setup, &op) < 0) {
            error = "damaged Theora headers";
            return nullptr;
        }
    }
    // The setup appears only once the last header has been read, so a null one means the headers
    // ended early. The zero test on the denominator protects the frame rate division below.
    if (!c.setup || c.info.pic_width == 0 || c.info.fps_denominator == 0) {
        error = "incomplete Theora headers";
        return nullptr;
    }
    // Headers are not trusted for the size of a frame's planes.
    constexpr uint32_t kMaxSide = 4096;
    if (c.info.frame_width > kMaxSide || c.info.frame_height > kMaxSide || c.info.pic_height == 0) {
        error = "a frame of " + std::to_string(c.info.frame_width) + "x" + std::to_string(c.info.frame_height) +
                (c.info.pic_height == 0 ? ": an empty picture" : ": larger than 4096 pixels a side");
        return nullptr;
    }
    // The picture size, not the coded frame size, is what callers see; coded frames are padded to
    // multiples of 16.
    file->width_ = static_cast<int>(c.info.pic_width);
    file->height_ = static_cast<int>(c.info.pic_height);
    file->fps_ = static_cast<double>(c.info.fps_numerator) / c.info.fps_denominator;
    file->Rewind();
    return file;
}

void TheoraFile::Rewind() {
    // Most frames are stored as changes to earlier ones, so going back to the start takes a fresh
    // decoder as well as a reset index.
    if (codec_->decoder) th_decode_free(codec_->decoder);
    codec_->decoder = th_decode_alloc(&codec_->info, codec_->setup);
    next_ = 0;
}

bool TheoraFile::NextFrame(std::vector<uint8_t>& rgba) { return Decode(&rgba); }
bool TheoraFile::SkipFrame() { return Decode(nullptr); }

bool TheoraFile::Decode(std::vector<uint8_t>* target) {
    if (!codec_->decoder) return false;
    while (next_ < frames_.size()) {
        const Packet& p = frames_[next_++];
        ogg_packet op = AsOgg(p.data, p.granulepos, p.packetno, p.bos, p.eos);
        ogg_int64_t granule = 0;
        const int r = th_decode_packetin(codec_->decoder, &op, &granule);
        // A duplicate frame is not an error: it counts as a frame and shows the previous picture
        // again. After a failed packet the loop goes on to the next one, so one call may consume
        // several.
        if (r != 0 && r != TH_DUPFRAME) continue;  // a damaged packet: the last picture stands
        // A skipped frame has still passed through the decoder, because later frames build on it;
        // only the colour conversion is saved.
        if (!target) return true;
        std::vector<uint8_t>& rgba = *target;
        th_ycbcr_buffer planes;
        if (th_decode_ycbcr_out(codec_->decoder, planes) != 0) return false;
        const th_info& info = codec_->info;
        const int xs = (info.pixel_fmt & 1) ? 0 : 1;  // chroma shifts: 4:2:0 and 4:2:2 halve x
        const int ys = info.pixel_fmt == TH_PF_420 ? 1 : 0;
        rgba.resize(static_cast<size_t>(width_) * height_ * 4);
        for (int y = 0; y < height_; ++y) {
            // The picture is a window inside the coded frame. Its offset is added before the
            // chroma shift so that colour stays aligned with brightness: with 4:2:0, row 5 of the
            // frame uses chroma row 2.
            const int py = static_cast<int>(info.pic_y) + y;
            const uint8_t* yRow = planes[0].data + static_cast<ptrdiff_t>(py) * planes[0].stride;
            const uint8_t* uRow = planes[1].data + static_cast<ptrdiff_t>(py >> ys) * planes[1].stride;
            const uint8_t* vRow = planes[2].data + static_cast<ptrdiff_t>(py >> ys) * planes[2].stride;
            uint8_t* out = rgba.data() + static_cast<size_t>(y) * width_ * 4;
            for (int x = 0; x < width_; ++x) {
                const int px = static_cast<int>(info.pic_x) + x;
                // The factors are scaled by 256, and adding 128 before the shift rounds to
                // nearest. Luma runs from 16 to 235: with neutral chroma of 128, 235 gives 298 *
                // 219 + 128 = 65390, which shifts down to 255, and 16 gives 0. Strong colours can
                // leave the range, hence the clamp.
                const int Y = 298 * (yRow[px] - 16), U = uRow[px >> xs] - 128, V = vRow[px >> xs] - 128;
                out[x * 4 + 0] = Clamp((Y + 409 * V + 128) >> 8);
                out[x * 4 + 1] = Clamp((Y - 100 * U - 208 * V + 128) >> 8);
                out[x * 4 + 2] = Clamp((Y + 516 * U + 128) >> 8);
                out[x * 4 + 3] = 255;
            }
        }
        return true;
    }
    return false;
}

}  // namespace engine
