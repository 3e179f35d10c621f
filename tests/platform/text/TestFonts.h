// The machine's fonts, loaded once for all text tests.
#pragma once

#include "platform/text/FontLibrary.h"

namespace engine {

inline FontLibrary& TestFonts() {
    static FontLibrary library;
    return library;
}

}  // namespace engine
