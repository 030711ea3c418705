#!/usr/bin/env bash
# Lists the mutable state of the game's code that lives for the whole process (static data
# members, function-local statics and variables at namespace scope that are not const) and
# fails on any that tests/statics/allowed.txt does not name with its reason. State that
# belongs to one game goes into the session that owns it, not into a new global.
# Usage: tests/statics/run.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
allowed=tests/statics/allowed.txt

# "FILE:LINE:declaration" becomes "FILE NAME": the name is the first word before its
# initialiser or the end of the declaration.
Names() {
    perl -ne 'print "$1 $2\n" if /^([^:]+):\d+:.*?([A-Za-z_]\w*)\s*(?:=|\{|;)/'
}

found() {
    # Static members and function-local statics: "static [inline] TYPE NAME ..." that is
    # no function, no constant and no assertion.
    grep -rnP '^\s*static\s+(?!(inline\s+)?(const|constexpr)\b)(?!_assert)[^(;={]*[;={]' \
            src --include='*.h' --include='*.cpp' |
        perl -ne 'my ($decl) = /^[^:]+:\d+:([^=;{]*)/; print unless $decl =~ /\(/' | Names
    # Variables at namespace scope, named or in an anonymous namespace.
    grep -rnP '^(?!const\b|constexpr\b|using\b|namespace\b|struct\b|class\b|enum\b|template\b|return\b|typedef\b|extern\b|concept\b|inline constexpr\b|static_assert\b)[A-Za-z_][\w:<>, ]*[\w>]\s+\w+(\s*=[^=].*|\{.*\})?;\s*$' \
            src --include='*.h' --include='*.cpp' | Names
    # Per-thread state declared without `static`: it lives as long as its thread.
    grep -rnP '^\s*thread_local\s+(?!(const|constexpr)\b)[^(;={]*[;={]' \
            src --include='*.h' --include='*.cpp' | Names
    # Pointers at namespace scope (a pointer to const data is mutable itself).
    grep -rnP '^(constinit\s+|static\s+|thread_local\s+|inline\s+)*(const\s+)?[\w:<>]+\s*\*\s*(?!const\b)\w+\s*(=[^=].*)?;\s*$' \
            src --include='*.h' --include='*.cpp' | Names
}

mapfile -t state < <(found | sort -u)
mapfile -t known < <(grep -v '^\s*#' "$allowed" | awk 'NF { print $1, $2 }' | sort -u)

new=$(comm -23 <(printf '%s\n' "${state[@]}") <(printf '%s\n' "${known[@]}"))
gone=$(comm -13 <(printf '%s\n' "${state[@]}") <(printf '%s\n' "${known[@]}"))
if [ -n "$gone" ]; then
    echo "no longer there, to be taken off $allowed:"
    printf '  %s\n' $gone | paste - -
fi
if [ -n "$new" ]; then
    echo "process-wide mutable state that $allowed does not name:"
    echo "$new" | sed 's/^/  /'
    echo "Keep it in the object that owns it, or name it in $allowed with the reason."
    exit 1
fi
echo "process-wide state: ${#state[@]} places, each named with its reason in $allowed"
