#!/usr/bin/env bash
# The game window's peak resident memory after ten minutes of the game's clock against 35
# opponents (2,926 days at a day every 0.205 s): a first game played flat out to its end, then
# the next one on the graph with every frame drawn and shown, on an X display of its own
# (Debian's xvfb, installed when missing) as on a desktop. Once for each way of drawing: in
# software, and through OpenGL (here Mesa's, a software rasterizer without a graphics card).
# Usage: bench/window_memory.sh [VELMOR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
velmor=${1:-$root/build/release/velmor}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages xvfb xauth

# The first game, left to itself, ends when its shield does, on 1 January 2025 (2,557 days);
# the next one plays the 369 days left of the ten minutes.
cat > "$work/play.script" <<'SCRIPT'
wait 760
tap new
drag difficulty 5
tap start
play 2926
tap gameover
tap resume
await You
tap tab-graph
watch
play 369
quit
SCRIPT
for renderer in software gpu; do
    xvfb-run -a -s "-screen 0 1280x800x24" env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        /usr/bin/time -f '%M' -o "$work/peak-$renderer" \
        "$velmor" --data-dir "$work/data-$renderer" --renderer "$renderer" \
        --script "$work/play.script"
    drawn=$(sed -n 's/.*drawn \(with OpenGL\|in software\): .*/\1/p' "$work/data-$renderer/velmor.log" | head -1)
    echo "window, ten minutes at 35 opponents, --renderer $renderer (drawn $drawn):" \
        "peak resident memory $(($(cat "$work/peak-$renderer") / 1024)) MB"
done
