#!/usr/bin/env bash
# Installs what Velmor needs to build on Debian 12, then configures and builds a preset.
# Usage: scripts/setup.sh PRESET [TARGET...]
# Safe to run again: packages already present are not touched and the build is incremental.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:?usage: scripts/setup.sh PRESET [TARGET...]}
shift

# The last line is for what is installed: the font lookup, the manual pages (help2man), the
# checks of the desktop entry and the metadata, and the Debian package (cpack finds its
# dependencies with dpkg-shlibdeps, from dpkg-dev, and file).
packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev googletest libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev locales
          libsdl2-dev libimgui-dev libstb-dev libfontconfig-dev fonts-dejavu-core
          help2man desktop-file-utils appstream dpkg-dev file)

source "$root/scripts/packages.sh"
ensure_packages "${packages[@]}"

# The number-text tests run under a locale with a decimal comma.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    echo "velmor: generating the de_DE.UTF-8 locale for the tests"
    as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi

cd "$root"
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" >/dev/null
fi
if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@"
else
    cmake --build --preset "$preset"
fi
