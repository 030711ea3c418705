#!/usr/bin/env bash
# Sets everything up and plays Velmor. For now the game is played headless by velmor-sim:
# without arguments one game to its end; any arguments go to velmor-sim (--help lists them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" release velmor-sim
exec "$root/build/release/velmor-sim" "$@"
