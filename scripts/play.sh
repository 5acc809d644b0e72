#!/usr/bin/env bash
# Sets up, builds and starts the game on this machine, against a stand-in of the game server
# on 127.0.0.1 (build/velmora-localserver), which is stopped again when the game ends. The
# server keeps the players' state in its default file (see the README), so the next run finds
# the same hero.
# Arguments go to the game (--headless, --frames N, ...). VELMORA_BUILD_DIR picks another
# build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELMORA_BUILD_DIR:-build}
scripts/setup.sh
scripts/build.sh "$build"

# The server picks a free port itself and prints its URL as its first line.
run=$(mktemp -d)
"$build/velmora-localserver" >"$run/url" 2>"$build/localserver.log" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$run"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq 100); do
  [ -s "$run/url" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "play: the local server did not start; see $build/localserver.log" >&2
    exit 1
  fi
  sleep 0.05
done
url=$(head -n 1 "$run/url")
if [ -z "$url" ]; then
  echo "play: the local server gave no address; see $build/localserver.log" >&2
  exit 1
fi
echo "play: local game server at $url (log: $build/localserver.log)"

"$build/velmora" --server-list "$url/public/servers_live_v1.json" "$@"
