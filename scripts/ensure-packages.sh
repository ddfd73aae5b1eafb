#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the build needs that this machine lacks.
# The package list is refreshed only when something must be installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  # ./test.sh links with lld where there is one: the test binaries link in a third of the time
  lld
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libnotify-dev
  libsdl2-image-dev libsdl2-ttf-dev xvfb xauth libgl1-mesa-dri
  # the tests: a private D-Bus bus for the reminder test, the installed files' validators
  dbus-daemon libglib2.0-dev desktop-file-utils appstream
  # the Debian package (cpack -G DEB reads the libraries' dependencies with dpkg-shlibdeps)
  dpkg-dev
  # the opening video's download and the crash report (libcurl), the video (FFmpeg), and the
  # tests' local TLS server (libssl)
  libcurl4-openssl-dev libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  libswresample-dev libssl-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
