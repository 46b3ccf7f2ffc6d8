#!/usr/bin/env bash
# The README's run command names its build only when the build compiles or links something: an
# up-to-date build whose check takes a few seconds starts the game without a build line, one
# that compiles says so once. The real scripts/run runs in a copy of the project's scripts whose
# build and game are stand-ins (a quiet wait, or a compile line and a wait). A first run, before
# any build log exists, says nothing about the log: the run's polling starts at once, whether or
# not the build has opened its log yet, so the first run is tried many times.
# Usage: run_command_build_line.sh <project folder>
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/scripts" "$work/assets" "$work/build"
cp "$root/scripts/run" "$work/scripts/run"
printf '#!/usr/bin/env bash\n' >"$work/scripts/install-deps"
printf '#!/usr/bin/env bash\necho "game started"\n' >"$work/build/wayforge"
chmod +x "$work/scripts/install-deps" "$work/build/wayforge"

check() {
    local build=$1 expected=$2
    printf '#!/usr/bin/env bash\n%s\n' "$build" >"$work/scripts/build"
    chmod +x "$work/scripts/build"
    local out
    rm -f "$work/build/build.log"
    out=$(timeout 60 bash "$work/scripts/run" 2>&1 </dev/null)
    if grep -q "No such file" <<<"$out"; then
        echo "run with \"$build\" before any build log: it speaks of the missing log"; echo "$out"; exit 1
    fi
    grep -qx "game started" <<<"$out" || { echo "run with \"$build\": the game did not start"; echo "$out"; exit 1; }
    local lines
    lines=$(grep -c "^run: building the game" <<<"$out" || true)
    [[ $lines -eq $expected ]] || { echo "run with \"$build\": $lines build lines, not $expected"; echo "$out"; exit 1; }
}

check "sleep 3" 0
for _ in $(seq 30); do check "sleep 0.1" 0; done
check "echo '[ 50%] Building CXX object src/x.cpp.o'; sleep 3; echo '[100%] Linking CXX executable wayforge'" 1
echo "run command build line: ok"
