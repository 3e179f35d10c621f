// Screen size storage.
#include "platform/core/Screen.h"

namespace engine {
namespace {
int g_width = 630, g_height = 1120;
}
int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
    g_width = w;
    g_height = h;
}
}  // namespace engine
