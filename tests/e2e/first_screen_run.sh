#!/usr/bin/env bash
# End to end under a real X server: the program as `make run` starts it shows the splash
# pictures, the loading bar and then the main menu; "Start" shows its hover and press pictures
# and its tooltip, and a click on it opens the map, whose "Menu" brings the menu back;
# "SelectProfile" opens the profile selection and logs its click; with no player yet it asks
# for the first, a typed name and "Ok" make that player's file, the selection's "Ok" closes it
# and "Exit" ends the program with 0 within two seconds. Positions are logical: the window has the logical size
# (1366 x 768).
# Usage: first_screen_run.sh <program> <assets folder>
set -euo pipefail
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
log="$XDG_STATE_HOME/$title/debug/Log.txt"

(cd "$assets" && exec "$program") >"$work/run.log" 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -1)

capture() { xwd -id "$window" -silent | convert xwd:- "png:$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info:; }
# A busy machine draws late: every check captures again until it holds or ten seconds pass
# (LONG_WAIT tries make it longer).
soon() {  # what check...
    local what=$1
    shift
    for _ in $(seq "${LONG_WAIT:-50}"); do
        "$@" && return 0
        sleep 0.2
    done
    fail "$what"
}
pixel_is() {  # shot x y colour
    capture "$1"
    local got
    got=$(pixel "$1" "$2" "$3")
    [[ "$got" == "$4"* ]] || { echo "pixel ($2, $3) of $1 is $got, not $4"; return 1; }
}
tooltip_shown() {  # the tooltip's background (style 3) lies somewhere near the button
    capture tooltip
    local count
    count=$(convert "$work/tooltip.png" -fill black +opaque "#4060C0" -fill white -opaque "#4060C0" \
        -format "%[fx:round(mean*w*h)]" info:)
    [[ $count -gt 200 ]]
}
box_shown() {  # the box's board covers the sky above the menu
    capture box
    ! cmp -s <(convert "$work/tooltip.png" -crop 100x60+430+140 rgb:-) \
        <(convert "$work/box.png" -crop 100x60+430+140 rgb:-)
}
logged() { grep -q "$1" "$log" 2>/dev/null; }
# Design positions (the 1024-pixel area is centred) to logical ones; a button's centre.
x() { echo $(($1 + (1366 - 1024) / 2 + 110)); }
y() { echo $(($1 + 24)); }
click() {
    xdotool mousemove --window "$window" "$(x "$1")" "$(y "$2")"
    sleep 0.2
    xdotool click 1
}

xdotool mousemove --window "$window" 5 5
# The face of "Start", left of its label: normal, hover, press.
face_x=$(($(x 402) - 100))
face_y=$(($(y 300) - 16))
# The splash (6.5 s) and the loading screen come first.
LONG_WAIT=150 soon "the splash shows no first picture" pixel_is splash 40 40 14121C
LONG_WAIT=150 soon "Start is not drawn normal" pixel_is menu "$face_x" "$face_y" 806040
xdotool mousemove --window "$window" "$(x 402)" "$(y 300)"
soon "Start shows no hover" pixel_is hover "$face_x" "$face_y" C09050
xdotool mousedown 1
soon "Start shows no press" pixel_is press "$face_x" "$face_y" 503820
soon "Start shows no tooltip" tooltip_shown
xdotool mouseup 1
# The map's background, green in the valley at the bottom, then its "Menu" (the first top button).
soon "Start did not open the map" pixel_is map "$(x 60)" 700 6AA040
click 10 6
soon "Menu did not bring the menu back" pixel_is back "$face_x" "$face_y" 806040

click 402 360
soon "the profile selection changed nothing on the screen" box_shown
soon "no log line for the SelectProfile click" logged "Main menu: SelectProfile clicked"

xdotool type --window "$window" "ada"
sleep 0.3
click 402 400
soon "the typed name made no player" test -f "$XDG_DATA_HOME/$title/ADA.ini"
# The selection's "Ok".
click 542 560
sleep 0.5

click 402 540
timeout 2 tail --pid="$game" -f /dev/null || fail "the program did not end within two seconds of Exit"
code=0
wait "$game" || code=$?
game=
[[ $code -eq 0 ]] || fail "exit code $code"
echo "first screen run: ok"
