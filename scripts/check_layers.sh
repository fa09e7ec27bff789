#!/usr/bin/env bash
# Checks that the program's folders include one another only downwards: every `#include "…"`
# in core, render, canvas, io, export, app and platform must name a folder that its own folder
# may use (the table below). Prints each include that may not and fails; passes silently.
#
#   scripts/check_layers.sh [--matrix] [SOURCE_DIR]
#
# --matrix prints, for each folder, how many includes name each folder (allowed or not), and
# does not fail. tests, bench and fuzz may include anything and are not read.
set -euo pipefail

matrix=0
if [[ ${1:-} == --matrix ]]; then
  matrix=1
  shift
fi
cd "${1:-$(dirname "$0")/..}"

# The layers, lowest first: each with the folders it may include besides its own. A single file
# may have a further folder of its own: the program chooses its GUI back end in one place.
table='
core
platform/sys  core
platform/gui  platform/sys
gtk           platform/gui platform/sys
render        core platform/sys
io            render core platform/sys
export        render core platform/sys
canvas        render core platform/gui platform/sys
app           core platform/sys platform/gui render canvas io export
app/start_up/gui_libraries.cpp  gtk
'

find core render canvas io export app platform -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  awk -v table="$table" -v matrix="$matrix" '
    # The layer of a path of the tree or of an included name; a name outside the folders
    # (tests/…, a name without a folder) is a layer of its own that no folder may include.
    function layer(path,    top) {
      if (path ~ /^platform\/gui\/gtk\//) return "gtk"
      if (path ~ /^platform\/(gui|sys)\//) { split(path, p, "/"); return p[1] "/" p[2] }
      top = path; sub(/\/.*/, "", top)
      if (top ~ /^(core|render|canvas|io|export|app)$/) return top
      return "(" (path ~ /\// ? top : "no folder") ")"
    }
    function may(from, to, file) {
      return from == to || ((from SUBSEP to) in allowed) || ((file SUBSEP to) in allowed)
    }
    BEGIN {
      n = split(table, rows, "\n")
      for (i = 1; i <= n; i++) {
        k = split(rows[i], words, /[ \t]+/)
        if (k == 0) continue
        if (words[1] !~ /\./) order[++layers] = words[1]
        for (j = 2; j <= k; j++) allowed[words[1], words[j]] = 1
      }
    }
    {
      file = $0; sub(/:.*/, "", file)
      included = $0; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
      from = layer(file); to = layer(included)
      count[from, to]++
      if (!(to in known)) { known[to] = 1; if (to ~ /^\(/) extra[++extras] = to }
      if (!may(from, to, file)) {
        bad[++failures] = file ": includes \"" included "\" (" from " may not include " to ")"
        if (!((from SUBSEP to) in worse)) worse[from, to] = 0
        worse[from, to]++
      }
    }
    END {
      if (matrix) {
        for (i = 1; i <= layers; i++) column[i] = order[i]
        columns = layers
        for (i = 1; i <= extras; i++) column[++columns] = extra[i]
        printf "%-13s", "from \\ to"
        for (c = 1; c <= columns; c++) printf " %12s", column[c]
        printf "\n"
        for (r = 1; r <= layers; r++) {
          printf "%-13s", order[r]
          for (c = 1; c <= columns; c++) {
            v = count[order[r], column[c]] + 0
            cell = v == 0 ? "." : v
            if ((order[r] SUBSEP column[c]) in worse) cell = cell "!"
            printf " %12s", cell
          }
          printf "\n"
        }
        print "(include lines by folder; ! marks includes outside the allowed table)"
        exit 0
      }
      for (i = 1; i <= failures; i++) print bad[i]
      if (failures) {
        print failures " include(s) go against the layers (the table of scripts/check_layers.sh)"
        exit 1
      }
    }'
