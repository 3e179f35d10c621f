# The browser build's platform: WebGL 2 in place of desktop GL, the libraries built by
# tools/web/deps.sh, and the link options of the page's script.
set(FD_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web libraries' install prefix")
list(APPEND CMAKE_FIND_ROOT_PATH "${FD_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${FD_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${FD_WEB_PREFIX}/lib/pkgconfig")

# Headers that emscripten's libc++ lacks, given over what it has.
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# C++ exceptions are caught in the game (bad input files), so they are on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The browser gives the GL entry points: a stand-in for libepoxy's header over WebGL 2.
add_library(fd_webgl INTERFACE)
target_include_directories(fd_webgl INTERFACE "${CMAKE_SOURCE_DIR}/src/platform/render/web")
target_link_options(fd_webgl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::EPOXY ALIAS fd_webgl)
