#!/usr/bin/env bash
# End to end under a real X server: the sample level of a solution (tests/fixtures/play/) is
# played in the window as a player plays it. A click closes the briefing; each order's point is
# clicked and its seconds waited (the orders send the workers to trees, bushes, stones and the
# slot, and the tasks complete); the win banner closes on a click, the statistics screen shows
# and Log.txt holds its "StatsScreen:" line; closed, the program ends with 0. With CAPTURES set
# to a folder, the level, the win and the statistics are saved there as PNG pictures.
# Positions are the solution's design points: the 1024-pixel area is centred in the 1366-pixel
# window.
# Usage: level_play_run.sh <program> <assets folder> <solution>
set -euo pipefail
program=$1
assets=$2
solution=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
log="$XDG_STATE_HOME/$title/debug/Log.txt"
offset=$(((1366 - 1024) / 2))

field() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$solution" "$1"; }
level=$(field level)
(cd "$assets" && exec "$program" "$level") >"$work/run.log" 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -1)

logged() { grep -q "$1" "$log" 2>/dev/null; }
soon() {  # what seconds check...: polls the check every 0.2 s
    local what=$1 tries=$(($2 * 5))
    shift 2
    for _ in $(seq "$tries"); do
        "$@" && return 0
        kill -0 "$game" || fail "the program ended during: $what"
        sleep 0.2
    done
    fail "$what"
}
capture() {
    [[ -n "${CAPTURES:-}" ]] || return 0
    mkdir -p "$CAPTURES"
    xwd -id "$window" -silent | convert xwd:- "png:$CAPTURES/$(basename "$solution" .json)_$1.png"
}
click() { xdotool mousemove --window "$window" "$(($1 + offset))" "$2" click 1; }
# A cell of the border, where a click orders nothing: it closes the briefing and the banner.
aside() { click 8 760; }

loaded() { grep -q "ms. : end loading level: $level" "$work/run.log"; }
soon "the level did not load" 20 loaded
sleep 0.5
aside
python3 -c '
import json, sys
for order in json.load(open(sys.argv[1]))["orders"]:
    print(int(order["point"][0]), int(order["point"][1]), order["seconds"])' "$solution" >"$work/orders"
while read -r x y seconds; do
    click "$x" "$y"
    sleep "$seconds"
done <"$work/orders"
capture level
# The celebration takes a few seconds before the banner.
sleep 6
capture win
aside
soon "no statistics were logged" 20 logged "StatsScreen:"
sleep 0.5
capture stats
python3 "$here/close_window.py" "$window"
code=0
timeout 10 tail --pid="$game" -f /dev/null || fail "the program did not end"
wait "$game" || code=$?
game=
[[ $code -eq 0 ]] || fail "exit code $code after the level"
grep "StatsScreen:" "$log"
echo "level play run: ok"
