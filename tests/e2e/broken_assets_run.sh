#!/usr/bin/env bash
# End to end under a real X server: copies of the sample data, each broken in one way, started
# as the player starts the game (with the first level on the command line where the fault shows
# in a level), each ending as its row says:
# - fatal: with boxes answered at once, the program ends through the fatal path: the crash
#   report in the roaming user folder holds the line, the exit code is neither 0 nor a signal's;
# - plays: with boxes answered at once, the line is logged and the program plays on two seconds
#   later; the window's close ends it with 0, and no crash report is written;
# - term, close: with real boxes, the box titled by the line shows; SIGTERM (term) ends the
#   program promptly with 0, as it ends a running game; the box's own close (close) answers it as
#   its OK does and the game plays on until the window's close ends it with 0.
# Usage: broken_assets_run.sh <program> <assets folder>
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
assets=$2
source "$here/x_session.sh"
export SDL_AUDIODRIVER=dummy
sample=$(realpath "$2")
level=res/json/levels/level1_01.json

# The breakages, each on the copy in the working folder.
no_map_point() {
    python3 - res/json/interface/map.json <<'PY'
import json, sys
path = sys.argv[1]
layout = json.load(open(path, encoding="utf-8"))
layout["Children"] = [child for child in layout["Children"] if child.get("Name") != "5_1"]
json.dump(layout, open(path, "w", encoding="utf-8"))
PY
}
timebar_count() {  # key value
    python3 - res/json/resources.json "$1" "$2" <<'PY'
import json, sys
path, key, value = sys.argv[1:]
manifest = json.load(open(path, encoding="utf-8"))
for section in manifest["ResourceSections"]:
    for element in section["Elements"]:
        if element.get("Id") == "II_TIMEBAR_FILL":
            element[key] = value
json.dump(manifest, open(path, "w", encoding="utf-8"))
PY
}
no_file() { rm "$1"; }
folder_for() { rm "$1" && mkdir "$1"; }
emptied() { : >"$1"; }
cut_in_half() { head -c $(($(stat -c %s "$1") / 2)) "$1" >"$work/half" && mv "$work/half" "$1"; }

crash_report() { ls "$XDG_DATA_HOME/$title"/game-crash-*.txt 2>/dev/null | head -1; }
plays_on() {  # what line: the line is logged and the program still runs two seconds later
    soon "$1: no line \"$2\"" 30 grep -qF "$2" "$work/run.log"
    sleep 2
    kill -0 "$game" 2>/dev/null || fail "$1: the program ended by itself"
}
# The box is another client's window, which xdotool's search does not list.
box_window() { xwininfo -root -tree | grep -F "\"$1\": (" | awk '{ print $1; exit }'; }  # title
box_shows() { [[ -n $(box_window "$1") ]]; }                                                 # title

# case <ending> <line> <argument or -> <breakage...>
case_run() {
    local ending=$1 line=$2 argument=$3 code=0
    shift 3
    rm -rf "$work/assets" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
    cp -r "$sample" "$work/assets"
    (cd "$work/assets" && "$@")
    assets="$work/assets"
    local arguments=()
    [[ $argument == - ]] || arguments=("$argument")
    local what="$* ($ending)"
    if [[ $ending == fatal || $ending == plays ]]; then export WAYFORGE_HEADLESS=1; else unset WAYFORGE_HEADLESS; fi
    GAME_SECONDS=60 start_game "${arguments[@]}"
    case $ending in
        fatal)
            wait "$game" || code=$?
            game=
            [[ $code -ne 0 ]] || fail "$what: ended with 0"
            [[ $code -lt 124 ]] || fail "$what: exit code $code: a time-out or a signal, not the fatal path"
            [[ -n "$(crash_report)" ]] || fail "$what: no crash report"
            grep -qF "$line" "$(crash_report)" || fail "$what: the report does not hold \"$line\": $(cat "$(crash_report)")"
            ;;
        plays)
            focus_window
            plays_on "$what" "$line"
            close_window "$what"
            [[ -z "$(crash_report)" ]] || fail "$what: a crash report: $(cat "$(crash_report)")"
            ;;
        term)
            focus_window
            soon "$what: no box \"$line\"" 30 box_shows "$line"
            kill -TERM "$game"
            ended_within 10 || fail "$what: the program did not end on SIGTERM while the box showed"
            wait "$game" || code=$?
            game=
            [[ $code -eq 0 ]] || fail "$what: exit code $code after SIGTERM"
            ;;
        close)
            focus_window
            soon "$what: no box \"$line\"" 30 box_shows "$line"
            python3 "$here/close_window.py" "$(box_window "$line")"
            soon "$what: the box's close did not close it" 10 eval '! box_shows "$line"'
            plays_on "$what" "end loading level"
            close_window "$what"
            ;;
    esac
    echo "$what: ok"
}

while IFS='|' read -r ending line argument breakage; do
    [[ -n $ending ]] || continue
    # shellcheck disable=SC2086
    case_run "$ending" "$line" "$argument" $breakage
done <<EOF
fatal|res/json/interface/map.json: no object 5_1|-|no_map_point
plays|res/json/resources.json: the image IMG_II_TIMEBAR_FILL (res/images/interface/hud_timebar_fill.png): Rows 0 is no count|$level|timebar_count Rows 0
plays|the image IMG_II_TIMEBAR_FILL (res/images/interface/hud_timebar_fill.png): Rows -1 is no count|$level|timebar_count Rows -1
plays|the image IMG_II_TIMEBAR_FILL (res/images/interface/hud_timebar_fill.png): Rows |$level|timebar_count Rows 99999999999
plays|the image IMG_II_TIMEBAR_FILL (res/images/interface/hud_timebar_fill.png): Cols 0 is no count|$level|timebar_count Cols 0
plays|the image IMG_II_TIMEBAR_FILL (res/images/interface/hud_timebar_fill.png): Total 0 is below 1|$level|timebar_count Total 0
plays|Dictionary res/languages/de.json is empty|-|emptied res/languages/de.json
plays|Dictionary res/languages/de.json doesn't exist|-|no_file res/languages/de.json
plays|Dictionary res/languages/de.json doesn't exist|-|folder_for res/languages/de.json
plays|res/json/resources.json: the image IMG_II_TOPBAR_BACK: no file res/images/interface/hud_topbar.png or res/images/interface/hud_topbar.jpg|$level|no_file res/images/interface/hud_topbar.png
plays|res/json/resources.json: the image IMG_II_TOPBAR_BACK: no file res/images/interface/hud_topbar.png or res/images/interface/hud_topbar.jpg|$level|folder_for res/images/interface/hud_topbar.png
plays|res/json/resources.json: the image IMG_LEVEL_01: no file res/images/levels/level_01.png or res/images/levels/level_01.jpg|$level|no_file res/images/levels/level_01.jpg
plays|res/json/resources.json: the image IMG_LEVEL_01: no file res/images/levels/level_01.png or res/images/levels/level_01.jpg|$level|folder_for res/images/levels/level_01.jpg
term|Error|$level|emptied res/fonts/13.fxml
close|Error|$level|emptied res/fonts/13.fxml
term|Image file could not be decoded|$level|cut_in_half res/images/interface/hud_topbar.png
EOF
echo "broken assets run: ok"
