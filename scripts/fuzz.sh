#!/usr/bin/env bash
# Fuzzes every reader of game files for a while: builds the fuzz targets (tests/fuzz/) with
# clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/,
# takes their first inputs from a freshly built default content, and runs each target for
# SECONDS (default 60). Inputs that crash, leak or take too much memory are kept in
# build-fuzz/fuzz-findings/TARGET/; the corpora grow in build-fuzz/fuzz-corpus/TARGET/. A
# target's replayer runs a finding again: build-fuzz/tests/fuzz/fuzz-TARGET FILE.
# Without clang the targets are built as replayers and run once over their first inputs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
jobs="${TARNVALE_JOBS:-$(nproc)}"
bash scripts/deps.sh

if command -v clang++ >/dev/null 2>&1; then
    fuzzing=1
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTARNVALE_FUZZ=ON -DTARNVALE_SANITIZE=ON >/dev/null
else
    fuzzing=0
    echo "clang++ is missing: the targets are only replayed over their first inputs."
    cmake -S . -B build-fuzz -DTARNVALE_FUZZ=OFF -DTARNVALE_SANITIZE=ON >/dev/null
fi
cmake --build build-fuzz -j"$jobs" --target fuzz-targets tarnvale-content

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-fuzz/tools/content/tarnvale-content build build-fuzz/fuzz-content >/dev/null
rm -rf build-fuzz/fuzz-seeds
build-fuzz/tests/fuzz/fuzz-seeds build-fuzz/fuzz-content build-fuzz/fuzz-seeds

failed=()
for target in Pack SpriteSet SpriteIds Wave Movie Bmp Lzari TileSet Map Database Settings InputScript Checker; do
    seeds="build-fuzz/fuzz-seeds/$(echo "$target" | sed 's/\([a-z]\)\([A-Z]\)/\1-\2/g' | tr 'A-Z' 'a-z')"
    mkdir -p "$seeds"
    binary="build-fuzz/tests/fuzz/fuzz-$target"
    if [ "$fuzzing" = 0 ]; then
        if ! find "$seeds" -type f -print0 | xargs -0 -r "$binary"; then
            failed+=("$target")
        fi
        continue
    fi
    corpus="build-fuzz/fuzz-corpus/$target"
    findings="build-fuzz/fuzz-findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "Fuzzing $target for $seconds s"
    if ! "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=20 \
        -max_len=$((1024 * 1024)) -print_final_stats=0 -artifact_prefix="$findings/" "$corpus" "$seeds" \
        >"build-fuzz/fuzz-$target.log" 2>&1; then
        failed+=("$target")
        echo "  $target found a problem: see build-fuzz/fuzz-$target.log and $findings/"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}"
    exit 1
fi
echo "Fuzz: no target found a problem."
