#!/usr/bin/env bash
# End to end under a real X server: the sample level named on the command line opens in the
# window as the level screen (its load logged to the end, its window shown until closed, exit
# 0); the second episode's level, whose HUD shows all five resources, played past its briefing
# with its HUD kept as the screenshot level_run_<width>_2_01_hud.png; a level whose slot offers
# a building from "../" is refused with its log line and ends the program with exit code 2.
# Usage: level_run.sh <program> <assets folder>
set -euo pipefail
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

(cd "$assets" && exec "$program" res/json/levels/level1_01.json) >"$work/run.log" 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -1)
soon "the level did not load" 10 grep -q "ms. : end loading level: res/json/levels/level1_01.json" "$work/run.log"
sleep 0.5
kill -0 "$game" || fail "the level ended by itself"
close_window "after the level"

screen_width=${screen:-1366x768x24}
screen_width=${screen_width%%x*}
click_at() {  # x y
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
}
pixel_is() {  # colour x y
    capture now
    [[ $(pixel now "$2" "$3") == "$1"* ]]
}
start_game res/json/levels/level2_01.json
focus_window
# Presses on the field's border pass the briefing's dialogue turn by turn and close its task
# panel; then the money count's plate (171 pixels further left on a narrow screen) shows
# undimmed.
past_briefing() {
    click_at "$(((screen_width - 1024) / 2 + 8))" 760
    sleep 0.5
    pixel_is FBF5E6 $((765 - (1366 - screen_width) / 2)) 21
}
soon "the HUD of 2_01 did not show past its briefing" 30 past_briefing
sleep 0.5
capture hud
keep_shot hud "level_run_${screen_width}_2_01_hud"
close_window "in level 2_01"

sed 's/"Sawmill:2"/"..\/Sawmill:2"/' "$assets/res/json/levels/level1_01.json" >"$work/Level1_02.json"
grep -q '"\.\./Sawmill:2"' "$work/Level1_02.json" || fail "the sample level has no slot to spoil"
code=0
(cd "$assets" && WAYFORGE_HEADLESS=1 timeout $((20 * patience)) "$program" "$work/Level1_02.json") >"$work/run.log" 2>&1 || code=$?
[[ $code -eq 2 ]] || fail "a refused level ended with $code, not 2"
grep -q 'Level "Level1_02.json" refused: the slot "Slot_1" names a template outside its folder' "$work/run.log" ||
    fail "the refusal was not logged"
echo "level run: ok"
