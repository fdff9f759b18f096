#include <windows.h>

#include "framework/App.h"

// Only the instance is used: the program takes no arguments and always shows its window.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CApp app(instance);
    return app.MessageLoop();
}
