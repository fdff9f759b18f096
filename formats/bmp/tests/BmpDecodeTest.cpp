// Hand-made files for what ImageMagick does not write: top-down rows, RLE4, every RLE escape,
// the OS/2 and 52/56-byte headers, odd channel masks, short palettes.
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/tests/BmpFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Colours are written 0xRRGGBB, both in the palettes of the recipes and in the expected pixels.
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Grey = 0x808080;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Blue = 0x0000FF;
constexpr uint32_t White = 0xFFFFFF;

// One file with the record and pixels it must decode to. The same test body runs for each case, so
// a new case needs no code beyond its entry in DecodeCases.
struct DecodeCase
{
    // Becomes part of the gtest test name, so it must be unique in the list and hold letters,
    // digits or underscores. The pointer is kept as it is, which suits string literals.
    const char* name;
    std::vector<unsigned char> file;
    int32_t width;
    // Signed as in the header: a top-down case expects a negative height here, although its
    // colours are still listed bottom row first.
    int32_t height;
    std::vector<uint32_t> colours; // bottom row first
};

// Each call starts from a fresh BmpRecipe, so a case states just the fields that matter to it and
// inherits nothing from the case before. fill runs before Made returns, which lets the lambdas
// capture locals by reference.
std::vector<unsigned char> Made(const std::function<void(BmpRecipe&)>& fill)
{
    BmpRecipe recipe;
    fill(recipe);
    return MakeBmp(recipe);
}

