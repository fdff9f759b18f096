#!/usr/bin/env bash
# Sourced by the fuzzing scripts: installs clang with libFuzzer when missing, configures the
# fuzzing build (clang, the libFuzzer targets on) and builds targets in it; runs a target.
# fuzz_build ROOT BUILD TARGET...
fuzz_build() {
    local root="$1" build="$2"
    shift 2
    "$root/scripts/deps.sh"
    # libFuzzer comes with clang's runtime libraries; only the fuzzing scripts need them.
    if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null |
        grep -q 'install ok installed'; then
        local sudo=()
        if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            clang libclang-rt-dev >/dev/null
    fi
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMODELLER_FUZZ=ON \
        -DMODELLER_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" --target "$@"
}

# Runs a libFuzzer target on its corpus (BUILD/NAME-corpus, kept for the next run) and seeds;
# crashing inputs land in BUILD/NAME-findings, beside each worker's log (fuzz-N.log). Further
# arguments go to libFuzzer. Returns the fuzzer's status.
# fuzz_run BUILD NAME BINARY SEEDS SECONDS WORKERS [ARGUMENTS...]
fuzz_run() {
    local build="$1" name="$2" binary="$3" seeds="$4" seconds="$5" workers="$6"
    shift 6
    local corpus="$build/$name-corpus" findings="$build/$name-findings" status=0
    mkdir -p "$corpus" "$findings"
    (cd "$findings" && "$binary" "$corpus" "$seeds" -max_total_time="$seconds" \
        -jobs="$workers" -workers="$workers" -artifact_prefix="$findings/" "$@" \
        >"$findings/main.log" 2>&1) || status=$?
    grep -H "^Done\|^==.*ERROR\|^SUMMARY" "$findings"/fuzz-*.log || true
    ls "$findings" | grep -v '\.log$' || echo "no findings"
    return "$status"
}
