#!/usr/bin/env bash
# The tier check on a small tree of its own: it passes a tree whose includes point down or
# sideways, and fails on an include planted upward, naming the file, the line and the tiers.
set -euo pipefail
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/core/detail" "$tree/data" "$tree/map" "$tree/objects/rules"
printf 'tarnvale_sources(core)\n' > "$tree/core/CMakeLists.txt"
printf 'tarnvale_sources(data)\n' > "$tree/data/CMakeLists.txt"
printf 'tarnvale_sources(world)\n' > "$tree/map/CMakeLists.txt"
printf 'tarnvale_sources(world)\n' > "$tree/objects/CMakeLists.txt"
printf 'tarnvale_sources(world)\n' > "$tree/objects/rules/CMakeLists.txt"
printf '#pragma once\n' > "$tree/core/Point.h"
printf '#include "core/Point.h"\n' > "$tree/core/detail/Helper.h"
printf '#include "core/detail/Helper.h"\n#include <vector>\n' > "$tree/data/Table.h"
printf '#include "data/Table.h"\n#include "objects/rules/Rule.h"\n' > "$tree/map/Grid.cpp"
printf '#include "map/Grid.h"\n' > "$tree/objects/rules/Rule.h"
printf '#pragma once\n' > "$tree/map/Grid.h"

if ! out=$(bash "$check" "$tree"); then
    echo "a clean tree was refused:"
    echo "$out"
    exit 1
fi

# An upward include from a detail/ folder, which belongs to its parent's tier.
printf '#include "core/Point.h"\n#include "map/Grid.h"\n' > "$tree/core/detail/Helper.h"
if out=$(bash "$check" "$tree"); then
    echo "the upward include was not found"
    exit 1
fi
expected='core/detail/Helper.h:2: the core tier includes "map/Grid.h" of the higher world tier'
if ! grep -qF "$expected" <<<"$out"; then
    echo "the report does not say '$expected':"
    echo "$out"
    exit 1
fi

# An include of something that belongs to no tier (a test helper) is refused as well.
printf '#include "core/Point.h"\n' > "$tree/core/detail/Helper.h"
printf '#include "support/TestEnv.h"\n' >> "$tree/data/Table.h"
if out=$(bash "$check" "$tree"); then
    echo "an include outside the tiers was not found"
    exit 1
fi
grep -qF 'data/Table.h:3: includes "support/TestEnv.h", which belongs to no tier' <<<"$out"
echo "the tier check passes clean trees and names upward includes"
