#ifndef MODELLER_PRESENTER_OFFSCREEN_H
#define MODELLER_PRESENTER_OFFSCREEN_H

#include <X11/Xlib.h>

/* Wine 8 renders the OpenGL frames of a child window into an X window of its own, which it
 * keeps off the screen: a child of a 1 x 1 window at (-1, -1) on the root, redirected with
 * the Composite extension. Finds such a window of the given size, or None. When several
 * match (more than one program draws this way), the one highest in the stacking order wins
 * and *matches tells how many there were. */
Window find_offscreen_window(Display* display, unsigned width, unsigned height, int* matches);

#endif
