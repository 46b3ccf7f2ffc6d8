# Sourced by the end-to-end scripts: a scratch folder, an Xvfb server of 1366 x 768 (or the
# caller's $screen, "<width>x<height>x<depth>") on a free display, HOME and the XDG folders inside the scratch folder, and the window title from
# game.ini. Expects $assets; the caller sets $game to the program's pid once it runs. On exit
# the program and the server are stopped and the folder removed. `fail` ends the script with a
# reason and the program's output ($work/run.log); `close_window` closes $window as the window
# manager does and fails unless the program then ends with 0.
work=$(mktemp -d)
cleanup() {
    [[ -n "${game:-}" ]] && kill "$game" 2>/dev/null || true
    [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${screen:-1366x768x24}" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
unset SDL_VIDEODRIVER WAYFORGE_HEADLESS
title=$(sed -n 's/^name=\(.*\)\r\?$/\1/p' "$assets/game.ini" | head -1 | tr -d '\r')
fail() {
    echo "$1"
    cat "$work/run.log" 2>/dev/null || true
    exit 1
}
close_window() {  # when
    python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$window"
    local code=0
    timeout 10 tail --pid="$game" -f /dev/null || fail "the program did not end"
    wait "$game" || code=$?
    game=
    [[ $code -eq 0 ]] || fail "exit code $code $1"
}
