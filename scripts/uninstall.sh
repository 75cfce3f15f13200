#!/usr/bin/env bash
# Removes what `cmake --install` listed in its manifest, and nothing else: each line is one
# path, blanks and all, and only a path from the root is taken (a manifest with any other line
# is refused before anything goes). The folders the install made stay.
#   scripts/uninstall.sh [MANIFEST, default build/install_manifest.txt of this checkout]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
manifest=${1:-$root/build/install_manifest.txt}

[ -f "$manifest" ] || { echo "uninstall: no manifest $manifest (it is written by cmake --install)" >&2; exit 1; }

paths=()
while IFS= read -r path || [ -n "$path" ]; do
  [ -n "$path" ] || continue
  case "$path" in
    /*) paths+=("$path") ;;
    *) echo "uninstall: $manifest holds a line that is no absolute path, nothing removed: $path" >&2; exit 1 ;;
  esac
done <"$manifest"

removed=0
for path in "${paths[@]}"; do
  # A link goes as the link; a folder of that name is not the installed file.
  if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then
    rm -f -- "$path"
    removed=$((removed + 1))
  fi
done
echo "uninstall: removed $removed of the ${#paths[@]} listed files; the folders stay"
