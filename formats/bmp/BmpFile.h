#pragma once

#include "formats/bmp/BmpFailure.h"
#include "formats/bmp/BmpImage.h"

// Reads the whole file at path (standard C file input) and decodes it with DecodeBmp.
// BmpFailureOpen when the file cannot be opened or read (also for a null path),
// BmpFailureMemory for a file larger than BmpMaxFileSize or when memory runs out; otherwise as
// DecodeBmp. *image is null on failure.
BmpFailure ReadBmpFile(const char* path, BmpImage** image);
