// Ogg files page by page, for tests that craft sound and video files: headers changed in place
// with their page checksum made good again, pages kept or dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct OggPage {
    std::string bytes;  // the whole page: header, segment table, body

    int64_t Granule() const {
        int64_t g = 0;
        for (int i = 7; i >= 0; --i) g = (g << 8) | static_cast<uint8_t>(bytes[6 + i]);
        return g;
    }
    void SetGranule(int64_t g) {
        for (int i = 0; i < 8; ++i) bytes[6 + i] = static_cast<char>((static_cast<uint64_t>(g) >> (8 * i)) & 0xff);
    }
    void SetEndOfStream() { bytes[5] = static_cast<char>(bytes[5] | 4); }
    size_t BodyStart() const { return 27 + static_cast<uint8_t>(bytes[26]); }
    // The page checksum over the page with its own field zeroed (CRC-32, polynomial 0x04c11db7).
    void Seal() {
        for (int i = 22; i < 26; ++i) bytes[i] = 0;
        uint32_t crc = 0;
        for (char c : bytes) {
            crc ^= static_cast<uint32_t>(static_cast<uint8_t>(c)) << 24;
            for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
        for (int i = 0; i < 4; ++i) bytes[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    }
};

// The pages of an Ogg file; whatever follows the last whole page is left out.
inline std::vector<OggPage> SplitOgg(const std::string& file) {
    std::vector<OggPage> pages;
    size_t at = 0;
    while (at + 27 <= file.size() && file.compare(at, 4, "OggS") == 0) {
        const size_t segments = static_cast<uint8_t>(file[at + 26]);
        if (at + 27 + segments > file.size()) break;
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += static_cast<uint8_t>(file[at + 27 + i]);
        if (at + size > file.size()) break;
        pages.push_back({file.substr(at, size)});
        at += size;
    }
    return pages;
}

inline std::string JoinOgg(const std::vector<OggPage>& pages) {
    std::string out;
    for (const OggPage& p : pages) out += p.bytes;
    return out;
}

// The pages before the first that holds audio or pictures (granule 0 marks the header pages).
inline std::vector<OggPage> HeaderPages(const std::vector<OggPage>& pages) {
    std::vector<OggPage> headers;
    for (const OggPage& p : pages) {
        if (p.Granule() != 0) break;
        headers.push_back(p);
    }
    return headers;
}

}  // namespace test
