#!/usr/bin/env bash
# Builds Velmor's Debian package and tries it as a user would: installs it with apt-get, checks
# what it put where (the desktop entry and the metadata validate, the icons, the manual pages,
# the licence, the dependencies), runs `velmor --version`, a year of velmor-sim and the desktop
# entry's command under SDL's offscreen driver, then removes it and checks that it is gone.
# Usage: scripts/package.sh   (as root or with sudo: it installs into this machine's /usr)
# It reuses build/release, so after scripts/test.sh only the package is new; cpack installs
# under /usr itself (CPACK_PACKAGING_INSTALL_PREFIX), so the build keeps its own prefix for
# `cmake --install`. The package is left in build/release/package/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/packages.sh
# What the check itself uses beyond the build: apt-get to install, the validators, man.
ensure_packages desktop-file-utils appstream man-db

app_id=com.velmor.Velmor
version=$(sed -n 's/^project(velmor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-package-XXXXXX")
chmod 755 "$work"  # apt reads the package as its own user

fail() {
    echo "package: FAILED: $*" >&2
    exit 1
}

# Only a package this check installed is removed again, whatever stops it.
installed_here=0
cleanup() {
    if [ "$installed_here" = 1 ] && dpkg-query -W -f='${Status}' velmor 2>/dev/null | grep -q 'ok installed'; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q velmor >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A velmor installed by the user (a package, or `cmake --install` into /usr) is not ours to
# replace and remove; in CI, one that a stopped run left behind is.
if dpkg-query -W -f='${Status}' velmor 2>/dev/null | grep -q 'ok installed' && [ -z "${CI:-}" ]; then
    fail "velmor is installed on this machine already; remove it first (apt-get remove velmor)"
fi
if [ -e /usr/bin/velmor ] && ! dpkg-query -S /usr/bin/velmor >/dev/null 2>&1; then
    fail "/usr/bin/velmor is there and no package's (cmake --install?); remove it first"
fi

# ---- Build --------------------------------------------------------------------------------
bash scripts/setup.sh release
rm -rf build/release/package
(cd build/release && cpack -G DEB >/dev/null)
debs=(build/release/package/velmor_"$version"-*_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no velmor_$version-*.deb"
cp "${debs[0]}" "$work/"
deb="$work/$(basename "${debs[0]}")"
chmod 644 "$deb"
echo "package: built $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: depends on $depends"
# The names alone, one a line: "libc6 (>= 2.34), a | b" is libc6, a and b.
depends_names=$(sed 's/([^)]*)//g; s/ //g' <<<"$depends" | tr ',|' '\n\n')

# ---- Install ------------------------------------------------------------------------------
installed_here=1
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get install $deb"; }
dpkg-query -W -f='${Status} ${Version}\n' velmor | grep -q "ok installed $version-" ||
    fail "velmor $version is not installed after apt-get install"

for file in /usr/bin/velmor /usr/bin/velmor-sim \
    /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/velmor.svg \
    /usr/share/man/man6/velmor.6.gz /usr/share/man/man6/velmor-sim.6.gz \
    /usr/share/doc/velmor/copyright /usr/share/doc/velmor/LICENSE /usr/share/doc/velmor/CHANGELOG.md; do
    [ -f "$file" ] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256 512; do
    icon=/usr/share/icons/hicolor/${size}x$size/apps/velmor.png
    [ -f "$icon" ] || fail "$icon is not installed"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "$icon is not $size by $size pixels"
done
grep -q '^License: Expat' /usr/share/doc/velmor/copyright || fail "the copyright file names no licence"
desktop-file-validate /usr/share/applications/$app_id.desktop
appstreamcli validate --no-net --explain /usr/share/metainfo/$app_id.metainfo.xml >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "the installed metainfo does not validate"; }
echo "package: the desktop entry and the metadata validate"

# Every library the programs link is a dependency, and so is the font.
owner() {
    local path=$1 candidate
    for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
        if dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep .; then
            return
        fi
    done
}
for program in /usr/bin/velmor /usr/bin/velmor-sim; do
    for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(ldd "$program" | awk -v lib="$library" '$1 == lib { print $3 }')
        package=$(owner "$path")
        package=${package%%:*}
        [ -n "$package" ] || fail "$program links $library ($path), which no package holds"
        grep -qxF "$package" <<<"$depends_names" ||
            fail "$program links $library of $package, which the package does not depend on"
    done
done
grep -qxF fonts-dejavu-core <<<"$depends_names" || fail "no dependency on the font"
! grep -q -- '-dev$' <<<"$depends_names" || fail "the package depends on a -dev package"

# ---- Run ----------------------------------------------------------------------------------
[ "$(command -v velmor)" = /usr/bin/velmor ] || fail "velmor is $(command -v velmor), not /usr/bin/velmor"
for program in velmor velmor-sim; do
    said=$("/usr/bin/$program" --version)
    [ "$said" = "$program $version" ] || fail "$program --version says '$said'"
    [ "$(man --where 6 "$program")" = "/usr/share/man/man6/$program.6.gz" ] ||
        fail "man 6 $program does not find its page"
    MANWIDTH=100 man -P cat 6 "$program" 2>/dev/null >"$work/$program.man"
    grep -q -- '--data-dir' "$work/$program.man" || fail "man 6 $program has no options"
    grep -q "$program $version" "$work/$program.man" || fail "man 6 $program has not version $version"
done
echo "package: velmor --version says velmor $version; man 6 velmor and man 6 velmor-sim show their pages"

mkdir "$work/sim"
/usr/bin/velmor-sim --data-dir "$work/sim" --years 1 >"$work/sim.out" ||
    { cat "$work/sim.out"; fail "velmor-sim --years 1"; }
[ -s "$work/sim/saveGame.velmor" ] || fail "velmor-sim saved no game"
echo "package: velmor-sim --years 1: $(tail -n 1 "$work/sim.out")"

# The desktop entry's command as a desktop starts it (its field codes dropped), with a script
# that waits for the menu and quits.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/$app_id.desktop)
exec_line=${exec_line//%[fFuUdDnNickvm]/}
read -r -a entry <<<"$exec_line"
mkdir "$work/app"
printf 'wait 760\nexpect New game\nquit\n' >"$work/quit.script"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "${entry[@]}" --data-dir "$work/app" --script "$work/quit.script" ||
    fail "the desktop entry's command ($exec_line) did not show the menu and quit"
grep -q '^.*font: .*/DejaVuSans\.ttf$' "$work/app/velmor.log" ||
    { cat "$work/app/velmor.log"; fail "the installed game did not find DejaVu Sans"; }
echo "package: the desktop entry's command ($exec_line) showed the menu and quit"

# ---- Remove -------------------------------------------------------------------------------
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q velmor >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log"; fail "apt-get remove velmor"; }
installed_here=0
for file in /usr/bin/velmor /usr/bin/velmor-sim /usr/share/applications/$app_id.desktop \
    /usr/share/metainfo/$app_id.metainfo.xml /usr/share/man/man6/velmor.6.gz; do
    [ ! -e "$file" ] || fail "$file is still there after apt-get remove"
done
! dpkg-query -W -f='${Status}' velmor 2>/dev/null | grep -q 'ok installed' ||
    fail "velmor is still installed after apt-get remove"
echo "package: removed, and nothing of it is left"
