// Broken, lying and oversized files: each yields no picture and the one reason that fits, and
// none makes the decoder touch memory outside its buffers (the sanitizers watch).
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/tests/BmpFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// One row of the table. The name becomes part of the gtest test name, so it must be unique and
// made of letters and digits only.
struct HostileCase
{
    const char* name;
    std::vector<unsigned char> file;
    BmpFailure failure;
};

// A valid 2 x 2 24-bit file, changed by the case.
std::vector<unsigned char> Base24(const std::function<void(BmpRecipe&)>& change = {})
{
    BmpRecipe recipe;
    recipe.width = 2;
    recipe.height = 2;
    // A row is 2 * 3 = 6 bytes, padded to 8, and two rows make 16. A case that changes the size or
    // depth but not the pixels keeps these 16 bytes.
    recipe.pixels.assign(16, 0x5A);
    // An empty std::function tests false here; calling it would throw.
    if (change)
        change(recipe);
    return MakeBmp(recipe);
}

// A valid 4 x 2 RLE8 file whose stream is the case's.
std::vector<unsigned char> Rle8(std::vector<unsigned char> stream)
{
    BmpRecipe recipe;
    recipe.width = 4;
    recipe.height = 2;
    recipe.bitsPerPixel = 8;
    recipe.compression = 1;
    recipe.palette = {0xFF0000, 0x00FF00};
    recipe.pixels = std::move(stream);
    return MakeBmp(recipe);
}

// A 3 x 1 RLE4 file around the given stream; the height is the recipe's default.
std::vector<unsigned char> Rle4(std::vector<unsigned char> stream)
{
    BmpRecipe recipe;
    recipe.width = 3;
    recipe.bitsPerPixel = 4;
    recipe.compression = 2;
    recipe.palette = {0xFF0000, 0x00FF00};
    recipe.pixels = std::move(stream);
    return MakeBmp(recipe);
}

// Keeps the first size bytes. The size should not exceed the file's, or resize would append zeros
// instead of cutting.
std::vector<unsigned char> Cut(std::vector<unsigned char> file, size_t size)
{
    file.resize(size);
    return file;
}

// The position must lie inside the file, as the index is not checked.
std::vector<unsigned char> WithByte(std::vector<unsigned char> file, size_t at, unsigned char value)
{
    file[at] = value;
    return file;
}

// Takes and returns the file by value, so calls can be nested to change several fields, such as
// width and then height.
std::vector<unsigned char> WithU32(std::vector<unsigned char> file, size_t at, uint32_t value)
{
    PutU32(&file, at, value);
    return file;
}

// A 2 x 2 16-bit bit-field file. Its 40-byte header is too short to hold masks, so they follow it.
// Valid masks such as 0x7C00, 0x3E0 and 0x1F are single runs of bits within the low 16; 0x0F0F
// breaks into two runs and 0x1F0000 lies above bit 15.
std::vector<unsigned char> Masked16(std::vector<uint32_t> masks)
{
    // Capturing by reference works because Base24 calls the lambda before it returns, while masks
    // is still alive.
    return Base24(
        [&](BmpRecipe& s)
        {
            s.bitsPerPixel = 16;
            s.compression = 3;
            s.masks = std::move(masks);
            // Two 16-bit pixels fill a 4-byte row without padding, so two rows take 8 bytes.
            s.pixels.assign(8, 0xFF);
        });
}