// gtest shows a case by its name, not by its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<DecodeCase> DecodeCases()
{
    // Index 0 is grey on purpose of the checks below: pixels that a stream skips stay black, so
    // they can be told apart from pixels written with index 0.
    const std::vector<uint32_t> rlePalette = {Grey, Red, Green, Blue, White};
    std::vector<DecodeCase> cases;

    // Two 24-bit pixels take 6 bytes, padded to 8. The bytes of a pixel are blue, green, red, so
    // 0, 0, 0xFF is red. The file's second row, blue and white, must come out first.
    cases.push_back({"TopDown24Bit",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.width = 2;
                             s.height = -2;
                             // Top row first in the file.
                             s.pixels = {0,    0, 0xFF, 0,    0xFF, 0,    0, 0,
                                         0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0, 0};
                         }),
                     2,
                     -2,
                     {Blue, White, Red, Green}});
    // The masks put red in the lowest byte, the reverse of the 32-bit default. The bytes 0x11,
    // 0x22, 0x33 make the pixel 0x00332211, whose red is 0x11; with the default masks the result
    // would be 0x332211 instead.
    cases.push_back({"TopDownMasked32Bit",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.height = -2;
                             s.bitsPerPixel = 32;
                             s.compression = 3;
                             s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
                             s.pixels = {0x11, 0x22, 0x33, 0, 0xAA, 0xBB, 0xCC, 0};
                         }),
                     1,
                     -2,
                     {0xAABBCC, 0x112233}});

    // Walks through each branch of the RLE8 decoder in one stream. The expected rows also show
    // that end of line, delta and end of bitmap leave the pixels they pass over black.
    cases.push_back({"Rle8EveryEscape",
                     Made(
                         [&](BmpRecipe& s)
                         {
                             s.width = 5;
                             s.height = 4;
                             s.bitsPerPixel = 8;
                             s.compression = 1;
                             s.palette = rlePalette;
                             // A literal run has at least three pixels, since a zero followed by
                             // 0, 1 or 2 is an escape code. The delta counts from the current
                             // position, which is (0, 1) after the first end of line.
                             s.pixels = {
                                 2, 1,             // run of two reds
                                 0, 3, 2, 3, 1, 0, // three literal pixels and their pad byte
                                 0, 0,             // end of line
                                 0, 2, 2, 1,       // delta: two right, one up, to (2, 2)
                                 1, 3,             // one blue
                                 0, 0,             // end of line
                                 0, 4, 0, 1, 2, 3, // four literal pixels, no pad byte
                                 0, 1,             // end of bitmap
                             };
                         }),
                     5,
                     4,
                     {Red,   Red,   Green, Blue,  Red,      // row 0
                      Black, Black, Black, Black, Black,    // row 1: skipped by the delta
                      Black, Black, Blue,  Black, Black,    // row 2
                      Grey,  Red,   Green, Blue,  Black}}); // row 3: ended early
    // The same walk for RLE4, where counts are in pixels but padding is in bytes: three nibbles
    // fill two bytes and need no pad, five fill three bytes and need one.
    cases.push_back({"Rle4EveryEscape",
                     Made(
                         [&](BmpRecipe& s)
                         {
                             s.width = 7;
                             s.height = 3;
                             s.bitsPerPixel = 4;
                             s.compression = 2;
                             s.coloursUsed = 5;
                             s.palette = rlePalette;
                             // The last nibble of an odd literal run is filler: 0x10 ends the
                             // first run with red, and its low nibble must not become a grey
                             // pixel. The delta starts at (5, 1), behind the five literals.
                             s.pixels = {
                                 4, 0x12,                      // red, green, red, green
                                 0, 3,    0x34, 0x10,          // three literal nibbles in two bytes
                                 0, 0,                         // end of line
                                 0, 5,    0x12, 0x34, 0x10, 0, // five nibbles and their pad byte
                                 0, 2,    1,    1,             // delta to (6, 2)
                                 1, 0x40,                      // one white
                                 0, 1,                         // end of bitmap
                             };
                         }),
                     7,
                     3,
                     {Red, Green, Red,   Green, Blue,  White, Red,   Red,   Green, Blue, White,
                      Red, Black, Black, Black, Black, Black, Black, Black, Black, White}});
    // The end of line moves the decoder to row 1 of 1, so running out of bytes there counts as a
    // complete picture. Without that final 0, 0 the same stream would be refused as truncated.
    cases.push_back({"Rle8EndingAfterLastRowWithoutEndOfBitmap",
                     Made(
                         [&](BmpRecipe& s)
                         {
                             s.width = 2;
                             s.bitsPerPixel = 8;
                             s.compression = 1;
                             s.palette = rlePalette;
                             s.pixels = {2, 1, 0, 0};
                         }),
                     2,
                     1,
                     {Red, Red}});

    // Covers the excess from both a run and a literal. Nothing wraps into the next row, so row 1
    // starts with the green that follows the end of line.
    cases.push_back({"Rle8PixelsPastRowEndAreDropped",
                     Made(
                         [&](BmpRecipe& s)
                         {
                             s.width = 3;
                             s.height = 2;
                             s.bitsPerPixel = 8;
                             s.compression = 1;
                             s.palette = rlePalette;
                             // The run's fourth red and the literal's blue fall outside the three
                             // columns. The literal's bytes and its pad are consumed all the same;
                             // otherwise the final 0, 1 would be read out of step.
                             s.pixels = {4, 1, 0, 0, 1, 2, 0, 3, 1, 2, 3, 0, 0, 1};
                         }),
                     3,
                     2,
                     {Red, Red, Red, Green, Red, Green}});
    // The run alternates red and green, and its fourth pixel, a green, is the one dropped.
    cases.push_back({"Rle4PixelsPastRowEndAreDropped",
                     Made(
                         [&](BmpRecipe& s)
                         {
                             s.width = 3;
                             s.bitsPerPixel = 4;
                             s.compression = 2;
                             s.palette = rlePalette;
                             s.pixels = {4, 0x12, 0, 1};
                         }),
                     3,
                     1,
                     {Red, Green, Red}});
    // A 16-byte header ends right after the bit count, so compression and colour count are taken
    // as zero instead of being read from the bytes behind the header.
    cases.push_back({"Os2ShortHeader",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.headerSize = 16;
                             s.pixels = {0x11, 0x22, 0x33, 0};
                         }),
                     1,
                     1,
                     {0x332211}});
    // Run-length codes 1 and 2 are accepted under the OS/2 header, unlike the bit field codes. The
    // palette begins behind the whole header, at byte 14 + 64 = 78.
    cases.push_back({"Os2FullHeaderRle8",
                     Made(
                         [&](BmpRecipe& s)
                         {
                             s.headerSize = 64;
                             s.width = 3;
                             s.bitsPerPixel = 8;
                             s.compression = 1;
                             s.palette = rlePalette;
                             s.pixels = {3, 2, 0, 1};
                         }),
                     3,
                     1,
                     {Green, Green, Green}});
    // From 52 bytes on the masks are part of the header, so no extra 12 bytes are skipped after
    // it. The pixel is 0x0F80: red 15 of 15 gives 255, green 8 of 15 gives (2040 + 7) / 15 = 136,
    // which is 0x88.
    cases.push_back({"Header52With4BitMasks",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.headerSize = 52;
                             s.bitsPerPixel = 16;
                             s.compression = 3;
                             s.masks = {0x0F00, 0x00F0, 0x000F};
                             s.pixels = {0x80, 0x0F, 0, 0};
                         }),
                     1,
                     1,
                     {0xFF8800}});
    // Channels wider than 8 bits are scaled down: green gives (512 * 255 + 511) / 1023 = 128, and
    // blue gives (255 + 511) / 1023 = 0. The two alpha bits are set to show that they do not leak
    // into red.
    cases.push_back({"Header56With10BitMasks",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.headerSize = 56;
                             s.bitsPerPixel = 32;
                             s.compression = 3;
                             s.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
                             // Red 1023, green 512, blue 1 of 1023.
                             uint32_t pixel = (1023u << 20) | (512u << 10) | 1u | 0xC0000000u;
                             // Lowest byte first, as BMP stores its numbers.
                             s.pixels = {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16),
                                         uint8_t(pixel >> 24)};
                         }),
                     1,
                     1,
                     {0xFF8000}});
    // Four masks follow the 40-byte header, so pixels can begin no earlier than byte 14 + 40 + 16
    // = 70. The pixel 0xFE01 yields green (16 * 255 + 15) / 31 = 132 and blue (255 + 15) / 31 = 8;
    // the alpha mask is passed over.
    cases.push_back({"AlphaBitfieldsAfterInfoHeader",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.bitsPerPixel = 16;
                             s.compression = 6;
                             s.masks = {0x7C00, 0x03E0, 0x001F, 0x8000};
                             // Alpha set, red 31, green 16, blue 1 of 31.
                             s.pixels = {0x01, 0xFE, 0, 0};
                         }),
                     1,
                     1,
                     {0xFF8408}});
    // Channels of unequal width each scale by their own maximum. In the pixel 0xFF00 the single
    // red bit already means 255, and blue gives (256 * 255 + 255) / 511 = 128.
    cases.push_back({"Masks1And6And9Bits",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.bitsPerPixel = 16;
                             s.compression = 3;
                             s.masks = {0x8000, 0x7E00, 0x01FF};
                             // Red 1 of 1, green 63 of 63, blue 256 of 511.
                             s.pixels = {0x00, 0xFF, 0, 0};
                         }),
                     1,
                     1,
                     {0xFFFF80}});
    // One or two zero masks are accepted; three are refused as a corrupt header. The pixel is
    // 0x00123456, and its low byte 0x56 belongs to no channel, so blue is 0.
    cases.push_back({"ZeroMaskGivesZeroChannel",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.bitsPerPixel = 32;
                             s.compression = 3;
                             s.masks = {0xFF0000, 0x00FF00, 0};
                             s.pixels = {0x56, 0x34, 0x12, 0};
                         }),
                     1,
                     1,
                     {0x123400}});
    // Without bit fields, 16-bit pixels have five bits a channel. 0xFFFF gives 31 of 31 in each
    // and so white, and 0x7C00 is full red.
    cases.push_back({"Default555For16BitRgb",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.width = 2;
                             s.bitsPerPixel = 16;
                             // The top bit is unused.
                             s.pixels = {0xFF, 0xFF, 0x00, 0x7C};
                         }),
                     2,
                     1,
                     {White, Red}});
    // A 124-byte header has room for masks, but they count just when the compression asks for
    // them. These would swap red and blue and give 0x332211; the fourth byte, 0xAB, is dropped.
    cases.push_back({"Default888For32BitRgbIgnoresHeaderMasks",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.headerSize = 124;
                             s.bitsPerPixel = 32;
                             s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
                             s.pixels = {0x33, 0x22, 0x11, 0xAB};
                         }),
                     1,
                     1,
                     {0x112233}});

    // Eight bits allow 256 entries, but the reader stops where the pixels begin: 8 bytes of
    // palette hold two entries of four. Index 200 has none and must read as black, not as pixel
    // bytes taken for a colour.
    cases.push_back({"PaletteCutShortByPixelOffset",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.width = 3;
                             s.bitsPerPixel = 8;
                             s.palette = {Red, Green};
                             s.pixels = {1, 0, 200, 0};
                         }),
                     3,
                     1,
                     {Green, Red, Black}});
    // Here the header's colour count is the limit, min(3, 16) = 3. The bytes 0x23 and 0x0F hold
    // the indices 2, 3, 0 and 15; 3 and 15 lie beyond the palette and give black.
    cases.push_back({"PaletteCutShortByColoursUsed",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.width = 4;
                             s.bitsPerPixel = 4;
                             s.coloursUsed = 3;
                             s.palette = {Red, Green, Blue};
                             s.pixels = {0x23, 0x0F, 0, 0};
                         }),
                     4,
                     1,
                     {Blue, Black, Red, Black}});
    // Core palettes have three bytes an entry, so 6 bytes hold two colours; at four bytes an
    // entry, the second would be lost. Index 2 is the first one without an entry.
    cases.push_back({"CoreHeaderShortPalette",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.headerSize = 12;
                             s.width = 3;
                             s.bitsPerPixel = 8;
                             s.palette = {Red, Green};
                             s.pixels = {1, 0, 2, 0};
                         }),
                     3,
                     1,
                     {Green, Red, Black}});
    // 0x1B is 00 01 10 11 in binary, the indices 0 to 3 from the left. The fifth pixel comes from
    // the top two bits of the next byte, 0x40, which are 01.
    cases.push_back({"TwoBitIndices",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.width = 5;
                             s.bitsPerPixel = 2;
                             s.palette = {Red, Green, Blue, White};
                             s.pixels = {0x1B, 0x40, 0, 0};
                         }),
                     5,
                     1,
                     {Red, Green, Blue, White, Green}});
    // The first row has its pad byte and the last has none: 4 + 3 = 7 bytes are the least that
    // CheckBmpRows accepts for this size.
    cases.push_back({"LastRowWithoutPadding",
                     Made(
                         [](BmpRecipe& s)
                         {
                             s.height = 2;
                             s.pixels = {0x11, 0x22, 0x33, 0, 0x44, 0x55, 0x66};
                         }),
                     1,
                     2,
                     {0x332211, 0x665544}});
    return cases;
}

// Carries no state of its own; GetParam supplies the case.
class BmpDecodeTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(BmpDecodeTest, DeliversHeaderSizeAndRgbRowsBottomFirst)
{
    const DecodeCase& c = GetParam();
    BmpImage* image = nullptr;
    // An ASSERT leaves the test at once. That leaks nothing here, as image is null when decoding
    // fails.
    ASSERT_EQ(BmpFailureNone, DecodeBmp(c.file.data(), c.file.size(), &image));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(c.width, image->width);
    EXPECT_EQ(c.height, image->height);
    EXPECT_EQ(c.colours, ImageColours(*image));
    FreeBmpImage(image);
}

// The lambda names each instance after its case, where gtest would otherwise number them, so a
// failure or a filter refers to the case directly.
INSTANTIATE_TEST_SUITE_P(HandMade, BmpDecodeTest, testing::ValuesIn(DecodeCases()),
                         [](const testing::TestParamInfo<DecodeCase>& info)
                         { return std::string(info.param.name); });

} // namespace
