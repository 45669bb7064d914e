#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh -DTESS_WERROR=ON
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The game in a real browser: the web build, then its pages' tests (tests/browser) in headless
# Chromium, each file with its own page server and browser.
./scripts/web_build.sh
env -u NODE_OPTIONS node --test --test-concurrency=2 tests/browser/
