#pragma once

#include <string>

// Why a BMP file yielded no picture. Each reason has one text the user is shown.
enum BmpFailure
{
    BmpFailureNone,       // decoded
    BmpFailureOpen,       // the file cannot be opened or read
    BmpFailureFormat,     // not a BMP file, an unsupported kind, or a corrupt header
    BmpFailureMemory,     // the picture is too large to hold, or memory ran out
    BmpFailureConversion, // the pixel data cannot be decoded: truncated, or a broken RLE stream
};

// The reason's text as shown to the user. BmpFailureOpen's text holds a "%s" where the path
// goes; BmpFailureMessage puts it there. BmpFailureNone gives "".
const char* BmpFailureText(BmpFailure failure);

// The text with the path in place of "%s" for BmpFailureOpen, taken literally (a "%" in the path
// is shown as it is). The other reasons ignore the path. A null path counts as "".
std::string BmpFailureMessage(BmpFailure failure, const char* path);
