#!/usr/bin/env bash
# The game window's peak resident memory over a game against 35 opponents played for three
# years, the graph shown for the last of them, under SDL's offscreen driver.
# Usage: bench/window_memory.sh [VELMOR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
velmor=${1:-$root/build/release/velmor}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/play.script" <<'SCRIPT'
wait 760
tap new
drag difficulty 5
tap start
play 730
tap tab-graph
play 365
seconds 60
quit
SCRIPT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M' -o "$work/peak" \
    "$velmor" --data-dir "$work/data" --script "$work/play.script"
echo "window, three years at 35 opponents: peak resident memory $(($(cat "$work/peak") / 1024)) MB"
