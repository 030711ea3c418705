#!/usr/bin/env bash
# The main thread's time per whole frame (built, drawn and shown) over a minute of play at 35
# opponents on every tab, in milliseconds, of every frame and of those drawn (a frame whose
# picture the window shows already is not drawn again), on an X display of its own (Debian's
# xvfb, installed when missing) as on a desktop, drawn in software and through OpenGL (here
# Mesa's, a software rasterizer without a graphics card; vsync off, so that the minute runs
# flat out). Runs the WholeFrames benchmarks of velmor_bench (cmake --preset bench &&
# cmake --build --preset bench).
# Usage: bench/frame_time.sh [VELMOR_BENCH]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$root/build/bench/bench/velmor_bench}

# shellcheck source=../scripts/packages.sh
. "$root/scripts/packages.sh"
ensure_packages xvfb xauth

printf '%-10s %-9s %9s %9s %9s %9s %9s %9s\n' renderer tab drawn median p99 worst \
    drawn_med drawn_p99
for renderer in software gpu; do
    VELMOR_RENDERER=$renderer SDL_RENDER_VSYNC=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 1280x800x24" "$bench" --benchmark_filter='^WholeFrames/' \
        --benchmark_counters_tabular=false 2>/dev/null |
        awk -v renderer="$renderer" '/^WholeFrames\// {
            split($1, name, "/")
            for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
            printf "%-10s %-9s %8.0f%% %9.2f %9.2f %9.2f %9.2f %9.2f\n", renderer, name[2],
                100 * v["drawn_share"], v["median_ms"], v["p99_ms"], v["worst_ms"],
                v["drawn_median_ms"], v["drawn_p99_ms"]
        }'
done
