#!/usr/bin/env bash
# Runs one case of a table of end-to-end cases, each of which starts from a data set and changes
# it. Lines of a table (one a line, '#' comments):
#   dataset DIR        the data set the cases below start from (DIR relative to the table)
#   case NAME          starts a case; its lines follow up to the next "case" or "dataset" line
#   setup COMMAND      a shell command run in the case's copy of the data set before the run
#                      (edits, removals, links, or a run of the program as "$WADIMORA");
#                      a failing command fails the case
# Every other line of a case is a check line of run_case.sh (args, stdin, status, contains, ...)
# and goes into the case's `expect`.
# usage: run_table.sh PROGRAM TABLE CASE [RECORD_CHECKER]
set -u
prog=$1 table=$2 name=$3 checker=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
tdir=$(cd "$(dirname "$table")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case_dir=$work/$name
mkdir -p "$case_dir"

dataset="" picked="" sel=0 found=0 setups=() checks=()
while IFS= read -r l || [ -n "$l" ]; do
  case "$l" in
    "dataset "*) dataset=${l#dataset }; sel=0 ;;
    "case "*)
      sel=0
      if [ "${l#case }" = "$name" ]; then sel=1 found=1 picked=$dataset; fi ;;
    *)
      [ "$sel" -eq 1 ] || continue
      case "$l" in
        "setup "*) setups+=("${l#setup }") ;;
        ""|"#"*) ;;
        *) checks+=("$l") ;;
      esac ;;
  esac
done <"$table"
[ "$found" -eq 1 ] || { echo "FAIL: no case $name in $table"; exit 1; }

# The case is set up twice: for the run on the walk's fast path and for the one on its plain
# path, so that a setup that runs the program (a simulation before a report) runs on both.
plain_dir=$work/plain/$name
mkdir -p "$plain_dir"
[ -n "$picked" ] && cp -r "$tdir/$picked"/. "$case_dir"/ && cp -r "$tdir/$picked"/. "$plain_dir"/
# A setup may run the program under test (e.g. a simulation before a report) as "$WADIMORA".
export WADIMORA="$prog"
for c in "${setups[@]}"; do
  (cd "$case_dir" && bash -e -o pipefail -c "$c") || { echo "FAIL: setup: $c"; exit 1; }
  (cd "$plain_dir" && WADIMORA_WALK=plain WADIMORA_WRITE=plain bash -e -o pipefail -c "$c") ||
    { echo "FAIL: setup on the plain path: $c"; exit 1; }
done
printf '%s\n' "${checks[@]}" >"$case_dir/expect"
cp "$case_dir/expect" "$plain_dir/expect"
PLAIN_CASE_DIR=$plain_dir bash "$here/run_case.sh" "$prog" "$case_dir" "$checker"
