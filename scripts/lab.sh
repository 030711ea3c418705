#!/usr/bin/env bash
# The strategy lab: builds velmor-sim, plays a batch of seeded games with the options given
# (velmor-sim's batch options: --games N, --difficulty, --strategy, --profile, --opponents,
# --jobs, --seed, --years), then turns its lines into a page of pictures and prints the
# summary table. What it writes stays in build/lab/ (LAB_DIR to choose another folder):
# games.jsonl, games.csv and report.html, with the pictures as PNG files beside it.
# Example: bash scripts/lab.sh --games 500 --difficulty all --strategy all
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${LAB_DIR:-$root/build/lab}

source "$root/scripts/packages.sh"
ensure_packages python3-matplotlib
"$root/scripts/setup.sh" release velmor-sim

mkdir -p "$out"
status=0
# The report prints the summary table; velmor-sim's own would say the same.
"$root/build/release/velmor-sim" "$@" --jsonl "$out/games.jsonl" --csv "$out/games.csv" >/dev/null ||
    status=$?
# A batch whose books broke still has its lines: the report shows them too.
if [ -s "$out/games.jsonl" ]; then
    /usr/bin/python3 "$root/scripts/lab_report.py" "$out/games.jsonl" --html "$out/report.html" \
        --pictures "$out/pictures"
fi
exit "$status"
