#!/usr/bin/env bash
# Configures and builds into build/ (used by run.sh and test.sh).
# TOLLVANE_WERROR=ON in the environment makes every warning an error (CI).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLLVANE_WERROR="${TOLLVANE_WERROR:-OFF}" >/dev/null
cmake --build "$top/build" --parallel
