#!/usr/bin/env bash
# Sourced by the fuzzing scripts: installs clang with libFuzzer when missing and configures
# the fuzzing build in $build (clang, the libFuzzer targets on).
# fuzz_configure ROOT BUILD
fuzz_configure() {
    local root="$1" build="$2"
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
}
