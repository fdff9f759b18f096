/*
 * Searches two levels of the X window tree: the root's children for 1 x 1 parents at (-1, -1),
 * then the children of each for the window that holds the frames. A process filter drops other
 * clients' parents before their children are listed, and size then decides among what is left.
 * Nothing is kept between calls, so each search queries the server again and sees the tree as it
 * is then.
 */
#include "offscreen.h"

#include <X11/extensions/XRes.h>

#include <sys/types.h>

static int is_offscreen_parent(Display* display, Window window)
{
    XWindowAttributes attributes;
    /* The window may have gone since the tree was listed; if the caller's X error handler returns,
       that counts as no match. */
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0;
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

int can_tell_window_process(Display* display)
{
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XResQueryExtension(display, &event_base, &error_base))
        return 0;
    if (!XResQueryVersion(display, &major, &minor))
        return 0;
    /* Client ids can be queried from 1.2 on: 1.1 is refused, 1.2 and 2.0 pass. */
    return major > 1 || (major == 1 && minor >= 2);
}

/* The process of the X client that made the window, or -1 when the server does not say. */
static long window_process(Display* display, Window window)
{
    XResClientIdSpec spec;
    spec.client = window;
    spec.mask = XRES_CLIENT_ID_PID_MASK;
    long count = 0;
    XResClientIdValue* ids = NULL;
    if (XResQueryClientIds(display, 1, &spec, &count, &ids) != Success)
        return -1;
    long pid = -1;
    for (long i = 0; i < count; ++i)
    {
        pid_t found = XResGetClientPid(&ids[i]);
        /* An entry without a process id yields -1 and must not overwrite one already found. */
        if (found != (pid_t)-1)
            pid = found;
    }
    XResClientIdsDestroy(count, ids);
    return pid;
}

Window find_offscreen_window(Display* display, long pid, unsigned width, unsigned height,
                             int* matches)
{
    const int by_process = pid > 0 && can_tell_window_process(display);
    Window sized = None, any = None;
    *matches = 0;
    unsigned top_count = 0;
    Window* top = children_of(display, DefaultRootWindow(display), &top_count);
    for (unsigned i = 0; i < top_count; ++i)
    {
        if (!is_offscreen_parent(display, top[i]))
            continue;
        /* An unknown process gives -1, which never equals pid here because by_process requires pid
           > 0. */
        if (by_process && window_process(display, top[i]) != pid)
            continue;
        unsigned count = 0;
        Window* inner = children_of(display, top[i], &count);
        for (unsigned j = 0; j < count; ++j)
        {
            const int right_size = has_size(display, inner[j], width, height);
            /* Children come bottom first, so of several windows of the right size the topmost
               wins. */
            if (right_size)
                sized = inner[j];
            /* By process, children of another size count too: 100 x 80 and 64 x 48 with 180 x 140
               wanted give two matches and None. */
            if (by_process || right_size)
            {
                any = inner[j];
                ++*matches;
            }
        }
        if (inner)
            XFree(inner);
    }
    if (top)
        XFree(top);
    /* The program's only one, whatever its size. */
    return sized != None ? sized : (by_process && *matches == 1 ? any : None);
}
