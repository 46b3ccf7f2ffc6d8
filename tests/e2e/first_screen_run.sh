#!/usr/bin/env bash
# End to end under a real X server on a fresh user folder: the program as `make run` starts it
# shows the splash pictures, the loading bar and then the main menu with the first-profile box;
# a typed name, HARD and "Ok" make the profile; "Start" shows its hover and press pictures and
# its tooltip; the tooltip of "SelectMode" leaves the label of the button above it clear (its
# screenshot kept as main_menu_tooltip.png); "SelectProfile" opens the profile selection with ANNA current, where "New" makes
# BOB and "Ok" closes it; "Exit" answered with Yes ends the program with 0 soon after
# and profgame.ini lists both names. A second run names a player and starts: the opening comic,
# skipped, loads the first level. Positions are logical: the window has the logical size
# (1366 x 768).
# Usage: first_screen_run.sh <program> <assets folder>
set -euo pipefail
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

start_game
focus_window

pixel_is() {  # shot x y colour
    capture "$1"
    local got
    got=$(pixel "$1" "$2" "$3")
    [[ "$got" == "$4"* ]] || { echo "pixel ($2, $3) of $1 is $got, not $4"; return 1; }
}
tooltip_shown() {  # the tooltip's label (a button's hint is its title alone) lies near the button
    capture tooltip
    local count
    count=$(convert "$work/tooltip.png" -fill black +opaque "#4A3426" -fill white -opaque "#4A3426" \
        -format "%[fx:round(mean*w*h)]" info:)
    [[ $count -gt 200 ]]
}
not_pixel_is() { ! pixel_is "$@" >/dev/null; }
# The splash fades its pictures in and out: the pixel may be caught darkened.
fading_pixel_is() {  # shot x y colour
    capture "$1"
    local got
    got=$(pixel "$1" "$2" "$3")
    darkened_from "$got" "$4" || { echo "pixel ($2, $3) of $1 is $got, not $4 or darker"; return 1; }
}
point() { python3 "$here/screen_point.py" "$assets" "$@"; }  # layout name [--at dx dy]
# Design positions (the 1024-pixel area is centred) to logical ones; a button's centre.
x() { echo $(($1 + (1366 - 1024) / 2 + 110)); }
y() { echo $(($1 + 24)); }
click() {
    xdotool mousemove --window "$window" "$(x "$1")" "$(y "$2")"
    sleep 0.2
    xdotool click 1
}

# The first-profile box's parchment, inside its left edge.
panel_x=$(x 270)
panel_x=$((panel_x - 110))
panel_y=$(y 276)

xdotool mousemove --window "$window" 5 5
# The splash (6.5 s) and the loading screen come first; on a fresh user folder the menu opens
# with the first-profile box over it.
soon "the splash shows no first picture" 30 fading_pixel_is splash 40 40 14121C
soon "the first-profile box did not open" 30 pixel_is box "$panel_x" "$panel_y" F0E4C4
xdotool type --window "$window" "anna"
sleep 0.3
click 282 316  # "HardOff"
click 282 440  # "Ok"
soon "the first-profile box did not close" 10 not_pixel_is closed "$panel_x" "$panel_y" F0E4C4

# The menu's buttons, their centres from its layout.
menu_button() { read -r "$1_x" "$1_y" < <(point main-menu.json "$2"); }
menu_button start Start
menu_button profiles SelectProfile
menu_button modes SelectMode
menu_button leave Exit
click_point() { xdotool mousemove --window "$window" "$1" "$2" && sleep 0.2 && xdotool click 1; }

# The face of "Start", left of its label: normal, hover, press, and its tooltip; released off it.
face_x=$((start_x - 100))
face_y=$((start_y - 16))
soon "Start is not drawn normal" 10 pixel_is menu "$face_x" "$face_y" 806040
xdotool mousemove --window "$window" "$start_x" "$start_y"
soon "Start shows no hover" 10 pixel_is hover "$face_x" "$face_y" C09050
xdotool mousedown 1
soon "Start shows no press" 10 pixel_is press "$face_x" "$face_y" 503820
soon "Start shows no tooltip" 10 tooltip_shown
xdotool mousemove --window "$window" "$start_x" 740
xdotool mouseup 1

# The tooltip of "SelectMode" over the lower half of "SelectProfile", clear of its label: the
# label's band (the middle third of the button) keeps its pixels.
label_band() { convert "$work/$1.png" -crop "200x16+$((profiles_x - 100))+$((profiles_y - 8))" +repage "$work/$1_band.png"; }
capture no_tooltip
label_band no_tooltip
xdotool mousemove --window "$window" "$modes_x" "$modes_y"
soon "SelectMode shows no tooltip" 10 tooltip_shown
keep_shot tooltip main_menu_tooltip
label_band tooltip
changed=$(compare -metric AE "$work/no_tooltip_band.png" "$work/tooltip_band.png" null: 2>&1 || true)
[[ "$changed" == 0 ]] || fail "the tooltip of SelectMode covers $changed pixels of the label of SelectProfile"
xdotool mousemove --window "$window" "$start_x" 740

# "SelectProfile": ANNA's slot (the first) is the golden one; "New" makes BOB, "Ok" closes.
slot_x=$((352 + (1366 - 1024) / 2))
click_point "$profiles_x" "$profiles_y"
soon "the profile selection did not open with ANNA current" 10 pixel_is selection "$slot_x" 225 D8A830
click 262 480  # "New"
soon "New opened no name box" 10 pixel_is name_box "$panel_x" "$panel_y" F0E4C4
xdotool type --window "$window" "bob"
sleep 0.3
click 282 440  # the name box's "Ok"
soon "New made no BOB" 10 grep -q "^profile_1=BOB" "$XDG_DATA_HOME/$title/profgame.ini"
click 542 560  # the selection's "Ok"
soon "the profile selection did not close" 10 not_pixel_is shut "$slot_x" 225 D8A830

# "Exit", then the question answered "Yes".
click_point "$leave_x" "$leave_y"
soon "the exit question did not show" 10 pixel_is question $(point confirm-exit.json Panel --at 20 20) F0DCA8
click 272 500
ended_within 10 || fail "the program did not end after Yes"
code=0
wait "$game" || code=$?
game=
[[ $code -eq 0 ]] || fail "exit code $code"
grep -q "^profile_0=ANNA" "$XDG_DATA_HOME/$title/profgame.ini" || fail "profgame.ini does not list ANNA"

# Again on a fresh folder: a name, then Start plays the opening comic, whose "Skip" loads the
# normal mode's first level.
rm -rf "$XDG_DATA_HOME" "$XDG_STATE_HOME"
start_game
focus_window
soon "the first-profile box did not open again" 30 pixel_is box "$panel_x" "$panel_y" F0E4C4
xdotool type --window "$window" "bo"
sleep 0.3
click 282 440
soon "the first-profile box did not close again" 10 not_pixel_is closed "$panel_x" "$panel_y" F0E4C4
click_point "$start_x" "$start_y"
soon "the comic did not show" 10 pixel_is comic $(point comix.json Skip --at 10 8) 806040
click 40 700  # the comic's "Skip"
soon "the comic did not load the first level" 10 grep -q "begin loading level: res/json/Levels/level1_01.json" "$work/run.log"
close_window "after the first level"
echo "first screen run: ok"
