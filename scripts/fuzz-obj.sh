#!/usr/bin/env bash
# Fuzzes the OBJ import (the reader with the program's checks and mesh building) with libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz-obj.sh [SECONDS [WORKERS]]     (defaults: 600 seconds, 4 workers)
# Builds with clang++ in build/fuzz, seeds the corpus with formats/obj/fuzz/obj-seeds (an input is an
# OBJ text, then after a zero byte the text of its material files), and keeps the corpus
# (build/fuzz/obj-corpus) for the next run. Inputs that crash land in build/fuzz/obj-findings;
# each worker's log is build/fuzz/obj-findings/fuzz-N.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_FUZZ_BUILD_DIR:-$root/build/fuzz}"
source "$root/scripts/fuzz-build.sh"
fuzz_build "$root" "$build" obj_fuzz
# 2 GB a worker: far more than any input of max_len may take within the import's bounds.
fuzz_run "$build" obj "$build/formats/obj/obj_fuzz" "$root/formats/obj/fuzz/obj-seeds" "${1:-600}" "${2:-4}" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10
