#!/usr/bin/env bash
# Checks that no source of a tier includes a header of a higher tier. A folder's tier is the
# one its CMakeLists.txt names with tarnvale_sources(TIER); a folder without one (detail/)
# belongs to its parent. Usage: check-tiers.sh [ROOT]; prints each upward include and exits
# with 1 when there is one.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The tiers, lowest first.
tiers=(platform core data media netsession world ui play frontend netsetup app)

declare -A rank
for i in "${!tiers[@]}"; do
    rank[${tiers[$i]}]=$i
done

# Folder -> tier, from the CMake files.
declare -A folderTier
while IFS= read -r file; do
    tier=$(sed -n 's/^[[:space:]]*tarnvale_sources(\([a-z]*\)).*/\1/p' "$file" | head -n 1)
    if [ -n "$tier" ]; then
        if [ -z "${rank[$tier]+x}" ]; then
            echo "$file: unknown tier '$tier'"
            exit 1
        fi
        folderTier[$(dirname "${file#./}")]=$tier
    fi
done < <(find . -name CMakeLists.txt -not -path './build*' -not -path './.git/*')

# The tier of a path (a source file or an included header), or nothing outside the tiers.
tierOf() {
    local dir
    dir=$(dirname "$1")
    while [ "$dir" != "." ] && [ "$dir" != "/" ]; do
        if [ -n "${folderTier[$dir]+x}" ]; then
            echo "${folderTier[$dir]}"
            return
        fi
        dir=$(dirname "$dir")
    done
}

status=0
for dir in "${!folderTier[@]}"; do
    tier=${folderTier[$dir]}
    for file in "$dir"/*.h "$dir"/*.cpp "$dir"/detail/*.h "$dir"/detail/*.cpp; do
        [ -f "$file" ] || continue
        while IFS=: read -r line header; do
            included=$(tierOf "$header")
            if [ -z "$included" ]; then
                echo "$file:$line: includes \"$header\", which belongs to no tier"
                status=1
            elif [ "${rank[$included]}" -gt "${rank[$tier]}" ]; then
                echo "$file:$line: the $tier tier includes \"$header\" of the higher $included tier"
                status=1
            fi
        done < <(grep -n -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$file" |
            sed 's/^\([0-9]*\):.*"\([^"]*\)"/\1:\2/')
    done
done
if [ $status -eq 0 ]; then
    echo "Tiers: no upward include."
fi
exit $status
