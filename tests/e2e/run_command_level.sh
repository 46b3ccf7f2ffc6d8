#!/usr/bin/env bash
# The README's run command checks its LEVEL before it builds or starts anything: a file that is
# missing (given from assets/ or from the project's folder), a folder and a file outside
# assets/ each give the message naming it and exit code 2, which make reports as its recipe's
# "Error 2", and no build line.
# Usage: run_command_level.sh <project folder>
set -euo pipefail
# The limit allows a machine this many times slower than a quiet one.
patience=${WAYFORGE_E2E_PATIENCE:-4}
root=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for level in res/json/levels/nope.json assets/res/json/levels/nope.json res/json/levels "$root/README.md"; do
    code=0
    timeout $((60 * patience)) make -s -C "$root" run LEVEL="$level" >"$work/out" 2>&1 </dev/null || code=$?
    report() {
        echo "make run LEVEL=$level: $1"
        cat "$work/out"
        exit 1
    }
    [[ $code -eq 2 ]] || report "exit code $code, not 2"
    grep -qF "run: no level file \"$level\" below $root/assets" "$work/out" || report "no message naming it"
    grep -q "run\] Error 2$" "$work/out" || report "the run script did not end with code 2"
    if grep -qE "run: building|Building|Linking" "$work/out"; then report "a build line"; fi
done
echo "run command level: ok in ${SECONDS} s"
