#ifndef MODELLER_PRESENTER_OFFSCREEN_H
#define MODELLER_PRESENTER_OFFSCREEN_H

#include <X11/Xlib.h>

/* Wine 8 renders the OpenGL frames of a child window into an X window of its own, which it
 * keeps off the screen: a child of a 1 x 1 window at (-1, -1) on the root, redirected with
 * the Composite extension. Each Wine process makes one such parent, on a connection of its own.
 *
 * Finds the off-screen window of the process `pid`: the one of the given size (the view's
 * size now), or else its only one. With `pid` 0, or when the X server cannot tell which process
 * made a window (no X-Resource extension 1.2), only a window of the given size is taken, whoever
 * made it. *matches tells how many candidates there were. None when there is none. */
Window find_offscreen_window(Display* display, long pid, unsigned width, unsigned height,
                             int* matches);

/* Whether the X server can tell which process made a window. */
int can_tell_window_process(Display* display);

#endif
