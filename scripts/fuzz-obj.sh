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

"$root/scripts/deps.sh"
# libFuzzer comes with clang's runtime libraries; only the fuzz scripts need them.
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null |
    grep -q 'install ok installed'; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        clang libclang-rt-dev >/dev/null
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMODELLER_FUZZ=ON \
    -DMODELLER_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target obj_fuzz

corpus="$build/obj-corpus"
findings="$build/obj-findings"
mkdir -p "$corpus" "$findings"

cd "$findings"
# 2 GB a worker: the largest input within the import's bounds stays well below it.
"$build/geometry/obj_fuzz" "$corpus" "$root/geometry/fuzz/obj-seeds" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=10 -jobs="$workers" -workers="$workers" \
    -artifact_prefix="$findings/" >"$findings/main.log" 2>&1 || status=$?
grep -H "^Done\|^==.*ERROR\|^SUMMARY" "$findings"/fuzz-*.log || true
ls "$findings" | grep -v '\.log$' || echo "no findings"
exit "${status:-0}"
