#!/usr/bin/env bash
# What the package installs besides the programs, as the build made it: the desktop entry and
# the AppStream metadata validate, the versions in the metadata and the changes are the
# project's, the manual pages read and say the version, and the icon has all its sizes.
# Usage: tests/packaging/metadata.sh SOURCE BUILD   (CTest runs it as PackagingMetadata)
set -euo pipefail
source=${1:?usage: metadata.sh SOURCE BUILD}
build=${2:?usage: metadata.sh SOURCE BUILD}
app_id=com.velmor.Velmor
failures=0

fail() {
    echo "metadata: FAILED: $*" >&2
    failures=$((failures + 1))
}

version=$(sed -n 's/^project(velmor VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || fail "no version in project() of CMakeLists.txt"

desktop-file-validate "$source/packaging/$app_id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --explain "$source/packaging/$app_id.metainfo.xml" ||
    fail "the metainfo does not validate"

# The newest release of the metadata and of the changes is this version.
newest=$(grep -o '<release version="[^"]*"' "$source/packaging/$app_id.metainfo.xml" | head -n 1 |
    sed 's/.*"\(.*\)"/\1/')
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', not $version"
changes=$(sed -n 's/^## \([0-9][0-9.]*\).*/\1/p' "$source/CHANGELOG.md" | head -n 1)
[ "$changes" = "$version" ] || fail "CHANGELOG.md's newest release is '$changes', not $version"
date=$(grep -o "<release version=\"$version\" date=\"[^\"]*\"" "$source/packaging/$app_id.metainfo.xml" |
    sed 's/.*date="\(.*\)"/\1/')
grep -q "^## $version ($date)" "$source/CHANGELOG.md" ||
    fail "CHANGELOG.md does not date $version $date as the metainfo does"
grep -q '<project_license>MIT</project_license>' "$source/packaging/$app_id.metainfo.xml" ||
    fail "the metainfo names no MIT licence"
head -n 1 "$source/LICENSE" | grep -q '^MIT License$' || fail "LICENSE is not the MIT licence"
grep -q '^License: Expat$' "$build/packaging/copyright" || fail "the copyright file names no licence"

for program in velmor velmor-sim; do
    page="$build/packaging/man/$program.6.gz"
    if [ ! -f "$page" ]; then
        fail "no manual page $page"
        continue
    fi
    text=$(MANWIDTH=100 man -l -P cat "$page" 2>/dev/null || zcat "$page")
    grep -q -- '--data-dir' <<<"$text" || fail "the manual page of $program has no options"
    grep -q "$program $version" <<<"$text" || fail "the manual page of $program has not version $version"
done

for size in 16 32 48 64 128 256 512; do
    icon="$build/packaging/icon/velmor-$size.png"
    [ "$(od -An -tx1 -j16 -N8 "$icon" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "$icon is not a PNG of $size by $size pixels"
done
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$build/packaging/icon/velmor.svg" ||
    fail "the SVG icon is not an SVG"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "metadata: the desktop entry, the metainfo, the manual pages and the icons are as they should be"
