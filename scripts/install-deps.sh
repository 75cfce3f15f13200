#!/usr/bin/env bash
# Installs every Debian package the project builds, tests or runs with. Safe to run again:
# it asks apt only for what is missing, and refreshes the package lists once.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ ccache pkg-config clang libclang-rt-14-dev python3
  # desktop framework
  qt6-base-dev qt6-svg-dev qt6-charts-dev qt6-httpserver-dev qt6-websockets-dev qt6-tools-dev qt6-l10n-tools
  qt6-tools-dev-tools libqt6opengl6-dev
  # colour, devices, images, archives, crypto, messaging
  liblcms2-dev libfontconfig-dev libusb-1.0-0-dev libjpeg-dev libpng-dev zlib1g-dev libtiff-dev libzip-dev libssl-dev openssl
  libheif-dev libraw-dev
  libpaho-mqtt-dev mosquitto
  # "Arial" metrics for the graph's texts
  fonts-liberation2
  # X11 display backend, and the X server's own screen saver held off (MIT-SCREEN-SAVER)
  libx11-dev libxrandr-dev libxss-dev libxext-dev x11-xserver-utils x11-utils xserver-xorg-core xserver-xorg-video-dummy
  edid-decode
  # event sounds through the desktop's sound server, its event-sound switch, speech
  libcanberra-dev libcanberra-pulse libglib2.0-dev gsettings-desktop-schemas
  libspeechd-dev speech-dispatcher speech-dispatcher-audio-plugins speech-dispatcher-espeak-ng
  # the system's colour manager (colord, its tests' daemon) and the PNP vendor names of its device ids
  colord hwdata
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth dbus dbus-bin dbus-x11 xdotool
  # a private sound server whose null sink the sound tests record (parec), read back with sox
  pulseaudio pulseaudio-utils sox
  # a window manager for the screen runs (dialogs over full-screen windows, as on a desktop), and
  # GNOME's compositing one (mutter --x11) for the runs on a desktop as GNOME's users have it
  openbox mutter
  # the de_DE locale's source, which the decimal-comma tests build with localedef
  locales
  # tificc, the independent check of the viewer's colour transforms
  liblcms2-utils
  # the installed MIME package and launcher (update-mime-database, desktop-file-validate)
  shared-mime-info desktop-file-utils
  # reading back printed PDFs (pdfinfo, pdfimages)
  poppler-utils
  # the install check: the Debian package (cpack's dpkg-shlibdeps and file), lintian, the udev
  # rule read by udevadm, a panel's tray for the installed tray utility
  dpkg-dev file lintian udev tint2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
