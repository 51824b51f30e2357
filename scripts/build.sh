#!/usr/bin/env bash
# Configures and builds into build/ (used by run.sh and test.sh).
#   build.sh               everything: the program, its tools, tests and benchmarks
#   build.sh TARGET...     only those targets and what they need
# TOLLVANE_WERROR=ON in the environment makes every warning an error (CI).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/scripts/runtime-dir.sh"  # the asset tool is a Qt program
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLLVANE_WERROR="${TOLLVANE_WERROR:-OFF}" >/dev/null
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$top/build" --parallel ${targets[@]+"${targets[@]}"}
