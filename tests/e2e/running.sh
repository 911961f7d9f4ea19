#!/usr/bin/env bash
# Runs that meet another run of the same data set, or a signal:
#   running.sh PROGRAM DATASET second_run
#     A first run of DATASET/basin waits at the main menu (its keyboard a named pipe) holding its
#     dataset log; a second run of the same base name in the same folder must stop at once with
#     status 1, naming the first run's process, and change none of the first run's files. The
#     first run then ends normally.
#   running.sh PROGRAM GENERATOR interrupt SIGNAL PYTHON
#     A simulation of a generated data set (200 nodes, 30 years) is sent SIGNAL once it has
#     written two years of results: it must end with status 1 and one line naming the signal and
#     the month on the screen and at the end of its log; a report run afterwards must say that
#     the station file ends before a record it needs, the run that wrote it having ended early.
#   running.sh PROGRAM GENERATOR interrupt_reports SIGNAL PYTHON
#     The same simulation is sent SIGNAL once it has begun to write its reports (its diversion
#     report *.xdd is there): it must end with status 1 and the one line that it was interrupted
#     while it wrote its reports, on the screen and at the end of its log, and not say that it
#     ended successfully.
set -u
prog=$1 source=$2 what=$3
work=$(mktemp -d)
# Job control: a job started in the background keeps its signals as an interactive one does.
set -m
first=0
trap '[ "$first" != 0 ] && kill -KILL "$first" 2>/dev/null; rm -rf "$work"' EXIT
fail=0
report() { echo "FAIL: $*"; fail=1; }
has() { grep -qF -- "$2" "$1" 2>/dev/null || report "$1 lacks: $2"; }

case "$what" in
second_run)
  cp -r "$source"/. "$work"/
  cd "$work" || exit 1
  mkfifo keys
  "$prog" basin <keys >first.screen 2>&1 &
  first=$!
  exec 7>keys
  for _ in $(seq 500); do grep -qF "Select primary run option" first.screen && break; sleep 0.01; done
  has first.screen "Select primary run option"
  # Every file of the first run's, as it stands.
  sums() { find . -type f ! -name 'ravmon.log' ! -name '*.screen' ! -name 'sums.*' -exec md5sum {} + | sort; }
  sums >sums.before
  timeout 60 "$prog" basin -sim </dev/null >second.screen 2>&1
  rc=$?
  [ "$rc" -eq 1 ] || report "second run: exit status $rc, expected 1"
  has second.screen "  Ravmon; Problem another run of this data set is under way: its dataset log basin.log is held by process $first"
  has second.screen "          This run stops and leaves that run's files as they are"
  [ "$(tail -n 1 second.screen)" = " Stop 1" ] || report "second run: the last line is not Stop 1"
  has ravmon.log "  Ravmon; Problem another run of this data set is under way"
  sums >sums.after
  cmp -s sums.before sums.after || { report "the second run changed the first run's files"; diff sums.before sums.after; }
  echo 0 >&7
  exec 7>&-
  wait "$first"
  rc=$?
  first=0
  [ "$rc" -eq 0 ] || report "first run: exit status $rc, expected 0"
  # It ran no mode: its lines are in the start-up log.
  has first.screen " Ravmon; See detailed messages in startup log file: ravmon.log"
  ;;
interrupt)
  sig=$4 python=$5
  "$python" "$source" --nodes 200 --years 30 --seed 7 --simulate "$work" >/dev/null || exit 1
  cd "$work" || exit 1
  "$prog" bench.rsp -sim </dev/null >run.screen 2>&1 &
  first=$!
  # Two years of 200 station records of 160 bytes, after the header.
  for _ in $(seq 6000); do
    [ "$(stat -c %s bench.b43 2>/dev/null || echo 0)" -ge $((25 * 200 * 160)) ] && break
    sleep 0.01
  done
  kill -s "$sig" "$first"
  wait "$first"
  rc=$?
  first=0
  [ "$rc" -eq 1 ] || report "exit status $rc, expected 1"
  line="  Execut; Run interrupted by $sig in year "
  has run.screen "$line"
  [ "$(tail -n 1 run.screen)" = " Stop 1" ] || report "the last screen line is not Stop 1"
  case "$(tail -n 1 bench.log)" in "$line"*" month "*) ;; *) report "the log does not end with the interruption" ;; esac
  timeout 60 "$prog" bench -report -xst </dev/null >report.screen 2>&1
  rc=$?
  [ "$rc" -eq 1 ] || report "report: exit status $rc, expected 1"
  has bench.log "  Report; Problem the binary file bench.b43 ends before record "
  has bench.log " simulated months; the run that wrote it ended early"
  ! grep -q "does not belong" bench.log || report "the report calls the file one of another data set"
  ;;
interrupt_reports)
  sig=$4 python=$5
  "$python" "$source" --nodes 200 --years 30 --seed 7 --simulate "$work" >/dev/null || exit 1
  cd "$work" || exit 1
  "$prog" bench.rsp -sim </dev/null >run.screen 2>&1 &
  first=$!
  # The text reports are written after the time loop; *.xdd, one of the first, is the longest.
  for _ in $(seq 6000); do
    [ -s bench.xdd ] && break
    kill -0 "$first" 2>/dev/null || break
    sleep 0.01
  done
  kill -s "$sig" "$first"
  wait "$first"
  rc=$?
  first=0
  [ "$rc" -eq 1 ] || report "exit status $rc, expected 1"
  line="  Execut; Run interrupted by $sig after its last month, while it wrote its reports"
  has run.screen "$line"
  ! grep -q "Successful Termination" run.screen || report "the screen says the run ended successfully"
  ! grep -q "Successful Termination" bench.log || report "the log says the run ended successfully"
  [ "$(tail -n 1 run.screen)" = " Stop 1" ] || report "the last screen line is not Stop 1"
  [ "$(tail -n 1 bench.log)" = "$line" ] || report "the log does not end with the interruption"
  ;;
*) echo "unknown case $what"; exit 2 ;;
esac

if [ "$fail" -ne 0 ]; then
  for f in *.screen; do [ -f "$f" ] && { echo "---- $f ----"; tail -n 20 "$f"; }; done
  exit 1
fi
echo ok
