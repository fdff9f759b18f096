#!/usr/bin/env bash
# Fuzzes the scene reader with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz-scene.sh [SECONDS [WORKERS]]     (defaults: 600 seconds, 4 workers)
# Builds with clang in build/fuzz, seeds the corpus with the scenes in geometry/fuzz/seeds,
# and keeps the corpus (build/fuzz/scene-corpus) for the next run. Inputs that crash land in
# build/fuzz/scene-findings; each worker's log is build/fuzz/scene-findings/fuzz-N.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_FUZZ_BUILD_DIR:-$root/build/fuzz}"
seconds="${1:-600}"
workers="${2:-4}"

source "$root/scripts/fuzz-build.sh"
fuzz_configure "$root" "$build"
cmake --build "$build" --target scene_fuzz

corpus="$build/scene-corpus"
findings="$build/scene-findings"
mkdir -p "$corpus" "$findings"

cd "$findings"
# -rss_limit_mb: the reader's limits keep far below it on inputs of -max_len.
"$build/geometry/scene_fuzz" "$corpus" "$root/geometry/fuzz/seeds" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 -dict="$root/geometry/fuzz/scene.dict" \
    -jobs="$workers" -workers="$workers" -artifact_prefix="$findings/" >"$findings/main.log" 2>&1 ||
    status=$?
grep -H "^Done\|^==.*ERROR\|^SUMMARY" "$findings"/fuzz-*.log || true
ls "$findings" | grep -v '\.log$' || echo "no findings"
exit "${status:-0}"
