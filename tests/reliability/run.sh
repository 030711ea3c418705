#!/usr/bin/env bash
# The saved game and the preferences against what the machine can do to them: kill -9 in
# the middle of saves and preference writes, a full disk, a read-only data folder, a
# file-size limit, damaged files and files that are not files. Each case prints "ok NAME"
# or "FAIL NAME: why"; the last line counts them, and the status is non-zero on a failure.
# Usage: tests/reliability/run.sh BUILD   (BUILD holds velmor-sim, e.g. build/release)
#   VELMOR_RELIABILITY_SEED=N  repeats a run's random choices (it is printed at start)
#   VELMOR_RELIABILITY_NO_MOUNT=1  uses the fallbacks a machine without mount gets: a
#     preloaded write failure for the full disk, another user for the read-only folder
set -uo pipefail

build=$(cd "${1:?usage: run.sh BUILD}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
sim=$build/velmor-sim
make_save=$build/tests/velmor_make_save
for program in "$sim" "$make_save"; do
    [ -x "$program" ] || { echo "reliability: $program is not built" >&2; exit 2; }
done

source "$root/scripts/packages.sh"
ensure_packages jq

seed=${VELMOR_RELIABILITY_SEED:-4242}
RANDOM=$seed
echo "reliability: seed $seed"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-reliability-XXXXXX")
chmod 755 "$work"  # the read-only case may run velmor-sim as another user
mounts=()
cleanup() {
    local m
    for m in "${mounts[@]}"; do
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null
    done
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# ---------------------------------------------------------------------------------------
# Reporting: each case gathers what went wrong, then reports once.

passed=0 failed=0
problems=()
problem() { problems+=("$*"); }
# expect WHY COMMAND...: WHY is a problem unless COMMAND succeeds.
expect() {
    local why=$1
    shift
    "$@" || problem "$why"
}
report() {
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok $1"
        passed=$((passed + 1))
    else
        local text
        text=$(printf '%s; ' "${problems[@]:0:5}")
        [ ${#problems[@]} -gt 5 ] && text+="and $((${#problems[@]} - 5)) more; "
        echo "FAIL $1: ${text%; }"
        failed=$((failed + 1))
    fi
    problems=()
}

# ---------------------------------------------------------------------------------------
# Helpers.

# run CASE_DIR ARGS...: velmor-sim with its output in CASE_DIR/out and CASE_DIR/err and its
# status in $status; bounded in time and memory, so that a hang or a reader that grows
# without end is a failure rather than a stuck run.
status=0
run() {
    local dir=$1
    shift
    (ulimit -v 1048576; exec timeout 10 "$sim" "$@") >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
}

not() { ! "$@"; }
# told TEXT... ERR: a line of velmor-sim's on stderr with each TEXT in it.
told() {
    local lines
    lines=$(grep '^velmor-sim: ' "${@: -1}")
    while [ $# -gt 1 ]; do
        lines=$(grep -F -- "$1" <<<"$lines")
        shift
    done
    [ -n "$lines" ]
}
told_not_saved() { told "could not be saved" "$1"; }
told_damaged_save() { told "damaged" "$1"; }
told_damaged_preferences() { told "preferences" "damaged" "$1"; }
played() { grep -Eq '^(Stopped|Game over) on ' "$1"; }
loads() { (ulimit -v 1048576; exec timeout 10 "$sim" --load "$1") >/dev/null 2>&1; }
parses() { jq -e 'type == "object"' "$1" >/dev/null 2>&1; }
credits() { jq -r '.float.Credits // 0' "$1" 2>/dev/null; }
games_played() { jq -r '.int.gamesPlayed // 0' "$1" 2>/dev/null; }
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 >= b + 0) }'; }
# Files FOLDER holds under a name matching PATTERN.
count() { find "$1" -maxdepth 1 -name "$2" | wc -l; }
# The files kept aside as NAME.damaged-STAMP in FOLDER.
kept_aside() { find "$1" -maxdepth 1 -name "$2.damaged-*"; }
# expect_kept_aside ORIGINAL FOLDER NAME: ORIGINAL, byte for byte, is the one file kept aside.
expect_kept_aside() {
    local aside
    aside=$(kept_aside "$2" "$3")
    if [ -z "$aside" ]; then
        problem "not kept aside as $3.damaged-*"
    elif [ "$(grep -c . <<<"$aside")" -ne 1 ]; then
        problem "kept aside more than once"
    else
        expect "the file kept aside is not the damaged one" cmp -s "$1" "$aside"
    fi
}
# Status of a program that ended on its own: not stopped by the timeout, nor by a signal.
ended_itself() { [ "$1" -ne 124 ] && [ "$1" -lt 128 ]; }

random_bytes() {
    local n=$1 i byte text=""
    for ((i = 0; i < n; i++)); do
        printf -v byte '\\0%03o' $((RANDOM % 256))
        text+=$byte
    done
    printf '%b' "$text"
}

mount_tmpfs() {
    local where=$1 size=$2
    mkdir -p "$where"
    [ -z "${VELMOR_RELIABILITY_NO_MOUNT:-}" ] &&
        mount -t tmpfs -o "size=$size,mode=0755" velmor-reliability "$where" 2>/dev/null &&
        mounts+=("$where")
}

# A returning player: 7 credits, 3 games played, games against 3 opponents.
returning_player() {
    mkdir -p "$1"
    echo '{"float": {"Credits": 7.0}, "int": {"gamesPlayed": 3, "numAIs": 3}, "string": {}}' \
        >"$1/preferences.json"
}

# A saved game of the returning player, 100 days in, and the first day of a new game for
# that player, for the cases that check a new game started.
mkdir -p "$work/base"
returning_player "$work/base/data"
run "$work/base" --data-dir "$work/base/data" --days 100
base_save=$work/base/saveGame.velmor
cp "$work/base/data/saveGame.velmor" "$base_save" 2>/dev/null
returning_player "$work/base/fresh"
run "$work/base" --data-dir "$work/base/fresh" --resume --days 1 --seed 5
new_game_day=$work/base/new-game-day
cp "$work/base/out" "$new_game_day"
[ -s "$base_save" ] && loads "$base_save" && played "$new_game_day" ||
    { echo "reliability: velmor-sim does not play and save a plain game" >&2; exit 2; }

# ---------------------------------------------------------------------------------------
# kill -9 at random moments of saves and preference writes. Three kinds of run, chosen at
# random: a whole short game (a save each 1 January and at the end, the preferences at the
# start and the end), a resumed game, and a long endless game with 40 opponents (large saves
# every year). Each kill is followed by a run that starts, plays a day and stops.

case_kills() {
    local dir=$work/kills data=$work/kills/data
    mkdir -p "$data"
    local want=120 kills=0 missed=0 intact=0 stale=0 attempts=0
    local in_save=0 in_preferences=0 best=0 pid wait_status delay now
    local -a args torn=()
    : >"$dir/good"
    while [ "$kills" -lt "$want" ] && [ "$attempts" -lt 1000 ]; do
        attempts=$((attempts + 1))
        case $((RANDOM % 3)) in
            0)
                args=(--difficulty $((RANDOM % 5)) --opponents $((1 + RANDOM % 3)) --seed "$RANDOM")
                delay=$((RANDOM % 12))
                ;;
            1)
                args=(--resume --years $((1 + RANDOM % 3)))
                delay=$((RANDOM % 12))
                ;;
            2)
                args=(--difficulty -1 --opponents 40 --years 30 --seed "$RANDOM")
                delay=$((RANDOM % 130))
                ;;
        esac
        "$sim" --data-dir "$data" "${args[@]}" >/dev/null 2>&1 </dev/null &
        pid=$!
        sleep "$(printf '0.%03d' "$delay")"
        kill -9 "$pid" 2>/dev/null
        { wait "$pid"; } 2>/dev/null  # without the shell's word of the kill
        wait_status=$?
        if [ "$wait_status" -ne 137 ]; then
            missed=$((missed + 1))  # it had ended before the kill
            continue
        fi
        kills=$((kills + 1))

        # Right after the kill: the save is a whole one, the preferences a whole file whose
        # credits never fell.
        if [ -e "$data/saveGame.velmor" ]; then
            if loads "$data/saveGame.velmor" || cmp -s "$data/saveGame.velmor" "$dir/good"; then
                intact=$((intact + 1))
            else
                torn+=("$kills")
            fi
        else
            intact=$((intact + 1))  # killed before the first save: nothing to tear
        fi
        if [ -e "$data/preferences.json" ]; then
            if ! parses "$data/preferences.json"; then
                problem "kill $kills left preferences.json that is not JSON"
            else
                now=$(credits "$data/preferences.json")
                at_least "$now" "$best" || problem "kill $kills: credits fell from $best to $now"
            fi
        fi
        # Kills in the middle of a write, as the temporary files they left show.
        [ "$(count "$data" "saveGame.velmor.tmp-$pid-*")" -gt 0 ] && in_save=$((in_save + 1))
        [ "$(count "$data" "preferences.json.tmp-$pid-*")" -gt 0 ] &&
            in_preferences=$((in_preferences + 1))

        # The next start: it plays on, and no temporary file of the killed run is left.
        : >"$data/velmor.log"
        run "$dir" --data-dir "$data" --resume --days 1
        [ "$status" -eq 0 ] || problem "the start after kill $kills ended with status $status"
        [ "$(count "$data" "*.tmp-$pid-*")" -gt 0 ] && stale=$((stale + 1))
        if [ -e "$data/saveGame.velmor" ] && loads "$data/saveGame.velmor"; then
            cp "$data/saveGame.velmor" "$dir/good"
        fi
        if parses "$data/preferences.json"; then
            now=$(credits "$data/preferences.json")
            at_least "$now" "$best" || problem "after kill $kills: credits fell from $best to $now"
            best=$now
        fi
    done
    echo "  kills $kills (runs that ended first $missed), saves intact $intact, torn ${#torn[@]};" \
        "killed while writing the save $in_save, the preferences $in_preferences;" \
        "next starts that left a killed run's temporary files $stale; credits at the end $best"
    [ "$kills" -ge 100 ] || problem "only $kills kills landed in $attempts runs"
    [ ${#torn[@]} -eq 0 ] || problem "a save that does not load after kills ${torn[*]:0:10}"
    [ "$stale" -eq 0 ] || problem "$stale next starts left temporary files of a killed run"
    report kills
}

# Temporary files of writes whose process is gone are removed at the next start.
case_stale_temporaries() {
    local dir=$work/stale data=$work/stale/data gone
    returning_player "$data"
    cp "$base_save" "$data/saveGame.velmor"
    (exit 0) &
    gone=$!
    wait "$gone"
    head -c 1000 "$base_save" >"$data/saveGame.velmor.tmp-$gone-1"
    echo '{"float": {"Cred' >"$data/preferences.json.tmp-$gone-2"
    run "$dir" --data-dir "$data" --resume --days 1
    expect "status $status" [ "$status" -eq 0 ]
    expect "the save's temporary file of a process that is gone is still there" \
        [ ! -e "$data/saveGame.velmor.tmp-$gone-1" ]
    expect "the preferences' temporary file of a process that is gone is still there" \
        [ ! -e "$data/preferences.json.tmp-$gone-2" ]
    report stale-temporary-files
}

# ---------------------------------------------------------------------------------------
# A full disk, once a first good save is made. The game ends while full: its credits are paid
# once in all, however the later resume goes. The reference plays the same on a roomy disk.

case_full_disk() {
    local dir=$work/full data how mounted=
    mkdir -p "$dir/ref"
    if mount_tmpfs "$dir/disk" 4m; then
        mounted=1
        how="a small tmpfs filled to the brim"
    else
        how="writes failing with ENOSPC"
        cc -shared -fPIC -O2 -o "$dir/full_disk.so" "$here/full_disk.c" -ldl ||
            { problem "the write-failure shim does not build"; report full-disk; return; }
    fi
    echo "  full disk: $how"
    data=$dir/disk/data
    # One opponent: the game ends on its second 1 January, day 730.
    for d in "$dir/ref/data" "$data"; do
        mkdir -p "$d"
        echo '{"float": {"Credits": 2.0}, "int": {"gamesPlayed": 1}, "string": {}}' \
            >"$d/preferences.json"
        run "$dir" --data-dir "$d" --opponents 1 --seed 11 --days 700
    done
    run "$dir" --data-dir "$dir/ref/data" --resume
    local ref_credits ref_games
    ref_credits=$(credits "$dir/ref/data/preferences.json")
    ref_games=$(games_played "$dir/ref/data/preferences.json")
    expect "the reference game did not end" grep -q '^Game over' "$dir/out"

    cp "$data/saveGame.velmor" "$dir/save-before"
    cp "$data/preferences.json" "$dir/preferences-before"
    if [ -n "$mounted" ]; then
        dd if=/dev/zero of="$dir/disk/filler" bs=4096 >/dev/null 2>&1
        run "$dir" --data-dir "$data" --resume
        rm -f "$dir/disk/filler"
    else
        LD_PRELOAD=$dir/full_disk.so VELMOR_FULL_DIR=$data \
            run "$dir" --data-dir "$data" --resume
    fi
    expect "the game did not end on the full disk" grep -q '^Game over' "$dir/out"
    expect "not told the game could not be saved" told_not_saved "$dir/err"
    expect "status 0 on a full disk" [ "$status" -ne 0 ]
    expect "the previous save changed" cmp -s "$dir/save-before" "$data/saveGame.velmor"
    expect "the previous preferences changed" cmp -s "$dir/preferences-before" "$data/preferences.json"

    # Room again: the next resume must not pay the finished game a second time.
    run "$dir" --data-dir "$data" --resume --days 40
    local now_credits now_games
    now_credits=$(credits "$data/preferences.json")
    now_games=$(games_played "$data/preferences.json")
    expect "credits $now_credits after the resume, $ref_credits when the game ends once" \
        [ "$now_credits" = "$ref_credits" ]
    expect "games played $now_games after the resume, $ref_games when the game ends once" \
        [ "$now_games" = "$ref_games" ]
    report full-disk
}

# ---------------------------------------------------------------------------------------
# A data folder that cannot be written: read-only, or a file in its place.

case_read_only_folder() {
    local dir=$work/ro data=$work/ro/folder/data how mounted=
    local -a as=()
    mkdir -p "$dir"
    if mount_tmpfs "$dir/folder" 4m; then
        mounted=1
        how="a tmpfs remounted read-only"
    elif [ "$(id -u)" -eq 0 ]; then
        how="a folder velmor-sim's user (nobody) cannot write"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    else
        how="a folder without write permission"
    fi
    echo "  read-only folder: $how"
    returning_player "$data"
    cp "$base_save" "$data/saveGame.velmor"
    if [ -n "$mounted" ]; then
        mount -o remount,ro "$dir/folder"
    else
        chmod -R a-w "$data"
    fi
    if "${as[@]}" touch "$data/probe" 2>/dev/null; then
        problem "setup: the folder could still be written"
    fi
    (ulimit -v 1048576; exec "${as[@]}" timeout 10 "$sim" --data-dir "$data" --resume --days 30) \
        >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
    expect "status 0 in a read-only folder" [ "$status" -ne 0 ]
    expect "not told on stderr, naming the data folder" told "$data" "$dir/err"
    expect "played in a read-only folder" not played "$dir/out"
    report read-only-folder

    local file=$work/ro/a-file
    echo "not a folder" >"$file"
    cp "$file" "$dir/file-before"
    run "$dir" --data-dir "$file" --days 30
    expect "status 0 with a file for a folder" [ "$status" -ne 0 ]
    expect "not told on stderr, naming the file in the folder's place" told "$file" "$dir/err"
    expect "played with a file for a folder" not played "$dir/out"
    expect "the file in the folder's place changed" cmp -s "$file" "$dir/file-before"
    report file-for-a-folder
}

# ---------------------------------------------------------------------------------------
# A file-size limit smaller than a save: a failed write, not a death by SIGXFSZ.

case_file_size_limit() {
    local dir=$work/fsize data=$work/fsize/data
    returning_player "$data"
    cp "$base_save" "$data/saveGame.velmor"
    { (ulimit -f 4; exec timeout 10 "$sim" --data-dir "$data" --resume --days 30) \
        >"$dir/out" 2>"$dir/err" </dev/null; } 2>/dev/null
    status=$?
    if [ "$status" -eq $((128 + 25)) ]; then
        problem "killed by SIGXFSZ"
    else
        expect "status $status" ended_itself "$status"
    fi
    expect "status 0 though the save could not be written" [ "$status" -ne 0 ]
    expect "not told the game could not be saved" told_not_saved "$dir/err"
    expect "the previous save changed" cmp -s "$base_save" "$data/saveGame.velmor"
    expect "preferences.json is not whole" parses "$data/preferences.json"
    expect "the credits changed" [ "$(credits "$data/preferences.json")" = 7 ]
    report file-size-limit
}

# ---------------------------------------------------------------------------------------
# Damaged saves: each is kept aside byte for byte, the player is told, a new game starts and
# the credits stay as they were; --load refuses it.

# A save written again by the test tool, with nothing changed, is the save velmor-sim wrote
# and loads: the table's files differ from a good save only in their one value.
case_make_save() {
    local dir=$work/make-save
    mkdir -p "$dir"
    "$make_save" "$base_save" "$dir/same.velmor"
    expect "velmor_make_save does not write back the save it read" cmp -s "$base_save" "$dir/same.velmor"
    expect "the rewritten save does not load" loads "$dir/same.velmor"
    report make-save-rewrites-a-save-unchanged
}

damaged_saves=(
    "empty|"
    "truncated|"
    "random-bytes|"
    "numAIs-2147483647|numAIs 2147483647"
    "numAIs-minus-1|numAIs -1"
    "difficulty-99|difficulty 99"
    "daysThisMonth-minus-5|daysThisMonth -5"
    "date-1-1-0001|date 1-1-1"
    "cash-nan|cash nan"
    "cash-infinite|cash inf"
    "market-condition-nan|marketCondition nan"
)

case_damaged_saves() {
    local row name change dir data file
    for row in "${damaged_saves[@]}"; do
        name=${row%%|*}
        change=${row#*|}
        dir=$work/damaged-save/$name
        data=$dir/data
        file=$dir/damaged.velmor
        returning_player "$data"
        case $name in
            empty) : >"$file" ;;
            truncated) head -c $(($(stat -c %s "$base_save") / 2)) "$base_save" >"$file" ;;
            random-bytes) random_bytes 4096 >"$file" ;;
            *)
                # shellcheck disable=SC2086  # FIELD VALUE
                "$make_save" "$base_save" "$file" $change ||
                    problem "velmor_make_save could not set $change"
                ;;
        esac
        expect "--load takes it for a game" not loads "$file"
        cp "$file" "$data/saveGame.velmor"
        run "$dir" --data-dir "$data" --resume --days 1 --seed 5
        expect "status $status" [ "$status" -eq 0 ]
        expect "not told the save is damaged" told_damaged_save "$dir/err"
        expect_kept_aside "$file" "$data" saveGame.velmor
        expect "no new game started" cmp -s "$new_game_day" "$dir/out"
        expect "the credits changed" [ "$(credits "$data/preferences.json")" = 7 ]
        expect "the games played changed" [ "$(games_played "$data/preferences.json")" = 3 ]
        report "damaged-save-$name"
    done
}

