#!/usr/bin/env bash
# Builds the programs and runs every example session under examples/, writing the
# resulting drawing, its picture and the transcript of each session into OUT. Each
# session runs a second time on its drawing converted to DXF, writing a DXF result
# into OUT/dxf, so every program is tried on DXF drawings without a line of its own here.
# Usage: tools/run_examples.sh [OUT]   (default: out/examples)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-out/examples}"
bash tools/install_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
mkdir -p "$out/dxf"
convert=build/drawing_convert/drawing_convert
status=0
for session in examples/*/*.session; do
  folder=$(dirname "$session")
  program=$(sed -n 's/^# program: *//p' "$session" | head -n 1)
  drawing=$(sed -n 's/^# drawing: *//p' "$session" | head -n 1)
  version=$(sed -n 's/^# host version: *//p' "$session" | head -n 1)
  options=$(sed -n 's/^# options: *//p' "$session" | head -n 1)
  name=$(basename "$session" .session)
  exe=$(find build -maxdepth 3 -type f -name "$program" -perm -u+x | head -n 1)
  # run DRAWING FOLDER OUT-EXTENSION: the session on DRAWING, everything it writes into
  # FOLDER. A program's own options are words split on spaces; {out} stands for FOLDER.
  run() {
    local extra
    read -ra extra <<< "${options//\{out\}/$2}"
    local args=(--drawing "$1" --script "$session" --out "$2/$name.$3"
                --svg "$2/$name.svg" --transcript "$2/$name.transcript.txt")
    [[ -n "$version" ]] && args+=(--host-version "$version")
    "$exe" "${args[@]}" "${extra[@]}"
  }
  if run "$folder/$drawing" "$out" json; then
    echo "$name: $program wrote $out/$name.json, $out/$name.svg and $out/$name.transcript.txt"
  else
    echo "$name: $program failed" >&2
    status=1
  fi
  # The same session on the drawing as a DXF file, saved as DXF.
  if "$convert" "$folder/$drawing" "$out/dxf/$name.drawing.dxf" &&
     run "$out/dxf/$name.drawing.dxf" "$out/dxf" dxf; then
    echo "$name: $program wrote $out/dxf/$name.dxf from $out/dxf/$name.drawing.dxf"
  else
    echo "$name: $program failed on the DXF drawing" >&2
    status=1
  fi
done
exit $status
