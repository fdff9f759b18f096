#pragma once

#include <windows.h>

namespace Windows
{

// Every caller keeps its texts in a local buffer of this size.
constexpr int TextBufferSize = 256;

// Loads string-table entry id into buffer and yields the buffer. A missing or empty entry
// yields the empty text.
const char* LoadText(char (&buffer)[TextBufferSize], HINSTANCE instance, UINT id);

} // namespace Windows
