#!/usr/bin/env bash
# Builds Tollvane, lays out its program folder and starts it.
# The program folder is program/ at the top of the repository (or $TOLLVANE_HOME).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/deps.sh"
# The program and the tool that makes a new ml.mdb; no tests, no benchmarks.
bash "$top/scripts/build.sh" Tollvane tollvane-newdb
source "$top/scripts/runtime-dir.sh"

home="${TOLLVANE_HOME:-$top/program}"
mkdir -p "$home"
install -m 755 "$top/build/Tollvane" "$home/Tollvane"
# A new database only where none is: an existing ml.mdb holds the clinic's books.
[ -e "$home/ml.mdb" ] || "$top/build/tollvane-newdb" "$home/ml.mdb"
[ -e "$home/report.grf" ] || cp "$top/resources/report.grf" "$home/report.grf"

cd "$home"
exec "$home/Tollvane"
