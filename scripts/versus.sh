#!/usr/bin/env bash
# Online versus on one machine: starts a local three-server NATS cluster (loopback ports,
# JetStream on, its stores under the build folder, a plain websocket listener each for the
# browser build), copies of the game service on it
# (matchmaking and the referee), and two game windows that play against each other through it.
# As a deployment would: TLS between games and servers and between the servers (a CA made for
# them), and every connection signed in: the service with its own credentials, each game as a
# guest that asks the service for its player's own (kept in its data folder); the servers let
# each identity use only its own subjects (service/roles.json).
# Closing both windows, or Ctrl-C, stops everything this script started.
#   --service-only   no game windows: the cluster and the service run until Ctrl-C, and the
#                    server addresses and sign-in options to give the games are printed
#   --copies N       how many service copies (default 2)
#   --open           no TLS and no sign-in (for the browser build, which cannot sign in yet)
# Other options go to both games (say --window-scale 0.4). SKIP_BUILD=1 uses the build as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
games_too=1 copies=2 open=0 game_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --service-only) games_too=0 ;;
    --open) open=1 ;;
    --copies) copies=${2:?--copies needs a number}; shift ;;
    *) game_args+=("$1") ;;
  esac
  shift
done
if [ -z "${SKIP_BUILD:-}" ]; then
  ./scripts/setup.sh
  BUILD_DIR="$BUILD_DIR" ./scripts/build.sh
fi
GAME="$BUILD_DIR/app/tessaroo"
SERVICE="$BUILD_DIR/service/tessaroo_service"
IDENTITY="$BUILD_DIR/tools/identity/tess-identity"
HERE="$BUILD_DIR/versus"
mkdir -p "$HERE"
HERE_ABS=$(cd "$HERE" && pwd)
# The CA and the trust chain are made once and kept with the stores and the players' credentials.
[ -f "$HERE/certs/server.pem" ] || ./scripts/make_certs.sh "$HERE/certs"
[ -f "$HERE/identity/chain.json" ] || "$IDENTITY" init "$HERE/identity" service/roles.json
certs="$HERE_ABS/certs"
scheme=tls sign_in=(--versus-creds "$HERE_ABS/identity/guest.creds" --versus-ca "$certs/ca.pem")
service_sign_in=(--creds "$HERE/identity/service.creds" --ca "$certs/ca.pem" --signup-key "$HERE/identity/role-player.seed")
[ "$open" = 0 ] || { scheme=nats sign_in=() service_sign_in=(); }
tls_block="tls { cert_file: \"$certs/server.pem\", key_file: \"$certs/server-key.pem\", ca_file: \"$certs/ca.pem\", timeout: 10 }"

pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# A loopback port nothing listens on (and not handed out before in this run).
taken=" "
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    [[ "$taken" == *" $port "* ]] && continue
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      taken+="$port "
      echo "$port"
      return
    fi
  done
}

healthy() { # the server's monitoring port answers its health check with JetStream up
  local reply
  reply=$( (exec 3<>"/dev/tcp/127.0.0.1/$1" && printf 'GET /healthz HTTP/1.0\r\n\r\n' >&3 && cat <&3) 2>/dev/null || true)
  [[ "$reply" == *'"ok"'* ]]
}

client=() route=() http=() ws=()
for i in 0 1 2; do client+=("$(free_port)"); route+=("$(free_port)"); http+=("$(free_port)"); ws+=("$(free_port)"); done
urls="" ws_urls=""
for i in 0 1 2; do
  mkdir -p "$HERE/store$i"
  {
    echo "server_name: s$i"
    echo "listen: 127.0.0.1:${client[$i]}"
    echo "http: 127.0.0.1:${http[$i]}"
    echo "jetstream { store_dir: \"$HERE_ABS/store$i\" }"
    # Loopback only; a deployment on the internet serves wss:// (a tls block here) instead.
    echo "websocket { listen: \"127.0.0.1:${ws[$i]}\", no_tls: true }"
    if [ "$open" = 0 ]; then
      echo "include identity/auth.conf" # relative to this file
      echo "$tls_block"
    fi
    echo "cluster {"
    echo "  name: tessaroo"
    echo "  listen: 127.0.0.1:${route[$i]}"
    [ "$open" = 1 ] || echo "  $tls_block"
    echo "  routes: ["
    for j in 0 1 2; do echo "    nats-route://127.0.0.1:${route[$j]}"; done
    echo "  ]"
    echo "}"
  } > "$HERE/server$i.conf"
  nats-server -c "$HERE/server$i.conf" -l "$HERE/server$i.log" &
  pids+=($!)
  urls+="${urls:+,}$scheme://127.0.0.1:${client[$i]}"
  ws_urls+="${ws_urls:+,}\"ws://127.0.0.1:${ws[$i]}\""
done

for _ in $(seq 1 300); do
  up=0
  for i in 0 1 2; do healthy "${http[$i]}" && up=$((up + 1)); done
  [ "$up" = 3 ] && break
  sleep 0.2
done
[ "$up" = 3 ] || { echo "versus.sh: the cluster did not come up (logs in $HERE)" >&2; exit 1; }
echo "versus.sh: cluster up"

for i in $(seq 1 "$copies"); do
  "$SERVICE" --servers "$urls" --name "service$i" "${service_sign_in[@]}" 2> "$HERE/service$i.log" &
  pids+=($!)
done
for _ in $(seq 1 300); do
  up=0
  for i in $(seq 1 "$copies"); do grep -q serving "$HERE/service$i.log" 2>/dev/null && up=$((up + 1)); done
  [ "$up" = "$copies" ] && break
  sleep 0.2
done
[ "$up" = "$copies" ] || { echo "versus.sh: the service did not come up (logs in $HERE)" >&2; exit 1; }
echo "versus.sh: $copies service copies up; the servers: $urls"
if [ "$games_too" = 0 ]; then
  echo "versus.sh: start each game with --versus-server $urls ${sign_in[*]}"
  echo "versus.sh: Ctrl-C stops the cluster and the service"
  echo "versus.sh: a browser player (needs --open: the page cannot sign in yet): TESS_PAGE_SETTINGS='{\"versusServers\":[$ws_urls]}' ./scripts/web.sh, then open its address with ?versus"
  wait
  exit 0
fi

# Side by side, each window titled with its player's name: the second one a window's width (and a
# gap) right of the first.
scale=0.5
for ((k = 0; k + 1 < ${#game_args[@]}; ++k)); do
  [ "${game_args[$k]}" = --window-scale ] && scale=${game_args[$((k + 1))]}
done
second_x=$(awk -v s="$scale" 'BEGIN { printf "%d", 720 * s + 40 }')
games=()
for player in 1 2; do
  country=$([ "$player" = 1 ] && echo KR || echo DE)
  x=$([ "$player" = 1 ] && echo 20 || echo "$((second_x + 20))")
  "$GAME" --versus-server "$urls" "${sign_in[@]}" --versus-name "Player $player" --country "$country" \
    --data-dir "$HERE/player$player" --host-log "$HERE/player$player.log" --window-scale 0.5 \
    --window-at "$x,40" "${game_args[@]}" &
  pids+=($!)
  games+=($!)
done
echo "versus.sh: two games started; choose the versus button in both (host logs in $HERE)"
for pid in "${games[@]}"; do wait "$pid" || true; done
