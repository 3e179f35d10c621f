// UTF-8 decoding into code points; broken bytes become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct Utf8 {
    static constexpr char32_t kReplacement = 0xFFFD;

    // Each ill-formed sequence (stray continuation, overlong form, surrogate, past U+10FFFF,
    // cut short) gives one U+FFFD and decoding goes on at the next byte that could start a character.
    static std::u32string Decode(std::string_view text);
};

}  // namespace engine
