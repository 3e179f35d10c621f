// The save file's formats: a file of an older one is lifted to today's, step by step, before the
// record is read from it.
#pragma once

#include <span>

#include "platform/storage/JsonReader.h"

namespace SaveFormat {

// The member that names a file's format. Every file written so far has none: a file without it is
// format 1.
inline constexpr const char* kVersionKey = "m_Version";

// Lifts a file of one format to the next, in place.
using Step = void (*)(engine::Json& file);

// The game's steps, oldest first: step i lifts format i + 1 to format i + 2, so today's format is
// one more than their count.
std::span<const Step> Steps();

// Lifts `file` (a JSON object) to the newest format of `steps` and notes that format in it. A file
// whose format is newer than that, or not a format number, is left as it is, with a log line.
void Migrate(engine::Json& file, std::span<const Step> steps = Steps());

}  // namespace SaveFormat
