#!/usr/bin/env bash
# A program links no Qt: a run without --window loads none of it. With --window it loads
# the window module, whose every symbol must resolve in the program (loaded with
# RTLD_NOW); without a display it then says so, which shows the module was loaded.
# Usage: window_module.sh PROGRAM...
set -uo pipefail
status=0
for program in "$@"; do
  name=$(basename "$program")
  if readelf -d "$program" | grep -q 'NEEDED.*libQt'; then
    echo "$name: links Qt"
    status=1
  fi
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --window 2>&1 </dev/null)
  if [[ "$said" != *"no display to open the window on"* ]]; then
    echo "$name --window without a display said: $said"
    status=1
  fi
done
exit $status
