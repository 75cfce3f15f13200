#!/usr/bin/env bash
# The analysis program's benchmark: builds the report and the harness, then runs the full route
# of six tests end to end on Xvfb at each time scale given (default 1 and 50).
#   scripts/bench-analysis.sh [--tests gamut,tone,...] [--panel PANEL.icc] [scale ...]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target qorvel_analysis_report zentyrcalqorvel_e2e
# Away from the desktop's session: the report starts its own server and bus.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE build/bin/qorvel_analysis_report "$@"
