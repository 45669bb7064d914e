#!/usr/bin/env bash
# Builds, from Debian's sources and with Debian's emscripten, the parts of the libraries the game
# uses, as static wasm libraries in build-web/prefix. Everything (sources, builds) stays under
# build-web/; a library whose stamp matches this script is not built again. Independent libraries
# build at once, each with every core.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
WEB=${WEB_DIR:-$ROOT/build-web}
SRC=$WEB/src
OBJ=$WEB/libs
PREFIX=$WEB/prefix
JOBS=$(nproc)
mkdir -p "$SRC" "$OBJ" "$PREFIX/include" "$PREFIX/lib" "$WEB/stamps"

# emscripten's optimiser needs acorn; Node 20's own fetch breaks emscripten's configure runs.
export NODE_PATH=/usr/share/nodejs
EMULATOR="/usr/bin/node;--no-experimental-fetch"
CFLAGS_WEB="-O2"

log() { printf '[web-libs] %s\n' "$*"; }

# Unpacks (and patches) a Debian source package once; prints its directory.
unpack() {
  local package=$1 dir=$SRC/$1
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$package" >"$dir/.apt.log" 2>&1) || {
      echo "web-libs: apt-get source $package failed (is a deb-src entry set? see scripts/setup.sh)" >&2
      cat "$dir/.apt.log" >&2
      return 1
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_lib() {
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$OBJ/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$EMULATOR" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" "$@" >"$OBJ/$name.configure.log" 2>&1
  cmake --build "$OBJ/$name" -j "$JOBS" >"$OBJ/$name.build.log" 2>&1
  cmake --install "$OBJ/$name" >"$OBJ/$name.install.log" 2>&1
}

# Compiles a list of sources into one static library (for libraries whose own build would bring
# tools, tests or generators the game does not need).
compile_lib() {
  local name=$1 flags=$2
  shift 2
  local dir=$OBJ/$name objs=() src
  mkdir -p "$dir"
  for src in "$@"; do objs+=("$dir/$(basename "${src%.*}").o"); done
  for src in "$@"; do
    case $src in
      *.c) echo "emcc $CFLAGS_WEB $flags -c $src -o $dir/$(basename "${src%.*}").o" ;;
      *) echo "em++ -std=c++17 $CFLAGS_WEB $flags -c $src -o $dir/$(basename "${src%.*}").o" ;;
    esac
  done | xargs -P "$JOBS" -I{} sh -c '{}' >"$dir.build.log" 2>&1
  rm -f "$PREFIX/lib/lib$name.a"
  emar rcs "$PREFIX/lib/lib$name.a" "${objs[@]}"
}

build_sdl2() {
  local s; s=$(unpack libsdl2)
  # Video, events, timers and audio only; no threads (background work runs per frame).
  cmake_lib sdl2 "$s" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF -DSDL_RENDER=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF -DSDL_CCACHE=OFF \
    -DSDL_ASSERTIONS=release
}

build_webp() {
  local s; s=$(unpack libwebp)
  cmake_lib webp "$s" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF \
    -DWEBP_ENABLE_SIMD=OFF
}

build_freetype() {
  local s; s=$(unpack freetype)
  cmake_lib freetype "$s" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  local s; s=$(unpack harfbuzz)
  cmake_lib harfbuzz "$s" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}

