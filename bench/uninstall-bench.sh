#!/usr/bin/env bash
# The uninstall of a long manifest: 100 000 files (1 000 folders of 100, blanks in the names)
# in a scratch prefix, listed and removed by scripts/uninstall.sh; prints the seconds it took.
#   bash bench/uninstall-bench.sh [FILES, default 100000]   (after a build: it copies build/bin's programs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-100000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/My Prefix"
# The uninstall takes its prefix only from an install of ours: the build's two programs, linked
# as the install links them.
mkdir -p "$prefix/bin" "$prefix/lib/zentyr"
cp "$root/build/bin/zentyrcal" "$root/build/bin/zentyrtray" "$prefix/lib/zentyr/"
ln -s ../lib/zentyr/zentyrcal "$prefix/bin/zentyrcal"
manifest=$scratch/install_manifest.txt
printf '%s\n' "$prefix/bin/zentyrcal" "$prefix/lib/zentyr/zentyrcal" "$prefix/lib/zentyr/zentyrtray" >"$manifest"
for ((folder = 0; folder * 100 < count; folder++)); do
  mkdir -p "$prefix/lib/zentyr/Folder $folder"
  (cd "$prefix/lib/zentyr/Folder $folder" && touch $(seq -f 'file%g.dat' 1 100))
  seq -f "$prefix/lib/zentyr/Folder $folder/file%g.dat" 1 100 >>"$manifest"
done
lines=$(wc -l <"$manifest")
start=$(date +%s.%N)
bash "$root/scripts/uninstall.sh" "$manifest" | tail -1
end=$(date +%s.%N)
left=$(find "$prefix" -type f | wc -l)
echo "uninstall bench: $lines listed files removed in $(echo "$end - $start" | bc) s, $left left"
