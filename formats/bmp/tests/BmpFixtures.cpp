/*
 * Builds BMP files in memory from a recipe, and turns decoded images back into plain colour values
 * that a test can compare. MakeBmp first puts together everything after the 14-byte file header,
 * because the total size and the pixel offset in that header depend on its length. The recipe is
 * not checked for consistency, so a test can describe a broken file as easily as a valid one.
 */
#include "formats/bmp/tests/BmpFixtures.h"

#include <cstdio>

namespace
{

// Low byte first, and bits above the lowest 16 are dropped: 0x1234 is stored as 0x34, 0x12.
void AppendU16(std::vector<unsigned char>* out, uint32_t value)
{
    out->push_back(static_cast<unsigned char>(value));
    out->push_back(static_cast<unsigned char>(value >> 8));
}

void AppendU32(std::vector<unsigned char>* out, uint32_t value)
{
    AppendU16(out, value & 0xFFFF);
    AppendU16(out, value >> 16);
}

std::vector<unsigned char> MakeHeader(const BmpRecipe& recipe)
{
    std::vector<unsigned char> header;
    AppendU32(&header, recipe.headerSize);
    // A core header holds width and height in 16 bits and ends after the bit depth, so compression
    // and coloursUsed have no effect here.
    if (recipe.headerSize == 12)
    {
        AppendU16(&header, static_cast<uint32_t>(recipe.width));
        AppendU16(&header, static_cast<uint32_t>(recipe.height));
        AppendU16(&header, 1);
        AppendU16(&header, recipe.bitsPerPixel);
        return header;
    }
    AppendU32(&header, static_cast<uint32_t>(recipe.width));
    AppendU32(&header, static_cast<uint32_t>(recipe.height));
    AppendU16(&header, 1);
    AppendU16(&header, recipe.bitsPerPixel);
    AppendU32(&header, recipe.compression);
    AppendU32(&header, static_cast<uint32_t>(recipe.pixels.size()));
    AppendU32(&header, 2835); // 72 dpi
    AppendU32(&header, 2835);
    AppendU32(&header, recipe.coloursUsed);
    AppendU32(&header, 0);
    // The masks start at byte 40 of the header. MakeBmp tests the same 52, so they are written
    // either here or after the header, not twice.
    if (recipe.headerSize >= 52)
        for (uint32_t mask : recipe.masks)
            AppendU32(&header, mask);
    // Makes the length match the declared headerSize: 64 without masks gets 24 zero bytes after
    // the first 40, while a size below 40 loses its last fields.
    header.resize(recipe.headerSize, 0);
    return header;
}

} // namespace

std::vector<unsigned char> MakeBmp(const BmpRecipe& recipe)
{
    std::vector<unsigned char> body = MakeHeader(recipe);
    if (recipe.headerSize < 52)
        for (uint32_t mask : recipe.masks)
            AppendU32(&body, mask);
    for (uint32_t colour : recipe.palette)
    {
        body.push_back(static_cast<unsigned char>(colour));
        body.push_back(static_cast<unsigned char>(colour >> 8));
        body.push_back(static_cast<unsigned char>(colour >> 16));
        if (recipe.headerSize != 12)
            body.push_back(0);
    }
    // Without masks or palette, a 40-byte header gives 14 + 40 = 54.
    uint32_t offset = static_cast<uint32_t>(14 + body.size());
    std::vector<unsigned char> file = {'B', 'M'};
    AppendU32(&file, static_cast<uint32_t>(offset + recipe.pixels.size()));
    AppendU32(&file, 0);
    AppendU32(&file, offset);
    file.insert(file.end(), body.begin(), body.end());
    file.insert(file.end(), recipe.pixels.begin(), recipe.pixels.end());
    return file;
}

// The caller must make sure that at + 4 does not exceed the file's size, as the indexing is
// unchecked.
void PutU32(std::vector<unsigned char>* file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*file)[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<uint32_t> ImageColours(const BmpImage& image)
{
    // Widened before multiplying, so the product is not computed in 32 bits.
    size_t count = size_t(image.width) * BmpImageRows(image);
    std::vector<uint32_t> colours(count);
    for (size_t i = 0; i < count; ++i)
    {
        // Decoded pixels are three bytes, red first, with no padding between rows: 0x11, 0x22,
        // 0x33 becomes 0x112233.
        const unsigned char* pixel = image.pixels + 3 * i;
        colours[i] = (uint32_t(pixel[0]) << 16) | (uint32_t(pixel[1]) << 8) | pixel[2];
    }
    return colours;
}

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // An empty vector may have a null data(), so fwrite is skipped for it and the empty file still
    // counts as written.
    bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that it runs even after a failed write. It also flushes the buffer, so
    // a full disk may show up only here.
    return std::fclose(file) == 0 && written;
}
