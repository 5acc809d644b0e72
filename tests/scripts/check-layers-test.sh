#!/usr/bin/env bash
# The layer check accepts includes that run down the layers and fails, naming file and line,
# on each include that runs up or sideways between subsystems.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

add() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "$2" >>"$tree/$1"; }
expect() { # expect pass|fail [text the output must hold]
  local out status
  out=$("$script" "$tree" 2>&1); status=$?
  if [ "$1" = pass ] && [ "$status" -ne 0 ]; then echo "FAIL: expected a pass, got: $out"; failures=$((failures + 1)); fi
  if [ "$1" = fail ] && [ "$status" -eq 0 ]; then echo "FAIL: expected a failure for $2"; failures=$((failures + 1)); fi
  if [ -n "${2:-}" ] && ! grep -qF -- "$2" <<<"$out"; then echo "FAIL: output lacks '$2': $out"; failures=$((failures + 1)); fi
}

add platform/Json.h '#include <string>'
add foundation/Store.cpp '#include "platform/Json.h"'
add foundation/net/Queue.cpp '#include "foundation/Store.h"'
add wallet/Wallet.cpp '#include "foundation/net/Queue.h"'
add heroes/Cell.cpp '#include "wallet/Wallet.h"'
add battle/Stage.cpp '#include "heroes/Cell.h"'
add online/Lobby.cpp '#include "heroes/Cell.h"'
add app/main.cpp '#include "online/Lobby.h"'
expect pass "every include runs down the layers"

add foundation/Popups.cpp '// a comment first'
add foundation/Popups.cpp '#include "online/Account.h"'
expect fail "foundation/Popups.cpp:2 includes online/"
rm "$tree/foundation/Popups.cpp"

add platform/Http.cpp '  #  include "foundation/Store.h"'
expect fail "platform/Http.cpp:1 includes foundation/"
rm "$tree/platform/Http.cpp"

add battle/Loot.cpp '#include "market/Chest.h"'
expect fail "battle/Loot.cpp:1 includes market/"
rm "$tree/battle/Loot.cpp"

add world/Map.cpp '#include "online/Lobby.h"'
expect fail "world/Map.cpp:1 includes online/"
rm "$tree/world/Map.cpp"

add online/Shop.h '#include "market/Shop.h"'
expect fail "online/Shop.h:1 includes market/"
rm "$tree/online/Shop.h"

add wallet/Bid.cpp '#include "heroes/Cell.h"'
expect fail "wallet/Bid.cpp:1 includes heroes/"
rm "$tree/wallet/Bid.cpp"

expect pass
[ "$failures" -eq 0 ] && echo "check-layers: all cases pass"
exit "$failures"
