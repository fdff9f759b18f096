#pragma once

#include <cstddef>
#include <cstdint>

// The largest picture the reader accepts. Nothing larger can become an OpenGL texture, so a
// header that asks for more is refused with "Out of memory." before anything is allocated:
// at most 65536 pixels a side and 2^28 pixels in all (768 MiB of RGB).
constexpr uint32_t BmpMaxSide = 65536;
constexpr uint64_t BmpMaxPixels = uint64_t(1) << 28;

// The largest file the reader loads into memory: the largest accepted picture at 32 bits a
// pixel, with room for the headers, the palette and trailing bytes.
constexpr uint64_t BmpMaxFileSize = BmpMaxPixels * 4 + (uint64_t(1) << 20);
