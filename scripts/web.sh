#!/usr/bin/env bash
# Builds the game for the browser and serves it from build-web/game/site on a loopback port;
# prints the address to open. PORT=N picks the port (default: a free one); SKIP_BUILD=1 serves
# what is built. Ctrl-C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${SKIP_BUILD:-0}" = 1 ] || ./scripts/web_build.sh
exec node web/serve.mjs build-web/game/site "${PORT:-0}"
