// A program that uses up the thread-local-storage indexes and then constructs its first window
// object, which cannot set up its creation slot. Started by the framework tests, which watch
// for its box and its exit code. With "--keep-tls" it leaves the indexes alone: the object is
// made and the program ends normally with 0.

#include <windows.h>

#include <cstring>

#include "framework/Win.h"

int main(int argc, char** argv)
{
    const bool keepTls = argc > 1 && std::strcmp(argv[1], "--keep-tls") == 0;
    if (!keepTls)
    {
        while (TlsAlloc() != TLS_OUT_OF_INDEXES)
        {
        }
    }
    Windows::CWin first;
    return 0;
}
