#!/usr/bin/env bash
# The calibration program's benchmark: builds the report and the harness, then runs the three
# luminance variants end to end, each under its own Xorg with the dummy driver (the report
# starts them as the tests' XorgSession does: a free display, DUMMY0 at 1920 x 1080).
#   scripts/bench-end-to-end.sh [panel.icc] [--gamma G | --curve srgb|lstar|FILE] [--luminance CD]
#                               [--white KELVIN|native] [--seed N] [--keep DIR]
# The target is the one a user picks (the default: gamma 2.2, 120 cd/m2, D65); each variant is
# scored against it. Targets run side by side, each report starting its own servers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target zentyrcal_end_to_end_report
if ! cmake --build build --parallel "$(nproc)" --target zentyrcal_e2e 2>/dev/null; then
  echo "The harness (zentyrcal_e2e) is not built yet: it needs the calibration program's start-up." >&2
  exit 1
fi
# Away from the desktop's session: the report starts its own servers and bus.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE build/bin/zentyrcal_end_to_end_report "$@"
