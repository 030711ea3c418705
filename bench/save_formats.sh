#!/usr/bin/env bash
# The saves of a game in 2030 against 35 opponents and of a 300-year sandbox game, taken and
# read by velmor and by Mono's binary formatter (the independent implementation) in one
# run, with the ratios.
# Usage: [ROUNDS=N] bench/save_formats.sh   (builds the bench preset and the Mono program as
# needed; the figures are the least of N rounds, 3 unless given)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tests/interop/run.sh >/dev/null  # installs Mono and builds build/interop/VelmorSaves.exe
cmake --preset bench >/dev/null
cmake --build --preset bench --target velmor_bench >/dev/null
dir=$(mktemp -d "${TMPDIR:-/tmp}/velmor-saves-XXXXXX")
trap 'rm -rf "$dir"' EXIT
# Rounds of both, one after the other, and each figure the least of its rounds: a shared
# machine's load comes and goes, and what a round takes beyond its least is that load.
rounds=${ROUNDS:-3}
declare -A least
keep() {  # keep NAME VALUE: the least value given under NAME
    if [[ -z ${least[$1]:-} ]] || awk -v a="$2" -v b="${least[$1]}" 'BEGIN { exit !(a < b) }'; then
        least[$1]=$2
    fi
}
for ((round = 0; round < rounds; ++round)); do
    ours=$(VELMOR_BENCH_SAVE="$dir/2030.velmor" VELMOR_BENCH_SAVE_300="$dir/300.velmor" \
        build/bench/bench/velmor_bench --benchmark_filter='BM_Save' --benchmark_format=csv \
        2>/dev/null)
    for name in BM_SaveSnapshot BM_SaveRestore BM_SaveSnapshot300 BM_SaveRestore300; do
        keep "$name" "$(echo "$ours" | awk -F, -v n="\"$name\"" '$1 == n {print $4}')"
    done
    for file in 2030 300; do
        mono_line=$(mono build/interop/VelmorSaves.exe time "$dir/$file.velmor" 50)
        keep "mono_read_$file" "$(echo "$mono_line" | awk '{print $3}')"
        keep "mono_write_$file" "$(echo "$mono_line" | awk '{print $6}')"
    done
done

# One save: its size, our CPU times for the benchmarks named, Mono's and the ratios.
report() {
    local label=$1 file=$2 snapshot=${least[$3]} restore=${least[$4]}
    local mono_read=${least[mono_read_$2]} mono_write=${least[mono_write_$2]}
    echo "$label: $(stat -c %s "$dir/$file.velmor") bytes (the least of $rounds rounds)"
    printf '  velmor write %.0f us, read %.0f us (CPU)\n' "$snapshot" "$restore"
    echo "  mono read $mono_read us, write $mono_write us"
    awk -v w="$snapshot" -v r="$restore" -v mw="$mono_write" -v mr="$mono_read" \
        'BEGIN { printf "  Mono takes %.1fx as long to write and %.1fx as long to read\n", mw / w, mr / r }'
}
report "save of 2030, 35 opponents" 2030 BM_SaveSnapshot BM_SaveRestore
report "save of a 300-year sandbox game" 300 BM_SaveSnapshot300 BM_SaveRestore300
