#!/usr/bin/env bash
# The save of a game in 2030 against 35 opponents, taken and read by velmor and by Mono's
# binary formatter (the independent implementation) in one run, with the ratio.
# Usage: bench/save_formats.sh   (builds the bench preset and the Mono program as needed)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tests/interop/run.sh >/dev/null  # installs Mono and builds build/interop/VelmorSaves.exe
cmake --preset bench >/dev/null
cmake --build --preset bench --target velmor_bench >/dev/null
save=$(mktemp "${TMPDIR:-/tmp}/velmor-2030-XXXXXX.velmor")
trap 'rm -f "$save"' EXIT
ours=$(VELMOR_BENCH_SAVE="$save" build/bench/bench/velmor_bench \
    --benchmark_filter='BM_Save' --benchmark_format=csv 2>/dev/null)
snapshot=$(echo "$ours" | awk -F, '/BM_SaveSnapshot/ {print $4}')
restore=$(echo "$ours" | awk -F, '/BM_SaveRestore/ {print $4}')
mono_line=$(mono build/interop/VelmorSaves.exe time "$save" 50)
mono_read=$(echo "$mono_line" | awk '{print $3}')
mono_write=$(echo "$mono_line" | awk '{print $6}')
echo "save file: $(stat -c %s "$save") bytes"
printf 'velmor write %.0f us, read %.0f us (CPU)\n' "$snapshot" "$restore"
echo "$mono_line"
awk -v w="$snapshot" -v r="$restore" -v mw="$mono_write" -v mr="$mono_read" \
    'BEGIN { printf "Mono takes %.1fx as long to write and %.1fx as long to read\n", mw / w, mr / r }'
