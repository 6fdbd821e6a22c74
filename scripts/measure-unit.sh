#!/usr/bin/env bash
# Compiler launcher of build-stats.sh: runs the compiler and notes its peak memory.
out=""
prev=""
for a in "$@"; do
  [ "$prev" = "-o" ] && out="$a"
  prev="$a"
done
/usr/bin/time -f "%M $out" -a -o unit-memory.log "$@"
