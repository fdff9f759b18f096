// Files written by ImageMagick (tests/make-samples.sh), decoded by us and compared pixel by pixel
// with ImageMagick's own decoding of the same file.
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpFile.h"
#include "formats/bmp/tests/BmpFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace
{

struct Sample
{
    std::string name;
    int32_t width;
    int32_t height;
    unsigned bits[3]; // red, green, blue channel widths stored in the file
};

std::vector<Sample> ReadManifest()
{
    std::vector<Sample> samples;
    std::ifstream manifest(std::string(BMP_SAMPLE_DIR) + "/manifest.txt");
    std::string line;
    while (std::getline(manifest, line))
    {
        std::istringstream fields(line);
        Sample sample;
        if (fields >> sample.name >> sample.width >> sample.height >> sample.bits[0] >>
            sample.bits[1] >> sample.bits[2])
            samples.push_back(sample);
    }
    return samples;
}

std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

// ImageMagick widens a channel of fewer than 8 bits by its own rule (bit replication for 5 and
// 6 bits, a plain shift for 4 bits, so that 15 becomes 240, not 255); its top bits are still the
// stored value. This reader scales the stored value to the nearest of 256 levels.
unsigned char Expected(unsigned char imageMagick, unsigned bits)
{
    if (bits >= 8)
        return imageMagick;
    unsigned stored = imageMagick >> (8 - bits);
    unsigned maximum = (1u << bits) - 1;
    return static_cast<unsigned char>((stored * 255 + maximum / 2) / maximum);
}

// The first pixel that differs, as text; empty when all agree.
std::string FirstDifference(const Sample& sample, const BmpImage& image,
                            const std::vector<unsigned char>& reference)
{
    size_t rowBytes = size_t(sample.width) * 3;
    for (int32_t row = 0; row < sample.height; ++row)
    {
        // ImageMagick's rows are top first, ours bottom first.
        const unsigned char* theirs = reference.data() + (sample.height - 1 - row) * rowBytes;
        const unsigned char* ours = image.pixels + row * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i)
            if (ours[i] != Expected(theirs[i], sample.bits[i % 3]))
            {
                std::ostringstream text;
                text << "row " << row << " (bottom first), x " << i / 3 << ", channel " << i % 3
                     << ": ours " << int(ours[i]) << ", expected "
                     << int(Expected(theirs[i], sample.bits[i % 3])) << " (ImageMagick "
                     << int(theirs[i]) << ")";
                return text.str();
            }
    }
    return "";
}

TEST(BmpImageMagickTest, DecodesEverySampleLikeImageMagick)
{
    std::vector<Sample> samples = ReadManifest();
    ASSERT_GE(samples.size(), 20u) << "samples missing in " << BMP_SAMPLE_DIR;
    for (const Sample& sample : samples)
    {
        SCOPED_TRACE(sample.name);
        std::string base = std::string(BMP_SAMPLE_DIR) + "/" + sample.name;
        std::vector<unsigned char> reference = ReadAll(base + ".rgb");
        ASSERT_EQ(size_t(sample.width) * sample.height * 3, reference.size());

        BmpImage* image = nullptr;
        ASSERT_EQ(BmpFailureNone, ReadBmpFile((base + ".bmp").c_str(), &image));
        EXPECT_EQ(sample.width, image->width);
        EXPECT_EQ(sample.height, image->height);
        EXPECT_EQ("", FirstDifference(sample, *image, reference));
        FreeBmpImage(image);
    }
}

// The samples are only worth as much as their variety: make sure ImageMagick wrote every header
// form, depth and compression this test is meant to cover.
TEST(BmpImageMagickTest, SamplesCoverEveryHeaderDepthAndCompression)
{
    std::set<uint32_t> headerSizes, depths, compressions;
    for (const Sample& sample : ReadManifest())
    {
        std::vector<unsigned char> file =
            ReadAll(std::string(BMP_SAMPLE_DIR) + "/" + sample.name + ".bmp");
        ASSERT_GE(file.size(), 26u);
        uint32_t headerSize = file[14] | (file[15] << 8);
        headerSizes.insert(headerSize);
        bool core = headerSize == 12;
        depths.insert(core ? file[24] : file[28]);
        compressions.insert(core ? 0 : file[30]);
    }
    EXPECT_EQ((std::set<uint32_t>{12, 40, 108, 124}), headerSizes);
    EXPECT_EQ((std::set<uint32_t>{1, 4, 8, 16, 24, 32}), depths);
    EXPECT_EQ((std::set<uint32_t>{0, 1, 3}), compressions); // none, RLE8, bit fields
}

} // namespace
