#!/usr/bin/env bash
# Refreshes docs/screenshot.png, the picture of docs/testing.md: builds everything, runs the
# end-to-end smoke test (which drags out a box in the running program under Wine and
# photographs it) and copies its screenshot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_BUILD_DIR:-$root/build}"
shot="$build/windows/tests/e2e/e2e_smoke/box.png"

rm -f "$shot"
"$root/scripts/test.sh" -R '^e2e_smoke$'
if [ ! -f "$shot" ]; then
    echo "The smoke test took no screenshot of a box (skipped?); docs/screenshot.png is unchanged." >&2
    exit 1
fi
mkdir -p "$root/docs"
cp "$shot" "$root/docs/screenshot.png"
echo "Updated docs/screenshot.png"
