#!/usr/bin/env bash
# End to end under a real X server: a copy of the sample data whose level map layout lacks its
# bonus point "5_1" ends the program through the fatal path while the game loads: the crash
# report in the roaming user folder names the layout and the object, and the exit code is not
# zero and not that of a signal.
# Usage: broken_assets_run.sh <program> <assets folder>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
assets=$2
source "$here/x_session.sh"
export WAYFORGE_HEADLESS=1 SDL_AUDIODRIVER=dummy
cp -r "$2" "$work/assets"
assets="$work/assets"
python3 - "$assets/res/json/interface/map.json" <<'PY'
import json, sys
path = sys.argv[1]
layout = json.load(open(path, encoding="utf-8"))
layout["Children"] = [child for child in layout["Children"] if child.get("Name") != "5_1"]
json.dump(layout, open(path, "w", encoding="utf-8"))
PY

GAME_SECONDS=60 start_game
code=0
wait "$game" || code=$?
game=
[[ $code -ne 0 ]] || fail "the broken map ended with 0"
[[ $code -lt 124 ]] || fail "exit code $code: a time-out or a signal, not the fatal path"
report=$(ls "$XDG_DATA_HOME/$title"/game-crash-*.txt 2>/dev/null | head -1) || true
[[ -n "$report" ]] || fail "no crash report"
grep -q "res/json/interface/map.json: no object 5_1" "$report" || fail "the report does not name the file and 5_1: $(cat "$report")"
echo "broken assets run: ok (exit code $code; $(head -1 "$report"))"
