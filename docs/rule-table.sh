#!/usr/bin/env bash
# Prints the table of the operating rule types of docs/ARCHITECTURE.md from the code, so that
# the map can be brought up to date after a routine moves: run it from anywhere and paste its
# output over the table.
#   name      the type's name in the rule summary (kOprType, rules_input/oprinp_sum.cpp)
#   reader    the section of the rule input that reads the type (rules_input/oprinp_type.cpp)
#   routine   the routine the walk's dispatch table calls (kRules, driver/execut_rule.cpp),
#             and the file that defines it
#   unit      the unit test files that call the routine
#   e2e       the end-to-end tables whose cases run the type, given as TRACE: a file of
#             "table type" lines that tests/tools/rule-coverage.sh writes (optional)
# usage: docs/rule-table.sh [TRACE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trace=${1:-}
cd "$root"

# The type's name: the t-th string of kOprType.
name() {
  awk -v t="$1" '/kOprType\[60\] = \{/{on=1; n=0; next} on && /^\};/{exit}
    on { n++; if (n == t) { sub(/^ *"/, ""); sub(/",? *$/, ""); print; exit } }' \
    rules_input/oprinp_sum.cpp
}
# The reader section: the call after the case labels of the type in oprinp_type.
reader() {
  awk -v t="$1" '/^void oprinp_type/{on=1} on && /case [0-9]+:/{
      gsub(/[^0-9]/, " "); n = split($0, c, " "); for (i = 1; i <= n; i++) if (c[i] == t) hit = 1 }
    on && /oprinp_[a-z0-9_]+\(r\)/ { if (hit) { match($0, /oprinp_[a-z0-9_]+/);
      print substr($0, RSTART, RLENGTH); exit } }
    on && /return;/ { if (hit) { print "(its card alone)"; exit } }' rules_input/oprinp_type.cpp
}
# The trace label of the type's row in kRules ("-" for a row without a routine); type 1 has the
# second row kInstreamReach.
label() {
  { grep -oE "^ *\{$1, (\"[A-Za-z0-9]+\"|nullptr)" driver/execut_rule.cpp || echo "{$1, nullptr"; } |
    head -n 1 |
    sed -E 's/.*, //; s/"//g; s/nullptr/-/'
}
definedIn() {
  { grep -lE "^void $1\(" -- */*.cpp 2>/dev/null || true; } | head -n 1
}

echo "| type | name | reader | routine | routine file | unit tests | e2e tables |"
echo "|---|---|---|---|---|---|---|"
for t in $(seq 1 54); do
  l=$(label "$t")
  routines=""
  if [ "$l" != "-" ] && [ "$l" != "NA" ]; then routines=$(echo "$l" | tr 'A-Z' 'a-z'); fi
  [ "$t" = 1 ] && routines="powres powres2"
  rfile="" units=""
  for r in $routines; do
    f=$(definedIn "$r")
    rfile="$rfile${rfile:+, }${f:-?}"
    units="$units $(grep -lE "\b$r\(" tests/unit/*.cpp 2>/dev/null || true)"
  done
  units=$(for u in $units; do basename "$u" .cpp; done | sort -u | paste -sd, - | sed 's/,/, /g')
  e2e=""
  if [ -n "$trace" ]; then
    e2e=$(awk -v t="$t" '$2 == t {print $1}' "$trace" | sort -u | paste -sd, - | sed 's/,/, /g')
  fi
  r=$(reader "$t")
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$t" "$(name "$t")" "${r:--}" \
    "$(echo "${routines:--}" | sed 's/ /, /g')" "${rfile:--}" "${units:--}" "${e2e:--}"
done
