#pragma once

#include <windows.h>

#include <string>

// The folder of the running test program, with its trailing separator. The build puts what a
// test reads (the BMP pictures ImageMagick makes, helper programs) beside it or next to it.
inline std::string TestProgramFolder()
{
    char module[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder;
}
