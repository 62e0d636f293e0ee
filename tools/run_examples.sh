#!/usr/bin/env bash
# Builds the programs the examples need (and nothing else: no tests, no benchmarks) and
# runs every example session under examples/. Each program's results go into a folder of
# its own, OUT/PROGRAM: the resulting drawing, its picture, the transcript and the files
# the session asks for besides; each session runs a second time on its drawing converted
# to DXF, its DXF result in OUT/PROGRAM/dxf, so every program is tried on DXF drawings
# without a line of its own here. What a program says on the terminal goes into
# OUT/PROGRAM/NAME.log (NAME.dxf.log for the DXF run).
# Prints one line per program and a last line with the total and where the results are.
# Usage: tools/run_examples.sh [OUT]   (default: out/examples)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-out/examples}"
bash tools/install_packages.sh
sessions=(examples/*/*.session)
programs=()
for session in "${sessions[@]}"; do
  program=$(sed -n 's/^# program: *//p' "$session" | head -n 1)
  [[ " ${programs[*]} " == *" $program "* ]] || programs+=("$program")
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "building ${programs[*]} drawing_convert ..."
cmake --build build -j2 --target "${programs[@]}" drawing_convert >build/examples-build.log ||
  { tail -n 30 build/examples-build.log; echo "the build failed (build/examples-build.log)" >&2; exit 1; }
convert=build/drawing_convert/drawing_convert
declare -A runs=() failed=() failures=()
for session in "${sessions[@]}"; do
  folder=$(dirname "$session")
  program=$(sed -n 's/^# program: *//p' "$session" | head -n 1)
  drawing=$(sed -n 's/^# drawing: *//p' "$session" | head -n 1)
  version=$(sed -n 's/^# host version: *//p' "$session" | head -n 1)
  options=$(sed -n 's/^# options: *//p' "$session" | head -n 1)
  name=$(basename "$session" .session)
  exe=$(find build -maxdepth 3 -type f -name "$program" -perm -u+x | head -n 1)
  here="$out/$program"
  mkdir -p "$here/dxf"
  # run DRAWING FOLDER OUT-EXTENSION LOG: the session on DRAWING, everything it writes
  # into FOLDER. A program's own options are words split on spaces; {out} stands for FOLDER.
  run() {
    local extra
    read -ra extra <<< "${options//\{out\}/$2}"
    local args=(--drawing "$1" --script "$session" --out "$2/$name.$3"
                --svg "$2/$name.svg" --transcript "$2/$name.transcript.txt")
    [[ -n "$version" ]] && args+=(--host-version "$version")
    "$exe" "${args[@]}" "${extra[@]}" >"$4" 2>&1
  }
  runs[$program]=$(( ${runs[$program]:-0} + 1 ))
  if ! run "$folder/$drawing" "$here" json "$here/$name.log"; then
    failed[$program]=$(( ${failed[$program]:-0} + 1 ))
    failures[$program]+=" $name (see $here/$name.log)"
  fi
  # The same session on the drawing as a DXF file, saved as DXF.
  if ! { "$convert" "$folder/$drawing" "$here/dxf/$name.drawing.dxf" >"$here/$name.dxf.log" 2>&1 &&
         run "$here/dxf/$name.drawing.dxf" "$here/dxf" dxf "$here/$name.dxf.log"; }; then
    failed[$program]=$(( ${failed[$program]:-0} + 1 ))
    failures[$program]+=" $name on DXF (see $here/$name.dxf.log)"
  fi
done
total_runs=0 total_failed=0 total_files=0
for program in "${programs[@]}"; do
  n=${runs[$program]} bad=${failed[$program]:-0}
  sessions="$n sessions"
  ((n > 1)) || sessions="1 session"
  files=$(find "$out/$program" -type f ! -name '*.log' | wc -l)
  total_runs=$((total_runs + n)) total_failed=$((total_failed + bad)) total_files=$((total_files + files))
  if ((bad == 0)); then
    printf '%-17s %-11s native and DXF: ok, %3d files in %s/\n' "$program" "$sessions," "$files" "$out/$program"
  else
    printf '%-17s %-11s native and DXF: %d FAILED:%s\n' "$program" "$sessions," "$bad" "${failures[$program]}"
  fi
done
verdict="all ok"
((total_failed == 0)) || verdict="$total_failed runs FAILED"
echo "total: $total_runs sessions of ${#programs[@]} programs, each on the native and the DXF drawing: $verdict; $total_files files in $out/ (a folder per program)"
exit $((total_failed > 0))
