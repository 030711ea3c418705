#!/usr/bin/env bash
# Sets everything up and starts Velmor. Extra arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" release velmor-sim
if [ $# -eq 0 ]; then
    set -- --help
fi
exec "$root/build/release/velmor-sim" "$@"
