#!/usr/bin/env bash
# Fuzzes the scene reader with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz-scene.sh [SECONDS [WORKERS]]     (defaults: 600 seconds, 4 workers)
# Builds with clang in build/fuzz, seeds the corpus with the scenes in formats/scene/fuzz/seeds,
# and keeps the corpus (build/fuzz/scene-corpus) for the next run. Inputs that crash land in
# build/fuzz/scene-findings; each worker's log is build/fuzz/scene-findings/fuzz-N.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_FUZZ_BUILD_DIR:-$root/build/fuzz}"
source "$root/scripts/fuzz-build.sh"
fuzz_build "$root" "$build" scene_fuzz
# -rss_limit_mb: the reader's limits keep far below it on inputs of -max_len.
fuzz_run "$build" scene "$build/formats/scene/scene_fuzz" "$root/formats/scene/fuzz/seeds" "${1:-600}" "${2:-4}" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -dict="$root/formats/scene/fuzz/scene.dict"
