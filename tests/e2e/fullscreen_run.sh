#!/usr/bin/env bash
# End to end under a real X server with a desktop larger than the game: Alt+Enter switches to
# full screen over the whole desktop (the logical screen stays 1366 x 768) and back to the
# window, closing in full screen ends with 0 and keeps the mode in profgame.ini with the
# window's own place, and the next start opens in full screen again: a window over the whole
# screen that shows the game (not a small black one), which Alt+Enter turns back into the
# 1366 x 768 window.
# Usage: fullscreen_run.sh <program> <assets folder>
set -euo pipefail
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
screen=1920x1080x24
source "$here/x_session.sh"

start() {
    (cd "$assets" && exec "$program") >"$work/run.log" 2>&1 &
    game=$!
    window=$(timeout $((30 * patience)) xdotool search --sync --onlyvisible --name "^${title}\$" | head -1) || true
    [[ -n "$window" ]] || fail "no window titled $title"
}
# Waits up to ten seconds (times $patience) until the log holds the line the given number of times.
wait_for() {  # line count
    for _ in $(seq $((50 * patience))); do
        [[ $(grep -c -F "$1" "$work/run.log" || true) -ge $2 ]] && return
        kill -0 "$game" || fail "the program ended by itself"
        sleep 0.2
    done
    fail "\"$1\" was not logged $2 times"
}

# The window's size and place on the screen, as "<width> <height> <x> <y>".
geometry() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$WIDTH $HEIGHT $X $Y"
}
# Alt+Enter, and the drawing's next switch to the given size logged.
toggle() {  # line
    local before
    before=$(grep -c -F "$1" "$work/run.log" || true)
    xdotool key --window "$window" alt+Return
    wait_for "$1" "$((before + 1))"
}
covers_screen() { [[ $(geometry) == "1920 1080 0 0" ]]; }
windowed() { [[ $(geometry) == "1366 768 "* ]]; }
saved() { sed -n "s/^$1=\([-0-9]*\).*/\1/p" "$XDG_DATA_HOME/$title/profgame.ini"; }  # key

start
wait_for "LOGIC SIZE: 1366 x 768" 1
read -r _ _ left top < <(geometry)
toggle "WINDOW SIZE: 1920 x 1080"
soon "Alt+Enter did not lay the window over the screen" 10 covers_screen
toggle "WINDOW SIZE: 1366 x 768"
soon "Alt+Enter again did not give the 1366 x 768 window" 10 windowed
toggle "WINDOW SIZE: 1920 x 1080"
soon "Alt+Enter a third time did not lay the window over the screen" 10 covers_screen
[[ $(grep -c -F "LOGIC SIZE: 1024 x 768" "$work/run.log" || true) -eq 0 ]] || fail "the logical screen shrank"
close_window "in full screen"
grep -q "^fullscreen=1" "$XDG_DATA_HOME/$title/profgame.ini" || fail "the full-screen mode was not kept"
[[ "$(saved window_left) $(saved window_top)" == "$left $top" ]] ||
    fail "the window's place $left, $top was saved as $(saved window_left), $(saved window_top)"

start
wait_for "WINDOW SIZE: 1920 x 1080" 1
soon "a start in full screen did not cover the screen" 10 covers_screen
# The loading bar's green in the middle of the screen: the game draws over the whole window.
loading_shows() {
    capture full
    [[ $(pixel full 960 540) == 30C030* ]]
}
soon "a start in full screen shows no game" 30 loading_shows
toggle "WINDOW SIZE: 1366 x 768"
soon "Alt+Enter after a start in full screen did not give the 1366 x 768 window" 10 windowed
close_window "after a start in full screen"
echo "fullscreen run: ok"
