/* modeller-presenter: shows the frames of Modeller's 3D view on the screen under Wine 8.
 *
 * Wine 8 renders a child window's OpenGL frames into an off-screen X window and then fails
 * to copy them to the screen (the child's device context has no X drawable). This program
 * watches that off-screen window with the Damage extension and copies every new frame into
 * the main window's own X window, at the view's place inside it. Because the copy lands in
 * the main window, the X server moves it with the window and clips it under every window
 * stacked above (menus, tool windows, message boxes); the copy uses ClipByChildren, so it
 * never paints over the main window's own subwindows either.
 *
 *   modeller-presenter --window XID --offset X Y --size W H [--pid PID] [--ready-file PATH]
 *                      [--max-rate N] [--stats SECONDS] [--wait SECONDS]
 *
 * --window is the main window's X window, --offset the view's client origin inside it and
 * --size the view's client size. --pid is the program's process: the off-screen window is the
 * one that process made (another program on the display has one too, often of the same size),
 * found anew by its current size when Wine makes it anew; without --pid, or when the X server
 * cannot tell which process made a window, it is found by the view's size alone. --ready-file is
 * written once the first frame has been copied. --max-rate caps the copies per second: the
 * program draws frames as fast as it can, several hundred a second, and every copy costs the
 * X server as much as the presenter; 60, the default, is the usual refresh rate of a display
 * (0: one copy per new frame). --stats prints the copies per second that often.
 * The program ends when the main window goes away, or on SIGTERM or SIGINT. */

#include "offscreen.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

struct options
{
    Window window;
    long pid;
    int offset_x, offset_y;
    unsigned width, height;
    const char* ready_file;
    double max_rate;
    double stats_interval;
    double wait_seconds;
};

struct source
{
    Window window;
    Damage damage;
    unsigned width, height;
};

/* The view's size as the main window's size tells it: the view fills the main window but for
 * edges that keep their size (menu bar, status bar, frame) when the window is resized. */
struct view_size
{
    int margin_x, margin_y;
    unsigned width, height;
};

static volatile sig_atomic_t stop_requested = 0;
/* Set by the X error handler when a window we use has gone (the program ended, or Wine made
 * its off-screen window anew). */
static int window_lost = 0;

static void on_signal(int signal_number)
{
    (void)signal_number;
    stop_requested = 1;
}

static int on_x_error(Display* display, XErrorEvent* error)
{
    (void)display;
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch)
        window_lost = 1;
    return 0;
}

