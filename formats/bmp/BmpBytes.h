#pragma once

#include <cstdint>

// Little-endian fields of a BMP file. Callers check that the bytes are there.

inline uint16_t BmpU16(const unsigned char* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

inline uint32_t BmpU32(const unsigned char* at)
{
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

inline int32_t BmpS32(const unsigned char* at)
{
    // Two's complement by arithmetic, not by a cast that C++17 leaves implementation-defined.
    uint32_t value = BmpU32(at);
    return value < 0x80000000u ? static_cast<int32_t>(value) : -static_cast<int32_t>(~value) - 1;
}
