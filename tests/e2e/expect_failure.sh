#!/usr/bin/env bash
# Runs a program that must end with exit status 1 and report the given text and a backtrace.
# usage: expect_failure.sh PROGRAM ARG TEXT
prog=$1 arg=$2 text=$3
out=$("$prog" "$arg" 2>&1)
rc=$?
if [ "$rc" -ne 1 ]; then echo "expected exit status 1, got $rc"; echo "$out"; exit 1; fi
if ! grep -qF -- "$text" <<<"$out"; then echo "missing report: $text"; echo "$out"; exit 1; fi
if ! grep -qF -- "Backtrace" <<<"$out"; then echo "missing backtrace"; echo "$out"; exit 1; fi
echo "ok: $text"
