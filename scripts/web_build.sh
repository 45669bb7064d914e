#!/usr/bin/env bash
# Builds the game for the browser into build-web/game/site: the wasm libraries first
# (scripts/web_libs.sh), then the game from the same sources, with the run-time files of the
# native build in ./build (built first when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/res/txt/en.txt ] || [ ! -f build/fonts/arial.ttf ]; then
  ./scripts/build.sh
fi
./scripts/web_libs.sh
# Node 20's own fetch breaks emscripten's runs of configure tests.
emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESS_WERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" "$@" >build-web/game.configure.log
cmake --build build-web/game -j "$(nproc)"
