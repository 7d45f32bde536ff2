#!/usr/bin/env bash
# Builds the game, writes the default content into the content folder and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target tarnvale tarnvale-content

# The folder the game reads, by the game's own rule, and the default content written into
# it afresh on every run.
content="$(build/tools/content/tarnvale-content folder)"
build/tools/content/tarnvale-content build "$content"
game="$(pwd)/build/game/tarnvale"
cd "$content"
exec "$game"
