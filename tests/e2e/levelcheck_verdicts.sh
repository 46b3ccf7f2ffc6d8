#!/usr/bin/env bash
# levelcheck and the game agree on every broken-level fixture: levelcheck refuses a level (exit
# code 2) exactly when the game, started with it on SDL's offscreen driver, refuses it (a box,
# exit code 2); a level the game accepts is still playing two seconds after it has loaded, and
# is ended then (reported as 124, as a time-out would be). Given "<share>/<shares>", it checks
# only the fixtures dealt to that share (every <shares>-th in name order, from the <share>-th),
# so that the shares run side by side. Its limits allow a machine $WAYFORGE_E2E_PATIENCE times
# slower than a quiet one.
# Usage: levelcheck_verdicts.sh <levelcheck> <program> <assets folder> <fixtures folder> [share/shares]
set -euo pipefail
patience=${WAYFORGE_E2E_PATIENCE:-4}
share=${5:-1/1}
levelcheck=$(realpath "$1")
program=$(realpath "$2")
fixtures=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game data with the fixtures' templates beside the sample templates, as the tests use it.
cp -r "$3" "$work/base"
cp -r "$fixtures/templates/." "$work/base/res/json/levels/templates/"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy WAYFORGE_HEADLESS=1 LP_NUM_THREADS=${LP_NUM_THREADS:-2}
unset DISPLAY WAYLAND_DISPLAY

verdict() {  # <fixture>: prints "<name> <levelcheck's code> <game's code>"
    local name run checked=0 played=0
    name=$(basename "$1" .json)
    run="$work/runs/$name"
    mkdir -p "$run/home" "$run/runtime"
    # The level number comes from the file name: each runs as a level of the first world.
    cp "$1" "$run/level1_02.json"
    "$levelcheck" --base "$work/base" "$run/level1_02.json" >"$run/check.log" 2>&1 || checked=$?
    (cd "$work/base" && HOME="$run/home" XDG_DATA_HOME="$run/home/data" XDG_STATE_HOME="$run/home/state" \
        XDG_CACHE_HOME="$run/home/cache" XDG_RUNTIME_DIR="$run/runtime" \
        exec timeout -k 5 $((120 * patience)) "$program" "$run/level1_02.json") >"$run/game.log" 2>&1 &
    local game=$! loaded=0
    # Polls: a refusal ends the program; a level that loads is given two seconds more to refuse.
    for _ in $(seq $((1200 * patience))); do
        kill -0 "$game" 2>/dev/null || break
        grep -q "end loading level" "$run/game.log" && loaded=$((loaded + 1))
        if [[ $loaded -ge 20 ]]; then
            kill -TERM "$game"
            wait "$game" || true
            echo "$name $checked 124"
            return
        fi
        sleep 0.1
    done
    wait "$game" || played=$?
    echo "$name $checked $played"
}
export -f verdict
export work levelcheck program patience

failed=0 refused=0 played_on=0
while read -r name checked played; do
    if [[ $checked -eq 2 ]]; then refused=$((refused + 1)); else played_on=$((played_on + 1)); fi
    if [[ $checked -eq 2 && $played -ne 2 ]] || [[ $checked -ne 2 && $played -ne 124 ]]; then
        echo "FAILED: $name: levelcheck exit $checked, the game exit $played"
        failed=1
    fi
done < <(find "$fixtures" -maxdepth 1 -name "*.json" | sort | awk -v share="${share%/*}" -v shares="${share#*/}" \
    '(NR - share) % shares == 0' | tr '\n' '\0' | xargs -0 -n 1 -P 4 bash -c 'verdict "$0"')
[[ $failed -eq 0 ]] || exit 1
[[ $refused -gt 0 && $played_on -gt 0 ]] || { echo "FAILED: $refused refused and $played_on played fixtures"; exit 1; }
echo "levelcheck verdicts $share: ok ($refused refused by both, $played_on played by the game) in ${SECONDS} s"
