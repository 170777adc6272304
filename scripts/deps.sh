#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

# qt6-tools-dev (with libqt6opengl6-dev, which its CMake package needs) builds the Qt Designer
# plugin and its tests; designer-qt6 is Qt Designer itself, which a test starts on Xvfb.
packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev fonts-wine
          qt6-tools-dev libqt6opengl6-dev designer-qt6
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          libgif-dev xvfb xdotool xauth clang libclang-rt-14-dev
          dbus-daemon dbus-bin at-spi2-core python3-pyatspi)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
