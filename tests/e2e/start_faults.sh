#!/usr/bin/env bash
# The program started as a new user would, each run in a fresh home, on SDL's offscreen driver:
# - a broken game.ini beside the game's data (missing, empty, garbage, no [main] name,
#   unreadable, a [main] path that leaves or names no folder of its own) ends with a message
#   that names the file or the key, exit code 1, no crash report and no file outside the
#   program's folders;
# - a second copy started on the user folder of one that runs ends with 3 and keeps the first
#   copy's Log.txt, whatever its runtime folder; a copy on another user folder runs beside it;
# - a save into a read-only folder leaves a line in the text log and the error log, and the
#   copy runs without the lock it cannot make there, saying so;
# - a user folder that cannot be made is reported with the reason;
# - the file a killed save left behind is gone after the next start;
# - with no display at all the program says so and ends with 1;
# - started in a folder without the game's data it says so and ends with 1, no crash report.
# Runs the program as an unprivileged user when started as root, so that file modes count.
# Usage: start_faults.sh <program> <assets folder>
set -euo pipefail
# The limits allow a machine this many times slower than a quiet one.
patience=${WAYFORGE_E2E_PATIENCE:-4}
program=$(realpath "$1")
assets=$(realpath "$2")
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    chmod -R u+rwx "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy WAYFORGE_HEADLESS=1
unset DISPLAY WAYLAND_DISPLAY
as_user=()
[[ $(id -u) -eq 0 ]] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# fresh_home <name>: a new home with its own user folders for the next runs
fresh_home() {
    home="$work/$1"
    mkdir -p "$home/home" "$home/run" "$home/base"
    export HOME="$home/home" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state"
    export XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
}
with_game_data() {  # <base folder>: the game's data beside the folder's own game.ini, linked
    ln -s "$assets/res" "$assets/data" "$assets/music.ini" "$1/"
}
hand_over() {  # the unprivileged user owns the home, as a user owns theirs
    [[ ${#as_user[@]} -eq 0 ]] || chown -R 65534:65534 "$home"
}
# run <base folder> <output file>: runs the program to its end; sets $code
run() {
    hand_over
    code=0
    (cd "$1" && exec timeout -k 5 $((20 * patience)) "${as_user[@]}" "$program") >"$2" 2>&1 || code=$?
}
# start <base folder> <output file>: starts the program and waits until its text log is open
start() {
    hand_over
    (cd "$1" && exec "${as_user[@]}" "$program") >"$2" 2>&1 &
    game=$!
    pids+=("$game")
    wait_until_up "$2"
}
wait_until_up() {  # <output file>: waits until $game has its window and has logged its start
    for _ in $(seq $((100 * patience))); do
        grep -qs "Video driver" "$XDG_STATE_HOME/Wayforge/debug/Log.txt" && return
        kill -0 "$game" 2>/dev/null || fail "the program ended at start: $(cat "$1")"
        sleep 0.1
    done
    fail "the program wrote no log"
}
stop() {  # ends the started program as the window manager's close would, and checks its code
    kill -TERM "$game"
    local result=0
    wait "$game" || result=$?
    [[ $result -eq 0 ]] || fail "exit code $result after SIGTERM"
}
joined_log() {  # the text log with long messages' continuation lines joined again
    sed -e ':a' -e 'N' -e '$!ba' -e 's/\n[A-Z?]  > //g' "$1"
}

echo "broken game.ini:"
# case name, game.ini maker, expected message
while IFS='|' read -r name make message; do
    fresh_home "broken-$name"
    (cd "$home/base" && eval "$make")
    with_game_data "$home/base"
    run "$home/base" "$home/output"
    [[ $code -eq 1 ]] || fail "$name: exit code $code"
    grep -qF "$message" "$home/output" || fail "$name: no \"$message\" in: $(cat "$home/output")"
    outside=$(cd "$home" && find . -type f ! -path "./base/*" ! -path "./output" \
        ! -path "./data/wayforge/*" ! -path "./state/wayforge/*" ! -path "./cache/wayforge/*")
    [[ -z $outside ]] || fail "$name: files outside the program's folders: $outside"
    written=$(cd "$home/base" && find . -type f ! -name game.ini)
    [[ -z $written ]] || fail "$name: files written into the base folder: $written"
    crashes=$(find "$home" -name "game-crash-*")
    [[ -z $crashes ]] || fail "$name: a crash report for a setup fault: $crashes"
    printf '  %-14s exit %d  %s\n' "$name" "$code" "$message"
done <<'CASES'
missing|true|No main window: ./game.ini: No such file or directory
empty|: > game.ini|No main window: ./game.ini is empty
garbage|head -c 4096 "$program" > game.ini|No main window: [main] name is empty in ./game.ini
no-name|printf '[main]\r\nlog=1\r\n[other]\r\nname=Elsewhere\r\n' > game.ini|No main window: [main] name is empty in ./game.ini
unreadable|printf '[main]\r\nname=Locked\r\n' > game.ini && chmod 000 game.ini|No main window: ./game.ini: Permission denied
CASES
echo "refused [main] path:"
# case name, [main] path, why it is refused
while IFS='|' read -r name path why; do
    fresh_home "path-$name"
    printf '[main]\r\nname=wayforge\r\npath=%s\r\n' "$path" >"$home/base/game.ini"
    with_game_data "$home/base"
    run "$home/base" "$home/output"
    [[ $code -eq 1 ]] || fail "$name: exit code $code"
    message="[message box] Error: [main] path \"$path\" in ./game.ini $why"
    grep -qF "$message" "$home/output" || fail "$name: no \"$message\" in: $(cat "$home/output")"
    boxes=$(grep -c "\[message box\]" "$home/output" || true)
    [[ $boxes -eq 1 ]] || fail "$name: $boxes boxes: $(cat "$home/output")"
    crashes=$(find "$home" -name "game-crash-*")
    [[ -z $crashes ]] || fail "$name: a crash report for a setup fault: $crashes"
    outside=$(cd "$home" && find . -type f ! -path "./base/*" ! -path "./output" \
        ! -path "./data/wayforge/*" ! -path "./state/wayforge/*" ! -path "./cache/wayforge/*")
    [[ -z $outside ]] || fail "$name: files outside the program's folders: $outside"
    printf '  %-14s exit %d  %s\n' "$name" "$code" "$why"
done <<'CASES'
dot|.|names no folder of its own
dot-slash|././/|names no folder of its own
parent|../x|has a ".." part
CASES
# An empty game.ini is reported at each read, so the reports count the reads.
reads=$(grep -o "Cannot load ini from file ([^)]*)" "$work/broken-empty/output" | grep -c "[(\\/]game\.ini)$" || true)
[[ $reads -eq 1 ]] || fail "game.ini was read $reads times"

echo "two copies on one user folder:"
fresh_home copies
start "$assets" "$home/first.log"
first=$game
first_line=$(head -1 "$XDG_STATE_HOME/Wayforge/debug/Log.txt")
# case name, the second copy's XDG_RUNTIME_DIR ("-": none)
while IFS='|' read -r name runtime; do
    if [[ $runtime == - ]]; then unset XDG_RUNTIME_DIR; else export XDG_RUNTIME_DIR=$runtime; fi
    run "$assets" "$home/second-$name.log"
    [[ $code -eq 3 ]] || fail "$name: the second copy ended with $code, not 3"
    grep -q "Another instance" "$home/second-$name.log" || fail "$name: the second copy did not say why it ended"
    [[ $(head -1 "$XDG_STATE_HOME/Wayforge/debug/Log.txt") == "$first_line" ]] ||
        fail "$name: the first copy's Log.txt was replaced"
    printf "  %-22s exit 3, the first copy's Log.txt kept\n" "$name"
done <<CASES
same runtime folder|$home/run
another runtime folder|$home/run-second
no runtime folder|-
CASES
# A copy on a user folder of its own runs beside the first, though both share a runtime folder.
shared_runtime="$home/run"
fresh_home other-user-folder
export XDG_RUNTIME_DIR=$shared_runtime
start "$assets" "$home/output"
stop
kill -0 "$first" 2>/dev/null || fail "the first copy ended while another one ran on another user folder"
echo "  another user folder    runs beside the first"
fresh_home copies
game=$first
stop
# The lock file lies among the player's files; the start-up listing of strays does not name it.
[[ -e "$XDG_DATA_HOME/Wayforge/instance.lock" ]] || fail "no instance.lock in the user folder"
! grep -q "instance\.lock" "$XDG_STATE_HOME/Wayforge/debug/Log.txt" || fail "the log names the lock file"

fresh_home together
hand_over
for copy in a b; do
    (cd "$assets" && exec "${as_user[@]}" "$program") >"$home/$copy.log" 2>&1 &
    pids+=("$!")
    eval "pid_$copy=$!"
done
for _ in $(seq $((100 * patience))); do
    kill -0 "$pid_a" 2>/dev/null && kill -0 "$pid_b" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid_a" 2>/dev/null; then game=$pid_a loser=$pid_b runner=a; else game=$pid_b loser=$pid_a runner=b; fi
code=0
wait "$loser" || code=$?
[[ $code -eq 3 ]] || fail "the copy that lost the race ended with $code, not 3"
wait_until_up "$home/$runner.log"
start_lines=$(grep -c "Video driver" "$XDG_STATE_HOME/Wayforge/debug/Log.txt" || true)
[[ $start_lines -eq 1 ]] || fail "Log.txt holds $start_lines starts instead of the running copy's one"
! grep -q "Another instance" "$XDG_STATE_HOME/Wayforge/debug/Log.txt" || fail "the losing copy wrote into Log.txt"
stop
echo "  started at once: copy $runner runs and keeps its Log.txt"

echo "read-only user folder:"
fresh_home readonly
mkdir -p "$XDG_DATA_HOME/Wayforge"
chmod 555 "$XDG_DATA_HOME/Wayforge"
start "$assets" "$home/output"
stop
line="Cannot save $XDG_DATA_HOME/Wayforge/profgame.ini: Permission denied"
joined_log "$XDG_STATE_HOME/Wayforge/debug/Log.txt" | grep -qF "$line" || fail "no \"$line\" in Log.txt"
grep -qF "$line" "$XDG_CACHE_HOME/Wayforge/org.wayforge.engine.temp/gerr.log" || fail "no \"$line\" in gerr.log"
echo "  $line"
# No lock file can be made there either: the copy runs and says so.
line="Cannot take the single-instance lock instance.lock in $XDG_DATA_HOME/Wayforge"
joined_log "$XDG_STATE_HOME/Wayforge/debug/Log.txt" | grep -qF "$line" || fail "no \"$line\" in Log.txt"
echo "  $line"

echo "read-only home:"
fresh_home readonly_home
mkdir -p "$XDG_DATA_HOME"
hand_over
chmod 555 "$XDG_DATA_HOME"
start "$assets" "$home/output"
stop
line="Cannot create the folder $XDG_DATA_HOME/Wayforge: Permission denied"
grep -qF "$line" "$home/output" || fail "no \"$line\" in: $(cat "$home/output")"
echo "  $line"

echo "leftover of a killed save:"
fresh_home leftover
mkdir -p "$XDG_DATA_HOME/Wayforge/tutorials"
printf '[main]\r\nfull' >"$XDG_DATA_HOME/Wayforge/.profgame.ini.wayforge-save-0badf00d"
printf '0_1' >"$XDG_DATA_HOME/Wayforge/tutorials/.ANNA.tss.wayforge-save-0badf00d"
printf 'mine' >"$XDG_DATA_HOME/Wayforge/.profgame.ini.bak"
start "$assets" "$home/output"
for leftover in .profgame.ini.wayforge-save-0badf00d tutorials/.ANNA.tss.wayforge-save-0badf00d; do
    [[ ! -e "$XDG_DATA_HOME/Wayforge/$leftover" ]] || fail "the leftover $leftover is still there"
done
[[ -e "$XDG_DATA_HOME/Wayforge/.profgame.ini.bak" ]] || fail "a file of the user's was removed"
stop
echo "  .profgame.ini.wayforge-save-0badf00d and tutorials/.ANNA.tss.wayforge-save-0badf00d are gone, .profgame.ini.bak is kept"

echo "no display:"
fresh_home nodisplay
unset SDL_VIDEODRIVER
run "$assets" "$home/output"
export SDL_VIDEODRIVER=offscreen
[[ $code -eq 1 ]] || fail "exit code $code without a display"
grep -q "No display" "$home/output" || fail "the program did not say that there is no display: $(cat "$home/output")"
echo "  exit 1: $(grep -m1 -o 'No display[^.]*' "$home/output")"
echo "no data:"
fresh_home nodata
printf '[main]\r\nname=Wayforge\r\n' >"$home/base/game.ini"
run "$home/base" "$home/output"
[[ $code -eq 1 ]] || fail "exit code $code without the game's data"
grep -q "No game data: The game's data is missing" "$home/output" || fail "no word of the missing data: $(cat "$home/output")"
crashes=$(find "$home" -name "*crash*" | wc -l)
[[ $crashes -eq 0 ]] || fail "a crash report without the game's data"
echo "  exit 1: $(grep -m1 -o "there is no [^ ]*" "$home/output")"
echo "start faults: ok in ${SECONDS} s"
