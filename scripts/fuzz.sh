#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for TARNVALE_FUZZ_SECONDS (default 60)
# seconds, keeping its corpus in build-fuzz/corpus/NAME. Usage: fuzz.sh [NAME...]; without
# names every target runs. Not part of the test command.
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
for name in "${names[@]}"; do
    cmake --build build-fuzz -j"$jobs" --target "${name}_fuzz"
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "Fuzzing $name for $seconds s"
    "build-fuzz/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
