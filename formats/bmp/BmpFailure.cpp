/*
 * Turns a failure reason into the text shown to the user, putting the file's path into the one
 * message that names it.
 */
#include "formats/bmp/BmpFailure.h"

#include <cstdio>

const char* BmpFailureText(BmpFailure failure)
{
    switch (failure)
    {
    case BmpFailureNone:
        return "";
    case BmpFailureOpen:
        return "Failed to open DIB file %s.\n";
    case BmpFailureFormat:
        return "Unknown DIB file format.";
    case BmpFailureMemory:
        return "Out of memory.";
    case BmpFailureConversion:
        return "Image file conversion error.";
    }
    // Reached for a value outside the enumeration.
    return "";
}

std::string BmpFailureMessage(BmpFailure failure, const char* path)
{
    if (failure != BmpFailureOpen)
        return BmpFailureText(failure);
    if (path == nullptr)
        path = "";
    // The path is an argument, never the format: a "%" in a file name stays a "%".
    int length = std::snprintf(nullptr, 0, "Failed to open DIB file %s.\n", path);
    // A negative length means formatting failed; the raw text with its "%s" is returned instead.
    if (length < 0)
        return BmpFailureText(failure);
    // One extra byte for snprintf's terminator, trimmed afterwards: "a.bmp" gives length 31 and a
    // buffer of 32.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "Failed to open DIB file %s.\n", path);
    text.resize(static_cast<size_t>(length));
    return text;
}
