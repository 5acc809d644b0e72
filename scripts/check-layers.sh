#!/usr/bin/env bash
# check-layers.sh [ROOT]: fails, naming the file and line, when a source file includes a folder
# above its own. The order, lower first (a folder may include itself and what stands below it):
#   platform <- foundation (with foundation/net) <- wallet <- heroes <- battle, world, market
#   online stands beside battle, world and market and may include heroes; app includes anything.
# The subsystems never include one another except heroes, and never online. localserver is the
# stand-in game server: it may use platform alone, and nothing of the game includes it.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

allowed() {
  case "$1" in
    platform)           echo "platform" ;;
    foundation)         echo "platform foundation" ;;
    wallet)             echo "platform foundation wallet" ;;
    heroes)             echo "platform foundation wallet heroes" ;;
    battle|world|market|online) echo "platform foundation wallet heroes $1" ;;
    localserver)        echo "platform localserver" ;;
    *)                  echo "" ;;
  esac
}

status=0
for folder in platform foundation wallet heroes battle world market online localserver; do
  [ -d "$folder" ] || continue
  ok=" $(allowed "$folder") "
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$rest")
    case "$target" in
      platform|foundation|wallet|heroes|battle|world|market|online|localserver|app) ;;
      *) continue ;;
    esac
    if [[ "$ok" != *" $target "* ]]; then
      echo "layers: $file:$line includes $target/, which $folder/ must not include" >&2
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done

if [ "$status" -eq 0 ]; then
  echo "layers: every include runs down the layers"
fi
exit "$status"
