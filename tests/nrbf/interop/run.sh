#!/usr/bin/env bash
# Checks the save format against the core library's own binary formatter, on Mono:
# compiles SaveShapes.cs and runs the interop test with it (the test program skips it
# without). The suite runs it as a test when Mono is installed.
# Usage: tests/nrbf/interop/run.sh [VELMOR_NRBF_TESTS]   (without it, PRESET picks the build
# to make, default release)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
preset=${PRESET:-release}

source "$root/scripts/packages.sh"
ensure_packages mono-mcs mono-runtime

if [ $# -gt 0 ]; then
    tests=$1
else
    "$root/scripts/setup.sh" "$preset" velmor_nrbf_tests
    tests="$root/build/$preset/tests/velmor_nrbf_tests"
fi
out="$(dirname "$tests")/nrbf-interop"
mkdir -p "$out"
# The program's assembly name is the library its classes are written under.
mcs -nologo -out:"$out/SaveShapes.exe" "$root/tests/nrbf/interop/SaveShapes.cs"
VELMOR_NRBF_SAVESHAPES="$out/SaveShapes.exe" \
    "$tests" --gtest_filter='InteropTest.*'
