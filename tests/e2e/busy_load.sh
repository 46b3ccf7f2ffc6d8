#!/usr/bin/env bash
# Runs a command beside a load of twice the core count (one busy loop per core, twice over), as
# a busy machine gives it, and stops the loops when it ends; prints the command's time and ends
# with its exit code.
# Usage: tests/e2e/busy_load.sh <command> [argument...]   (for example: tests/e2e/busy_load.sh make test)
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 <command> [argument...]" >&2; exit 2; }
loops=()
stop() { kill "${loops[@]}" 2>/dev/null || true; }
trap stop EXIT
count=$((2 * $(nproc)))
for _ in $(seq "$count"); do
    bash -c 'while :; do :; done' &
    loops+=("$!")
done
code=0
"$@" || code=$?
echo "$* ended with $code after ${SECONDS} s beside $count busy loops"
exit "$code"
