#!/usr/bin/env bash
# End to end under a real X server: a level that the level check refuses, named on the command
# line, shows the refusal box inside the game's window, its board within the screen (its
# screenshot kept as refusal_box_<width>.png); the window's close while the box is open ends the
# program at once with exit code 2, as the box's "OK" does in a second run.
# Usage: refusal_box_run.sh <program> <assets folder> <refused level file>
set -euo pipefail
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
level="$work/level1_02.json"
cp "$3" "$level"
width=${screen:-1366x768x24}
width=${width%%x*}
point() { python3 "$here/screen_point.py" "$assets" "$@" --window "$width" 768; }  # layout name [--at dx dy]

# The board's parchment just inside its left and right edges, and the "OK" button's face.
read -r left_x left_y < <(point level-refused.json Panel --at 16 200)
read -r right_x right_y < <(point level-refused.json Panel --at 504 200)
read -r ok_x ok_y < <(point level-refused.json Ok)
parchment() { [[ $(pixel box "$1" "$2") == F0DCA8* ]]; }
box_shown() { capture box && parchment "$left_x" "$left_y" && parchment "$right_x" "$right_y"; }
ended_with() {  # code what
    local code=0
    ended_within 10 || fail "the program did not end $2"
    wait "$game" || code=$?
    game=
    [[ $code -eq $1 ]] || fail "exit code $code, not $1, $2"
}

start_game "$level"
focus_window
soon "the refusal box did not show in the window" 30 box_shown
keep_shot box "refusal_box_$width"
grep -q 'Level "level1_02.json" refused: the level has no camp' "$work/run.log" || fail "the refusal was not logged"
python3 "$here/close_window.py" "$window"
ended_with 2 "after the window's close"

start_game "$level"
focus_window
soon "the refusal box did not show again" 30 box_shown
xdotool mousemove --window "$window" "$ok_x" "$ok_y"
sleep 0.2
xdotool click 1
ended_with 2 "after OK"
echo "refusal box run: ok"
