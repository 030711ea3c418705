#!/usr/bin/env bash
# Plays the game in a window under SDL's offscreen video driver, driven by scripts of
# player actions, then checks the saved game. The screenshots stay in OUT.
# Usage: tests/app/run.sh VELMOR VELMOR_SIM OUT MAKE_SAVE
set -euo pipefail
velmor=${1:?usage: run.sh VELMOR VELMOR_SIM OUT MAKE_SAVE}
sim=${2:?usage: run.sh VELMOR VELMOR_SIM OUT MAKE_SAVE}
out=${3:?usage: run.sh VELMOR VELMOR_SIM OUT MAKE_SAVE}
make_save=${4:?usage: run.sh VELMOR VELMOR_SIM OUT MAKE_SAVE}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

rm -rf "$out"
mkdir -p "$out/data"
cd "$out"
# A returning player with ten credits to spend on upgrades.
cat > "$out/data/preferences.json" <<'JSON'
{"float": {"Credits": 10.0}, "int": {"gamesPlayed": 4}, "string": {}}
JSON
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Under the sanitizers: SDL loads and unloads its drivers at run time and keeps a few
# small allocations there that LeakSanitizer cannot name; the game's own code is checked
# for leaks by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The command lines first. Both programs say the version that project() in CMakeLists.txt
# gives the game.
version=$(sed -n 's/^project(velmor VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
for program in "$velmor" "$sim"; do
    said=$("$program" --version)
    [ -n "$version" ] && [ "$said" = "$(basename "$program") $version" ] ||
        { echo "$program --version says '$said', not version '$version'"; exit 1; }
done
# refused STATUS MESSAGE COMMAND...: the command fails with STATUS, saying MESSAGE in one line
# and printing nothing else.
refused() {
    local status=$1 message=$2 got=0
    shift 2
    "$@" > refused.out 2> refused.err || got=$?
    if [ "$got" != "$status" ] || [ "$(wc -l < refused.err)" != 1 ] ||
        ! grep -qF -- "$message" refused.err || [ -s refused.out ]; then
        echo "$*: status $got, and said:"
        cat refused.err refused.out
        echo "instead of status $status and: $message"
        exit 1
    fi
}
refused 2 "velmor: --size wants WIDTHxHEIGHT, such as 480x800" "$velmor" --size
refused 2 "velmor: --size wants WIDTHxHEIGHT, such as 480x800" "$velmor" --size 480
# Were an empty folder taken, the game would play somewhere else: in a home of its own here.
printf 'quit\n' > "$out/quit.txt"
nowhere=(env -u XDG_DATA_HOME -u VELMOR_DATA_DIR HOME="$out/refused")
refused 2 "velmor: --data-dir needs a folder" \
    "${nowhere[@]}" "$velmor" --data-dir '' --script "$out/quit.txt"
refused 2 "velmor-sim: --data-dir needs a folder" "${nowhere[@]}" "$sim" --data-dir= --days 1
refused 2 "--bogus" "$velmor" --data-dir "$out/refused" --bogus
# A script that cannot be played is reported as what it is, display or none.
refused 1 "velmor: cannot read the script $out/none.script: there is no such file" \
    "$velmor" --data-dir "$out/refused" --script "$out/none.script"
refused 1 "velmor: cannot read the script $out/none.script: there is no such file" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    "$velmor" --data-dir "$out/refused" --script "$out/none.script"
printf 'wait 1\njump 3\n' > "$out/moves.txt"
refused 1 "velmor: $out/moves.txt: line 2: cannot read \"jump 3\"" \
    "$velmor" --data-dir "$out/refused" --script "$out/moves.txt"
[ ! -e "$out/refused" ] || { echo "a command line that was refused made its data directory"; exit 1; }
# The folder may follow an equals sign, as for velmor-sim.
"$velmor" --data-dir="$out/equals" --script "$out/quit.txt"
[ -e "$out/equals/velmor.log" ] || { echo "velmor --data-dir=DIR did not keep its log in DIR"; exit 1; }

"$velmor" --data-dir "$out/data" --size 1280x800 --script "$here/session.script"
[ -s "$out/data/saveGame.velmor" ] || { echo "no saved game after the session"; exit 1; }
"$sim" --data-dir "$out/sim" --load "$out/data/saveGame.velmor" --json > after-session.json

"$velmor" --data-dir "$out/data" --script "$here/resume.script"
"$sim" --data-dir "$out/sim" --load "$out/data/saveGame.velmor" --json > after-resume.json

# Resumed and stopped before a day passed, the game is saved again exactly as it was.
cmp -s after-session.json after-resume.json || {
    echo "the resumed game is not the one the session saved"
    diff after-session.json after-resume.json | head -20
    exit 1
}
# The session's moves are in the saved game: the office and its three employees.
for needle in '"ownsCompany": true' '"officeLevel": 1' '"employees": 3'; do
    grep -q "$needle" after-session.json || { echo "saved game lacks $needle"; exit 1; }
done
# A session's moves recorded in the window and made again by velmor-sim, with the
# session's draws: the same game to the same saved bytes. Without the moves the game
# is another.
mkdir -p "$out/moves/data" "$out/moves/sim" "$out/moves/still"
for folder in data sim still; do
    echo '{"float": {}, "int": {"gamesPlayed": 4}, "string": {}}' \
        > "$out/moves/$folder/preferences.json"
done
(cd "$out/moves" && "$velmor" --data-dir data --script "$here/moves.script")
setting() { sed -n "s/^ *\"$1\": *\(-\{0,1\}[0-9]*\).*/\1/p" "$out/moves/data/preferences.json"; }
settings=(--difficulty "$(setting Difficulty)" --opponents "$(setting numAIs)")
grep -q ' buy-shares ' "$out/moves/moves.actions" && grep -q ' end$' "$out/moves/moves.actions" ||
    { echo "the session's record lacks its moves or its end"; exit 1; }
"$sim" --data-dir "$out/moves/sim" "${settings[@]}" --replay-draws "$out/moves/moves.draws" \
    --replay-actions "$out/moves/moves.actions" > /dev/null
cmp "$out/moves/data/saveGame.velmor" "$out/moves/sim/saveGame.velmor" ||
    { echo "the recorded moves did not play the same game again"; exit 1; }
grep -v -e ' buy-' -e ' sell-' -e ' card-guess ' "$out/moves/moves.actions" > "$out/moves/still.actions"
"$sim" --data-dir "$out/moves/still" "${settings[@]}" --seed 5489 \
    --replay-actions "$out/moves/still.actions" > /dev/null
! cmp -s "$out/moves/data/saveGame.velmor" "$out/moves/still/saveGame.velmor" ||
    { echo "the game without its moves saved the same"; exit 1; }

# A whole game to its end, by a player who has finished two before, in both shapes.
for shape in 1280x800 480x800; do
    mkdir -p "$out/whole-$shape/data"
    echo '{"float": {}, "int": {"gamesPlayed": 2}, "string": {}}' \
        > "$out/whole-$shape/data/preferences.json"
    (cd "$out/whole-$shape" &&
        "$velmor" --data-dir data --size "$shape" --script "$here/whole-game.script")
done

# Every screen at every step of the size setting, in a phone's, a laptop's and a desktop's
# window: each widget can be seen and reached whole, and none lies over another. A
# screenshot of each screen at the largest size shows what a player sees there.
sizes=(75 100 125 150 175 200 225 250)
layout_script() {
    local shape=$1 percent screen
    shot() { [ "$percent" = 250 ] && echo "shot layout-$shape-$1.png" || true; }
    echo "wait 750"
    for percent in "${sizes[@]}"; do
        echo "scale $percent"
        shot menu; echo "layout menu"
        for screen in new prestige profile help; do
            echo "tap $screen"; shot "$screen"; echo "layout $screen"; echo "tap back"
        done
    done
    # A game held still, so that no event's banner comes over the screens.
    echo "tap new"; echo "tap start"; echo "tap playpause"; echo "expect Play"
    for percent in "${sizes[@]}"; do
        echo "scale $percent"
        shot graph; echo "layout graph"
        echo "tap tab-stocks"
        for industry in 0 1 2 3 4; do
            echo "tap industry-$industry"; echo "layout stocks of industry $industry"
        done
        shot stocks; echo "wait 1"
        echo "tap row-0"; echo "layout stocks with a company picked"
        echo "tap tab-estate"
        for screen in houses apartments management; do
            echo "tap estate-$screen"; shot "$screen"; echo "layout $screen"
        done
        for screen in bank cards news finances; do
            echo "tap tab-$screen"; shot "$screen"; echo "layout $screen"
        done
        echo "tap video"; shot video; echo "layout the sponsored video"; echo "tap close-video"
    done
    # The question before a new game replaces the one in progress.
    echo "escape"
    for percent in "${sizes[@]}"; do
        echo "scale $percent"; echo "wait 2"
        echo "tap new"; shot confirm; echo "layout the question before a new game"; echo "escape"
    done
    echo "quit"
}
for shape in 480x800 1280x800 1920x1080; do
    mkdir -p "$out/layout-$shape"
    layout_script "$shape" > "$out/layout-$shape.script"
    (cd "$out/layout-$shape" &&
        "$velmor" --data-dir data --size "$shape" --script "$out/layout-$shape.script")
done

# The company's management, which only a holder of more than half its shares reaches: a
# saved game where the user holds six billion of the first company's, at every size.
manage_script() {
    local percent
    echo "wait 760"; echo "tap resume"; echo "tap playpause"; echo "expect Play"
    echo "tap tab-stocks"; echo "tap industry-0"; echo "tap row-0"; echo "tap manage"
    for percent in "${sizes[@]}"; do
        echo "scale $percent"; echo "layout the company's management"
        [ "$percent" = 250 ] && echo "shot manage-250.png"
    done
    echo "scale 100"; echo "shot manage.png"; echo "quit"
}
for shape in 480x800 1280x800; do
    mkdir -p "$out/manage-$shape"
    "$sim" --data-dir "$out/manage-$shape" --days 3 > /dev/null
    "$make_save" "$out/manage-$shape/saveGame.velmor" "$out/manage-$shape/saveGame.velmor" \
        shares0 6000000000
    manage_script > "$out/manage-$shape.script"
    (cd "$out/manage-$shape" &&
        "$velmor" --data-dir . --size "$shape" --script "$out/manage-$shape.script")
done

# A damaged saved game is kept aside, and the player told so.
mkdir -p "$out/damaged"
echo "not a saved game" > "$out/damaged/saveGame.velmor"
"$velmor" --data-dir "$out/damaged" --script "$here/damaged.script"
ls "$out"/damaged/saveGame.velmor.damaged-* >/dev/null 2>&1 ||
    { echo "the damaged save was not kept"; exit 1; }

# A data folder that takes no file, and a file where the folder should be: the game plays
# and says, on the menu and in the game, that nothing is kept.
echo "a file, not a folder" > "$out/plain"
for folder in /proc/1 "$out/plain"; do
    "$velmor" --data-dir "$folder" --size 480x800 --script "$here/notkept.script"
done

# Damaged preferences are kept aside and the player told so.
mkdir -p "$out/damagedprefs"
echo '{"float": {"Credits": -3.0}, "int": {"gamesPlayed": 4}, "string": {}}' \
    > "$out/damagedprefs/preferences.json"
"$velmor" --data-dir "$out/damagedprefs" --script "$here/damagedprefs.script"
ls "$out"/damagedprefs/preferences.json.damaged-* >/dev/null 2>&1 ||
    { echo "the damaged preferences were not kept"; exit 1; }

# A sandbox game two days before the calendar ends: it stops on the last day and says so.
mkdir -p "$out/calendar"
"$sim" --data-dir "$out/calendar" --difficulty -1 --days 3 > /dev/null
"$make_save" "$out/calendar/saveGame.velmor" "$out/calendar/saveGame.velmor" date 9999-12-29
"$velmor" --data-dir "$out/calendar" --size 480x800 --script "$here/calendar.script"
"$sim" --data-dir "$out/sim" --load "$out/calendar/saveGame.velmor" | grep -q '^12/31/9999 ' ||
    { echo "the game at the calendar's end was not saved on its last day"; exit 1; }

# A game in progress: help, the question before a new game replaces it, the speeds and
# the keys; then a restart that keeps the revenue boost earned.
mkdir -p "$out/speed"
"$sim" --data-dir "$out/speed" --days 3 > /dev/null
"$velmor" --data-dir "$out/speed" --size 1280x800 --script "$here/speed.script"
for kept in '"velmor.speed": 4' '"velmor.boostMonths": 120'; do
    grep -qF "$kept" "$out/speed/preferences.json" ||
        { echo "the preferences lack $kept"; cat "$out/speed/preferences.json"; exit 1; }
done
"$velmor" --data-dir "$out/speed" --size 480x800 --script "$here/speed-phone.script"

# Told to stop while it plays, the game quits as when its window is closed: saved.
mkdir -p "$out/term"
"$velmor" --data-dir "$out/term" --script "$here/term.script" &
pid=$!
sleep 8
kill -TERM "$pid"
wait "$pid" || { echo "the game did not stop cleanly when told to"; exit 1; }
"$sim" --data-dir "$out/sim" --load "$out/term/saveGame.velmor" > term.txt
# The saved game is the one that was playing, days after its start.
grep -Eq '^[0-9]+/[0-9]+/[0-9]{4} ' term.txt && ! grep -q '^1/1/2018 ' term.txt ||
    { echo "the game that was playing was not saved on the stop"; cat term.txt; exit 1; }

# Without a display the game says so in one line, names velmor-sim, and fails.
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$velmor" --data-dir "$out/nodisplay" \
        > nodisplay.txt 2>&1; then
    echo "the game started without a display"; exit 1
fi
grep -q "velmor-sim" nodisplay.txt || { echo "no word of velmor-sim without a display"; exit 1; }

echo "app session played; screenshots in $out"
