#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for TARNVALE_FUZZ_SECONDS (default 60)
# seconds, keeping its corpus in build-fuzz/corpus/NAME. Each run starts from the target's
# seeds and, for the readers of game files, from the entries of a default content built
# into build-fuzz/content. An input that crashes, leaks or asks for too much memory is kept
# in build-fuzz/findings/NAME; the ordinary build's NAME_fuzz replays it (build/tests/fuzz/
# NAME_fuzz FILE). Usage: fuzz.sh [NAME...]; without names every target runs. Not part of
# the test command.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
if ! command -v clang++ >/dev/null; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get install -y -qq --no-install-recommends clang
fi
seconds="${TARNVALE_FUZZ_SECONDS:-60}"
jobs="${TARNVALE_JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTARNVALE_FUZZ=ON >/dev/null
if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for source in tests/fuzz/*_fuzz.cpp; do
        name=$(basename "$source" _fuzz.cpp)
        names+=("$name")
    done
fi
cmake --build build-fuzz -j"$jobs" --target tarnvale-content
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-fuzz/tools/content/tarnvale-content build build-fuzz/content >/dev/null
export TARNVALE_FUZZ_CONTENT="$PWD/build-fuzz/content"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for name in "${names[@]}"; do
    cmake --build build-fuzz -j"$jobs" --target "${name}_fuzz"
    corpus="build-fuzz/corpus/$name"
    seeds="build-fuzz/seeds/$name"
    findings="build-fuzz/findings/$name"
    rm -rf "$seeds"
    mkdir -p "$corpus" "$seeds" "$findings"
    echo "Fuzzing $name for $seconds s"
    TARNVALE_FUZZ_SEEDS="$seeds" "build-fuzz/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" \
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=30 -artifact_prefix="$findings/" \
        -print_final_stats=1 "$corpus" "$seeds"
done
