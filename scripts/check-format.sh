#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted with its .clang-format, by the
# clang-format that scripts/deps.sh installs. Names the files that are not and exits with 1.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null 2>&1; then
    echo "$format is missing: run scripts/deps.sh"
    exit 1
fi
if ! report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 16 "$format" --dry-run --Werror 2>&1); then
    echo "Not formatted (run: $format -i FILE):"
    grep -o '^[^:]*\.\(cpp\|h\):' <<<"$report" | sort -u | sed 's/:$//; s/^/  /'
    exit 1
fi
echo "Format: every source is formatted."
