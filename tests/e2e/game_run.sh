#!/usr/bin/env bash
# End to end under a real X server on a fresh user folder, the whole game as a player meets it.
# First run: the splash, the loading bar, the main menu with the first-profile box, "anna" and
# Enter, Start, the opening comic skipped, the level loading screen, the briefing pressed
# through, the tutorial's welcome box continued, the normal mode's first level won by the play
# solution's clicks, the win box, the statistics skipped and left with Ok, the level map, Menu,
# Exit and Yes: exit code 0. Then the files: the profile list, ANNA's records, her tutorial
# progress and no crash report. Second run on the same folder: no first-profile box, Start
# goes straight to the map with 1_1 finished (its tooltip shown) and 1_2 open; Exit, Yes, code
# 0, and ANNA's records unchanged. Each stage waits for its screen by a pixel of its own picture
# and keeps a screenshot named after the stage (see x_session.sh).
# Usage: game_run.sh <program> <assets folder> <solution file>
set -euo pipefail
program=$1
assets=$2
solution=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
export WAYFORGE_HEADLESS=1 SDL_AUDIODRIVER=dummy
user="$XDG_DATA_HOME/$title"

point() { python3 "$here/screen_point.py" "$assets" "$@"; }  # layout name [--at dx dy]
click_at() {  # x y
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
}
click() { click_at $(point "$@"); }  # layout name
# The stage's screen shows when its probe pixel has the colour of its picture; its screenshot
# is kept as <run>_<stage>.png.
shows() {  # stage colour x y
    capture "$1"
    local got
    got=$(pixel "$1" "$3" "$4")
    [[ "$got" == "$2"* ]] || { echo "$1: pixel ($3, $4) is $got, not $2"; return 1; }
}
# A screen that fades in and out: the pixel is its colour or that colour darkened by the fade.
shows_fading() {  # stage colour x y
    capture "$1"
    local got want k
    got=$(pixel "$1" "$3" "$4")
    want=$2
    k=$((16#${got:0:2} * 1000 / 16#${want:0:2}))
    local channel
    for channel in 2 4; do
        local expected=$((16#${want:channel:2} * k / 1000)) seen=$((16#${got:channel:2}))
        ((seen - expected <= 8 && expected - seen <= 8)) || { echo "$1: pixel ($3, $4) is $got, not $2 or darker"; return 1; }
    done
    ((k >= 200 && k <= 1010)) || { echo "$1: pixel ($3, $4) is $got, not $2 or darker"; return 1; }
}
stage() {  # stage seconds colour x y
    soon "stage $1: its screen did not show" "$2" shows "$1" "$3" "$4" "$5"
    keep_shot "$1" "game_run_${run}_$1"
}
# The briefing's white text in the middle of the field.
white_text() {
    capture briefing
    [[ $(convert "$work/briefing.png" -crop 240x60+563+354 -fill black +opaque "#FFFFFF" -fill white \
        -opaque "#FFFFFF" -format "%[fx:round(mean*w*h)]" info:) -gt 20 ]]
}
# An open point glows yellow (its brightness pulses); a locked one is grey, a finished one amber.
open_look() {  # x y
    capture open_next
    local got
    got=$(pixel open_next "$1" "$2")
    ((16#${got:0:2} >= 16#E0 && 16#${got:2:2} >= 16#C0 && 16#${got:4:2} <= 16#70)) ||
        { echo "open_next: pixel ($1, $2) is $got, not an open point's yellow"; return 1; }
}
# The tooltip that a hovered point shows changes many pixels around it.
changed_near() {  # before after x y
    local count
    count=$(compare -metric AE -crop 400x300+$(($3 - 200))+$(($4 - 280)) "$work/$1.png" "$work/$2.png" null: 2>&1 || true)
    [[ ${count%% *} -gt 500 ]]
}
ends_with_yes() {
    click main-menu.json Exit
    stage confirm_exit 10 F0DCA8 $(point confirm-exit.json Panel --at 20 20)
    click confirm-exit.json Yes
    timeout 10 tail --pid="$game" -f /dev/null || fail "the program did not end after Yes"
    local code=0
    wait "$game" || code=$?
    game=
    [[ $code -eq 0 ]] || fail "exit code $code after Yes"
}
records() { grep -E "^normal_e0_l[01]_(compl|score)=" "$user/ANNA.ini"; }

run=first
GAME_SECONDS=240 start_game
focus_window
xdotool mousemove --window "$window" 5 5
stage splash 30 14121C 40 40
stage loading 30 30C030 683 384
stage first_profile 30 F0E4C4 $(point new-profile.json Panel --at 8 100)
xdotool type --window "$window" "anna"
xdotool key --window "$window" Return
stage main_menu 10 806040 $(point main-menu.json Start --at 10 8)
click main-menu.json Start
stage comic 10 806040 $(point comix.json Skip --at 10 8)
click comix.json Skip
soon "stage level_loading: its screen did not show" 20 shows_fading level_loading 6A4420 $(point level-loading.json BarFrame --at 4 4)
keep_shot level_loading game_run_first_level_loading
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr A-Z a-z)"
soon "stage briefing: its screen did not show" 30 white_text
keep_shot briefing game_run_first_briefing
# The briefing's clicks send its tasks on; the last one lets the level play.
for _ in 1 2 3; do
    white_text || break
    click_at "$((width / 2))" "$((height / 2))"
    sleep 0.5
done
white_text && fail "stage briefing: it did not close"
stage tutorial 20 E8D2A0 $(point tutorial.json TutorialBack --at 20 20)
click tutorial.json BtnContinue
sleep 0.5
# A tutorial box that opens on the way is continued.
tutorial_box() { shows tutorial_box E8D2A0 $(point tutorial.json TutorialBack --at 20 20) >/dev/null; }
before_order() { ! tutorial_box || click tutorial.json BtnContinue; }
# The win box, or the statistics that follow it once it closed.
level_over() {
    shows won A4862C $(point win.json WinBack --at 280 30) >/dev/null ||
        shows won F0DCA8 $(point stats.json StatsBackGreen --at 20 20) >/dev/null
}
play_orders "$solution"
won_or_box() {
    before_order
    level_over
}
soon "stage won: its screen did not show" "$seconds" won_or_box
keep_shot won game_run_first_won
stage statistics 20 F0DCA8 $(point stats.json StatsBackGreen --at 20 20)
click_at $(point stats.json StatsBackGreen --at 40 300)  # skips the counting
sleep 0.5
click stats.json Ok
stage map 20 E0A820 $(point map.json 1_1)
click top-buttons-map-global.json Menu
stage menu_again 10 806040 $(point main-menu.json Start --at 10 8)
ends_with_yes

grep -q '^.*\[Profiles\]' "$user/profgame.ini" || fail "profgame.ini has no [Profiles]"
for line in count=1 profile_0=ANNA current=0; do
    grep -q "^$line"$'\r\\?$' "$user/profgame.ini" || fail "profgame.ini lacks $line"
done
grep -qE "^normal_e0_l0_compl=[23]"$'\r?$' "$user/ANNA.ini" || fail "ANNA.ini: level 1 not completed"
score=$(sed -n 's/^normal_e0_l0_score=\([0-9]*\).*/\1/p' "$user/ANNA.ini")
[[ ${score:-0} -gt 0 ]] || fail "ANNA.ini: level 1 scored nothing"
grep -q "^normal_e0_l1_compl=1" "$user/ANNA.ini" || fail "ANNA.ini: level 2 not open"
grep -q "^firstComixSeen_normal=1" "$user/ANNA.ini" || fail "ANNA.ini: the opening comic not marked seen"
grep -qE "(^|,)0_1(,|$)" "$user/tutorials/ANNA.tss" || fail "ANNA.tss does not hold 0_1"
ls "$user" | grep -q "^game-crash-" && fail "a crash report was written"
before=$(records)

run=second
GAME_SECONDS=120 start_game
focus_window
xdotool mousemove --window "$window" 5 5
stage main_menu 40 806040 $(point main-menu.json Start --at 10 8)
shows no_profile_box F0E4C4 $(point new-profile.json Panel --at 8 100) && fail "the first-profile box opened again"
click main-menu.json Start
stage map 20 E0A820 $(point map.json 1_1)
soon "stage open_next: 1_2 does not look open" 5 open_look $(point map.json 1_2)
keep_shot open_next game_run_second_open_next
xdotool mousemove --window "$window" $(point map.json 1_1)
sleep 1
capture tooltip
changed_near map tooltip $(point map.json 1_1) || fail "1_1 shows no tooltip"
keep_shot tooltip game_run_second_tooltip
click top-buttons-map-global.json Menu
stage menu_again 10 806040 $(point main-menu.json Start --at 10 8)
ends_with_yes
[[ "$(records)" == "$before" ]] || fail "ANNA.ini's records changed: $(records)"
echo "game run: ok"
