#pragma once

// The one place that includes OpenGL and GLU. On Windows the GL headers want the calling
// convention macros that <windows.h> would define; define them here instead, so that the
// rendering code stays free of Windows headers.
#if defined(_WIN32)
#ifndef APIENTRY
#define APIENTRY __stdcall
#define MODELLER_DEFINED_APIENTRY
#endif
#ifndef WINGDIAPI
#define WINGDIAPI __declspec(dllimport)
#define MODELLER_DEFINED_WINGDIAPI
#endif
#ifndef CALLBACK
#define CALLBACK __stdcall
#define MODELLER_DEFINED_CALLBACK
#endif
#endif

#include <GL/gl.h>
#include <GL/glu.h>

#if defined(MODELLER_DEFINED_APIENTRY)
#undef APIENTRY
#undef MODELLER_DEFINED_APIENTRY
#endif
#if defined(MODELLER_DEFINED_WINGDIAPI)
#undef WINGDIAPI
#undef MODELLER_DEFINED_WINGDIAPI
#endif
#if defined(MODELLER_DEFINED_CALLBACK)
#undef CALLBACK
#undef MODELLER_DEFINED_CALLBACK
#endif
