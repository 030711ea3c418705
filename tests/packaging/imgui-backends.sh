#!/usr/bin/env bash
# The build does not need /usr/share/doc: configured as on a minimal image, where dpkg left
# libimgui-dev's examples out, it takes ImGui's SDL backends from Debian's imgui packages,
# says so, and compiles them.
# Usage: tests/packaging/imgui-backends.sh   (fetches with apt-get; no root needed)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-imgui-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "imgui-backends: FAILED: $*" >&2
    exit 1
}

# As if libimgui-dev had been installed without its documentation.
cmake -S "$root" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_TESTS=OFF \
    -DVELMOR_IMGUI_PACKAGED_BACKENDS="$work/excluded" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the build cannot be configured without the examples"; }
grep -q "taking them from Debian's imgui packages" "$work/configure.log" ||
    { cat "$work/configure.log"; fail "configuring said nothing of where the backends come from"; }
from=$(sed -n "s/^-- ImGui's SDL backends: //p" "$work/configure.log")
case "$from" in
    "$work/build/imgui-backends/"*) ;;
    *) cat "$work/configure.log"; fail "the backends were not fetched into the build folder" ;;
esac
cmake --build "$work/build" --target velmor_imgui_backends >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the fetched backends do not compile"; }
echo "imgui-backends: without /usr/share/doc, the backends come from $from"
grep '^  ' "$work/configure.log" | sed 's/^ */imgui-backends: /'
