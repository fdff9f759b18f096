#!/usr/bin/env bash
# Writes BMP files of every header form and bit depth that ImageMagick produces into OUTDIR,
# each with ImageMagick's own decoding beside it (NAME.rgb: 8-bit red, green, blue, top row
# first), and OUTDIR/manifest.txt with one line per file:
#   NAME WIDTH HEIGHT RED_BITS GREEN_BITS BLUE_BITS
# The bit counts are the channel widths stored in the file; the decoder test needs them
# because ImageMagick widens narrow channels by its own rule.
# Usage: make-samples.sh OUTDIR
set -euo pipefail
out="$1"
# The real ImageMagick: /usr/local/bin/convert may be a stand-in that alters transparent pixels.
convert=/usr/bin/convert
if ! "$convert" -version 2>/dev/null | grep -q '^Version: ImageMagick'; then
    echo "make-samples.sh: $convert is not ImageMagick (apt-get install imagemagick)" >&2
    exit 1
fi

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The pictures: a seeded plasma with a few hard-edged shapes, opaque and with an alpha ramp,
# at an odd width so that every row needs padding, and a few tiny ones.
shapes=(-fill red -draw "rectangle 3,3 12,9" -fill blue -draw "circle 25,12 30,16"
    -fill white -draw "line 0,22 36,0")
"$convert" -seed 1 -size 37x23 plasma: -alpha off "${shapes[@]}" -alpha off "$work/colour.miff"
"$convert" "$work/colour.miff" \( -size 37x23 gradient: \) -alpha off -compose CopyOpacity \
    -composite "$work/alpha.miff"
"$convert" -seed 2 -size 5x3 plasma: -alpha off "$work/small.miff"
"$convert" -size 1x1 xc:orange "$work/dot.miff"
"$convert" -seed 3 -size 64x32 plasma: -alpha off "$work/square.miff"

manifest="$work/manifest.txt"
: >"$manifest"

# sample NAME SOURCE "RED GREEN BLUE bits" CONVERT-ARGS... OUTPUT-PREFIX
sample() {
    local name="$1" source="$2" bits="$3"
    shift 3
    local args=("$@")
    local prefix="${args[-1]}"
    unset 'args[-1]'
    "$convert" "$work/$source.miff" "${args[@]}" "$prefix$out/$name.bmp"
    "$convert" "$out/$name.bmp" -depth 8 "rgb:$out/$name.rgb"
    local size
    size="$("$convert" "$out/$name.bmp" -format '%w %h' info:)"
    echo "$name $size $bits" >>"$manifest"
}

# 40-byte info header.
sample info-24 colour "8 8 8" BMP3:
sample info-p1 colour "8 8 8" -type Bilevel BMP3:
sample info-p4 colour "8 8 8" -type Palette -colors 16 BMP3:
sample info-p4-5colours colour "8 8 8" -type Palette -colors 5 BMP3:
sample info-p8 colour "8 8 8" -type Palette -colors 256 -compress none BMP3:
sample info-rle8 colour "8 8 8" -type Palette -colors 256 -compress RLE BMP3:
sample info-rle8-3colours colour "8 8 8" -type Palette -colors 3 -compress RLE BMP3:
sample info-rle8-small small "8 8 8" -type Palette -colors 7 -compress RLE BMP3:
sample info-rle8-square square "8 8 8" -type Palette -colors 200 -compress RLE BMP3:
sample info-24-dot dot "8 8 8" BMP3:
sample info-p1-dot dot "8 8 8" -type Palette BMP3:
sample info-24-small small "8 8 8" BMP3:
# 12-byte core header, with its 3-byte palette entries.
sample core-24 colour "8 8 8" BMP2:
sample core-p1 colour "8 8 8" -type Bilevel BMP2:
sample core-p4 colour "8 8 8" -type Palette -colors 16 BMP2:
sample core-p8 colour "8 8 8" -type Palette -colors 256 BMP2:
sample core-24-small small "8 8 8" BMP2:
# 108-byte V4 header.
sample v4-24 colour "8 8 8" -intent Undefined -define bmp:format=bmp4 BMP:
sample v4-32-alpha alpha "8 8 8" -intent Undefined -define bmp:format=bmp4 -type TrueColorAlpha BMP:
# 124-byte V5 header.
sample v5-24 colour "8 8 8" BMP:
sample v5-32-alpha alpha "8 8 8" -type TrueColorAlpha BMP:
sample v5-p8 colour "8 8 8" -type Palette -colors 256 -compress none BMP:
sample v5-rle8 colour "8 8 8" -type Palette -colors 256 -compress RLE BMP:
sample v5-rgb565 colour "5 6 5" -define bmp:subtype=RGB565 BMP:
sample v5-rgb555 colour "5 5 5" -define bmp:subtype=RGB555 BMP:
sample v5-argb4444 alpha "4 4 4" -define bmp:subtype=ARGB4444 BMP:
sample v5-argb1555 alpha "5 5 5" -define bmp:subtype=ARGB1555 BMP:
sample v5-rgb565-square square "5 6 5" -define bmp:subtype=RGB565 BMP:

mv "$manifest" "$out/manifest.txt"
