#pragma once

#include "formats/bmp/BmpImage.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Small BMP files made byte by byte, so that each test says exactly what its file holds.
struct BmpRecipe
{
    uint32_t headerSize = 40; // 12 writes a core header; other sizes an info header cut or
                              // zero-extended to that size
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitsPerPixel = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    // Red, green, blue (and alpha): inside a header of 52 bytes or more, after it otherwise.
    std::vector<uint32_t> masks;
    // 0xRRGGBB entries: 3 bytes each after a core header, 4 otherwise.
    std::vector<uint32_t> palette;
    // The pixel data as stored, padding included. The pixel offset points at it.
    std::vector<unsigned char> pixels;
};

std::vector<unsigned char> MakeBmp(const BmpRecipe& recipe);

// Overwrites a little-endian field of a made file.
void PutU32(std::vector<unsigned char>* file, size_t at, uint32_t value);

// Offsets of fields that tests lie about.
constexpr size_t BmpPixelOffsetAt = 10;
constexpr size_t BmpHeaderSizeAt = 14;
constexpr size_t BmpWidthAt = 18;
constexpr size_t BmpHeightAt = 22;

// A decoded image's pixels as 0xRRGGBB values, bottom row first.
std::vector<uint32_t> ImageColours(const BmpImage& image);

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