# Damaged preferences: told, kept aside byte for byte, and the game plays on.
damaged_preferences=(
    'not-json|{"float": {"Credits": 5.0'
    'empty|'
    'random-bytes|'
    'not-an-object|[7, 3]'
    'credits-not-a-number|{"float": {"Credits": "lots"}, "int": {"gamesPlayed": 3}, "string": {}}'
    'negative-credits|{"float": {"Credits": -5.0}, "int": {"gamesPlayed": 3}, "string": {}}'
)

case_damaged_preferences() {
    local row name text dir data file
    for row in "${damaged_preferences[@]}"; do
        name=${row%%|*}
        text=${row#*|}
        dir=$work/damaged-preferences/$name
        data=$dir/data
        file=$dir/damaged.json
        mkdir -p "$data"
        case $name in
            empty) : >"$file" ;;
            random-bytes) random_bytes 300 >"$file" ;;
            *) printf '%s\n' "$text" >"$file" ;;
        esac
        cp "$file" "$data/preferences.json"
        cp "$base_save" "$data/saveGame.velmor"
        run "$dir" --data-dir "$data" --resume --days 1
        expect "status $status" [ "$status" -eq 0 ]
        expect "not told the preferences are damaged" told_damaged_preferences "$dir/err"
        expect_kept_aside "$file" "$data" preferences.json
        expect "the game did not play on" played "$dir/out"
        expect "the new preferences.json is not whole" parses "$data/preferences.json"
        report "damaged-preferences-$name"
    done
}

