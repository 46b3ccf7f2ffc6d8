#!/usr/bin/env bash
# End to end under a real X server on a fresh user folder, the whole game as a player meets it.
# First run: the splash, the loading bar, the main menu with the first-profile box, "anna" and
# Enter, Start, the opening comic skipped, the level loading screen, the briefing skipped to
# its task panel (centred in the level's field) and pressed away (the comets fly), the
# tutorial's welcome box continued, a click on an object the level refuses (its cross under the
# pointer), the normal mode's first level won by the play solution's orders, the win box (its
# line centred), the statistics skipped and left with Ok, the level map, "Next", the second
# level loaded and its first order carried out, the window closed: exit code 0. Then the files:
# the profile list, ANNA's records, her tutorial progress and no crash report. A run between:
# the profile selection's Edit renames her "bob " (a trailing blank), the menu greets the new
# name; Exit, Yes: ANNA.ini is gone, BOB.ini holds the name BOB, her records and progress.
# Second run on the same folder: the greeting of the renamed BOB, no first-profile box, the
# profile selection opened and left with Ok, the options' score table opened and left, Start
# goes straight to the map with 1_1 finished (its tooltip shown) and 1_2 open; Exit, Yes,
# code 0, and the records unchanged. Each stage
# waits for its screen by a pixel of its own picture and keeps a screenshot named after the
# stage (see x_session.sh), with the window's width in the name when it is not 1366.
# Usage: [screen=1024x768x24] game_run.sh <program> <assets folder> <solution file of level1_01>
set -euo pipefail
program=$1
assets=$2
solution=$3
next_solution="$(dirname "$solution")/levels_level1_02.json"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
export WAYFORGE_HEADLESS=1 SDL_AUDIODRIVER=dummy
user="$XDG_DATA_HOME/$title"
screen_width=${screen:-1366x768x24}
screen_width=${screen_width%%x*}
shot_prefix=game_run_
[[ $screen_width -eq 1366 ]] || shot_prefix=game_run_${screen_width}_

