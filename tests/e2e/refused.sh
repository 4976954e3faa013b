#!/usr/bin/env bash
# A run the game must refuse: it exits with exactly this status (1: the run failed, 2: the command
# line or a setting is wrong), never by a signal, and says why on stderr.
#   refused.sh STATUS TEXT CARCOMBAT ARGS...
set -u
status=$1
text=$2
game=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
got=0
"$game" --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err" || got=$?
if [ "$got" -ge 128 ]; then
  echo "ended by signal $((got - 128)), wanted exit status $status"
  cat "$work/err"
  exit 1
fi
if [ "$got" != "$status" ]; then
  echo "exit status $got, wanted $status"
  cat "$work/err"
  exit 1
fi
if ! grep -qF -- "$text" "$work/err"; then
  echo "stderr does not say: $text"
  cat "$work/err"
  exit 1
fi
