# Sourced by the scripts that start Qt programs (the build's asset tool, the
# program). Qt wants a private runtime folder and says so at every start when
# none is named: name /tmp/runtime-<uid>, made 0700, as Qt itself would, when
# it is unset. A folder of that name that is not ours is not used.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  tollvane_runtime="/tmp/runtime-$(id -u)"
  mkdir -m 700 "$tollvane_runtime" 2>/dev/null || true
  if [ -d "$tollvane_runtime" ] && [ ! -L "$tollvane_runtime" ] && [ -O "$tollvane_runtime" ] &&
    chmod 700 "$tollvane_runtime"; then
    export XDG_RUNTIME_DIR="$tollvane_runtime"
  fi
  unset tollvane_runtime
fi
