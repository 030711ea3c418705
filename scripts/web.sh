#!/usr/bin/env bash
# Velmor in a browser: installs what the WebAssembly build needs (Debian's emscripten, and SDL2
# and Dear ImGui from Debian's source packages), builds the page and serves it on 127.0.0.1.
# Usage: scripts/web.sh [--port N] [--build-only] [--test]
#   --port N         serve on this port (default 8080)
#   --build-only     build the page and the test programs, serve nothing
#   --test           build, then run the core test programs under node and the browser test
#   --browser-tools  only install what the browser test drives the page with
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=8080
mode=serve
while [ $# -gt 0 ]; do
    case $1 in
        --port) port=${2:?--port needs a number}; shift 2 ;;
        --port=*) port=${1#--port=}; shift ;;
        --build-only) mode=build; shift ;;
        --test) mode=test; shift ;;
        --browser-tools) mode=tools; shift ;;
        -h|--help) sed -n '2,8s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
        *) echo "velmor: web.sh: unknown option $1 (--help lists them)" >&2; exit 2 ;;
    esac
done
case $port in
    ''|*[!0-9]*) echo "velmor: web.sh: --port takes a number, not '$port'" >&2; exit 2 ;;
esac

source "$root/scripts/packages.sh"

# Debian's Chromium and playwright-core from npm (the version web/package-lock.json names),
# which drives it and downloads no browser of its own.
browser_tools() {
    ensure_packages chromium
    # Debian's npm, unless node came with its own.
    command -v npm >/dev/null 2>&1 || ensure_packages npm
    local stamp=$root/web/node_modules/.velmor-lock
    if ! cmp -s "$root/web/package-lock.json" "$stamp" 2>/dev/null; then
        (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$root/web/package-lock.json" "$stamp"
    fi
}
if [ "$mode" = tools ]; then
    browser_tools
    exit 0
fi

# The compiler and its tools, CMake, the headers the game uses, googletest's sources for the
# test programs, the font bundled into the page, dpkg-dev to unpack the source packages, and
# python3 to serve the page.
ensure_packages emscripten cmake ninja-build nlohmann-json3-dev libcli11-dev libstb-dev \
    googletest fonts-dejavu-core dpkg-dev python3 gzip

build=$root/build/web
deps=$build/deps
mkdir -p "$deps"

# emcc's own needs: node's modules from Debian, and a cache of its system libraries of our
# own (the package's is frozen), made once in the build folder.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=$build/emcache
export EM_FROZEN_CACHE=
export EMCC_CORES=${EMCC_CORES:-4}

# ---- Debian's source packages of SDL2 and ImGui --------------------------------------------
# Their versions are the ones apt would install; a deb-src entry for the archives apt already
# uses is added once when apt has none.
source_version() {
    apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1
}
ensure_deb_src() {
    if [ -n "$(source_version libsdl2)" ] && [ -n "$(source_version imgui)" ]; then
        return
    fi
    # The files that name Debian's archives for apt, each entry copied as a deb-src one.
    local files file stanzas="" lines=""
    files=$(apt-get indextargets --format '$(SOURCESENTRY)' 'Identifier: Packages' 'Origin: Debian' |
        sed 's/:[0-9]*$//' | sort -u)
    for file in $files; do
        case $file in
            *.sources) stanzas+=$(sed -E 's/^Types:.*/Types: deb-src/' "$file")$'\n\n' ;;
            *) lines+=$(sed -n -E 's/^deb([[:space:]])/deb-src\1/p' "$file")$'\n' ;;
        esac
    done
    [ -n "$stanzas$lines" ] || { echo "velmor: apt names no Debian archive to take sources from" >&2; exit 1; }
    echo "velmor: adding deb-src entries for apt's own Debian archives (velmor-deb-src in /etc/apt/sources.list.d)"
    [ -z "$stanzas" ] || printf '%s' "$stanzas" | as_root tee /etc/apt/sources.list.d/velmor-deb-src.sources >/dev/null
    [ -z "$lines" ] || printf '%s' "$lines" | as_root tee /etc/apt/sources.list.d/velmor-deb-src.list >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
}

# Unpacks the source package NAME (the version apt offers) into $deps/NAME-VERSION once;
# prints that folder.
unpacked_source() {
    local name=$1 version dir
    version=$(source_version "$name")
    [ -n "$version" ] || { echo "velmor: no source package $name in apt's lists" >&2; exit 1; }
    dir=$deps/$name-${version//[:~+]/_}
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" "$deps/download-$name"
        mkdir -p "$deps/download-$name"
        (cd "$deps/download-$name" && apt-get source -q --download-only "$name=$version" >&2)
        dpkg-source --no-check -x "$deps/download-$name"/*.dsc "$dir" >&2
        rm -rf "$deps/download-$name"
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

ensure_deb_src
sdl_source=$(unpacked_source libsdl2)
imgui_source=$(unpacked_source imgui)

# ---- SDL2, built once with emcmake: static, video and events only --------------------------
sdl_prefix=$deps/sdl2-install
sdl_stamp=$sdl_prefix/.built-from
if [ ! -f "$sdl_stamp" ] || [ "$(cat "$sdl_stamp")" != "$sdl_source" ]; then
    echo "velmor: building SDL2 from $(basename "$sdl_source") for the browser (once)"
    rm -rf "$deps/sdl2-build" "$sdl_prefix"
    emcmake cmake -S "$sdl_source" -B "$deps/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$sdl_prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF \
        -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_FILESYSTEM=ON \
        -DSDL_LOCALE=OFF -DSDL_MISC=OFF >"$deps/sdl2-configure.log" 2>&1 ||
        { tail -n 40 "$deps/sdl2-configure.log"; exit 1; }
    cmake --build "$deps/sdl2-build" -j "$EMCC_CORES" >"$deps/sdl2-build.log" 2>&1 ||
        { tail -n 40 "$deps/sdl2-build.log"; exit 1; }
    cmake --install "$deps/sdl2-build" >/dev/null
    echo "$sdl_source" >"$sdl_stamp"
fi

# ---- The game ------------------------------------------------------------------------------
cd "$root"
cmake --preset web -DVELMOR_WEB_SDL2="$sdl_prefix" -DVELMOR_WEB_IMGUI="$imgui_source" >/dev/null
if [ "$mode" = serve ]; then
    cmake --build --preset web -j "$EMCC_CORES" --target velmor
else
    cmake --build --preset web -j "$EMCC_CORES"
fi

page=$build/page
case $mode in
    build)
        echo "velmor: the page is in $page"
        ;;
    test)
        # Each test program once under node, as ctest --preset web would run its tests one
        # process each, only faster.
        for layer in engine nrbf model control screens meta ads; do
            started=$SECONDS
            node --no-experimental-fetch "$build/tests/velmor_${layer}_tests.js" --gtest_brief=1
            echo "velmor: web: the $layer tests passed under node in $((SECONDS - started)) s"
        done
        # Of the runner's, the stored golden game and the replay of recorded draws: the same
        # game to the byte on this build too (its batches need threads a page has not).
        node --no-experimental-fetch "$build/tests/velmor_sim_tests.js" --gtest_brief=1 \
            --gtest_filter='GoldenGame.*:DrawRecording.*'
        echo "velmor: web: the golden game and the draw replays passed under node"
        browser_tools
        node "$root/web/e2e.mjs" "$page" "$build/e2e-shots"
        ;;
    serve)
        echo "velmor: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops)"
        exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
        ;;
esac
