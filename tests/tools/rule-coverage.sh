#!/usr/bin/env bash
# Which operating rule types the end-to-end tables run: every case of tests/e2e/*.table is set
# up as run_table.sh sets it up, its control file given Detailed_Output = 94 (the walk's trace
# of every rule it calls, "Execut; Call <type>-<routine> <ID>"), and run once with PROGRAM; the
# types in the trace are written as "table type" lines, one a pair. A case whose control file
# has no keyed Detailed_Output line is run as it stands. docs/rule-table.sh reads the list.
# usage: tests/tools/rule-coverage.sh PROGRAM [JOBS] >coverage.txt
set -uo pipefail
prog=$(realpath "$1")
jobs=${2:-4}
here=$(cd "$(dirname "$0")/../e2e" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

one() { # TABLE CASE
  local table=$1 name=$2 tdir work dataset="" picked="" sel=0 args="" stdin="" l c
  local -a setups=()
  tdir=$(dirname "$table")
  while IFS= read -r l || [ -n "$l" ]; do
    case "$l" in
      "dataset "*) dataset=${l#dataset }; sel=0 ;;
      "case "*) sel=0; [ "${l#case }" = "$name" ] && { sel=1; picked=$dataset; } ;;
      *) [ $sel -eq 1 ] || continue
         case "$l" in
           "setup "*) setups+=("${l#setup }") ;;
           "args "*) args=${l#args } ;;
           "stdin "*) stdin=${l#stdin } ;;
         esac ;;
    esac
  done <"$table"
  work=$(mktemp -d)
  [ -n "$picked" ] && cp -r "$tdir/$picked"/. "$work"/
  export WADIMORA="$prog"
  for c in "${setups[@]}"; do
    (cd "$work" && bash -e -o pipefail -c "$c") >/dev/null 2>&1 || { rm -rf "$work"; return; }
  done
  sed -i 's/^Detailed_Output = .*/Detailed_Output = 94/' "$work"/*.ctl 2>/dev/null
  # shellcheck disable=SC2086
  (cd "$work" && printf '%b' "$stdin" | timeout 300 "$prog" $args >/dev/null 2>&1)
  cat "$work"/*.log 2>/dev/null | grep -aoE "^ Execut; Call [0-9]+-" | grep -oE "[0-9]+" |
    sort -un | sed "s/^/$(basename "$table" .table) /"
  rm -rf "$work"
}
export -f one
export prog
for t in "$here"/*.table; do
  grep "^case " "$t" | sed "s/^case //" | while read -r c; do printf '%s\t%s\n' "$t" "$c"; done
done | xargs -P "$jobs" -d '\n' -n 1 bash -c 'IFS=$'"'"'\t'"'"' read -r t c <<<"$0"; one "$t" "$c"' |
  sort -u -k1,1 -k2,2n
