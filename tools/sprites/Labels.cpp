// Every label's words, a column per language (English, Japanese).
#include "Labels.h"

#include <stdexcept>

namespace sprites {

// Reads the label's column with at(), so an index past kLanguages throws std::out_of_range. A
// label written with fewer columns than there are languages has null pointers in the rest, and
// those end in the runtime_error, which names the label by its first file when it has one.
const Label::Written& Label::In(size_t language) const {
    const Written& w = in.at(language);
    if (!w.file || !w.text)
        throw std::runtime_error(std::string("a label has no ") + kLanguages.at(language).name + " column" +
                                 (in[0].file ? std::string(" (") + in[0].file + ")" : std::string()));
    return w;
}

// Starts with one empty line, so empty text still gives one entry and a trailing newline adds an
// empty last one; "FLING\nDOLL" gives two. The text must not be null, which Label::In has already
// checked.
std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines{""};
    for (const char* c = text; *c; ++c) {
        // Going byte by byte keeps the Japanese intact, since a newline byte never occurs inside a
        // multi-byte UTF-8 character.
        if (*c == '\n') lines.emplace_back();
        else lines.back() += *c;
    }
    return lines;
}

namespace labels {
const Label kLogo{{{{"logo_en.png", "FLING\nDOLL"}, {"logo_ja.png", "フリング\nドール"}}}};
const Label kTapToStart{{{{"tap_to_start_en.png", "TAP TO START"}, {"tap_to_start_ja.png", "タップしてスタート"}}}};
const Label kStage{{{{"label_stage.png", "STAGE"}, {"label_stage_ja.png", "ステージ"}}}};
const Label kJump{{{{"label_jump.png", "JUMP"}, {"label_jump_ja.png", "ジャンプ"}}}};
const Label kFailed{{{{"result_failed.png", "FAILED"}, {"result_failed_ja.png", "しっぱい"}}}};
const Label kClear1{{{{"result_clear1.png", "CLEAR!"}, {"result_clear1_ja.png", "クリア！"}}}};
const Label kClear2{{{{"result_clear2.png", "GREAT!"}, {"result_clear2_ja.png", "グレート！"}}}};
const Label kClear3{{{{"result_clear3.png", "PERFECT!"}, {"result_clear3_ja.png", "パーフェクト！"}}}};
const Label kTapToNext{{{{"prompt_tap_next.png", "TAP TO NEXT STAGE"}, {"prompt_tap_next_ja.png", "タップで次のステージへ"}}}};
const Label kTapToRetry{{{{"prompt_tap_retry.png", "TAP TO RETRY"}, {"prompt_tap_retry_ja.png", "タップでリトライ"}}}};
const Label kNext{{{{"button_next.png", "NEXT"}, {"button_next_ja.png", "つぎへ"}}}};
const Label kContinueAd{{{{"button_continue_ad.png", "CONTINUE"}, {"button_continue_ad_ja.png", "コンティニュー"}}}};
}  // namespace labels

}  // namespace sprites
