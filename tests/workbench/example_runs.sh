#!/usr/bin/env bash
# Every example session run in the workbench (a script of `run PROGRAM OPTIONS` and the
# example's lines) saves the byte-identical drawing, native and DXF, and the same files
# the program alone saves from the same lines; its transcript replays to the same drawing.
# Usage: tests/workbench/example_runs.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
cd "$source_dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
workbench="$build/workbench/workbench"
failures=0
# Two files of a run hold the same, but for the time they were written at: a LandXML
# file's date and time, an XLSX workbook's document properties.
same() {
  case "$1" in
    *.xml) cmp -s <(sed -E 's/ date="[^"]*" time="[^"]*"//' "$1") \
                  <(sed -E 's/ date="[^"]*" time="[^"]*"//' "$2") ;;
    *.xlsx) /usr/bin/python3 - "$1" "$2" <<'PY'
import sys, zipfile
parts = [{n: z.read(n) for n in z.namelist() if n != "docProps/core.xml"}
         for z in map(zipfile.ZipFile, sys.argv[1:])]
sys.exit(parts[0] != parts[1])
PY
    ;;
    *) cmp -s "$1" "$2" ;;
  esac
}
for session in examples/*/*.session; do
  folder=$(dirname "$session")
  program=$(sed -n 's/^# program: *//p' "$session" | head -n 1)
  drawing=$(sed -n 's/^# drawing: *//p' "$session" | head -n 1)
  version=$(sed -n 's/^# host version: *//p' "$session" | head -n 1)
  options=$(sed -n 's/^# options: *//p' "$session" | head -n 1)
  name=$(basename "$session" .session)
  exe=$(find "$build" -maxdepth 3 -type f -name "$program" -perm -u+x | head -n 1)
  for extension in json dxf; do
    alone="$work/$name.$extension/alone" bench="$work/$name.$extension/bench"
    mkdir -p "$alone" "$bench"
    common=(--drawing "$folder/$drawing")
    [[ -n "$version" ]] && common+=(--host-version "$version")
    read -ra alone_options <<< "${options//\{out\}/$alone}"
    "$exe" "${common[@]}" --script "$session" --out "$alone/result.$extension" "${alone_options[@]}"
    { echo "run $program ${options//\{out\}/$bench}"; cat "$session"; } > "$work/$name.workbench"
    "$workbench" "${common[@]}" --script "$work/$name.workbench" --out "$bench/result.$extension" \
      --transcript "$work/$name.transcript.txt"
    for file in "$alone"/*; do
      if ! same "$file" "$bench/$(basename "$file")"; then
        echo "FAIL $name ($extension): $(basename "$file") differs between $program alone and the workbench"
        failures=$((failures + 1))
      fi
    done
    [[ $(ls "$alone" | wc -l) == $(ls "$bench" | wc -l) ]] ||
      { echo "FAIL $name ($extension): the workbench wrote other files"; failures=$((failures + 1)); }
  done
  # The workbench's transcript played again gives the same drawing.
  mkdir -p "$work/$name.replay"
  "$workbench" "${common[@]}" --replay "$work/$name.transcript.txt" --out "$work/$name.replay/result.dxf"
  cmp -s "$work/$name.replay/result.dxf" "$work/$name.dxf/bench/result.dxf" ||
    { echo "FAIL $name: the transcript's replay gives another drawing"; failures=$((failures + 1)); }
  echo "ok $name ($program)"
done
exit $((failures > 0))
