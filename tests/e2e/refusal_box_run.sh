#!/usr/bin/env bash
# End to end under a real X server: a level that the level check refuses, named on the command
# line, shows the refusal box inside the game's window, its board within the screen (its
# screenshot kept as refusal_box_<width>.png); the window's close while the box is open ends the
# program at once with exit code 2, as the box's "OK" does in a second run. From the front end
# (a player who has finished 1_1 to 1_5 plays 1_6, which has no file) the box shows over the
# level loading screen, without the loading bar: "OK" leads back to the map, and the window's close ends the program with
# 0, the player's files kept.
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
# The loading bar's frame below the box's board: its dark bottom edge.
read -r frame_x frame_y < <(point level-loading.json BarFrame --at 262 42)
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

# The front end: the menu's Start, the map's "Play" (its button "Next") on the open 1_6.
profiles="$XDG_DATA_HOME/$title"
mkdir -p "$profiles"
printf '[Profiles]\ncount=1\nprofile_0=ANNA\ncurrent=0\n' >"$profiles/profgame.ini"
{
    printf 'name=ANNA\nfirstComixSeen_normal=1\n'
    for level in 0 1 2 3 4; do printf 'normal_e0_l%d_compl=2\n' "$level"; done
    printf 'normal_e0_l5_compl=1\n'
} >"$profiles/ANNA.ini"
shows() { capture "$1" && [[ $(pixel "$1" "$3" "$4") == "$2"* ]]; }  # name colour x y
click() { xdotool mousemove --window "$window" $(point "$@") && sleep 0.2 && xdotool click 1; }  # layout name
# The map shows with the finished 1_1's green tick.
to_the_box() {  # what
    start_game
    focus_window
    soon "the main menu did not show $1" 40 shows menu 806040 $(point main-menu.json Start --at 10 8)
    click main-menu.json Start
    soon "the map did not show $1" 20 shows map 50B040 $(point map.json 1_1)
    click top-buttons-map-global.json Next
    soon "the refusal box did not show over the level loading screen $1" 30 box_shown
    # Past the loading screen's fade from black: nothing loads, so its bar's frame, whose bottom
    # edge lay below the box, is not drawn.
    sleep $((2 * patience))
    capture box
    [[ $(pixel box "$frame_x" "$frame_y") != 2A1C12* ]] || fail "the loading bar's frame stands out below the box $1"
    grep -q 'Level "level1_06.json" refused' "$work/run.log" || fail "the refusal of 1_6 was not logged"
}
to_the_box "in the first front-end run"
close_window "after the window's close over the front end's box"
grep -q "^profile_0=ANNA" "$profiles/profgame.ini" || fail "profgame.ini lost ANNA"
grep -q "^normal_e0_l4_compl=2" "$profiles/ANNA.ini" || fail "ANNA.ini lost the records"
to_the_box "in the second front-end run"
xdotool mousemove --window "$window" "$ok_x" "$ok_y"
sleep 0.2
xdotool click 1
soon "OK did not lead back to the map" 20 shows map 50B040 $(point map.json 1_1)
close_window "on the map after OK"
echo "refusal box run: ok"
