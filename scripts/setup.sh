#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang clang-format clang-tidy libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libjsoncpp-dev libcurl4-openssl-dev libpugixml-dev libsqlite3-dev libcpp-httplib-dev libicu-dev
  libwebp-dev librsvg2-dev libcairo2-dev libvorbis-dev libogg-dev librsvg2-bin webp
  fonts-liberation2 fonts-noto-cjk fonts-noto-core fonts-dejavu-core
  openjdk-17-jdk-headless xvfb
  nats-server libnats-dev libsodium-dev openssl
  emscripten chromium dpkg-dev icu-devtools tcl python3-fonttools
  heaptrack
)
# The browser build compiles its libraries from Debian's sources (scripts/web_libs.sh).
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  $SUDO tee /etc/apt/sources.list.d/tessaroo-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  SOURCES_ADDED=1
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ] || [ -n "${SOURCES_ADDED:-}" ]; then
  $SUDO apt-get update
  [ ${#missing[@]} -eq 0 ] || $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Flag and icon sources for the art build and the browser tests' driver (pinned in package-lock.json).
cd "$(dirname "$0")/.."
if [ ! -d node_modules/flag-icons ] || [ ! -d node_modules/lucide-static ] || [ ! -d node_modules/playwright-core ]; then
  npm ci --no-audit --no-fund
fi
