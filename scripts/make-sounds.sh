#!/usr/bin/env bash
# Writes the calibration program's end-of-reading sound, resources/Support/Resources/EndReading.wav:
# two soft rising tones, a third apart, about 0.45 s in all, 16-bit mono at 22050 Hz like the
# tray's click. Needs sox. Run it again only to change the sound; the result is committed.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources/Support/Resources/EndReading.wav"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
sox -n -r 22050 -c 1 -b 16 "$tmp/a.wav" synth 0.18 sine 784 fade q 0.01 0.18 0.08 vol 0.45
sox -n -r 22050 -c 1 -b 16 "$tmp/b.wav" synth 0.27 sine 988 fade q 0.01 0.27 0.2 vol 0.45
sox "$tmp/a.wav" "$tmp/b.wav" "$out"
echo "wrote $out ($(soxi -D "$out") s)"
