#!/usr/bin/env bash
# End to end under a real X server: the README's run command with a level that the level check
# refuses shows the box naming the file and its refusal (logged and answered at once with
# WAYFORGE_HEADLESS=1) and ends with exit code 2. The level runs as a copy named by the level
# file rule, so that its name gives a level and the check itself refuses it.
# Usage: level_refused_run.sh <program> <assets folder> <level file>
set -euo pipefail
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
export WAYFORGE_HEADLESS=1
level="$work/level1_02.json"
cp "$3" "$level"

code=0
(cd "$assets" && exec timeout -k 5 $((60 * patience)) "$program" "$level") >"$work/run.log" 2>"$work/errors.log" || code=$?
report() {
    echo "$1"
    cat "$work/run.log" "$work/errors.log"
    exit 1
}
[[ $code -eq 2 ]] || report "exit code $code, not 2"
grep -qF "[message box] Level file: The level $level cannot be played:" "$work/errors.log" ||
    report "no box naming the level on standard error"
grep -qF "the level has no camp" "$work/errors.log" || report "the box does not give the refusal"
echo "level refused run: ok"
