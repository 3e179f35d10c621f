#!/usr/bin/env bash
# Builds the libraries of the web build once, from Debian's source packages, with emscripten:
# SDL2, FreeType, libogg, libvorbis and libtheora's decoder, installed into build/web-deps/prefix. A later run
# finds them there and does nothing. The header-only libraries (nlohmann-json, glm, stb) are copied
# from the system's headers. Debian's sources come through tools/deps/debian_source.sh (a private source
# list; the system's apt configuration stays as it is). Bullet is built with the game (src/platform/physics/bullet).
# JOBS=N caps the parallel compiles (default: every core).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD/build/web-deps"
prefix="$root/prefix"
stamp="$prefix/.complete-4"
[ -f "$stamp" ] && exit 0

export NODE_PATH=/usr/share/nodejs
jobs="${JOBS:-$(nproc)}"
mkdir -p "$root/build" "$prefix/include"

# Debian's source packages, fetched once into build/debian-src (shared with the desktop build).
fetch() { tools/deps/debian_source.sh "$1" "$PWD/build/debian-src"; }

cmake_build() {  # name source-dir cmake-args...
  local name="$1" src="$2"
  shift 2
  emcmake cmake -S "$src" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$root/$name.log" 2>&1 &&
    cmake --build "$root/build/$name" -j "$jobs" >>"$root/$name.log" 2>&1 &&
    cmake --install "$root/build/$name" >>"$root/$name.log" 2>&1
}

sdl="$(fetch libsdl2)"
freetype="$(fetch freetype)"
ogg="$(fetch libogg)"
vorbis="$(fetch libvorbis)"
theora="$(fetch libtheora)"

# Independent libraries build side by side; vorbis waits for ogg.
# SDL2 with what the game uses: video on the canvas, events, timers, files, locales, links. Sound
# goes through OpenAL; no joysticks, haptics, sensors or 2D renderer.
cmake_build sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF &
pids=($!)
cmake_build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
pids+=($!)
# libogg's type-size checks cannot read emscripten's output: its sizes are given (wasm32).
ogg_sizes=()
for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  ogg_sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
done
# libtheora's decoder (its build is autotools only): its source files, compiled as the decoder library.
theora_decoder() {
  local out="$root/build/theora"
  mkdir -p "$out" "$prefix/include/theora"
  for f in apiwrapper bitpack decapiwrapper decinfo decode dequant fragment huffdec idct info internal quant state; do
    emcc -O2 -I"$theora/include" -I"$prefix/include" -c "$theora/lib/$f.c" -o "$out/$f.o" || return 1
  done
  emar rcs "$prefix/lib/libtheoradec.a" "$out"/*.o && cp "$theora"/include/theora/*.h "$prefix/include/theora/" &&
    cat > "$prefix/lib/pkgconfig/theoradec.pc" <<PC
Name: theoradec
Description: Theora video decoder
Version: 1.1.1
Requires: ogg
Libs: -L$prefix/lib -ltheoradec
Cflags: -I$prefix/include
PC
}
(cmake_build ogg "$ogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}" &&
   cmake_build vorbis "$vorbis" -DBUILD_TESTING=OFF && theora_decoder >"$root/theora.log" 2>&1) &
pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
if [ "$failed" -ne 0 ]; then
  echo "web dependencies: a library failed to build; see $root/*.log" >&2
  exit 1
fi

# Header-only libraries, from the system's packages.
cp -r /usr/include/nlohmann /usr/include/glm /usr/include/stb "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
# pkg-config names for what emscripten itself brings (OpenAL on Web Audio) or is headers only.
cat > "$prefix/lib/pkgconfig/openal.pc" <<PC
Name: openal
Description: emscripten's OpenAL over Web Audio
Version: 1.1
Libs: -lopenal
PC
# stb's image reader and writer (Debian ships them as a shared library), as a static one.
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
  > "$root/build/stb.c"
emcc -O2 -I"$prefix/include/stb" -c "$root/build/stb.c" -o "$root/build/stb.o"
emar rcs "$prefix/lib/libstb.a" "$root/build/stb.o"
cat > "$prefix/lib/pkgconfig/stb.pc" <<PC
Name: stb
Description: single-file image libraries
Version: 0
Cflags: -I$prefix/include/stb
Libs: -L$prefix/lib -lstb
PC
touch "$stamp"