static double now_seconds(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int usage(void)
{
    fputs("usage: modeller-presenter --window XID --offset X Y --size W H [--pid PID]\n"
          "                          [--ready-file PATH] [--max-rate N] [--stats SECONDS]\n"
          "                          [--wait SECONDS]\n",
          stderr);
    return 2;
}

static int parse_options(int argc, char** argv, struct options* options)
{
    memset(options, 0, sizeof *options);
    options->wait_seconds = 30;
    options->max_rate = 60;
    for (int i = 1; i < argc; ++i)
    {
        const char* name = argv[i];
        int left = argc - i - 1;
        if (strcmp(name, "--window") == 0 && left >= 1)
            options->window = (Window)strtoul(argv[++i], NULL, 0);
        else if (strcmp(name, "--offset") == 0 && left >= 2)
        {
            options->offset_x = atoi(argv[++i]);
            options->offset_y = atoi(argv[++i]);
        }
        else if (strcmp(name, "--size") == 0 && left >= 2)
        {
            options->width = (unsigned)strtoul(argv[++i], NULL, 10);
            options->height = (unsigned)strtoul(argv[++i], NULL, 10);
        }
        else if (strcmp(name, "--pid") == 0 && left >= 1)
            options->pid = strtol(argv[++i], NULL, 10);
        else if (strcmp(name, "--ready-file") == 0 && left >= 1)
            options->ready_file = argv[++i];
        else if (strcmp(name, "--max-rate") == 0 && left >= 1)
            options->max_rate = atof(argv[++i]);
        else if (strcmp(name, "--stats") == 0 && left >= 1)
            options->stats_interval = atof(argv[++i]);
        else if (strcmp(name, "--wait") == 0 && left >= 1)
            options->wait_seconds = atof(argv[++i]);
        else
            return 0;
    }
    return options->window != None && options->width > 0 && options->height > 0;
}

/* Waits for the X connection to have events, for a signal, or for the time to pass. */
static void wait_for_events(Display* display, double seconds)
{
    if (XPending(display) || stop_requested)
        return;
    int fd = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    struct timeval timeout = {(time_t)seconds, (suseconds_t)((seconds - (long)seconds) * 1e6)};
    if (select(fd + 1, &readable, NULL, NULL, &timeout) < 0 && errno != EINTR)
        stop_requested = 1;
}

static int window_exists(Display* display, Window window)
{
    XWindowAttributes attributes;
    window_lost = 0;
    int ok = XGetWindowAttributes(display, window, &attributes);
    return ok && !window_lost;
}

/* Finds the program's off-screen window, of the given size when there are several, and starts
 * watching it. */
static int attach_source(Display* display, const struct options* options, unsigned width,
                         unsigned height, struct source* source)
{
    int matches = 0;
    Window found = find_offscreen_window(display, options->pid, width, height, &matches);
    if (found == None)
        return 0;
    if (matches > 1)
        fprintf(stderr, "modeller-presenter: %d off-screen windows to choose from; using 0x%lx\n",
                matches, (unsigned long)found);
    window_lost = 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, found, &attributes))
        return 0;
    XSelectInput(display, found, StructureNotifyMask);
    source->damage = XDamageCreate(display, found, XDamageReportNonEmpty);
    XSync(display, False);
    if (window_lost)
        return 0;
    source->window = found;
    source->width = (unsigned)attributes.width;
    source->height = (unsigned)attributes.height;
    return 1;
}

static void detach_source(Display* display, struct source* source)
{
    if (source->damage)
        XDamageDestroy(display, source->damage);
    XSync(display, False);
    source->window = None;
    source->damage = 0;
}

static int wait_for_source(Display* display, const struct options* options, unsigned width,
                           unsigned height, struct source* source)
{
    double deadline = now_seconds() + options->wait_seconds;
    while (!stop_requested && now_seconds() < deadline)
    {
        if (attach_source(display, options, width, height, source))
            return 1;
        if (!window_exists(display, options->window))
            return 0;
        wait_for_events(display, 0.1);
    }
    return 0;
}

static void write_ready_file(const char* path)
{
    FILE* file = fopen(path, "w");
    if (!file)
        return;
    fputs("first frame copied\n", file);
    fclose(file);
}

static void copy_frame(Display* display, GC gc, const struct source* source,
                       const struct options* options)
{
    XCopyArea(display, source->window, options->window, gc, 0, 0, source->width, source->height,
              options->offset_x, options->offset_y);
    XFlush(display);
}

/* One pass over the queued events: notes what needs a copy and what went away. */
struct pass
{
    int frame_due;
    int target_gone;
    int source_gone;
};

static void follow_target_size(struct view_size* view, int target_width, int target_height)
{
    const int width = target_width - view->margin_x, height = target_height - view->margin_y;
    if (width > 0 && height > 0)
    {
        view->width = (unsigned)width;
        view->height = (unsigned)height;
    }
}

