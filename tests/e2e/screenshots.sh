#!/usr/bin/env bash
# Under a real X server, saves the pictures that docs/pictures.md and the README show: the splash
# the program starts with (splash.png), the main menu that follows it (main_menu.png), and each
# sample level of a play solution (tests/fixtures/play/) during play, after its briefing is closed
# and its first order is clicked, while the worker is on the way (<solution>.png). Each run ends by
# closing the window, as a player does, and must end with exit code 0.
# Usage: screenshots.sh <program> <assets folder> <output folder>
set -euo pipefail
program=$1
assets=$2
out=$(mkdir -p "$3" && cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

capture() { xwd -id "$window" -silent | convert xwd:- "png:$1"; }
start() {  # arguments of the program...
    start_game "$@"
    focus_window
}
# A busy machine draws late: a check runs again until it holds or its seconds pass.
soon() {  # what seconds check...
    local what=$1 tries=$(($2 * 5))
    shift 2
    for _ in $(seq "$tries"); do
        "$@" && return 0
        kill -0 "$game" || fail "the program ended by itself"
        sleep 0.2
    done
    fail "$what"
}
# The briefing's blue task panel below its task lines, in the middle of the field.
panel_shown() {
    capture "$work/briefing.png"
    local offset=$((($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p') - 1024) / 2))
    [[ $(convert "$work/briefing.png" -crop "1x1+$((512 + offset))+470" -format "%[fx:round(255*(b-r))]" \
        info:) -gt 60 ]]
}
panel_gone() { ! panel_shown; }
# Whether a check holds within its seconds, failing nothing.
within() {  # seconds check...
    local tries=$(($1 * 5))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
click() {  # x y in the level's 1024-pixel design area, centred in the window
    local offset=$((($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p') - 1024) / 2))
    xdotool mousemove --window "$window" "$(($1 + offset))" "$2"
    xdotool click 1
}

# The splash is drawn once the window is no longer black; the main menu once the game's
# loading screen, which fills the whole window, has given way to the menu's centred area.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }
drawn() {
    capture "$work/shot.png"
    [[ $(convert "$work/shot.png" -format "%[fx:mean>0.05]" info:) -eq 1 ]]
}
menu_shown() { drawn && [[ $(pixel "$work/shot.png" 20 400) == 000000 ]]; }
start
xdotool mousemove --window "$window" 1300 700
soon "the splash did not show" 10 drawn
cp "$work/shot.png" "$out/splash.png"
soon "the main menu did not show" 30 menu_shown
sleep 1
capture "$out/main_menu.png"
close_window "after the main menu"

for solution in "$here"/../fixtures/play/*.json; do
    name=$(basename "$solution" .json)
    read -r level x y < <(python3 -c '
import json, sys
play = json.load(open(sys.argv[1]))
point = play["orders"][0]["point"]
print(play["level"], int(point[0]), int(point[1]))' "$solution")
    start "$level"
    soon "$level did not load" 10 grep -q "ms. : end loading level: $level" "$work/run.log"
    # The briefing: a level with a dialogue brings its task panel on "SkipBtn", the others open
    # on it; a press on the border closes it.
    within 3 panel_shown || click 890 714
    soon "$level did not show its briefing's task panel" 10 panel_shown
    click 8 760
    soon "the briefing of $level did not close" 10 panel_gone
    click "$x" "$y"
    sleep 3
    capture "$out/$name.png"
    close_window "after $level"
done
echo "screenshots: saved in $out"
