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
  # A program's own options, words split on spaces; {out} stands for the output folder.
  options=$(sed -n 's/^# options: *//p' "$session" | head -n 1)
  read -ra extra <<< "${options//\{out\}/$out}"
  name=$(basename "$session" .session)
  exe=$(find build -maxdepth 3 -type f -name "$program" -perm -u+x | head -n 1)
  args=(--drawing "$folder/$drawing" --script "$session" --out "$out/$name.json"
        --svg "$out/$name.svg" --transcript "$out/$name.transcript.txt")
  [[ -n "$version" ]] && args+=(--host-version "$version")
  args+=("${extra[@]}")
  if "$exe" "${args[@]}"; then
    echo "$name: $program wrote $out/$name.json, $out/$name.svg and $out/$name.transcript.txt"
  else
    echo "$name: $program failed" >&2
    status=1
  fi
  # The same session on the drawing as a DXF file, saved as DXF.
  dxf="$out/dxf/$name"
  args[1]="$dxf.drawing.dxf"
  args[5]="$dxf.dxf"
  args[7]="$dxf.svg"
  args[9]="$dxf.transcript.txt"
  if "$convert" "$folder/$drawing" "$dxf.drawing.dxf" && "$exe" "${args[@]}"; then
    echo "$name: $program wrote $dxf.dxf from $dxf.drawing.dxf"
  else
    echo "$name: $program failed on the DXF drawing" >&2
    status=1
  fi
done
exit $status
