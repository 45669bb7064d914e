#!/usr/bin/env bash
# Include direction: a source file includes headers of its own layer and of the layers below it
# only. The screens (menus, popups, consent) and the hosts are siblings: neither includes the
# other. The pure rules parts (board rules, data readers, suspend files) include only each other.
# Tests, tools, benchmarks and fuzz targets sit on top and are not checked.
# Usage: check_layers.sh [SOURCE_ROOT]. Prints every include that breaks the order; exit 1 if any.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layer list of the design notes, top first. Layers on one line share a rank; groups split
# by | on a line are siblings, which include nothing of each other.
LAYERS='
app
menus popups consent | host
gameplay
core
ui
engine
'
PURE='gameplay/rules gameplay/data gameplay/suspend'

dirs=()
for d in $(echo "$LAYERS" | tr '|' ' '); do [ -d "$d" ] && dirs+=("$d"); done
[ ${#dirs[@]} -gt 0 ] || exit 0
files=$(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/[^"]*"' $files |
  awk -v layers="$LAYERS" -v pure="$PURE" '
    BEGIN {
      n = split(layers, rows, "\n"); r = 0
      for (i = n; i >= 1; --i) {
        if (rows[i] == "") continue
        ++r; g = split(rows[i], groups, "|")
        for (j = 1; j <= g; ++j) {
          k = split(groups[j], names, " ")
          for (m = 1; m <= k; ++m) { rank[names[m]] = r; group[names[m]] = r "." j }
        }
      }
      np = split(pure, pures, " ")
    }
    function isPure(path,   i) {
      for (i = 1; i <= np; ++i) if (index(path, pures[i] "/") == 1) return 1
      return 0
    }
    {
      file = $0; sub(/:.*/, "", file)
      at = substr($0, length(file) + 2); sub(/:.*/, "", at)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      from = file; sub(/\/.*/, "", from)
      to = target; sub(/\/.*/, "", to)
      if (!(to in rank)) next
      bad = ""
      if (rank[to] > rank[from]) bad = "goes up from " from " to " to
      else if (rank[to] == rank[from] && group[to] != group[from]) bad = "crosses from " from " to its sibling " to
      else if (isPure(file) && !isPure(target)) bad = "leaves the pure rules for " to
      if (bad != "") { print file ":" at ": " bad ": " target; ++found }
    }
    END { exit found > 0 }
  '
