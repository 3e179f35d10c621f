// The languages a device may say it runs in, by name as scene data writes them ("Japanese").
#pragma once

#include <cstdint>
#include <string>

#include "platform/data/Fields.h"

namespace engine {

enum class SystemLanguage : int32_t {
    Unknown, English, Japanese, Chinese, Korean, French, German, Italian, Spanish, Portuguese, Russian, Dutch
};

// The language of an ISO 639-1 code ("ja"); Unknown for codes not listed.
SystemLanguage SystemLanguageOfCode(const std::string& isoCode);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SystemLanguage, "Unknown", "English", "Japanese", "Chinese", "Korean", "French", "German",
                  "Italian", "Spanish", "Portuguese", "Russian", "Dutch")
