#!/usr/bin/env bash
# Fuzzes the save file's reader for a bounded time (default 60 s), starting from real
# saves: the files the core library's formatter wrote and a save of the sample game.
# Usage: tests/fuzz/run.sh [SECONDS]   (run from anywhere; builds into build/fuzz)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-60}
out="$root/build/fuzz"

source "$root/scripts/packages.sh"
ensure_packages clang libclang-rt-14-dev

mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root/src" \
    "$root/tests/fuzz/nrbf_reader_fuzz.cpp" "$root"/src/nrbf/*.cpp -o "$out/nrbf_reader_fuzz"
cp "$root"/tests/nrbf/fixtures/*.bin "$out/corpus/"
# A save of the game itself, when the interop program is built.
if [ -x "$root/build/release/tests/velmor_interop" ]; then
    "$root/build/release/tests/velmor_interop" write "$out/corpus/sample.velmor"
fi
"$out/nrbf_reader_fuzz" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -max_total_time="$seconds" -print_final_stats=1 "$out/corpus" 2>"$out/fuzz.log" || {
    tail -40 "$out/fuzz.log" >&2
    echo "fuzz: the reader failed on an input (see $out/fuzz.log)" >&2
    exit 1
}
grep -E '^stat::number_of_executed_units' "$out/fuzz.log" || true
echo "fuzz: the reader survived $seconds s of fuzzing"
