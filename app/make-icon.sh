#!/usr/bin/env bash
# Draws the program's icon, a shaded cube, at 16, 32 and 48 pixels and packs the three
# pictures into modeller.ico (committed; run this again only to change the picture).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

point() { # point SIZE FX FY: a corner at fractions of the picture size
    awk -v s="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%.1f,%.1f", s * x, s * y }'
}

for size in 16 32 48; do
    top=$(point "$size" 0.50 0.06)
    upper_left=$(point "$size" 0.08 0.28)
    upper_right=$(point "$size" 0.92 0.28)
    centre=$(point "$size" 0.50 0.50)
    lower_left=$(point "$size" 0.08 0.74)
    lower_right=$(point "$size" 0.92 0.74)
    bottom=$(point "$size" 0.50 0.96)
    stroke=$(awk -v s="$size" 'BEGIN { printf "%.1f", (s < 32) ? 1 : s / 32 }')
    convert -size "${size}x${size}" xc:none -stroke '#1c2a4a' -strokewidth "$stroke" \
        -fill '#9cc4ff' -draw "polygon $top $upper_right $centre $upper_left" \
        -fill '#4a86e8' -draw "polygon $upper_left $centre $bottom $lower_left" \
        -fill '#2b5cb8' -draw "polygon $centre $upper_right $lower_right $bottom" \
        "PNG32:$work/cube$size.png"
done
convert "$work/cube16.png" "$work/cube32.png" "$work/cube48.png" modeller.ico
