#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A count of the records of an OBJ text, taken line by line as the reader takes them (lines end
// at "\n", "\r\n" or "\r"; a record's keyword follows leading blanks and is followed by a blank)
// and held against ObjLimits before the reader builds anything. It looks at keywords and
// counts the blank-separated words of the face, line and point records; the numbers
// themselves are the reader's. Subdivision tags and vertex weights, which the program has no
// use for and which the reader takes without bounds, refuse the text.
enum class ObjRecord
{
    Position, // v
    TexCoord, // vt
    Normal,   // vn
    Face,     // f with at least three corners (the reader drops shorter ones)
};

struct ObjCensus
{
    int64_t positions = 0, texCoords = 0, normals = 0, faces = 0;
    int64_t corners = 0, polygonCorners = 0, objects = 0;
    // Why the text is refused ("line 12: ..."), or empty.
    std::string fault;
};

ObjCensus TakeObjCensus(const char* text, size_t size);

// The line number (from 1) of record `index` (from 0) of that kind; 0 when there is none.
size_t LineOfRecord(const char* text, size_t size, ObjRecord kind, int64_t index);
