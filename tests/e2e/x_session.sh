# Sourced by the end-to-end scripts: a scratch folder, an Xvfb server of 1366 x 768 (or the
# caller's $screen, "<width>x<height>x<depth>") on a free display, HOME and the XDG folders
# inside the scratch folder, and the window title from game.ini. Expects $assets and $program;
# `start_game [argument...]` starts the program as scripts/run does (in $assets, under
# `timeout -k`, output in $work/run.log) and sets $game, or the caller sets $game to the
# program's pid once it runs. On exit the program and the server are stopped and the folder
# removed. `fail` ends the script with a reason and the program's output; `focus_window` finds
# the visible window by its title and gives it the focus (with no window manager an unfocused
# game is inactive: music muted, the level loading screen waiting); `capture`, `pixel` and
# `soon` take screenshots, read their pixels and wait for a check; `look_at` tells what a map
# object offers, `play_orders` gives a play solution's orders; `keep_shot` copies a screenshot
# to $shots ($WAYFORGE_E2E_SHOTS, the build folder's e2e-shots under ctest, else
# /tmp/e2e-shots); `close_window` closes $window as the window manager does and fails unless the
# program then ends with 0; `ended_within` waits for the program's end. On exit the run's time
# is printed.
# A busy machine is slower, never wrong: every limit of a run (the waits of `soon`, the program's
# own time-out, the waits for its window and its end) is its time on a quiet machine times
# $patience, and the software renderer keeps to two threads, so that runs side by side do not
# starve each other.
patience=${WAYFORGE_E2E_PATIENCE:-4}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
work=$(mktemp -d)
cleanup() {
    echo "$(basename "$0" .sh) took ${SECONDS} s"
    [[ -n "${game:-}" ]] && kill "$game" 2>/dev/null || true
    [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${screen:-1366x768x24}" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq $((50 * patience))); do [[ -s "$work/display" ]] && break; sleep 0.1; done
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
    ended_within 10 || fail "the program did not end"
    wait "$game" || code=$?
    game=
    [[ $code -eq 0 ]] || fail "exit code $code $1"
}
ended_within() { timeout $(($1 * patience)) tail --pid="$game" -f /dev/null; }  # seconds
start_game() {  # argument...
    program=$(realpath "$program")
    (cd "$assets" && exec timeout -k 5 $((${GAME_SECONDS:-120} * patience)) "$program" "$@") >"$work/run.log" 2>&1 &
    game=$!
}
focus_window() {
    window=$(timeout $((30 * patience)) xdotool search --sync --onlyvisible --name "^${title}\$" | head -1) || true
    [[ -n "$window" ]] || fail "no window titled $title"
    xdotool windowfocus --sync "$window"
}
# The pixel is the colour or the colour darkened by a fade (to a fifth at the darkest), as a poll
# may fall in a screen's fade in or out.
darkened_from() {  # pixel colour
    local k channel expected seen
    k=$((16#${1:0:2} * 1000 / 16#${2:0:2}))
    ((k >= 200 && k <= 1010)) || return 1
    for channel in 2 4; do
        expected=$((16#${2:channel:2} * k / 1000)) seen=$((16#${1:channel:2}))
        ((seen - expected <= 8 && expected - seen <= 8)) || return 1
    done
}
capture() { xwd -id "$window" -silent | convert xwd:- "png:$work/$1.png"; }  # name
shots=${WAYFORGE_E2E_SHOTS:-/tmp/e2e-shots}
keep_shot() { mkdir -p "$shots" && cp "$work/$1.png" "$shots/$2.png"; }      # name kept-name
pixel() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info:; }          # name x y
# A busy machine draws late: every check runs again until it holds or its seconds (times
# $patience) pass; the program ending meanwhile fails at once.
soon() {  # what seconds check...
    local what=$1 tries=$(($2 * 5 * patience))
    shift 2
    for _ in $(seq "$tries"); do
        "$@" && return 0
        kill -0 "$game" 2>/dev/null || fail "the program ended by itself: $what"
        sleep 0.2
    done
    fail "$what"
}
# What the object at the point offers (hover_look.py): the pointer leaves for the field's border
# and enters the object afresh, with a capture before and after; the caller's `before_order`
# runs first (and may close a box that opened meanwhile).
look_at() {  # x y
    before_order
    xdotool mousemove --window "$window" 8 760
    sleep 0.4
    capture away
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.6
    capture hovered
    python3 "$(dirname "${BASH_SOURCE[0]}")/hover_look.py" "$work/away.png" "$work/hovered.png" "$1" "$2"
}
offers() { [[ $(look_at "$1" "$2") == "$3" ]]; }  # x y look
# Clicks the object while it offers its order: a click that comes too early is refused and
# leaves the offer standing, a taken order leaves the object busy, gone or in its next form.
# A busy object is never clicked, as that would cancel its order.
order_taken() {  # x y
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.5
    ! offers "$1" "$2" possible
}
# Gives each order of a play solution (tests/fixtures/play/) as a player does: once its object
# offers it (a worker is free and the way open, which earlier orders may have to bring about),
# clicked until the object takes it. The level's field of 1024 pixels is centred in the window.
# Gives the first count orders when a count is given. Sets $seconds to their total time.
play_orders() {  # solution [count]
    local width offset x y wait
    width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
    offset=$(((width - 1024) / 2))
    seconds=0
    while read -r x y wait; do
        soon "the order at ($x, $y) was not offered" "$wait" offers "$((x + offset))" "$y" possible
        soon "the order at ($x, $y) was not taken" 10 order_taken "$((x + offset))" "$y"
        seconds=$((seconds + wait))
    done < <(solution_orders "$@")
    xdotool mousemove --window "$window" 8 760
}
# The solution's orders, one a line: x, y in the field and the seconds the order may take.
solution_orders() {  # solution [count]
    python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["orders"]
for order in orders[:int(sys.argv[2]) if len(sys.argv) > 2 else None]:
    print(int(order["point"][0]), int(order["point"][1]), order["seconds"])' "$@"
}
