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
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Flag and icon sources for the art build (pinned in package-lock.json).
cd "$(dirname "$0")/.."
if [ ! -d node_modules/flag-icons ] || [ ! -d node_modules/lucide-static ]; then
  npm ci --no-audit --no-fund
fi
