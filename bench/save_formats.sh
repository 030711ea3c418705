#!/usr/bin/env bash
# The saves of a game in 2030 against 35 opponents and of a 300-year sandbox game, taken and
# read by velmor and by Mono's binary formatter (the independent implementation) in one
# run, with the ratios.
# Usage: bench/save_formats.sh   (builds the bench preset and the Mono program as needed)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tests/interop/run.sh >/dev/null  # installs Mono and builds build/interop/VelmorSaves.exe
cmake --preset bench >/dev/null
cmake --build --preset bench --target velmor_bench >/dev/null
dir=$(mktemp -d "${TMPDIR:-/tmp}/velmor-saves-XXXXXX")
trap 'rm -rf "$dir"' EXIT
ours=$(VELMOR_BENCH_SAVE="$dir/2030.velmor" VELMOR_BENCH_SAVE_300="$dir/300.velmor" \
    build/bench/bench/velmor_bench --benchmark_filter='BM_Save' --benchmark_format=csv 2>/dev/null)

# One save: its size, our CPU times for the benchmarks named, Mono's and the ratios.
report() {
    local label=$1 file=$2 snapshot_name=$3 restore_name=$4
    local snapshot restore mono_line mono_read mono_write
    snapshot=$(echo "$ours" | awk -F, -v n="\"$snapshot_name\"" '$1 == n {print $4}')
    restore=$(echo "$ours" | awk -F, -v n="\"$restore_name\"" '$1 == n {print $4}')
    mono_line=$(mono build/interop/VelmorSaves.exe time "$file" 50)
    mono_read=$(echo "$mono_line" | awk '{print $3}')
    mono_write=$(echo "$mono_line" | awk '{print $6}')
    echo "$label: $(stat -c %s "$file") bytes"
    printf '  velmor write %.0f us, read %.0f us (CPU)\n' "$snapshot" "$restore"
    echo "  $mono_line"
    awk -v w="$snapshot" -v r="$restore" -v mw="$mono_write" -v mr="$mono_read" \
        'BEGIN { printf "  Mono takes %.1fx as long to write and %.1fx as long to read\n", mw / w, mr / r }'
}
report "save of 2030, 35 opponents" "$dir/2030.velmor" BM_SaveSnapshot BM_SaveRestore
report "save of a 300-year sandbox game" "$dir/300.velmor" BM_SaveSnapshot300 BM_SaveRestore300
