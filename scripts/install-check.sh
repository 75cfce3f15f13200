#!/usr/bin/env bash
# The install check: the built programs installed as a user installs them, then started with
# neither the build tree nor the checkout in reach.
#  1. `cmake --install build --prefix P` into a fresh folder, and the same with DESTDIR; every
#     desktop entry validated, the prefix install's note on the udev rule shown, the commands in
#     bin/ the two programs only.
#  2. The Debian package (`cpack -G DEB`): its Depends naming the runtime libraries, its folders
#     0755, lintian without errors, no maintainer scripts, its copyright the GPL-3+, unpacked
#     with dpkg-deb -x.
#  3. The start check (scripts/start-check.sh --installed) against each, under Xvfb and Xorg, in
#     a mount namespace whose view of the checkout and the build tree is an empty folder.
#   scripts/install-check.sh [seconds per start, default 60]
# Needs a build of zentyr_programs in build/ (scripts/run.sh or scripts/test.sh make one), root
# (for the mount namespace), and cpack, dpkg-deb, lintian, desktop-file-validate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
limit=${1:-60}

if [ ! -x build/bin/zentyrcal ]; then
  echo "install check: the programs are not built (build/bin/zentyrcal); run scripts/run.sh or scripts/test.sh" >&2
  exit 1
fi
build=$(realpath build)
cmake --build build --target zentyr_programs >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "install check: $*" >&2; exit 1; }

# validate_entries ROOT: every desktop entry under ROOT passes desktop-file-validate.
validate_entries() {
  local entry count=0
  while IFS= read -r entry; do
    desktop-file-validate "$entry" || fail "$entry does not validate"
    count=$((count + 1))
  done < <(find "$1" -name '*.desktop')
  [ "$count" -eq 3 ] || fail "$count desktop entries under $1, not the menu's two and the autostart one"
}

echo "install check: cmake --install into a fresh prefix"
prefix=$scratch/prefix
cmake --install build --prefix "$prefix" >"$scratch/install.log" 2>&1
grep -v '^-- ' "$scratch/install.log"
grep -q "sudo cp $prefix/lib/udev/rules.d/60-zentyr-colorimeters.rules /etc/udev/rules.d/" "$scratch/install.log" ||
  fail "the prefix install does not say where the udev rule goes"
for file in bin/zentyrcal bin/zentyrtray lib/zentyr/Support/zentyrcalqorvel lib/zentyr/libphotrix.so \
  lib/zentyr/liblutorix.so "lib/zentyr/Support/Help Files" lib/zentyr/ZentyrTrayResources/click.wav \
  share/applications/zentyrcal.desktop share/applications/zentyrtray.desktop etc/xdg/autostart/zentyrtray.desktop \
  share/icons/hicolor/scalable/apps/zentyrtray.svg share/mime/packages/zentyrcal.xml \
  lib/udev/rules.d/60-zentyr-colorimeters.rules lib/zentyr/zentyr_sim_monitor; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
[ "$(ls "$prefix/bin" | tr '\n' ' ')" = "zentyrcal zentyrtray " ] || fail "bin/ holds $(ls "$prefix/bin" | tr '\n' ' ')"
validate_entries "$prefix"

echo "install check: the same with DESTDIR"
DESTDIR=$scratch/destdir cmake --install build --prefix /opt/zentyr >/dev/null
diff <(cd "$prefix" && find . | sort) <(cd "$scratch/destdir/opt/zentyr" && find . | sort) >/dev/null ||
  fail "DESTDIR/opt/zentyr holds other files than the prefix install"
[ "$(ls "$scratch/destdir")" = opt ] || fail "the DESTDIR install wrote outside its prefix: $(ls "$scratch/destdir")"

echo "install check: cpack -G DEB"
(cd build && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log") || { tail -20 "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/package/zentyr_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "install check: Depends: $depends"
for library in libc6 libqt6core6 libqt6widgets6 libqt6gui6 libusb-1.0-0 liblcms2-2; do
  grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library"
done
listing=$(dpkg-deb -c "$deb")
udev_rules=$(pkg-config --variable=udevdir udev)/rules.d
grep -q " \.$udev_rules/60-zentyr-colorimeters\.rules\$" <<<"$listing" ||
  fail "the package does not put the udev rule into udev's folder $udev_rules"
grep -q ' \./etc/xdg/autostart/zentyrtray\.desktop$' <<<"$listing" || fail "the package has no autostart entry"
grep -q ' \./usr/lib/zentyr/zentyr_sim_monitor$' <<<"$listing" || fail "the package has no simulated monitor's controls"
! grep -q ' \./usr/bin/zentyr_sim_monitor' <<<"$listing" || fail "the simulated monitor's controls are a command in /usr/bin"
loose=$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }' <<<"$listing")
[ -z "$loose" ] || fail "package folders that are not 0755: $loose"
lintian --fail-on error "$deb" || fail "lintian reports errors"
# No maintainer scripts: nothing of the package lies in the linker's path for ldconfig to learn.
for script in preinst postinst prerm postrm; do
  ! dpkg-deb -I "$deb" "$script" >/dev/null 2>&1 || fail "the package carries a $script: $(dpkg-deb -I "$deb" "$script")"
done
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/zentyr/copyright)
grep -qx 'License: GPL-3+' <<<"$copyright" || fail "the package's copyright does not name the GPL-3+"
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"
validate_entries "$unpacked"

# The start check from a copy of the scripts, with the checkout and the build tree covered.
copy=$scratch/checkout
mkdir -p "$copy/tests/data"
cp -r scripts "$copy/"
cp tests/data/xorg-dummy.conf "$copy/tests/data/"
hide="mount -t tmpfs none '$root'"
case "$build" in "$root"/*) ;; *) hide="$hide && mount -t tmpfs none '$build'" ;; esac
for installed in "$prefix" "$unpacked/usr"; do
  echo "install check: the start check against $installed, the checkout out of reach"
  unshare --mount --propagation private bash -c "$hide && [ -z \"\$(ls -A '$root')\" ] &&
    exec bash '$copy/scripts/start-check.sh' --installed '$installed' $limit"
done
echo "install check: passed"
