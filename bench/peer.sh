#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program beside the shell's shortest way to the same answer, wall time:
# `spotsieve --headless --once --no-sound --quiet` against the demo feed
# (spotsieve --serve-demo) with the demo members, and `curl` of the two
# pages piped through `grep -F -f` with the members' callsigns. Each is run
# RUNS times in turn; the medians and their ratio are printed.
#
#   bench/peer.sh [PROGRAM [RUNS]]     (default build/spotsieve, 20 runs)
set -euo pipefail
bin=$(realpath "${1:-build/spotsieve}")
runs=${2:-20}
tmp=$(mktemp -d)
demo=
cleanup() {
  [ -n "$demo" ] && kill "$demo" 2>/dev/null && wait "$demo" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

"$bin" --serve-demo >"$tmp/feed" 2>&1 &
demo=$!
for _ in $(seq 100); do
  grep -q '^second_start=' "$tmp/feed" && break
  sleep 0.05
done
first=$(sed -n 's/^first=//p' "$tmp/feed")
second=$(sed -n 's/^second=//p' "$tmp/feed")
members=$(sed -n 's/^demo members: //p' "$tmp/feed")
[ -n "$first" ] && [ -n "$members" ] || { echo "the demo feed did not start" >&2; exit 2; }

export XDG_CONFIG_HOME=$tmp/config XDG_STATE_HOME=$tmp/state XDG_DATA_HOME=$tmp/data
mkdir -p "$XDG_CONFIG_HOME/spotsieve"
printf '[Sites]\nfirst=%s\nsecond=%s\nsecond_start=%s\n[Form]\neddig=%s\n' \
  "$first" "$second" "$second" "$members" >"$XDG_CONFIG_HOME/spotsieve/spotsieve.ini"
cut -d';' -f2 "$members" | grep -v '^$' >"$tmp/calls"
cd "$tmp"  # the program's diagnostic files, if any, stay here

program() { "$bin" --headless --once --no-sound --quiet >/dev/null 2>&1; }
peer() {
  { curl -s "http://$first/html/last.html"; curl -s "http://$second/top_250_ALL.html"; } |
    grep -F -f "$tmp/calls" >/dev/null || true
}
ms() { echo $(($(date +%s%N) / 1000000)); }

: >"$tmp/program.ms"
: >"$tmp/peer.ms"
for _ in $(seq "$runs"); do
  start=$(ms); program; echo $(($(ms) - start)) >>"$tmp/program.ms"
  start=$(ms); peer; echo $(($(ms) - start)) >>"$tmp/peer.ms"
done
median() { sort -n "$1" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
p=$(median "$tmp/program.ms")
q=$(median "$tmp/peer.ms")
echo "spotsieve --headless --once: ${p} ms; curl + grep -F -f: ${q} ms (medians of $runs); ratio $(awk -v a="$p" -v b="$q" 'BEGIN {printf "%.2f", a / b}')"
