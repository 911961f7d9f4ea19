#!/usr/bin/env bash
# Runs one end-to-end case: copies the case directory to a temporary directory, runs the program
# there and checks the case's `expect` file. Lines of `expect` (one check a line, '#' comments):
#   args ARG...            command-line arguments (split on blanks; default none)
#   stdin FILE             keyboard input taken from FILE of the case (default: no input)
#   status N               exit status the run must end with
#   contains WHERE TEXT    WHERE (a file name, or `screen`) holds a line containing TEXT
#   lacks WHERE TEXT       no line of WHERE contains TEXT
#   matches WHERE REGEX    WHERE holds a line matching the extended regular expression REGEX
#   line WHERE N TEXT      line N of WHERE is exactly TEXT (trailing blanks count)
#   lastline WHERE TEXT    the last line of WHERE is exactly TEXT
#   exists FILE / absent FILE
#   same FILE1 FILE2       the two files are equal, byte for byte, apart from their "Run date" lines
#   value FILE NODE YEAR MONTH NAME NUMBER [TOLERANCE]
#                          value NAME of river node NODE's record of model YEAR and MONTH (name
#                          or number within the year type) in the station result file FILE
#                          (*.b43) is NUMBER within TOLERANCE (default 0.005); read with the
#                          record checker. In a reservoir result file (*.b44) NODE is the
#                          reservoir's ID (its total record) or ID:n (its n-th account); in the
#                          daily station and reservoir files (*.b49, *.b50) MONTH is followed by
#                          a slash and the day (JAN/1); in a well result file (*.b42) NODE is
#                          the well's ID, and a well value may be
#                          named by its number (value1 ... value19); in a plan result file
#                          (*.b68) NODE is the plan's ID, YEAR the calendar year, MONTH the
#                          month name (JAN ... DEC) and NAME the value's number (value1 ...);
#                          in the operating rule file (*.b45) NODE is the rule's number in the
#                          rule file, in the instream reach file (*.b47) the reach node's place,
#                          and NAME is `value`; in the compact file (*.b66) NODE is the compact
#                          (1 or 2), MONTH the month or 13 (the year's record) and NAME the
#                          value's number (value1 ... value24)
#   base DIR               start from the files of a data set (e.g. ../../datasets/basin) or of
#                          another case (DIR relative to this case), then lay this case's own
#                          files over them
# The screen is the program's standard output; standard error is appended to it.
# After the checks the case is run again on the plain paths of the walk's machinery and of the
# writing machinery (WADIMORA_WALK=plain WADIMORA_WRITE=plain: the general format engine and the
# record-by-record reads of the result files), in the same directory, and every file the two runs leave must be the same byte for byte, apart from
# the "Run date" lines of the reports and the run times of the log ("= ... seconds", "minutes",
# "hours"). PLAIN_CASE_DIR (set by run_table.sh) names the copy of the case that was set up on the
# plain path; a case whose `expect` has the line `fast only` is not run again (say why in it).
# usage: run_case.sh PROGRAM CASE_DIR [RECORD_CHECKER]
set -u
prog=$1 case_dir=$2 checker=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work" "$work.fast"' EXIT
# The case's files laid out in the work directory: its base's, then its own.
lay_out() {
  local from=$1 b
  b=$(sed -n 's/^base //p' "$from/expect" | head -n 1)
  if [ -n "$b" ]; then
    cp -r "$from/$b"/. "$work"/ || { echo "FAIL: no base $b"; exit 1; }
    rm -f "$work/expect"
  fi
  cp -r "$from"/. "$work"/
}
lay_out "$case_dir"
cd "$work" || exit 1

