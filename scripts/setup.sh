#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Fendrik needs.
# Idempotent: when everything is already there it only checks and returns.
set -euo pipefail

packages=(
    # toolchain
    g++ cmake ninja-build pkg-config clang libclang-rt-14-dev
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # Qt: core, widgets, the browser view
    qt6-base-dev qt6-webengine-dev
    # a display for GUI tests, opening documents with the desktop's default program
    xvfb xauth xdg-utils
    # fonts for the search window's pages (Latin and Japanese text)
    fonts-dejavu-core fonts-ipafont-gothic
    # the document converter's libraries and tools
    libpoppler-cpp-dev libzip-dev libgmime-3.0-dev libuchardet-dev libgsf-1-dev antiword catdoc
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
