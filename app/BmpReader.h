#pragma once

#include "formats/bmp/BmpImage.h"

#include <windows.h>

// Reads and decodes the BMP file at path (ANSI). On failure shows one message box, owned by the
// window with the keyboard focus and captioned "Error", with the reason's text (the path in
// place of "%s" when the file cannot be opened), and returns null. The caller frees the image
// with FreeBmpImage (or free on the pixels, then on the record).
BmpImage* LoadBmp(const char* path);

// How LoadBmp shows its message box: MessageBoxA unless replaced.
using BmpMessageBoxFunction = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Replaces the function LoadBmp shows its box with, so that tests need nobody to close it, and
// returns the one it replaces. Null stands for MessageBoxA, the default: SetBmpMessageBox(null)
// puts it back, and the first replacement returns null.
BmpMessageBoxFunction SetBmpMessageBox(BmpMessageBoxFunction function);
