#!/usr/bin/env bash
# Takes the screenshots of the window shown in docs/ (main window and every dialog of
# the programs built so far, the workbench and the CAD habits): the window tests run
# under Xvfb and save what they see.
# Usage: tools/window_screenshots.sh [FOLDER]   (default: docs/images/window)
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-docs/images/window}"
bash tools/install_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target window_tests
mkdir -p "$folder"
# Under a window manager (openbox), so that title bars, close buttons, where dialogs open
# and the focus are as a person sees them; the screenshots of the whole screen show them.
SUITE_WINDOW_SCREENSHOTS="$(realpath "$folder")" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    openbox & manager=$!
    sleep 1
    build/tests/window_tests \
      --gtest_filter="WindowSession.*:CoarseLevelTest.*:WorkbenchWindowTest.TwoToolsRunInTurnAndAreUndoneAndRedoneAsWholeRuns"
    status=$?
    kill "$manager"
    exit $status'
ls "$folder"
