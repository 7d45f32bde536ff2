#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-mixer-dev libsqlite3-dev
    libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
    libfreetype-dev fonts-nanum libenet-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev
    ffmpeg sqlite3
    clang-format-14
    xvfb xfonts-base
    iproute2 nftables vde2
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