build_sdl2_image() {
  local s; s=$(unpack libsdl2-image)
  # WebP through libwebp; PNG through the bundled stb loader and miniz writer.
  cmake_lib sdl2_image "$s" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_sdl2_mixer() {
  local s; s=$(unpack libsdl2-mixer)
  # OGG Vorbis through the bundled stb decoder and WAVE; nothing else the game never plays.
  cmake_lib sdl2_mixer "$s" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

build_sdl2_ttf() {
  local s; s=$(unpack libsdl2-ttf)
  cmake_lib sdl2_ttf "$s" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
}

build_sqlite() {
  local s; s=$(unpack sqlite3)
  # Debian ships the source tree: make the one-file amalgamation with the host's tools.
  if [ ! -f "$s/sqlite3.c" ]; then
    (cd "$s" && ./configure >"$OBJ/sqlite.configure.log" 2>&1 && make -j "$JOBS" sqlite3.c >"$OBJ/sqlite.gen.log" 2>&1)
  fi
  compile_lib sqlite3 "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL" "$s/sqlite3.c"
  cp "$s/sqlite3.h" "$PREFIX/include/"
}

# libsodium's C sources as they are (its configure would probe the host for a long while): the
# portable code paths, no assembly or CPU-specific variants (their headers are not defined).
build_sodium() {
  local s; s=$(unpack libsodium)
  local inc=$s/src/libsodium/include/sodium
  sed -e 's/@VERSION@/1.0.18/' -e 's/@SODIUM_LIBRARY_VERSION_MAJOR@/10/' -e 's/@SODIUM_LIBRARY_VERSION_MINOR@/3/' \
    -e 's/@SODIUM_LIBRARY_MINIMAL_DEF@//' "$inc/version.h.in" >"$inc/version.h"
  mapfile -t sources < <(find "$s/src/libsodium" -name '*.c' | sort)
  compile_lib sodium "-DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1 -I$inc -I$inc/private" "${sources[@]}"
  cp -r "$s/src/libsodium/include/sodium" "$s/src/libsodium/include/sodium.h" "$PREFIX/include/"
}

build_jsoncpp() {
  local s; s=$(unpack libjsoncpp)
  compile_lib jsoncpp "-I$s/include" "$s"/src/lib_json/json_{reader,value,writer}.cpp
  cp -r "$s/include/json" "$PREFIX/include/"
}

build_pugixml() {
  local s; s=$(unpack pugixml)
  compile_lib pugixml "" "$s/src/pugixml.cpp"
  cp "$s/src/pugixml.hpp" "$s/src/pugiconfig.hpp" "$PREFIX/include/"
}

# ICU's common part only, compiled directly (no configure, no native tool build); its data cut
# to the line-break rules and the core properties, linked in as the library's data symbol.
build_icu() {
  local s; s=$(unpack icu)
  local c=$s/source/common
  compile_lib icuuc "-DU_COMMON_IMPLEMENTATION -DU_STATIC_IMPLEMENTATION -DU_ENABLE_DYLOAD=0 -I$c" "$c"/*.cpp
  mkdir -p "$PREFIX/include/unicode"
  cp "$c"/unicode/*.h "$PREFIX/include/unicode/"
  local data=$OBJ/icudata
  mkdir -p "$data"
  icupkg -l "$s/source/data/in/icudt72l.dat" | grep -E "$(icu_kept_items)" >"$data/keep.txt"
  rm -f "$data/icudt72l.dat"
  icupkg --ignore-deps -r "$(icu_dropped_list "$s" "$data")" "$s/source/data/in/icudt72l.dat" "$data/icudt72l.dat" >"$data/cut.log" 2>&1
  genccode -d "$data" "$data/icudt72l.dat" >>"$data/cut.log" 2>&1
  # The common part looks the data up under the entry point's name.
  sed -i 's/\b[A-Za-z0-9_]*icudt72l_dat\b/icudt72_dat/' "$data/icudt72l_dat.c"
  compile_lib icudata "-I$PREFIX/include" "$data/icudt72l_dat.c"
}

# Line breaking: the rules, the root bundles and the South-East Asian dictionaries (the other
# break kinds root.res names are never opened; properties are built into the common part).
icu_kept_items() {
  echo '^(brkitr/(line.*\.brk|root\.res|res_index\.res|thaidict\.dict|laodict\.dict|khmerdict\.dict|burmesedict\.dict)|pool\.res|res_index\.res|root\.res)$'
}

icu_dropped_list() {
  local s=$1 data=$2
  icupkg -l "$s/source/data/in/icudt72l.dat" | grep -vxF -f "$data/keep.txt" >"$data/drop.txt"
  echo "$data/drop.txt"
}

# Runs one library's build unless its stamp says it was built by the same recipe.
run() {
  local name=$1 stamp
  stamp=$( (declare -f "build_$name" cmake_lib compile_lib; echo "$CFLAGS_WEB") | sha1sum | cut -c1-12)
  if [ "$(cat "$WEB/stamps/$name" 2>/dev/null)" = "$stamp" ]; then
    return 0
  fi
  local start=$SECONDS
  # In a job of its own, so that errexit holds inside the build function.
  ("build_$name") &
  if wait $!; then
    echo "$stamp" >"$WEB/stamps/$name"
    log "$name built in $((SECONDS - start)) s"
  else
    echo "web-libs: $name failed; logs in $OBJ/$name*.log" >&2
    return 1
  fi
}

# Each chain is one background job; the SDL2 add-ons wait for the libraries they sit on.
chain() { for name in "$@"; do run "$name" || return 1; done; }

start=$SECONDS
pids=()
chain sdl2 & pids+=($!)
chain webp & pids+=($!)
chain freetype harfbuzz & pids+=($!)
chain sqlite sodium & pids+=($!)
chain jsoncpp pugixml & pids+=($!)
chain icu & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
pids=()
chain sdl2_image & pids+=($!)
chain sdl2_mixer & pids+=($!)
chain sdl2_ttf & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
log "libraries ready in $PREFIX ($((SECONDS - start)) s)"
