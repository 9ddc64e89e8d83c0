#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (each executable named *Fuzz in its
# fuzz/ folder) for a while on its corpus fuzz/corpus/<name>/, all at once.
# Fails when one of them finds a crash, a leak or a broken invariant; the
# input that did it is kept in <build>/fuzz-out/<name>/.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]
set -uo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
out="$build/fuzz-out"
rm -rf "$out"
mkdir -p "$out"

pids=()
names=()
for target in "$build"/fuzz/*Fuzz; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  # New inputs go to a corpus of the run's own; the committed one is only read.
  corpus=("$out/$name/corpus")
  [ -d "$here/corpus/$name" ] && corpus+=("$here/corpus/$name")
  mkdir -p "$out/$name/corpus"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$name/" "${corpus[@]}" >"$out/$name/log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
if [ ${#pids[@]} -eq 0 ]; then
  echo "fuzz: no target in $build/fuzz" >&2
  exit 1
fi

status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  result=ok
  wait "${pids[$i]}" || { result=FAILED; status=1; }
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name/log" | grep -o '[0-9]*$')
  echo "fuzz: $name $result, ${runs:-?} executions in ${seconds} s"
  [ "$result" = ok ] || tail -n 60 "$out/$name/log"
done
exit $status
