#!/usr/bin/env bash
# The DXF benchmark in one run, side by side: dxflib's bare parse, this suite's load
# and load + save, and ezdxf's readfile (Debian's python3-ezdxf), on one file of
# 200,000 LINE and 20,000 TEXT entities. Build first in Release:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target dxf_bench
# With BIG set (bench/dxf_bench.sh build-release big), also a file of 1,600,000 LINEs
# (about 200 MB) loaded beside dxflib's parse of it.
# Usage: bench/dxf_bench.sh [BUILD] [big]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build-release}/bench/dxf_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/bench.dxf"
"$bench" make "$file"
megabytes() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f MB (%d bytes)", b / 1e6, b }'; }
echo "file: $(megabytes "$file")"
for run in 1 2 3; do
  "$bench" dxflib "$file"
  "$bench" load "$file"
done
"$bench" save "$file" "$work/saved.dxf"
if [[ "${2:-}" == big ]]; then
  "$bench" make "$work/big.dxf" 1600000
  echo "big file: $(megabytes "$work/big.dxf")"
  "$bench" dxflib "$work/big.dxf"
  "$bench" load "$work/big.dxf"
  rm -f "$work/big.dxf"
fi
/usr/bin/python3 -c "
import time, resource, ezdxf
start = time.perf_counter()
doc = ezdxf.readfile('$file')
print(f'ezdxf readfile: {time.perf_counter() - start:.2f} s, {len(doc.modelspace())} entities, peak',
      round(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024 / 1e6), 'MB')
"