args=() stdin_file=/dev/null
while IFS= read -r l || [ -n "$l" ]; do
  case "$l" in
    "args "*) read -r -a args <<<"${l#args }" ;;
    "stdin "*) stdin_file=${l#stdin } ;;
  esac
done <expect

timeout 60 "$prog" "${args[@]}" <"$stdin_file" >screen 2>screen.err
rc=$?
cat screen.err >>screen

fail=0
report() { echo "FAIL: $*"; fail=1; }
while IFS= read -r l || [ -n "$l" ]; do
  case "$l" in
    ""|"#"*|"args "*|"stdin "*|"base "*|"fast only"*) ;;
    "status "*) [ "$rc" -eq "${l#status }" ] || report "exit status $rc, expected ${l#status }" ;;
    "contains "*)
      rest=${l#contains } where=${rest%% *} text=${rest#* }
      grep -qF -- "$text" "$where" 2>/dev/null || report "$where lacks: $text" ;;
    "lacks "*)
      rest=${l#lacks } where=${rest%% *} text=${rest#* }
      ! grep -qF -- "$text" "$where" 2>/dev/null || report "$where has: $text" ;;
    "matches "*)
      rest=${l#matches } where=${rest%% *} text=${rest#* }
      grep -qE -- "$text" "$where" 2>/dev/null || report "$where matches nothing: $text" ;;
    "line "*)
      rest=${l#line } where=${rest%% *} rest=${rest#* } n=${rest%% *} text=${rest#* }
      got=$(sed -n "${n}p" "$where" 2>/dev/null)
      [ "$got" == "$text" ] || report "$where line $n is [$got], expected [$text]" ;;
    "lastline "*)
      rest=${l#lastline } where=${rest%% *} text=${rest#* }
      got=$(tail -n 1 "$where" 2>/dev/null)
      [ "$got" == "$text" ] || report "$where last line is [$got], expected [$text]" ;;
    "same "*)
      read -r _ f1 f2 <<<"$l"
      if [ ! -f "$f1" ] || [ ! -f "$f2" ]; then
        report "same: missing $f1 or $f2"
      elif ! cmp -s <(grep -av '^# Run date' "$f1") <(grep -av '^# Run date' "$f2"); then
        report "$f1 and $f2 differ"
      fi ;;
    "exists "*) [ -e "${l#exists }" ] || report "missing file ${l#exists }" ;;
    "absent "*) [ ! -e "${l#absent }" ] || report "unexpected file ${l#absent }" ;;
    "value "*)
      read -r _ vfile vnode vyear vmon vname vwant vtol <<<"$l"
      vtol=${vtol:-0.005}
      if [ -z "$checker" ]; then
        report "no record checker for: $l"
      else
        if ! vout=$("$checker" "$vfile" "$vnode" "$vyear" "$vmon" 2>&1); then
          report "$vout"
          continue
        fi
        got=$(awk -v n="$vname" '$1 == n { print $2 }' <<<"$vout")
        if [ -z "$got" ]; then
          report "$vfile has no value named $vname"
        elif ! awk -v g="$got" -v w="$vwant" -v t="$vtol" 'BEGIN { d = g - w; if (d < 0) d = -d; exit !(d <= t) }'; then
          report "$vfile $vnode $vyear $vmon $vname is $got, expected $vwant"
        fi
      fi ;;
    *) report "unknown check: $l" ;;
  esac
done <expect

if [ "$fail" -ne 0 ]; then
  echo "---- screen ----"; cat screen
  for f in *.log; do [ -f "$f" ] && { echo "---- $f ----"; cat "$f"; }; done
  exit 1
fi

# The same run on the plain path, in the same directory, against the files of the first.
if ! grep -q '^fast only' expect && [ "${WADIMORA_WALK:-}" != plain ]; then
  cd / && mv "$work" "$work.fast" && mkdir "$work" || exit 1
  lay_out "${PLAIN_CASE_DIR:-$case_dir}"
  cd "$work" || exit 1
  WADIMORA_WALK=plain WADIMORA_WRITE=plain timeout 60 "$prog" "${args[@]}" <"$stdin_file" >screen 2>screen.err
  prc=$?
  cat screen.err >>screen
  [ "$prc" -eq "$rc" ] || report "the plain path ended with status $prc, the fast one with $rc"
  masked() { grep -av -E '^# Run date|= +[0-9.]+ +(seconds|minutes|hours)' "$1"; }
  for f in $( { (cd "$work.fast" && find . -type f); find . -type f; } | sort -u); do
    if [ ! -f "$work.fast/$f" ] || [ ! -f "$f" ]; then
      report "$f is left by one path only"
    elif ! cmp -s <(masked "$work.fast/$f") <(masked "$f"); then
      report "$f differs between the fast and the plain path:"
      diff <(masked "$work.fast/$f") <(masked "$f") | head -n 6
    fi
  done
  [ "$fail" -eq 0 ] || exit 1
fi
echo "ok"
