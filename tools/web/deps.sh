#!/usr/bin/env bash
# Builds the libraries of the web build once, from Debian's source packages, with emscripten:
# SDL2, Bullet, FreeType, libogg, libvorbis and libtheora's decoder, installed into build/web-deps/prefix. A later run
# finds them there and does nothing. The header-only libraries (nlohmann-json, glm, stb) are copied
# from the system's headers. Debian's sources are fetched with a private source list, so the
# system's apt configuration stays as it is.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD/build/web-deps"
prefix="$root/prefix"
stamp="$prefix/.complete-4"
[ -f "$stamp" ] && exit 0

export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"
mkdir -p "$root/apt/lists/partial" "$root/src" "$prefix/include"

# Debian's source packages, through a private list of deb-src lines.
cat > "$root/apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
apt_private=(-o "Dir::Etc::SourceList=$root/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
             -o "Dir::State::Lists=$root/apt/lists" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
if [ ! -f "$root/apt/.updated" ]; then
  apt-get "${apt_private[@]}" update -qq
  touch "$root/apt/.updated"
fi
fetch() {  # source package name -> its unpacked folder under src/
  local pkg="$1"
  local dir
  dir="$(find "$root/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)"
  if [ -z "$dir" ]; then
    mkdir -p "$root/src/$pkg"
    (cd "$root/src/$pkg" && apt-get "${apt_private[@]}" source -qq --download-only "$pkg" >/dev/null &&
       dpkg-source --no-check -x ./*.dsc >/dev/null)
    dir="$(find "$root/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)"
  fi
  echo "$dir"
}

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
bullet="$(fetch bullet)"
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
cmake_build bullet "$bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF &
pids+=($!)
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
