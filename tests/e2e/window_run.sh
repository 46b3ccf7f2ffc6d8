#!/usr/bin/env bash
# End to end under a real X server: the program opens its window titled from game.ini, runs
# frames until the window is closed (the window manager's close, then SIGINT and SIGTERM),
# exits 0 each time and leaves the window settings in profgame.ini; a second instance ends at
# once with 0 while the first runs.
# Usage: window_run.sh <program> <assets folder>
set -euo pipefail
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

start() {
    (cd "$assets" && exec "$program") >"$work/run.log" 2>&1 &
    game=$!
    window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -1)
    [[ "$(xdotool getwindowname "$window")" == "$title" ]] || { echo "window title is not $title"; exit 1; }
}

finish() {  # waits for the program and checks its exit code
    local code=0
    ended_within 10 || { echo "the program did not end"; exit 1; }
    wait "$game" || code=$?
    game=
    [[ $code -eq 0 ]] || { echo "exit code $code"; cat "$work/run.log"; exit 1; }
}

start
sleep 0.5
kill -0 "$game" || { echo "the program ended by itself"; exit 1; }
# A second instance finds the first one's lock and ends with 3 without a window.
second=0
(cd "$assets" && timeout $((10 * patience)) "$program") >"$work/second.log" 2>&1 || second=$?
[[ $second -eq 3 ]] || { echo "second instance ended with $second, not 3"; exit 1; }
grep -q "Another instance" "$work/second.log" || { echo "second instance did not say why it ended"; exit 1; }
python3 "$here/close_window.py" "$window"
finish

for signal in INT TERM; do
    start
    kill -s "$signal" "$game"
    finish
done

profgame="$XDG_DATA_HOME/$title/profgame.ini"
for key in Language fullscreen window_left window_top; do
    grep -q "^$key=" "$profgame" || { echo "$key missing from profgame.ini"; exit 1; }
done
echo "window run: ok"
