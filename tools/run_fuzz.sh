#!/usr/bin/env bash
# Builds the fuzz targets (drawing reader, session-script parser, DXF reader, SFC reader) with clang and runs each for a bounded time (default 60 s),
# from the seeds of fuzz/seeds/ and the crash cases kept in fuzz/regressions/. Each
# regression fixture is first run once on its own. A crash or hang fails the run; the
# input that caused it is left in build-fuzz/artifacts/ (keep it in fuzz/regressions/).
# Usage: tools/run_fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash tools/install_packages.sh clang libclang-rt-14-dev
build=build-fuzz
# Warnings are the g++ build's business; the window is not fuzzed.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_FUZZ=ON -DSUITE_WERROR=OFF -DSUITE_WINDOW=OFF >/dev/null
cmake --build "$build" -j2 --target drawing_reader_fuzz session_script_fuzz dxf_reader_fuzz sfc_reader_fuzz
mkdir -p "$build/artifacts"
for target in drawing_reader session_script dxf_reader sfc_reader; do
  fuzzer="$build/fuzz/${target}_fuzz"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  shopt -s nullglob
  fixtures=(fuzz/regressions/$target/*)
  shopt -u nullglob
  if ((${#fixtures[@]})); then
    echo "$target: ${#fixtures[@]} regression fixtures"
    "$fuzzer" "${fixtures[@]}"
  fi
  echo "$target: fuzzing for $seconds s"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
           -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1)
  [[ -f "fuzz/$target.dict" ]] && options+=(-dict="fuzz/$target.dict")
  # A DXF file needs room for its header before the entities start.
  [[ "$target" == dxf_reader ]] && options+=(-max_len=65536) || options+=(-max_len=16384)
  inputs=("$corpus" "fuzz/seeds/$target")
  [[ -d "fuzz/regressions/$target" ]] && inputs+=("fuzz/regressions/$target")
  "$fuzzer" "${options[@]}" "${inputs[@]}"
done
