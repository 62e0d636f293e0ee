#!/usr/bin/env bash
# Builds the DXF reader's fuzz target with clang and runs it for a bounded time from the
# seed files in fuzz_dxf/corpus. Usage: tools/fuzz_dxf.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash tools/install_packages.sh
build=build-fuzz-dxf
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_FUZZ_DXF=ON -DSUITE_WERROR=OFF >/dev/null
cmake --build "$build" -j2 --target dxf_reader_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz_dxf/corpus/* "$corpus"/
"$build/fuzz_dxf/dxf_reader_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 "$corpus"
echo "dxf_reader_fuzz: ran ${seconds} s without a crash"