// gtest shows a case by its name, not by its bytes.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<HostileCase> HostileCases()
{
    // 14 + 40 + 16 = 70 bytes. Cutting 3 of them removes the last row's two padding bytes and one
    // byte of its last pixel. Cutting only the padding would leave every pixel complete.
    const size_t base24Size = Base24().size();
    // Each case should have just one thing wrong, or it may fail for a reason other than the one
    // it names. Limits are tested from both sides: 65536 x 4097 is refused for its size, while
    // 65536 x 4096 gets past that check and fails for want of pixels. In the RLE8 streams, 4, 1 is
    // a run filling the 4-pixel row, 0, 0 ends a line, 0, 1 ends the picture and 0, 2 starts a
    // delta, so a delta of 5 to the right leaves the row.
    std::vector<HostileCase> cases = {
        // Not a BMP file, or a corrupt or unsupported header.
        {"Empty", {}, BmpFailureFormat},
        {"OtherSignature", WithByte(Base24(), 1, 'A'), BmpFailureFormat},
        {"OnlyFileHeader", Cut(Base24(), 14), BmpFailureFormat},
        {"TruncatedInfoHeader", Cut(Base24(), 40), BmpFailureFormat},
        {"UnknownHeaderSize", WithU32(Base24(), BmpHeaderSizeAt, 20), BmpFailureFormat},
        {"HeaderLargerThanFile", WithU32(Base24(), BmpHeaderSizeAt, 124), BmpFailureFormat},
        {"ZeroBitsPerPixel", Base24([](BmpRecipe& s) { s.bitsPerPixel = 0; }), BmpFailureFormat},
        {"SevenBitsPerPixel", Base24([](BmpRecipe& s) { s.bitsPerPixel = 7; }), BmpFailureFormat},
        {"JpegCompression", Base24([](BmpRecipe& s) { s.compression = 4; }), BmpFailureFormat},
        {"Rle8WithFourBits",
         Base24(
             [](BmpRecipe& s)
             {
                 // RLE8 needs 8 bits per pixel. A palette is supplied so that the lack of one is
                 // not what gets the file refused.
                 s.bitsPerPixel = 4;
                 s.compression = 1;
                 s.palette = {0};
             }),
         BmpFailureFormat},
        {"BitfieldsWith24Bits",
         Base24(
             [](BmpRecipe& s)
             {
                 // The masks themselves are well formed for 24 bits, which leaves the pairing of
                 // bit fields with this depth as the fault.
                 s.compression = 3;
                 s.masks = {0xFF0000, 0xFF00, 0xFF};
             }),
         BmpFailureFormat},
        {"Os2HuffmanCompression",
         Base24(
             [](BmpRecipe& s)
             {
                 // In the 64-byte OS/2 header, compression 3 means Huffman coding, not bit fields,
                 // so the decoder has to judge the value together with the header size.
                 s.headerSize = 64;
                 s.bitsPerPixel = 1;
                 s.compression = 3;
                 s.palette = {0, 0xFFFFFF};
             }),
         BmpFailureFormat},
        {"CoreHeaderWith16Bits",
         Base24(
             [](BmpRecipe& s)
             {
                 // The 16 bits are the fault: core headers go with 1, 4, 8 or 24 bits per pixel.
                 s.headerSize = 12;
                 s.bitsPerPixel = 16;
             }),
         BmpFailureFormat},
        {"ZeroWidth", Base24([](BmpRecipe& s) { s.width = 0; }), BmpFailureFormat},
        {"ZeroHeight", Base24([](BmpRecipe& s) { s.height = 0; }), BmpFailureFormat},
        {"NegativeWidth", Base24([](BmpRecipe& s) { s.width = -2; }), BmpFailureFormat},
        {"TopDownRle8", WithU32(Rle8({0, 1}), BmpHeightAt, uint32_t(-2)), BmpFailureFormat},
        {"PixelOffsetInsideHeader", WithU32(Base24(), BmpPixelOffsetAt, 20), BmpFailureFormat},
        {"MasksCutOff", Cut(Masked16({0x7C00, 0x3E0, 0x1F}), 14 + 40 + 8), BmpFailureFormat},
        {"AllMasksZero", Masked16({0, 0, 0}), BmpFailureFormat},
        {"MaskNotContiguous", Masked16({0x0F0F, 0x3E0, 0x1F}), BmpFailureFormat},
        {"MaskWiderThanPixel", Masked16({0x1F0000, 0x3E0, 0x1F}), BmpFailureFormat},
        {"IndexedWithoutPalette", Base24([](BmpRecipe& s) { s.bitsPerPixel = 8; }),
         BmpFailureFormat},

        // More than any texture can hold: refused before anything is allocated.
        {"WidthPastLimit", WithU32(Base24(), BmpWidthAt, 65537), BmpFailureMemory},
        {"TopDownHeightPastLimit", WithU32(Base24(), BmpHeightAt, uint32_t(-65537)),
         BmpFailureMemory},
        {"MostNegativeHeight", WithU32(Base24(), BmpHeightAt, 0x80000000u), BmpFailureMemory},
        {"PixelCountPastLimit", WithU32(WithU32(Base24(), BmpWidthAt, 65536), BmpHeightAt, 4097),
         BmpFailureMemory},
        {"SizesWhoseProductOverflows",
         WithU32(WithU32(Base24(), BmpWidthAt, 0x7FFFFFFF), BmpHeightAt, 0x7FFFFFFF),
         BmpFailureMemory},

        // Pixel data that is not there or does not decode.
        {"LargestPictureWithoutItsPixels",
         WithU32(WithU32(Base24(), BmpWidthAt, 65536), BmpHeightAt, 4096), BmpFailureConversion},
        {"PixelsShortByOneByte", Cut(Base24(), base24Size - 3), BmpFailureConversion},
        {"PixelOffsetPastEnd", WithU32(Base24(), BmpPixelOffsetAt, 0xFFFFFFF0u),
         BmpFailureConversion},
        {"Rle8PixelOffsetPastEnd", WithU32(Rle8({0, 1}), BmpPixelOffsetAt, 0xFFFFFFF0u),
         BmpFailureConversion},
        {"Rle8RunPastLastRow", Rle8({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}), BmpFailureConversion},
        {"Rle8DeltaPastRowEnd", Rle8({0, 2, 5, 0, 0, 1}), BmpFailureConversion},
        {"Rle8DeltaPastLastRow", Rle8({0, 2, 0, 2, 0, 1}), BmpFailureConversion},
        {"Rle8EndOfLinePastLastRow", Rle8({0, 0, 0, 0, 0, 0, 0, 1}), BmpFailureConversion},
        {"Rle8StreamEndsBeforeLastRow", Rle8({4, 1, 0, 0}), BmpFailureConversion},
        {"Rle8LiteralCutOff", Rle8({0, 4, 1}), BmpFailureConversion},
        {"Rle8DeltaCutOff", Rle8({0, 2, 1}), BmpFailureConversion},
        {"Rle4LiteralCutOff", Rle4({0, 5, 0x01}), BmpFailureConversion},
    };
    return cases;
}

