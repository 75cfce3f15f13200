#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calibration program. Without an attached
# colorimeter (USB vendor 0x085C) it runs against the simulated colorimeter and display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"

if ! grep -qsi '^085c$' /sys/bus/usb/devices/*/idVendor; then
  export ZENTYR_SIMULATE=${ZENTYR_SIMULATE:-1}
fi

program=build/bin/zentyrcal
if [ ! -x "$program" ]; then
  echo "The calibration program is not built yet: only the libraries and tests exist so far." >&2
  exit 1
fi
exec "$program" "$@"