static struct pass take_events(Display* display, int damage_event, const struct options* options,
                               struct source* source, struct view_size* view)
{
    struct pass pass = {0, 0, 0};
    while (XPending(display))
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damage_event + XDamageNotify)
            pass.frame_due = 1;
        else if (event.type == Expose && event.xexpose.window == options->window)
            pass.frame_due = 1;
        else if (event.type == ConfigureNotify && event.xconfigure.window == options->window)
            follow_target_size(view, event.xconfigure.width, event.xconfigure.height);
        else if (event.type == ConfigureNotify && event.xconfigure.window == source->window)
        {
            source->width = (unsigned)event.xconfigure.width;
            source->height = (unsigned)event.xconfigure.height;
            pass.frame_due = 1;
        }
        else if (event.type == DestroyNotify && event.xdestroywindow.window == options->window)
            pass.target_gone = 1;
        else if (event.type == DestroyNotify && event.xdestroywindow.window == source->window)
            pass.source_gone = 1;
    }
    return pass;
}

static int present(Display* display, int damage_event, const struct options* options)
{
    XSelectInput(display, options->window, StructureNotifyMask | ExposureMask);
    struct view_size view = {0, 0, options->width, options->height};
    XWindowAttributes target;
    if (XGetWindowAttributes(display, options->window, &target))
    {
        view.margin_x = target.width - (int)options->width;
        view.margin_y = target.height - (int)options->height;
    }
    struct source source = {None, 0, 0, 0};
    if (!wait_for_source(display, options, options->width, options->height, &source))
    {
        fprintf(stderr, "modeller-presenter: no off-screen window of %ux%u\n", options->width,
                options->height);
        return stop_requested ? 0 : 1;
    }

    XGCValues values;
    values.subwindow_mode = ClipByChildren;
    values.graphics_exposures = False;
    GC gc = XCreateGC(display, options->window, GCSubwindowMode | GCGraphicsExposures, &values);

    const double min_interval = options->max_rate > 0 ? 1.0 / options->max_rate : 0;
    double last_copy = 0, stats_start = now_seconds();
    long copies = 0, stats_copies = 0;
    int frame_due = 1;
    while (!stop_requested)
    {
        struct pass pass = take_events(display, damage_event, options, &source, &view);
        frame_due |= pass.frame_due;
        if (pass.target_gone)
            break;
        if (pass.source_gone || window_lost)
        {
            /* Wine made the off-screen window anew, of the view's size now: find the new one. */
            detach_source(display, &source);
            if (!wait_for_source(display, options, view.width, view.height, &source))
                break;
            frame_due = 1;
        }

        double now = now_seconds();
        if (frame_due && now - last_copy >= min_interval)
        {
            XDamageSubtract(display, source.damage, None, None);
            copy_frame(display, gc, &source, options);
            frame_due = 0;
            last_copy = now;
            if (++copies == 1 && options->ready_file)
                write_ready_file(options->ready_file);
            ++stats_copies;
        }
        if (options->stats_interval > 0 && now - stats_start >= options->stats_interval)
        {
            printf("copies per second: %.1f\n", (double)stats_copies / (now - stats_start));
            fflush(stdout);
            stats_start = now;
            stats_copies = 0;
        }
        double wait = frame_due ? min_interval - (now - last_copy) : 0.5;
        wait_for_events(display, wait > 0 ? wait : 0);
    }
    XFreeGC(display, gc);
    detach_source(display, &source);
    return 0;
}

int main(int argc, char** argv)
{
    struct options options;
    if (!parse_options(argc, argv, &options))
        return usage();

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_signal;
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGHUP, &action, NULL);

    Display* display = XOpenDisplay(NULL);
    if (!display)
    {
        fputs("modeller-presenter: cannot open the X display\n", stderr);
        return 1;
    }
    XSetErrorHandler(on_x_error);
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error))
    {
        fputs("modeller-presenter: the X server has no Damage extension\n", stderr);
        XCloseDisplay(display);
        return 1;
    }
    if (options.pid > 0 && !can_tell_window_process(display))
        fputs("modeller-presenter: the X server cannot tell which process made a window "
              "(X-Resource 1.2); the off-screen window is found by the view's size alone\n",
              stderr);
    int code = present(display, damage_event, &options);
    XCloseDisplay(display);
    return code;
}
