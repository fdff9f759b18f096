#include "formats/bmp/BmpRle.h"

namespace
{

// The stream is pairs of bytes: a count with a palette index (or two, for RLE4) to repeat, or a
// zero followed by an escape code.
enum RleEscape : unsigned char
{
    RleEndOfLine = 0,
    RleEndOfBitmap = 1,
    RleDelta = 2,
    // Any larger value is the number of literal pixels that follow, padded to an even count of
    // bytes.
};

class RleStream
{
public:
    RleStream(const BmpLayout& layout, const unsigned char* data, size_t size,
              unsigned char* pixels)
        : m_Layout(layout), m_Data(data), m_Size(size), m_Position(layout.pixelOffset),
          m_Pixels(pixels), m_Nibbles(layout.encoding == BmpEncodingRle4)
    {
    }

    BmpFailure Decode();

private:
    bool Run(unsigned count, unsigned char indices);
    bool Literal(unsigned count);
    bool Delta();
    bool EndOfLine();
    bool InPicture() const;
    size_t Remaining() const { return m_Size - m_Position; }
    void Put(unsigned index);

    const BmpLayout& m_Layout;
    const unsigned char* m_Data;
    size_t m_Size;
    size_t m_Position;
    unsigned char* m_Pixels;
    bool m_Nibbles;
    uint32_t m_X = 0;
    uint32_t m_Y = 0; // counted from the bottom row
};

BmpFailure RleStream::Decode()
{
    if (m_Position > m_Size)
        return BmpFailureConversion;
    for (;;)
    {
        if (Remaining() < 2)
        {
            // A stream that ends at the end of its last row lacks only its end-of-bitmap code.
            return m_Y >= m_Layout.rows ? BmpFailureNone : BmpFailureConversion;
        }
        unsigned count = m_Data[m_Position];
        unsigned char code = m_Data[m_Position + 1];
        m_Position += 2;
        bool decoded;
        if (count != 0)
            decoded = Run(count, code);
        else if (code == RleEndOfLine)
            decoded = EndOfLine();
        else if (code == RleEndOfBitmap)
            return BmpFailureNone;
        else if (code == RleDelta)
            decoded = Delta();
        else
            decoded = Literal(code);
        if (!decoded)
            return BmpFailureConversion;
    }
}

bool RleStream::InPicture() const
{
    return m_Y < m_Layout.rows;
}

void RleStream::Put(unsigned index)
{
    // Pixels past the end of the row are dropped: ImageMagick, for one, encodes each row with
    // its padding to four bytes.
    if (m_X >= uint32_t(m_Layout.width))
        return;
    unsigned char* target = m_Pixels + (size_t(m_Y) * uint32_t(m_Layout.width) + m_X) * 3;
    target[0] = m_Layout.palette[index][0];
    target[1] = m_Layout.palette[index][1];
    target[2] = m_Layout.palette[index][2];
    ++m_X;
}

bool RleStream::Run(unsigned count, unsigned char indices)
{
    if (!InPicture())
        return false;
    for (unsigned i = 0; i < count; ++i)
    {
        // RLE4 alternates the high and the low nibble, starting with the high one.
        if (m_Nibbles)
            Put(i % 2 == 0 ? indices >> 4 : indices & 0x0F);
        else
            Put(indices);
    }
    return true;
}

bool RleStream::Literal(unsigned count)
{
    size_t bytes = m_Nibbles ? (count + 1) / 2 : count;
    if (Remaining() < bytes || !InPicture())
        return false;
    const unsigned char* source = m_Data + m_Position;
    for (unsigned i = 0; i < count; ++i)
    {
        if (m_Nibbles)
            Put(i % 2 == 0 ? source[i / 2] >> 4 : source[i / 2] & 0x0F);
        else
            Put(source[i]);
    }
    m_Position += bytes;
    // The pad byte after an odd count may be missing at the very end of the file.
    if (bytes % 2 != 0 && Remaining() > 0)
        ++m_Position;
    return true;
}

bool RleStream::Delta()
{
    if (Remaining() < 2)
        return false;
    uint32_t x = m_X + m_Data[m_Position];
    uint32_t y = m_Y + m_Data[m_Position + 1];
    m_Position += 2;
    if (x > uint32_t(m_Layout.width) || y >= m_Layout.rows)
        return false;
    m_X = x;
    m_Y = y;
    return true;
}

bool RleStream::EndOfLine()
{
    if (m_Y >= m_Layout.rows)
        return false;
    m_X = 0;
    ++m_Y;
    return true;
}

} // namespace

BmpFailure DecodeBmpRle(const BmpLayout& layout, const unsigned char* data, size_t size,
                        unsigned char* pixels)
{
    return RleStream(layout, data, size, pixels).Decode();
}
