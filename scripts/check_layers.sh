#!/usr/bin/env bash
# Include direction: a source file includes headers of its own layer and of the layers below it
# only. The screens (menus, popups, consent) and the hosts are siblings: neither includes the
# other. The pure rules parts (board rules, data readers, suspend files) include only each other.
# Inside a layer there are no circles: no unit (a .h/.cpp pair) reaches itself through includes.
# The game service (service/) is a program of its own beside the game: it includes only itself,
# the network wire code and the pure rules, and nothing of the game includes it. Its identity
# library (service/identity: keys, tokens, credentials) stands apart: the network code uses it.
# Tests, tools, benchmarks and fuzz targets sit on top and are not checked.
# Usage: check_layers.sh [SOURCE_ROOT]. Prints every include that breaks the order and every
# circle; exit 1 if any.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layer list of the design notes, top first. Layers on one line share a rank; groups split
# by | on a line are siblings, which include nothing of each other.
LAYERS='
app | service
menus popups consent | host
gameplay
core
ui
engine
'
PURE='gameplay/rules gameplay/data gameplay/suspend'
SERVICE_USES='service host/desktop/net gameplay/rules'
SHARED_PARTS='service/identity'
# Circles that stand until the reshaping that removes them, each as its units in sorted order;
# any other circle is refused, and so is one of these that grows or shrinks (then mend the list).
KNOWN_CIRCLES='
core/GameManager core/PlayerInfo core/bridge/HostBridge
engine/actions/ActionManager engine/director/Director engine/director/TransitionScene engine/events/EventDispatcher engine/nodes/Node engine/nodes/Scene
gameplay/GameScene gameplay/PieceController gameplay/feel/ClearCheer
gameplay/items/DeleteItem gameplay/items/ItemController gameplay/tutorial/TutorialGuide
'

dirs=()
for d in $(echo "$LAYERS" | tr '|' ' '); do [ -d "$d" ] && dirs+=("$d"); done
[ ${#dirs[@]} -gt 0 ] || exit 0
files=$(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
includes=$(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/[^"]*"' $files || true)
status=0
echo "$includes" |
  awk -v layers="$LAYERS" -v pure="$PURE" -v serviceUses="$SERVICE_USES" -v shared="$SHARED_PARTS" '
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
      ns = split(serviceUses, uses, " ")
      nh = split(shared, shares, " ")
    }
    function isShared(path,   i) {
      for (i = 1; i <= nh; ++i) if (index(path, shares[i] "/") == 1) return 1
      return 0
    }
    function serviceMayUse(path,   i) {
      for (i = 1; i <= ns; ++i) if (index(path, uses[i] "/") == 1) return 1
      return 0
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
      if (!(to in rank) || isShared(target) || isShared(file)) next
      bad = ""
      if (rank[to] > rank[from]) bad = "goes up from " from " to " to
      else if (rank[to] == rank[from] && group[to] != group[from]) bad = "crosses from " from " to its sibling " to
      else if (isPure(file) && !isPure(target)) bad = "leaves the pure rules for " to
      else if (from == "service" && !serviceMayUse(target)) bad = "takes the game into the service: " to
      if (bad != "") { print file ":" at ": " bad ": " target; ++found }
    }
    END { exit found > 0 }
  ' || status=1

# Units and the units they include (files of the layers only); a circle is printed as its
# shortest way round from its first unit in sorted order.
echo "$includes" | sed -nE 's/^([^:]*)\.(h|cpp):[0-9]+:[^"]*"([^"]*)\.(h|cpp)".*/\1 \3/p' |
  awk -v known="$KNOWN_CIRCLES" -v listed="$files" '
    BEGIN {
      n = split(listed, fs, "\n")
      for (i = 1; i <= n; ++i) { u = fs[i]; sub(/\.(h|cpp)$/, "", u); unit[u] = 1 }
      k = split(known, rows, "\n")
      for (i = 1; i <= k; ++i) if (rows[i] != "") allowed[rows[i]] = 1
    }
    $1 != $2 && ($2 in unit) && !(($1 SUBSEP $2) in edge) {
      edge[$1, $2] = 1; out[$1] = out[$1] " " $2
    }
    # reach[u, v]: v can be reached from u; way[u, v]: the unit before v on a shortest way.
    function walk(u,   head, tail, queue, v, m, next_, j) {
      head = 1; tail = 0; queue[++tail] = u
      while (head <= tail) {
        v = queue[head++]
        m = split(out[v], next_, " ")
        for (j = 1; j <= m; ++j) {
          if ((u SUBSEP next_[j]) in reach) continue
          reach[u, next_[j]] = 1; way[u, next_[j]] = v; queue[++tail] = next_[j]
        }
      }
    }
    END {
      for (u in unit) walk(u)
      count = 0
      for (u in unit) if ((u SUBSEP u) in reach) members[++count] = u
      # sort the units of all circles, so each circle is named from its first unit
      for (i = 2; i <= count; ++i) { v = members[i]; for (j = i - 1; j >= 1 && members[j] > v; --j) members[j + 1] = members[j]; members[j + 1] = v }
      for (i = 1; i <= count; ++i) {
        u = members[i]; if (u in done) continue
        set = u; done[u] = 1
        for (j = i + 1; j <= count; ++j) {
          v = members[j]
          if (((u SUBSEP v) in reach) && ((v SUBSEP u) in reach)) { set = set " " v; done[v] = 1 }
        }
        if (set in allowed) continue
        path = u; v = way[u, u]
        while (v != u) { path = v " -> " path; v = way[u, v] }
        print "circle inside a layer: " u " -> " path; ++found
      }
      exit found > 0
    }
  ' || status=1
exit $status
