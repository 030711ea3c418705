#!/usr/bin/env bash
# How much of one core the game window takes while nothing moves: it opens on the menu
# and sits there; the CPU time the process used over a few seconds of wall time is printed
# as a share of one core. It runs on an X display of its own (Debian's xvfb, installed when
# missing) as on a desktop, and again under SDL's offscreen driver.
# Usage: bench/idle_cpu.sh [VELMOR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
velmor=${1:-$root/build/release/velmor}
seconds=${2:-5}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
ticks=$(getconf CLK_TCK)

# shellcheck source=../scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages xvfb xauth

# Measures the one program whose pid is given, over the seconds after the loading bar.
measure() {
    local label=$1 pid=$2
    sleep 13  # past the loading bar, which fills in some 11 s
    cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    local before after
    before=$(cpu)
    sleep "$seconds"
    after=$(cpu)
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v used=$((after - before)) -v ticks="$ticks" -v s="$seconds" -v label="$label" \
        'BEGIN { printf "idle on the menu, %s: %.1f %% of one core over %d s\n", label, 100 * used / ticks / s, s }'
}

xvfb-run -a -s "-screen 0 1280x800x24" env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "$velmor" --data-dir "$data/x11" &
sleep 1
measure "X11 (Xvfb)" "$(pgrep -n -f "$velmor --data-dir $data/x11")"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$velmor" --data-dir "$data/offscreen" &
measure "offscreen driver" $!
