#!/usr/bin/env bash
# Sets everything up and runs the whole test suite. PRESET (default release) picks the build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${PRESET:-release}
"$root/scripts/setup.sh" "$preset"
cd "$root"
ctest --preset "$preset"