class BmpHostileTest : public testing::TestWithParam<HostileCase>
{
};

TEST_P(BmpHostileTest, YieldsNoImageAndTheReason)
{
    const HostileCase& c = GetParam();
    BmpImage sentinel{};
    // Starts non-null, so the last check shows that DecodeBmp cleared it and did not merely leave
    // it alone.
    BmpImage* image = &sentinel;
    // Compares the texts instead of the enum values so that a mismatch prints readable reasons.
    // This works because the four failure texts differ from each other. For the Empty case the
    // data pointer may be null, with a size of 0.
    EXPECT_EQ(BmpFailureMessage(c.failure, ""),
              BmpFailureMessage(DecodeBmp(c.file.data(), c.file.size(), &image), ""));
    EXPECT_EQ(nullptr, image);
}

// The lambda names each test after its case; without it gtest would number them, and adding a case
// in the middle would shift the numbers.
INSTANTIATE_TEST_SUITE_P(Table, BmpHostileTest, testing::ValuesIn(HostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info)
                         { return std::string(info.param.name); });

// Only the text for a file that cannot be opened has a %s to fill in; the other three are complete
// as they are.
TEST(BmpFailureTest, TextsAreTheFourMessages)
{
    EXPECT_STREQ("Failed to open DIB file %s.\n", BmpFailureText(BmpFailureOpen));
    EXPECT_STREQ("Unknown DIB file format.", BmpFailureText(BmpFailureFormat));
    EXPECT_STREQ("Out of memory.", BmpFailureText(BmpFailureMemory));
    EXPECT_STREQ("Image file conversion error.", BmpFailureText(BmpFailureConversion));
}

// The path is full of printf conversions, including %n and a doubled percent sign. It must come
// out unchanged, which fails if the path is ever used as a format itself.
TEST(BmpFailureTest, MessageShowsThePathLiterally)
{
    EXPECT_EQ("Failed to open DIB file C:\\a %s%n%d %% b.bmp.\n",
              BmpFailureMessage(BmpFailureOpen, "C:\\a %s%n%d %% b.bmp"));
    // An empty and a null path give the same message, with nothing in the path's place.
    EXPECT_EQ("Failed to open DIB file .\n", BmpFailureMessage(BmpFailureOpen, ""));
    EXPECT_EQ("Failed to open DIB file .\n", BmpFailureMessage(BmpFailureOpen, nullptr));
    // A text without a place for the path ignores it.
    EXPECT_EQ("Out of memory.", BmpFailureMessage(BmpFailureMemory, "%s"));
}

} // namespace
