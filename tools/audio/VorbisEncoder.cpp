// The usual libvorbisenc loop: analysis blocks into packets, packets into pages.
#include "VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>

namespace synth {

// Encodes the samples in chunks and writes the finished Ogg pages to the file as they come. Three
// header packets go first, then each chunk passes through analysis, the bitrate stage and the Ogg
// stream. The loop ends when a page marked as the last of the stream comes out, not when the
// samples run out. A failed write is remembered in ok while encoding carries on, so the cleanup at
// the end still runs.
bool WriteVorbis(const std::string& file, const std::vector<int16_t>& mono, int sampleRate, float quality) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, sampleRate, quality) != 0) {
        std::fclose(out);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);  // a fixed serial number keeps the output byte-identical
    bool ok = true;
    auto writePage = [&](const ogg_page& page) {
        ok &= std::fwrite(page.header, 1, page.header_len, out) == static_cast<size_t>(page.header_len);
        ok &= std::fwrite(page.body, 1, page.body_len, out) == static_cast<size_t>(page.body_len);
    };
    ogg_packet header, comments, codebooks;
    // A decoder needs these three packets, in this order, before any audio. The flush below forces
    // them onto pages of their own, so audio starts on a fresh page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) writePage(page);

    size_t at = 0;
    bool eos = false;
    while (!eos) {
        // The last chunk may be shorter; once the samples are used up it is 0.
        const size_t chunk = std::min<size_t>(4096, mono.size() - at);
        if (chunk == 0) {
            // Zero samples tells libvorbis that the input has ended, so it hands out the remaining
            // blocks and marks the last packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            // Maps 16-bit samples to -1 up to just below 1: -32768 gives -1.
            for (size_t i = 0; i < chunk; ++i) buffer[0][i] = mono[at + i] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            at += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Buffered data may only reach the disk here, so a failed close counts as a failed write.
    ok &= std::fclose(out) == 0;
    return ok;
}

}  // namespace synth
