#!/usr/bin/env bash
# Checks the save format against the core library's own binary formatter, on Mono:
# compiles SaveShapes.cs and runs the interop test with it (the normal test run skips it).
# Usage: tests/nrbf/interop/run.sh   (PRESET picks the build, default release)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
preset=${PRESET:-release}

source "$root/scripts/packages.sh"
ensure_packages mono-mcs mono-runtime

"$root/scripts/setup.sh" "$preset" velmor_nrbf_tests
out="$root/build/$preset/nrbf-interop"
mkdir -p "$out"
# The program's assembly name is the library its classes are written under.
mcs -nologo -out:"$out/SaveShapes.exe" "$root/tests/nrbf/interop/SaveShapes.cs"
VELMOR_NRBF_SAVESHAPES="$out/SaveShapes.exe" \
    "$root/build/$preset/tests/velmor_nrbf_tests" --gtest_filter='InteropTest.*'
