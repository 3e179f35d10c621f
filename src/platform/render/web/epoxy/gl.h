// In the browser the GL entry points are WebGL 2's, the OpenGL ES 3.0 API: this header stands in
// for libepoxy's, which the renderer includes on the desktop.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
