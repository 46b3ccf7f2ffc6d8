#!/usr/bin/env bash
# End to end under a real X server with a desktop larger than the game: Alt+Enter switches to
# full screen over the whole desktop (the logical screen stays 1366 x 768) and back to the
# window, closing in full screen ends with 0 and keeps the mode in profgame.ini, and the next
# start opens in full screen again.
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
    window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -1)
}
# Waits up to ten seconds until the log holds the line the given number of times.
wait_for() {  # line count
    for _ in $(seq 50); do
        [[ $(grep -c -F "$1" "$work/run.log" || true) -ge $2 ]] && return
        kill -0 "$game" || fail "the program ended by itself"
        sleep 0.2
    done
    fail "\"$1\" was not logged $2 times"
}

start
wait_for "LOGIC SIZE: 1366 x 768" 1
xdotool key --window "$window" alt+Return
wait_for "WINDOW SIZE: 1920 x 1080" 1
xdotool key --window "$window" alt+Return
wait_for "WINDOW SIZE: 1366 x 768" 2
xdotool key --window "$window" alt+Return
wait_for "WINDOW SIZE: 1920 x 1080" 2
[[ $(grep -c -F "LOGIC SIZE: 1024 x 768" "$work/run.log" || true) -eq 0 ]] || fail "the logical screen shrank"
close_window "in full screen"
grep -q "^fullscreen=1" "$XDG_DATA_HOME/$title/profgame.ini" || fail "the full-screen mode was not kept"

start
wait_for "WINDOW SIZE: 1920 x 1080" 1
close_window "after a start in full screen"
echo "fullscreen run: ok"
