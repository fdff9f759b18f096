#!/usr/bin/env bash
# Fuzzes the OBJ import (the reader with the program's checks and mesh building) with libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz-obj.sh [SECONDS [WORKERS]]     (defaults: 600 seconds, 4 workers)
# Builds with clang++ in build/fuzz, seeds the corpus with geometry/fuzz/obj-seeds (an input is an
# OBJ text, then after a zero byte the text of its material files), and keeps the corpus
# (build/fuzz/obj-corpus) for the next run. Inputs that crash land in build/fuzz/obj-findings;
# each worker's log is build/fuzz/obj-findings/fuzz-N.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_FUZZ_BUILD_DIR:-$root/build/fuzz}"
seconds="${1:-600}"
workers="${2:-4}"

source "$root/scripts/fuzz-build.sh"
fuzz_configure "$root" "$build"
cmake --build "$build" --target obj_fuzz

corpus="$build/obj-corpus"
findings="$build/obj-findings"
mkdir -p "$corpus" "$findings"

cd "$findings"
# 2 GB a worker: far more than any input of max_len may take within the import's bounds.
"$build/geometry/obj_fuzz" "$corpus" "$root/geometry/fuzz/obj-seeds" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 -jobs="$workers" -workers="$workers" \
    -artifact_prefix="$findings/" >"$findings/main.log" 2>&1 || status=$?
grep -H "^Done\|^==.*ERROR\|^SUMMARY" "$findings"/fuzz-*.log || true
ls "$findings" | grep -v '\.log$' || echo "no findings"
exit "${status:-0}"
