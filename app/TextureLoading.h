#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "app/BmpReader.h"

// True when exactly one bit of `value` is set (so false for 0).
bool IsPowerOfTwo(uint32_t value);

// Whether a picture with these header dimensions can be a texture: both sides positive powers
// of two. A top-down file has a negative height and is refused; the check is on the signed
// value because the bit pattern of -2147483648 alone has one bit set.
bool HasPowerOfTwoSides(int32_t width, int32_t height);

// Replaces the function CMesh::LoadTexture shows its power-of-two box with, so that tests need
// nobody to close it, and returns the one it replaces. Null stands for MessageBoxA, the default,
// as for the BMP reader's SetBmpMessageBox.
BmpMessageBoxFunction SetTextureMessageBox(BmpMessageBoxFunction function);

class CMesh;

// As CMesh::LoadTexture, but the mesh's old texture name is left alive for whoever keeps it
// (the undo history). True when the mesh has the new texture; false, with the mesh unchanged,
// when nothing was loaded.
bool LoadTextureKeepingOld(CMesh& mesh, const char* path);

// Puts the BMP file at `path` on an untextured mesh without showing any box: false, with the
// mesh unchanged and the reason in `reason` (the BMP reader's text, or the power-of-two rule;
// the callers' lists name the file already), when the file gives no texture.
bool LoadTextureOrGiveReason(CMesh& mesh, const char* path, std::string& reason);
