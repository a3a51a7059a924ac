#!/usr/bin/env bash
# Installs the Debian packages the console needs; does nothing when all are present.
#   install-deps.sh       what building and testing need (make test, CI; the console journeys
#                         run on a virtual display with the window manager of make run)
#   install-deps.sh run   also what make run needs to show the console without a display
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev libgl-dev
  libtbb-dev libusb-1.0-0-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # make format and make check: one version, as another formats differently (tools/clang-tool.sh),
  # and the sanitizer headers clang-tidy reads.
  clang-format-16 clang-tidy-16 libclang-rt-16-dev
  # tools/tidy.sh and its test: the tracked sources (git), the compile database (python3).
  git python3
  # The linker of the build (CMakeLists.txt), quicker than the default one.
  lld
  fonts-noto-cjk fonts-dejavu-core
  xvfb xauth libxcb1-dev matchbox-window-manager
  # The screen tests of make run: its VNC server, a VNC client, an X client (xdpyinfo) and the
  # session bus it starts.
  x11vnc vncsnapshot x11-utils dbus-daemon
)
if [ "${1:-}" = run ]; then
  # The default on-screen keyboard.
  packages+=(onboard)
fi

# One query for all: a package that is not installed is missing from the list of installed ones.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null \
  | awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
