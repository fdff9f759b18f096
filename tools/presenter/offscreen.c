/*
 * Searches two levels of the X window tree, the root's children and then theirs, asking the server
 * afresh on each call.
 */
#include "offscreen.h"

static int is_offscreen_parent(Display* display, Window window)
{
    XWindowAttributes attributes;
    /* A window can vanish after the tree was queried; it then counts as no match, provided the
       installed X error handler returns. */
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0;
    /* The position is relative to the parent, so it is a root position only for the root's own
       children. */
    return attributes.x == -1 && attributes.y == -1 && attributes.width == 1 &&
           attributes.height == 1;
}

static int has_size(Display* display, Window window, unsigned width, unsigned height)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0;
    return (unsigned)attributes.width == width && (unsigned)attributes.height == height;
}

/* The children of a window, bottom first; XFree the result. */
static Window* children_of(Display* display, Window window, unsigned* count)
{
    Window root, parent, *children = NULL;
    *count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, count))
        return NULL;
    return children;
}

Window find_offscreen_window(Display* display, unsigned width, unsigned height, int* matches)
{
    Window found = None;
    *matches = 0;
    unsigned top_count = 0;
    Window* top = children_of(display, DefaultRootWindow(display), &top_count);
    for (unsigned i = 0; i < top_count; ++i)
    {
        if (!is_offscreen_parent(display, top[i]))
            continue;
        unsigned count = 0;
        Window* inner = children_of(display, top[i], &count);
        for (unsigned j = 0; j < count; ++j)
            if (has_size(display, inner[j], width, height))
            {
                /* No break: lists run bottom to top, so a later match replaces an earlier one; of
                   three, the third stays. */
                found = inner[j];
                ++*matches;
            }
        /* The list is NULL when the window has no children or the query failed. */
        if (inner)
            XFree(inner);
    }
    if (top)
        XFree(top);
    return found;
}
