#!/bin/sh
# Runs a fuzz target (with its arguments) with an empty temporary directory of
# its own and fails when anything is left in it, or in /tmp, afterwards.
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fuzz_dirs() { ls -d /tmp/bl_fuzz_* 2>/dev/null | sort; }
before=$(fuzz_dirs)
mkdir "$scratch/tmp"
(cd "$scratch" && TMPDIR="$scratch/tmp" "$@" >"$scratch/log" 2>&1) || { cat "$scratch/log"; exit 1; }
left="$(ls -A "$scratch/tmp")$(fuzz_dirs | grep -vxF "$before" || true)"
if [ -n "$left" ]; then
  echo "left behind: $left"
  exit 1
fi