point() { python3 "$here/screen_point.py" "$assets" "$@" --window "$screen_width" 768; }  # layout name [--at dx dy]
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
    local got
    got=$(pixel "$1" "$3" "$4")
    darkened_from "$got" "$2" || { echo "$1: pixel ($3, $4) is $got, not $2 or darker"; return 1; }
}
# The level loading screen, kept as a screenshot; a fast machine may finish loading between two
# polls, so the briefing that follows it counts as having passed it.
loaded_into() {  # stage check-of-the-briefing
    if shows_fading "$1" 6A4420 $(point level-loading.json BarFrame --at 4 4) >/dev/null; then
        keep_shot "$1" "${shot_prefix}${run}_$1"
        return 0
    fi
    "$2" >/dev/null && echo "$1: loaded before a poll saw it"
}
stage() {  # stage seconds colour x y [check: shows, or shows_fading for a screen that fades]
    soon "stage $1: its screen did not show" "$2" "${6:-shows}" "$1" "$3" "$4" "$5"
    keep_shot "$1" "${shot_prefix}${run}_$1"
}
# The briefing's blue task panel, below its task lines.
panel_blue() {
    capture briefing_tasks
    convert "$work/briefing_tasks.png" -crop "1x1+$(point level-start.json blue --at 0 50 | tr ' ' '+')" \
        -format "%[fx:round(255*(b-r))]" info:
}
task_panel() { [[ $(panel_blue) -gt 60 ]]; }
# The first and last column of a capture's rows that hold a pixel passing the test (a Python
# expression of r, g and b, 0 to 255), as "left right". With a margin, only the columns that
# far in from either side are looked at (a box over the level, whose pictures show around it).
extent() {  # name top height test [margin]
    local margin=${5:-0}
    convert "$work/$1.png" -crop "$((width - 2 * margin))x$3+$margin+$2" +repage -depth 8 rgb:- | python3 -c '
import sys
test, width, margin = eval("lambda r, g, b: " + sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
raw = sys.stdin.buffer.read()
columns = [margin + i // 3 % width for i in range(0, len(raw), 3) if test(*raw[i:i + 3])]
print(min(columns), max(columns)) if columns else print(-1, -1)' "$4" "$((width - 2 * margin))" "$margin"
}
# The picture spans a stretch centred in the window (the level's field is centred) within
# the given pixels.
centred() {  # what left right within
    local middle=$((($2 + $3) / 2)) want=$((width / 2))
    ((middle - want <= $4 && want - middle <= $4)) ||
        fail "$1 spans $2 to $3, not centred on $want (within $4 pixels)"
}
# The refusal's red cross shows in a box around the point of a window dump.
red_cross() {  # name x y
    [[ $(convert "xwd:$work/$1.xwd" -crop "24x24+$(($2 - 12))+$(($3 - 12))" -fx "r > 0.5 && g < 0.4 && b < 0.4" \
        -format "%[fx:round(mean*w*h)]" info:) -gt 12 ]]
}
# The cross shows once the click has reached the level and fades within a second: from before
# the click on, the window is dumped raw, with no picture made, as fast as it goes, so that even
# a slow machine's few dumps meet it; the checks look at each dump once, in any order. The dumps
# stop with the run, should it fail first.
dump_window() {
    local n=0
    while [[ -d "$work" ]] && kill -0 $$ 2>/dev/null; do
        xwd -id "$window" -silent >"$work/dumping" 2>/dev/null && mv "$work/dumping" "$work/dump_$n.xwd"
        n=$((n + 1))
    done
}
cross_shown() {  # x y: the dump that shows it is kept as cross.xwd
    local dump
    for dump in "$work"/dump_*.xwd; do
        [[ -e "$dump" ]] || continue
        mv "$dump" "$work/cross.xwd"
        red_cross cross "$1" "$2" && return 0
    done
    return 1
}
# A click on an object that the level refuses: its cross stands under the pointer, not beside it.
refused_click() {
    local x y wait
    while read -r x y wait; do
        x=$((x + (width - 1024) / 2))
        [[ $(look_at "$x" "$y") == refused ]] || continue
        xdotool mousemove --window "$window" "$x" "$y"
        sleep 0.2
        dump_window &
        local dumps=$!
        xdotool click 1
        soon "no cross under the pointer at ($x, $y)" 3 cross_shown "$x" "$y"
        kill "$dumps"
        rm -f "$work"/dump_*.xwd
        convert "xwd:$work/cross.xwd" "png:$work/cross.png"
        keep_shot cross "${shot_prefix}first_cross"
        red_cross cross "$((x + 171))" "$y" && fail "a cross 171 pixels right of the pointer at ($x, $y)"
        return 0
    done < <(solution_orders "$solution")
    fail "no order of $solution is refused at the level's start"
}
no_task_panel() { [[ $(panel_blue) -le 60 ]]; }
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
    ended_within 10 || fail "the program did not end after Yes"
    local code=0
    wait "$game" || code=$?
    game=
    [[ $code -eq 0 ]] || fail "exit code $code after Yes"
}
records() { grep -E "^normal_e0_l[01]_(compl|score)=" "$user/$1.ini"; }  # profile
# The main menu's greeting, cut out of a capture.
greeting() {  # capture
    convert "$work/$1.png" -crop "360x40+$(($(point main-menu.json GreetsText | cut -d' ' -f1) - 10))+10" \
        +repage "$work/$1_greeting.png"
}
same_greeting() { [[ $(compare -metric AE "$work/$1_greeting.png" "$work/$2_greeting.png" null: 2>&1) == 0* ]]; }

run=first
GAME_SECONDS=240 start_game
focus_window
xdotool mousemove --window "$window" 5 5
stage splash 30 14121C 40 40 shows_fading
stage loading 30 30C030 $((screen_width / 2)) 384
stage first_profile 30 F0E4C4 $(point new-profile.json Panel --at 8 100)
xdotool type --window "$window" "anna"
xdotool key --window "$window" Return
stage main_menu 10 806040 $(point main-menu.json Start --at 10 8)
click main-menu.json Start
stage comic 10 806040 $(point comix.json Skip --at 10 8)
click comix.json Skip
briefing_shows() { shows briefing 806040 $(point level-start.json SkipBtn --at 10 8); }
soon "stage level_loading: neither it nor the briefing showed" 20 loaded_into level_loading briefing_shows
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr A-Z a-z)"
# The briefing: its dialogue with "SkipBtn", the blue task panel that the button brings, and a
# press on the border that sends the tasks' comets and starts the level.
stage briefing 20 806040 $(point level-start.json SkipBtn --at 10 8)
click level-start.json SkipBtn
soon "stage briefing_tasks: its task panel did not show" 10 task_panel
sleep 1  # its texts fade in
capture briefing_tasks
keep_shot briefing_tasks "${shot_prefix}first_briefing_tasks"
read -r panel_top < <(point level-start.json blue | cut -d' ' -f2)
centred "the task panel" $(extent briefing_tasks "$panel_top" 1 "b - r > 64") 3
centred "the task panel's last line" $(extent briefing_tasks "$((panel_top + 80))" 24 "min(r, g, b) > 230") 40
click_at "$(((width - 1024) / 2 + 8))" "$((height - 8))"  # the field's border
soon "stage briefing: it did not close" 10 no_task_panel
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
refused_click
play_orders "$solution"
won_or_box() {
    before_order
    level_over
}
soon "stage won: its screen did not show" "$seconds" won_or_box
keep_shot won "${shot_prefix}first_won"
shows won A4862C $(point win.json WinBack --at 280 30) >/dev/null &&
    centred "the win line" $(extent won 375 16 "abs(r - 60) < 12 and abs(g - 30) < 12 and b < 24" \
        "$(point win.json WinBack --at 0 0 | cut -d' ' -f1)") 12
