#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and nothing when all are present.
# Sourced or run by run.sh and test.sh.
set -euo pipefail

# The same names on Debian 12 (bookworm) and Debian 13 (trixie).
MODELLER_PACKAGES=(
    cmake ninja-build gcc g++ pkg-config
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
    wine wine64 xvfb xauth xdotool x11-utils x11-apps openbox imagemagick python3
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libosmesa6-dev libglu1-mesa-dev
    nlohmann-json3-dev
    libx11-dev libxdamage-dev libxcomposite-dev libxres-dev
    libtinyobjloader-dev assimp-utils
)

missing=()
for package in "${MODELLER_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi
