#!/usr/bin/env bash
# The browser page's size after gzip, its first frame in headless Chromium and its frames a
# second, printed. Builds the page first (scripts/web.sh --build-only).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/web.sh" --build-only >/dev/null
bash "$root/scripts/web.sh" --browser-tools
node "$root/web/bench.mjs" "$root/build/web/page"
