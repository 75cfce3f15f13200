#!/usr/bin/env bash
# Removes what `cmake --install` listed in its manifest, and nothing else: each line is one
# path, blanks and all (a CR ending a line is part of a CR LF line end), and only a path from
# the root is taken (a manifest with any other line is refused before anything goes). The
# install's prefix is the folder of its listed bin/zentyrcal, taken only from an install that is
# there: that bin/zentyrcal is the link the install makes, to a program of ours in the install's
# program folder beside the tray's, both listed; the root is never a prefix (the manifest alone
# would otherwise choose the folder whose files go). A path with a '..' part, outside the
# prefix, or in a folder that a link leads out of it is refused. A file that cannot be removed
# is said and the rest still go. The folders the install made stay.
#   scripts/uninstall.sh [MANIFEST, default build/install_manifest.txt of this checkout]
# Ends with 0 when every listed file is gone, 1 when some could not be removed or were refused.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
manifest=${1:-$root/build/install_manifest.txt}

[ -f "$manifest" ] || { echo "uninstall: no manifest $manifest (it is written by cmake --install)" >&2; exit 1; }

mapfile -t lines <"$manifest"
paths=("${lines[@]%$'\r'}")
[ "${paths[*]}" = "${lines[*]}" ] ||
  echo "uninstall: $manifest has CR LF line ends; each CR is taken as part of its line end"
prefix=""
for path in "${paths[@]}"; do
  case "$path" in
    "") ;;
    [!/]*) echo "uninstall: $manifest holds a line that is no absolute path, nothing removed: $path" >&2; exit 1 ;;
    */../* | */..) ;;
    */bin/zentyrcal)
      candidate=${path%/bin/zentyrcal}
      if [ -n "$prefix" ] && [ "$prefix" != "${candidate:-/}" ]; then
        echo "uninstall: $manifest lists two installs ($prefix and ${candidate:-/}), nothing removed" >&2
        exit 1
      fi
      prefix=${candidate:-/}
      ;;
  esac
done
if [ -z "$prefix" ]; then
  echo "uninstall: $manifest lists no bin/zentyrcal, so the install's prefix is unknown; nothing removed" >&2
  exit 1
fi
no_install() {  # no_install WHY
  echo "uninstall: $manifest names no install of ours at $prefix ($1); nothing removed" >&2
  exit 1
}
[ "$prefix" != / ] || no_install "the root is no install's prefix"

