#include "framework/LoadText.h"

namespace Windows
{

const char* LoadText(char (&buffer)[TextBufferSize], HINSTANCE instance, UINT id)
{
    // LoadStringA leaves the buffer alone for an id without an entry (the system menu's
    // commands, for instance), so start from the empty text.
    buffer[0] = '\0';
    LoadStringA(instance, id, buffer, TextBufferSize - 1);
    return buffer;
}

} // namespace Windows