stage statistics 20 F0DCA8 $(point stats.json StatsBackGreen --at 20 20)
click_at $(point stats.json StatsBackGreen --at 40 300)  # skips the counting
sleep 0.5
click stats.json Ok
stage map 20 E0A820 $(point map.json 1_1)
# "Next" starts the next level: its briefing (with a dialogue, or its task panel at once) is
# pressed away and its first order carried out.
click top-buttons-map-global.json Next
next_briefing() { shows next_briefing 806040 $(point level-start.json SkipBtn --at 10 8) >/dev/null || task_panel; }
soon "stage next_loading: neither it nor the briefing showed" 20 loaded_into next_loading next_briefing
soon "stage next_briefing: the second level's briefing did not show" 30 next_briefing
task_panel || click level-start.json SkipBtn
soon "stage next_briefing: its task panel did not show" 10 task_panel
click_at "$(((width - 1024) / 2 + 8))" "$((height - 8))"
soon "stage next_briefing: it did not close" 10 no_task_panel
play_orders "$next_solution" 1
capture next_level
keep_shot next_level "${shot_prefix}first_next_level"
close_window "in the second level"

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
before=$(records ANNA)

# Between the runs the player is renamed to "bob " with a trailing blank: the name is kept
# trimmed, with her records and her tutorial progress.
# A run on the folder as the last one left it, up to the main menu and its greeting.
to_the_menu() {
    GAME_SECONDS=120 start_game
    focus_window
    xdotool mousemove --window "$window" 5 5
    stage main_menu 40 806040 $(point main-menu.json Start --at 10 8)
    greeting main_menu
}

run=rename
to_the_menu
click main-menu.json SelectProfile
stage select_profile 10 D8A830 $(point select-profile.json s_0)
click select-profile.json Edit
stage rename_box 10 F0E4C4 $(point enter-name.json Panel --at 8 100)
xdotool type --window "$window" "bob "
sleep 0.3
xdotool key --window "$window" Return
soon "the rename did not reach profgame.ini" 10 grep -q "^profile_0=BOB"$'\r\\?$' "$user/profgame.ini"
click select-profile.json Ok
stage renamed 10 806040 $(point main-menu.json Start --at 10 8)
greeting renamed
same_greeting main_menu renamed && fail "the menu still greets ANNA"
ends_with_yes
[[ -e "$user/ANNA.ini" ]] && fail "ANNA.ini is still there"
[[ -e "$user/BOB .ini" ]] && fail "the name was saved with its blank"
grep -q "^name=BOB$" "$user/BOB.ini" || fail "BOB.ini does not hold the name BOB"
[[ "$(records BOB)" == "$before" ]] || fail "BOB.ini does not hold ANNA's records: $(records BOB)"
grep -qE "(^|,)0_1(,|$)" "$user/tutorials/BOB.tss" || fail "BOB.tss does not hold 0_1"

run=second
to_the_menu
same_greeting main_menu renamed || fail "the menu does not greet BOB as the rename left him"
shows no_profile_box F0E4C4 $(point new-profile.json Panel --at 8 100) && fail "the first-profile box opened again"
click main-menu.json SelectProfile
stage select_profile 10 E8D4A8 $(point select-profile.json Panel --at 40 40)
click select-profile.json Ok
stage main_menu 10 806040 $(point main-menu.json Start --at 10 8)
click main-menu.json Options
stage options 10 E8D4A8 $(point options.json Panel --at 40 40)
click options.json Scores
stage scoreboard 10 EAD8AE $(point scoreboard.json Panel --at 10 10)
click scoreboard.json Ok
stage options 10 E8D4A8 $(point options.json Panel --at 40 40)
click options.json Ok
stage main_menu 10 806040 $(point main-menu.json Start --at 10 8)
click main-menu.json Start
stage map 20 E0A820 $(point map.json 1_1)
soon "stage open_next: 1_2 does not look open" 5 open_look $(point map.json 1_2)
keep_shot open_next "${shot_prefix}second_open_next"
xdotool mousemove --window "$window" $(point map.json 1_1)
sleep 1
capture tooltip
changed_near map tooltip $(point map.json 1_1) || fail "1_1 shows no tooltip"
keep_shot tooltip "${shot_prefix}second_tooltip"
click top-buttons-map-global.json Menu
stage menu_again 10 806040 $(point main-menu.json Start --at 10 8)
ends_with_yes
[[ "$(records BOB)" == "$before" ]] || fail "BOB.ini's records changed: $(records BOB)"
echo "game run: ok"