# Folders are resolved by the shell itself (cd -P, $PWD), once each, without a process per
# line; no relative path is used from here on.
declare -A resolved_folders=()
resolve_folder() {  # resolve_folder DIR: sets $resolved, empty when it cannot be entered
  if [ -z "${resolved_folders[$1]+set}" ]; then
    if cd -P -- "$1" 2>/dev/null; then resolved_folders[$1]=$PWD; else resolved_folders[$1]=""; fi
  fi
  resolved=${resolved_folders[$1]}
}
resolve_folder "$prefix"
real_prefix=$resolved
[ -n "$real_prefix" ] || no_install "the folder cannot be entered"
[ "$real_prefix" != / ] || no_install "it is the root"
# The install's bin/zentyrcal is a link into its program folder (../lib/zentyr/zentyrcal);
# what it leads to is a program of ours (an ELF file that loads our libraries) with the tray's
# beside it, and the manifest lists both: a folder that merely holds a file of that name, or a
# manifest written to name it, is no install.
listed_path() {  # listed_path PATH: whether the manifest lists PATH
  local path
  for path in "${paths[@]}"; do [ "$path" = "$1" ] && return 0; done
  return 1
}
is_our_program() {  # is_our_program FILE LIBRARY
  local magic=""
  [ -f "$1" ] && [ ! -L "$1" ] && [ -x "$1" ] || return 1
  LC_ALL=C IFS= read -r -n 4 magic <"$1" 2>/dev/null
  [ "$magic" = $'\x7fELF' ] && LC_ALL=C grep -qaF -- "$2" "$1"
}
command_link=$prefix/bin/zentyrcal
[ -L "$command_link" ] || no_install "its bin/zentyrcal is not the link the install makes"
link_target=$(readlink -- "$command_link")
case "$link_target" in
  ../*/zentyrcal) ;;
  *) no_install "its bin/zentyrcal leads to $link_target, not into the install's program folder" ;;
esac
case "/${link_target#../}/" in
  */../* | */./* | *//*) no_install "its bin/zentyrcal leads to $link_target, not into the install's program folder" ;;
esac
program_folder=$prefix/${link_target#../}
program_folder=${program_folder%/zentyrcal}
resolve_folder "$program_folder"
case "$resolved/" in
  "${real_prefix%/}/"?*) ;;
  *) no_install "its program folder leads out of it" ;;
esac
is_our_program "$resolved/zentyrcal" libzentyrcal_app.so || no_install "$program_folder/zentyrcal is no program of ours"
is_our_program "$resolved/zentyrtray" libzentyrtray_app.so || no_install "$program_folder holds no tray of ours"
listed_path "$program_folder/zentyrcal" && listed_path "$program_folder/zentyrtray" ||
  no_install "it does not list the programs of $program_folder"
# Below a prefix, as folder names go ("/" holds everything).
inside=${prefix%/}/
real_inside=${real_prefix%/}/
# With the prefix /usr the install puts the tray's autostart entry and the udev rule where the
# system reads them, beside the prefix (the same below a DESTDIR): those two files, by name.
system_autostart=""
system_rule=""
if [ "${prefix##*/}" = usr ]; then
  system_autostart=${prefix%/usr}/etc/xdg/autostart/zentyrtray.desktop
  system_rule=${prefix%/usr}/lib/udev/rules.d/60-zentyr-colorimeters.rules
fi

listed=0
refused=0
refuse() {  # refuse PATH WHY
  echo "uninstall: refused $1: $2" >&2
  refused=$((refused + 1))
}
absent=0
failed=0
targets=()
for path in "${paths[@]}"; do
  [ -n "$path" ] || continue
  listed=$((listed + 1))
  case "$path/" in */../*) refuse "$path" "it has a '..' part"; continue ;; esac
  system=0
  if [ "$path" = "$system_autostart" ] || [ "$path" = "$system_rule" ]; then system=1; fi
  case "$system$path" in
    1* | "0$inside"*) ;;
    *) refuse "$path" "it lies outside the prefix $prefix"; continue ;;
  esac
  folder=${path%/*}
  resolve_folder "${folder:-/}"
  if [ -z "$resolved" ]; then
    if [ -e "${folder:-/}" ]; then
      echo "uninstall: could not remove $path: its folder cannot be entered" >&2
      failed=$((failed + 1))
    else
      absent=$((absent + 1))
    fi
    continue
  fi
  case "$system$resolved/" in
    1* | "0$real_inside"*) ;;
    *) refuse "$path" "its folder leads out of the prefix $prefix (to $resolved)"; continue ;;
  esac
  # The file in the folder as resolved, so that a link a folder was swapped for since is not
  # followed; a link listed goes as the link; a folder of that name is not the installed file.
  target=${resolved%/}/${path##*/}
  if [ -L "$target" ] || { [ -e "$target" ] && [ ! -d "$target" ]; }; then
    targets+=("$target")
  else
    absent=$((absent + 1))
  fi
done
cd /

# One rm for many files; what is still there afterwards could not be removed (rm says why).
if [ "${#targets[@]}" -gt 0 ]; then
  printf '%s\0' "${targets[@]}" | xargs -0 rm -f -- || true
fi
removed=0
for target in "${targets[@]}"; do
  if [ -L "$target" ] || [ -e "$target" ]; then
    failed=$((failed + 1))
  else
    removed=$((removed + 1))
  fi
done
echo "uninstall: removed $removed of the $listed listed files, $failed could not be removed," \
  "$refused refused, $absent not there; the folders stay"
[ "$failed" = 0 ] && [ "$refused" = 0 ]
