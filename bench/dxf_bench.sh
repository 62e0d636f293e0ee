#!/usr/bin/env bash
# The DXF benchmark in one run, side by side: dxflib's bare parse, this suite's load
# and load + save, and ezdxf's readfile (Debian's python3-ezdxf), on one file of
# 200,000 LINE and 20,000 TEXT entities. Build first in Release:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release && cmake --build build-release --target dxf_bench
# Usage: bench/dxf_bench.sh [BUILD]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build-release}/bench/dxf_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/bench.dxf"
"$bench" make "$file"
echo "file: $(du -m "$file" | cut -f1) MB ($(stat -c %s "$file") bytes)"
for run in 1 2 3; do
  "$bench" dxflib "$file"
  "$bench" load "$file"
done
"$bench" save "$file" "$work/saved.dxf"
/usr/bin/python3 -c "
import time, resource, ezdxf
start = time.perf_counter()
doc = ezdxf.readfile('$file')
print(f'ezdxf readfile: {time.perf_counter() - start:.2f} s, {len(doc.modelspace())} entities, peak',
      resource.getrusage(resource.RUSAGE_SELF).ru_maxrss // 1024, 'MB')
"
