#!/usr/bin/env bash
# Levels the game cannot play, from the command line on SDL's offscreen driver: levelcheck
# refuses each with a line naming the file (exit code 2), and the game given it ends with exit
# code 2, a line naming the file on standard error and none of its crash reports. The cases:
# - the bad-level fixtures of task texts whose inline pictures cannot be drawn and of more
#   objects than cells, each run as level 1_02 (the "Level file" box and the log line);
# - the good level under each name of names/, which gives no level;
# - the first sample level with one template of cut_templates/ (one that play loads) in place
#   of its sample (the "Level file" box and the log line).
# Its limits allow a machine $WAYFORGE_E2E_PATIENCE times slower than a quiet one.
# Usage: level_faults_run.sh <levelcheck> <program> <assets folder> <fixtures folder>
set -euo pipefail
patience=${WAYFORGE_E2E_PATIENCE:-4}
levelcheck=$(realpath "$1")
program=$(realpath "$2")
assets=$(realpath "$3")
fixtures=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy WAYFORGE_HEADLESS=1 LP_NUM_THREADS=${LP_NUM_THREADS:-2}
unset DISPLAY WAYLAND_DISPLAY
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

# The text log with long messages' continuation lines (" > ") joined again.
joined_log() {
    awk '/^.  > / { line = line substr($0, 6); next } { if (NR > 1) print line; line = $0 } END { print line }' "$@"
}
# refused <case> <base folder> <level file> <the game's line> <its log line>: both refuse the
# level, as above.
refused() {
    local name=$1 base=$2 level=$3 line=$4 logged=$5 run="$work/runs/$1" checked=0 played=0
    mkdir -p "$run/home" "$run/runtime"
    "$levelcheck" --base "$base" "$level" >"$run/check.log" 2>&1 || checked=$?
    [[ $checked -eq 2 ]] || fail "$name: levelcheck exit $checked, not 2: $(cat "$run/check.log")"
    grep -qF "$level: refused: " "$run/check.log" || fail "$name: no levelcheck line names $level"
    (cd "$base" && HOME="$run/home" XDG_DATA_HOME="$run/home/data" XDG_STATE_HOME="$run/home/state" \
        XDG_CACHE_HOME="$run/home/cache" XDG_RUNTIME_DIR="$run/runtime" \
        exec timeout -k 5 $((60 * patience)) "$program" "$level") >"$run/game.log" 2>&1 &
    local game=$! loaded=0
    # A refusal ends the program; a level that loads and plays on for two seconds is ended (124).
    for _ in $(seq $((600 * patience))); do
        kill -0 "$game" 2>/dev/null || break
        grep -q "end loading level" "$run/game.log" && loaded=$((loaded + 1))
        [[ $loaded -lt 20 ]] || { kill -TERM "$game"; break; }
        sleep 0.1
    done
    wait "$game" || played=$?
    [[ $loaded -lt 20 ]] || played=124
    [[ $played -eq 2 ]] || fail "$name: the game's exit code $played, not 2: $(tail -5 "$run/game.log")"
    grep -qF "$line" "$run/game.log" || fail "$name: no line \"$line\" from the game"
    joined_log "$run"/home/state/*/debug/Log.txt | grep -qF "$logged" || fail "$name: no log line \"$logged\""
    local crashes
    crashes=$(find "$run/home" -name "game-crash-*")
    [[ -z $crashes ]] || fail "$name: a crash report: $crashes"
    echo "$name: refused by both"
}

base="$work/base"
cp -r "$assets" "$base"
cp -r "$fixtures/templates/." "$base/res/json/levels/templates/"
for fixture in task_picture_text_actor task_picture_nested task_picture_unclosed task_picture_bare_key \
    task_picture_unknown_sprite task_picture_empty_sprite task_picture_no_sprite objects_beyond_cells; do
    mkdir -p "$work/levels/$fixture"
    level="$work/levels/$fixture/level1_02.json"
    cp "$fixtures/$fixture.json" "$level"
    refused "$fixture" "$base" "$level" "[message box] Level file: The level $level cannot be played:" \
        "Level \"$(basename "$level")\" refused: "
done

for file in "$fixtures"/names/*.json; do
    name=$(basename "$file" .json)
    mkdir -p "$work/levels/$name"
    level="$work/levels/$name/$name.json"
    cp "$file" "$level"
    refused "name $name" "$base" "$level" "$level: the name gives no level" \
        "Level $level refused: the name gives no level"
done

for file in "$fixtures"/cut_templates/*.json; do
    name=$(basename "$file" .json)
    cut="$work/cut_$name"
    cp -r "$assets" "$cut"
    cp "$file" "$cut/res/json/levels/templates/"
    mkdir -p "$work/levels/cut_$name"
    level="$work/levels/cut_$name/level1_01.json"
    cp "$assets/res/json/levels/level1_01.json" "$level"
    refused "cut $name" "$cut" "$level" "[message box] Level file: The level $level cannot be played:" \
        "Level \"$(basename "$level")\" refused: "
done

[[ $failed -eq 0 ]] || exit 1
echo "level faults run: ok in ${SECONDS} s"
