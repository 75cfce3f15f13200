#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calibration program. Without an attached
# colorimeter (USB vendor 0x085C) it runs against the simulated colorimeter and display, and
# opens the simulated monitor's own controls beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Configure once; later builds re-run CMake themselves when a CMakeLists.txt changed.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Only what the programs need; the tests are built by scripts/test.sh.
cmake --build build --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target zentyr_programs

if ! grep -qsi '^085c$' /sys/bus/usb/devices/*/idVendor; then
  export ZENTYR_SIMULATE=${ZENTYR_SIMULATE:-1}
fi

program=build/bin/zentyrcal

monitor=build/bin/zentyr_sim_monitor
if [ "${ZENTYR_SIMULATE:-}" = 1 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$monitor" ]; then
  "$monitor" >/dev/null 2>&1 &
  monitor_pid=$!
  trap 'kill "$monitor_pid" 2>/dev/null || true' EXIT
  status=0
  "$program" "$@" || status=$?
  exit "$status"
fi
exec "$program" "$@"
