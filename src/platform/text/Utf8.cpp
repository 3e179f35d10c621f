// UTF-8 decoding into code points; broken bytes become U+FFFD.
#include "platform/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

// Turns UTF-8 bytes into code points in one forward pass. Classify reads a lead byte and gives the
// sequence length and the range allowed for the second byte; Decode then gathers the payload bits
// or emits the replacement character. Checking that range early means no finished code point needs
// testing for overlong forms, surrogates or the upper limit.
struct LeadByte {
    int length;         // bytes in the sequence, 0 when the byte cannot start one
    uint8_t secondMin;  // allowed range of the second byte (rules out overlongs and surrogates)
    uint8_t secondMax;
};

LeadByte Classify(uint8_t b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const LeadByte kind = Classify(lead);
        if (kind.length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (kind.length == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, then each later byte adds six: E2 82 AC goes 0x2,
        // 0x82, 0x20AC.
        char32_t cp = lead & (0xFF >> (kind.length + 1));
        size_t used = 1;
        bool ok = true;
        for (; used < static_cast<size_t>(kind.length); ++used) {
            if (i + used >= text.size()) {
                ok = false;
                break;
            }
            const auto b = static_cast<uint8_t>(text[i + used]);
            const uint8_t lo = used == 1 ? kind.secondMin : 0x80;
            const uint8_t hi = used == 1 ? kind.secondMax : 0xBF;
            if (b < lo || b > hi) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        out.push_back(ok ? cp : kReplacement);
        // Counts only accepted bytes, so the one that broke the sequence is read again as a lead:
        // E2 82 41 gives U+FFFD, then 'A'.
        i += used;
    }
    return out;
}

}  // namespace engine
