#!/usr/bin/env bash
# Checks the include direction of the tiers and the formatting, then builds twice (normally,
# and with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test of both
# builds, headless. Both builds use the project's one set of flags (-O2 -g).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs="${TARNVALE_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

bash scripts/check-tiers.sh
bash scripts/check-format.sh

cmake -S . -B build >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DTARNVALE_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
