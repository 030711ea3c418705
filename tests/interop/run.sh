#!/usr/bin/env bash
# Save files against an independent reader and writer of the same format: Mono's binary
# formatter, through tests/interop/VelmorSaves.cs.
# Usage: tests/interop/run.sh [VELMOR_PROGRAM]
# Installs Mono when it is missing, builds build/interop/VelmorSaves.exe and checks that Mono
# reads back what it writes, with the dump tests/interop/sample.dump holds. With
# VELMOR_PROGRAM it also runs the two-way check against velmor's own save files.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/build/interop"
exe="$out/VelmorSaves.exe"
sample="$here/sample.dump"
# The library names velmor's saves record for the game's classes: the one every save before
# 0.1 recorded, and with VELMOR_PROGRAM the one this build writes, with the game's version.
libraries=("Velmor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
if [ $# -gt 0 ]; then
    libraries+=("$("$1" library)")
fi

# mono-mcs brings the compiler and the core library (the formatter and the generic list);
# mono-runtime runs the program.
packages=(mono-mcs mono-runtime)

source "$root/scripts/packages.sh"

build() {
    mkdir -p "$out"
    mcs -warn:4 -warnaserror+ -out:"$exe" "$here/VelmorSaves.cs"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-interop-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Fails with the differences when two dumps are not the same text.
same_dump() {
    local expected=$1 actual=$2 what=$3
    if ! diff -u --label "$4" --label "$5" "$expected" "$actual"; then
        echo "interop: FAILED: $what" >&2
        return 1
    fi
}

# Mono writes the sample game and reads it back; both dumps are the stored one. The game's
# classes are written once under this program's library name and once under each of velmor's,
# which Mono reads only by binding the classes by name.
self_check() {
    mono "$exe" write "$work/mono.sav" >"$work/mono-written.dump"
    same_dump "$sample" "$work/mono-written.dump" "Mono's sample game is not sample.dump" \
        sample.dump "written by Mono"
    mono "$exe" dump "$work/mono.sav" >"$work/mono-read.dump"
    same_dump "$work/mono-written.dump" "$work/mono-read.dump" \
        "Mono does not read back what it wrote" "written by Mono" "read by Mono"

    local i
    for i in "${!libraries[@]}"; do
        mono "$exe" write "$work/renamed-$i.sav" "${libraries[$i]}" >"$work/renamed-written.dump"
        same_dump "$sample" "$work/renamed-written.dump" \
            "Mono's sample game under velmor's library name is not sample.dump" \
            sample.dump "written by Mono as ${libraries[$i]}"
        mono "$exe" dump "$work/renamed-$i.sav" >"$work/renamed-read.dump"
        same_dump "$sample" "$work/renamed-read.dump" \
            "Mono does not read the game's classes under ${libraries[$i]}" \
            sample.dump "read by Mono"
    done
    echo "interop: Mono writes and reads the sample game"
    printf 'interop: also under the library name %s\n' "${libraries[@]}"
}

# ---------------------------------------------------------------------------------------
# The two-way check against velmor's own save files.
#
# PROGRAM is a velmor test program with two commands:
#   PROGRAM write FILE   saves support::SampleSaveGame() to FILE with velmor's writer;
#   PROGRAM dump FILE    loads FILE with velmor's reader and prints support::GameDump of it.
# Mono must read velmor's file as the sample game, and velmor must read Mono's.
# Adapt the two command lines below to the program velmor's save writer comes with.
# ---------------------------------------------------------------------------------------
two_way_check() {
    local program=$1
    "$program" write "$work/velmor.sav"
    mono "$exe" dump "$work/velmor.sav" >"$work/velmor-by-mono.dump"
    same_dump "$sample" "$work/velmor-by-mono.dump" "Mono does not read velmor's save as written" \
        sample.dump "velmor's save read by Mono"

    mono "$exe" write "$work/mono.sav" >/dev/null
    "$program" dump "$work/mono.sav" >"$work/mono-by-velmor.dump"
    same_dump "$sample" "$work/mono-by-velmor.dump" "velmor does not read Mono's save as written" \
        sample.dump "Mono's save read by velmor"

    # Saves of every version read: Mono's under each library name velmor has recorded.
    local i
    for i in "${!libraries[@]}"; do
        "$program" dump "$work/renamed-$i.sav" >"$work/renamed-by-velmor.dump"
        same_dump "$sample" "$work/renamed-by-velmor.dump" \
            "velmor does not read Mono's save under ${libraries[$i]}" \
            sample.dump "Mono's save as ${libraries[$i]} read by velmor"
    done
    echo "interop: velmor and Mono read each other's save of the sample game"
}

ensure_packages "${packages[@]}"
build
self_check
if [ $# -gt 0 ]; then
    two_way_check "$1"
fi
