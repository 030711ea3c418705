#!/usr/bin/env bash
# Sets everything up and plays Velmor in a window. Any arguments go to the game
# (--help lists them). Without a display, play headless with build/release/velmor-sim.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" release velmor velmor-sim
exec "$root/build/release/velmor" "$@"
