#!/usr/bin/env bash
# Checks the include direction of the tiers and the formatting, then builds twice (normally,
# and with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test of both
# builds, headless. Both builds use the project's one set of flags (-O2 -g). Between them a
# third, small build of the scenario runner at -O0 must give the normal build's world-state
# hashes tick by tick; last, the network set-up's tests run under ThreadSanitizer.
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

# The simulation gives the same world at any optimisation: the scenario runner built at -O0
# (only it and the libraries beneath it, in a folder of its own) must print the world-state
# hash of every tick exactly as the normal build's does.
cmake -S . -B build-O0 -DTARNVALE_OPTIMIZE=-O0 >/dev/null
cmake --build build-O0 -j"$jobs" --target tarnvale-scenario
build/tests/objects/tarnvale-scenario 600 >build/scenario-hashes.txt
build-O0/tests/objects/tarnvale-scenario 600 >build-O0/scenario-hashes.txt
if ! cmp -s build/scenario-hashes.txt build-O0/scenario-hashes.txt; then
    echo "The world-state hashes of the -O0 build differ from the normal build's; first difference:" >&2
    diff build/scenario-hashes.txt build-O0/scenario-hashes.txt | head -4 >&2
    exit 1
fi
echo "World-state hashes of the -O0 build equal the normal build's over $(wc -l <build/scenario-hashes.txt) ticks."

cmake -S . -B build-asan -DTARNVALE_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The network set-up's threads against the window's: the session's receive thread streaming
# into the lobby and the session list's refresh, under ThreadSanitizer (only the set-up's
# tests and the libraries beneath them, in a folder of their own).
cmake -S . -B build-tsan -DTARNVALE_THREAD_SANITIZE=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target netsetup_tests tarnvale-content
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
    -R "^(build_test_content|SetUpTest\.|ConnectionRows\.|ChatBox\.|ChatWrap\.)"
