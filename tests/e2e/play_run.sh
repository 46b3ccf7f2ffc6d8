#!/usr/bin/env bash
# End to end under a real X server: the level of a play solution (tests/fixtures/play/) named on
# the command line is played by xdotool clicks on the solution's points until its win banner
# shows; a click on the border opens the statistics, whose "StatsScreen: ..." line reaches
# Log.txt, and the program ends with 0 when its window is closed. The win and the statistics
# are kept as <solution>_win.png and _stats.png (see x_session.sh). Each order is clicked once
# its object's tooltip shows that it can be given; a tutorial box that opens on the way
# ("Tutorial box: step N" in Log.txt) is closed with its Continue button first.
# The briefing that opens the level is skipped to its task panel and pressed away.
# Usage: play_run.sh <program> <assets folder> <solution file>
set -euo pipefail
program=$1
assets=$2
solution=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
log="$XDG_STATE_HOME/$title/debug/Log.txt"
name=$(basename "$solution" .json)

level=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["level"])' "$solution")
GAME_SECONDS=260 start_game "$level"
focus_window

loaded() { grep -q "ms. : end loading level: $level" "$work/run.log"; }
# The white text of the banners ("Level complete") in the middle of the field.
banner_text() {
    capture "$1"
    convert "$work/$1.png" -crop 120x20+680+372 -fill black +opaque "#FFFFFF" -fill white -opaque "#FFFFFF" \
        -format "%[fx:round(mean*w*h)]" info:
}
# The briefing's blue task panel below its task lines, in the middle of the field.
panel_blue() {
    capture briefing
    convert "$work/briefing.png" -crop "1x1+$((512 + offset))+470" -format "%[fx:round(255*(b-r))]" info:
}
panel_shown() { [[ $(panel_blue) -gt 60 ]]; }
no_panel() { [[ $(panel_blue) -le 60 ]]; }
won() { [[ $(banner_text win) -gt 30 ]]; }
logged() { grep -q "$1" "$log" 2>/dev/null; }
# The level's 1024-pixel design area is centred in the window.
offset=$((($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p') - 1024) / 2))
click() {
    xdotool mousemove --window "$window" "$(($1 + offset))" "$2"
    xdotool click 1
}

boxes=0
box_count() { grep -c "Tutorial box: step" "$log" 2>/dev/null || true; }
# Closes the tutorial boxes opened since the last call: each Continue may open the next.
continue_boxes() {
    while [[ $(box_count) -gt $boxes ]]; do
        boxes=$((boxes + 1))
        sleep 0.3
        click 512 554
        sleep 0.3
    done
}

soon "the level did not load" 10 loaded
# The briefing: "SkipBtn" brings its task panel, a press on the border sends the comets.
sleep 0.5
click 890 714
soon "the briefing's task panel did not show" 10 panel_shown
click 8 760
soon "the briefing did not close" 10 no_panel
# The level with the sample tutorial's NPC greets the player once its opening has run.
if grep -q '"Name": "NPC"' "$assets/$level"; then
    welcome() { [[ $(box_count) -gt 0 ]]; }
    soon "the tutorial's welcome box did not open" 10 welcome
fi
continue_boxes
before_order() { continue_boxes; }
level_over() { won; }
play_orders "$solution"
# A click can be refused while every worker is out: what still stands is ordered again.
for _ in 1 2 3; do
    sleep 0.5
    continue_boxes
    won && break
    while read -r x y wait; do
        order_possible "$((x + offset))" "$y" || continue
        xdotool click 1
        soon "the order at ($x, $y) was not carried out" "$wait" order_done "$((x + offset))" "$y"
    done < <(python3 -c '
import json, sys
for order in json.load(open(sys.argv[1]))["orders"]:
    print(int(order["point"][0]), int(order["point"][1]), order["seconds"])' "$solution")
done
soon "the level was not won" "$seconds" won
keep_shot win "${name}_win"
# The banner closes on a click on the border, where nothing is ordered.
click 8 760
soon "the statistics were not logged" 10 logged "StatsScreen: "
capture stats
keep_shot stats "${name}_stats"

close_window "after the win"
echo "play run: ok"