# ---------------------------------------------------------------------------------------
# Files that are not files: refused at once, never read without end.

case_not_regular_files() {
    local dir=$work/special name target
    mkdir -p "$dir/a-folder"
    mkfifo "$dir/a-fifo"
    for row in "dev-zero|/dev/zero" "fifo|$dir/a-fifo" "folder|$dir/a-folder"; do
        name=${row%%|*}
        target=${row#*|}
        run "$dir" --load "$target"
        expect "status $status: stopped by the timeout or a signal" ended_itself "$status"
        expect "status 0" [ "$status" -ne 0 ]
        expect "not told, naming the file, on stderr" told "$target" "$dir/err"
        report "load-$name"
    done

    local data=$dir/data aside
    returning_player "$data"
    ln -s /dev/zero "$data/saveGame.velmor"
    run "$dir" --data-dir "$data" --resume --days 1 --seed 5
    expect "status $status" [ "$status" -eq 0 ]
    expect "not told the save is damaged" told_damaged_save "$dir/err"
    aside=$(kept_aside "$data" saveGame.velmor)
    expect "the link is not kept aside" [ "$(readlink "$aside" 2>/dev/null)" = /dev/zero ]
    expect "no new game started" cmp -s "$new_game_day" "$dir/out"
    expect "the new game's save does not load" loads "$data/saveGame.velmor"
    report resume-save-linked-to-dev-zero
}

case_kills
case_stale_temporaries
case_full_disk
case_read_only_folder
case_file_size_limit
case_make_save
case_damaged_saves
case_damaged_preferences
case_not_regular_files

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
