#!/usr/bin/env bash
# Builds the game, writes the default content into the content folder and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target tarnvale tarnvale-content

content="${XDG_DATA_HOME:-$HOME/.local/share}/tarnvale"
build/tools/content/tarnvale-content build "$content"
game="$(pwd)/build/game/tarnvale"
cd "$content"
exec "$game"
