#!/usr/bin/env bash
# Fuzzes the BMP decoder with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz-bmp.sh [SECONDS [WORKERS]]     (defaults: 600 seconds, 4 workers)
# Builds with clang++ in build/fuzz, seeds the corpus with the ImageMagick samples, and keeps
# the corpus (build/fuzz/bmp-corpus) for the next run. Inputs that crash land in
# build/fuzz/bmp-findings; each worker's log is build/fuzz/bmp-findings/fuzz-N.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_FUZZ_BUILD_DIR:-$root/build/fuzz}"
source "$root/scripts/fuzz-build.sh"
fuzz_build "$root" "$build" bmp_fuzz bmp_samples

seeds="$build/bmp-seeds"
mkdir -p "$seeds"
cp "$build"/formats/bmp/samples/*.bmp "$seeds/"
fuzz_run "$build" bmp "$build/formats/bmp/bmp_fuzz" "$seeds" "${1:-600}" "${2:-4}" -max_len=16384
