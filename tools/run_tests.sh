#!/usr/bin/env bash
# Builds the suite and runs the whole test suite. Usage: tools/run_tests.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-sanitize
  # The window (Qt) is left out here: it is checked in the plain build, this keeps the
  # second build short on two cores and proves the suite builds without Qt.
  flags=(-DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_WINDOW=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j2
# A test that hangs fails after ten minutes instead of holding the run.
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
