/* The presenter against real X windows on the test command's Xvfb: a 1 x 1 parent at (-1, -1)
 * holding a redirected window of the view's size, as Wine 8 makes for the 3D view, and a
 * target window standing in for the main window. The presenter, started as its own process,
 * must put each new picture of the off-screen window on the screen at the view's offset, keep
 * out of a window stacked above and put the picture back where it was when it goes (with no
 * new frame), copy nothing while nothing changes, follow the target when it moves, follow the
 * off-screen window when it is resized or made anew at another size, and end when the target goes
 * away. Another process, standing in for a second program on the display, holds an off-screen
 * window of the same size, made later and so stacked higher: the presenter must keep to the one of
 * its own program. Every check reads the root window, as a screenshot does. */

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define RED 0xff0000UL
#define GREEN 0x00ff00UL
#define BLUE 0x0000ffUL
#define GREY 0x404040UL

static int failures = 0, checks = 0;

static void check(int passed, const char* what)
{
    ++checks;
    printf("%s  %s\n", passed ? "ok    " : "FAILED", what);
    if (!passed)
        ++failures;
}

static void sleep_ms(int ms)
{
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

static Window make_window(Display* d, Window parent, int x, int y, unsigned w, unsigned h,
                          unsigned long background, int override_redirect)
{
    XSetWindowAttributes a;
    a.background_pixel = background;
    a.override_redirect = override_redirect;
    Window win = XCreateWindow(d, parent, x, y, w, h, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWBackPixel | CWOverrideRedirect, &a);
    XMapWindow(d, win);
    return win;
}

static void fill(Display* d, Window w, unsigned width, unsigned height, unsigned long colour)
{
    GC gc = XCreateGC(d, w, 0, NULL);
    XSetForeground(d, gc, colour);
    XFillRectangle(d, w, gc, 0, 0, width, height);
    XFreeGC(d, gc);
    XSync(d, False);
}

static unsigned long root_pixel(Display* d, int x, int y)
{
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
    XDestroyImage(image);
    return pixel;
}

/* Waits up to two seconds for the root pixel to take the colour. */
static int shows(Display* d, int x, int y, unsigned long colour)
{
    for (int i = 0; i < 100; ++i)
    {
        if (root_pixel(d, x, y) == colour)
            return 1;
        sleep_ms(20);
    }
    return 0;
}

/* Draws a small blue mark into the window at (x, y) and waits a second: true when the mark
 * is still on the screen at (screen_x, screen_y) then, at one of five tries. */
static int mark_stays(Display* d, Window window, int x, int y, int screen_x, int screen_y)
{
    GC mark = XCreateGC(d, window, 0, NULL);
    XSetForeground(d, mark, BLUE);
    int stayed = 0;
    for (int attempt = 0; attempt < 5 && !stayed; ++attempt)
    {
        XFillRectangle(d, window, mark, x, y, 4, 4);
        XSync(d, False);
        sleep_ms(1000);
        stayed = root_pixel(d, screen_x, screen_y) == BLUE;
    }
    XFreeGC(d, mark);
    return stayed;
}

/* The presenter for the target, told that this test process is the program. */
static pid_t start_presenter(const char* program, Window target, const char* ready_file)
{
    char window[32], owner[32];
    snprintf(window, sizeof window, "0x%lx", (unsigned long)target);
    snprintf(owner, sizeof owner, "%ld", (long)getpid());
    pid_t pid = fork();
    if (pid == 0)
    {
        execl(program, program, "--window", window, "--offset", "20", "30", "--size", "100", "80",
              "--pid", owner, "--ready-file", ready_file, "--wait", "5", (char*)NULL);
        _exit(127);
    }
    return pid;
}

/* Another program's off-screen window of the view's size, blue, made by a process of its own
 * (on a connection of its own) after this one's; it lasts until that process is killed. */
static pid_t start_other_program(void)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0)
    {
        close(ready[0]);
        Display* own = XOpenDisplay(NULL);
        if (!own)
            _exit(1);
        Window parent = make_window(own, DefaultRootWindow(own), -1, -1, 1, 1, GREY, True);
        Window frames = make_window(own, parent, 0, 0, 100, 80, GREY, True);
        XCompositeRedirectWindow(own, frames, CompositeRedirectManual);
        XSync(own, False);
        fill(own, frames, 100, 80, BLUE);
        if (write(ready[1], "r", 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1)
        byte = 0;
    close(ready[0]);
    return byte == 'r' ? pid : -1;
}

/* The presenter's exit status once it has ended within the time, or -1. */
static int wait_for_exit(pid_t pid, int ms)
{
    for (int waited = 0; waited < ms; waited += 20)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        sleep_ms(20);
    }
    return -1;
}

static int file_exists_soon(const char* path)
{
    for (int i = 0; i < 250; ++i)
    {
        if (access(path, F_OK) == 0)
            return 1;
        sleep_ms(20);
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: presenter_test PRESENTER\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d)
    {
        fprintf(stderr, "no X display (the test command provides one)\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);

    /* Wine's arrangement: the view's frames in a redirected window inside a hidden parent. */
    Window hidden_parent = make_window(d, root, -1, -1, 1, 1, GREY, True);
    Window offscreen = make_window(d, hidden_parent, 0, 0, 100, 80, GREY, True);
    XCompositeRedirectWindow(d, offscreen, CompositeRedirectManual);
    Window decoy_parent = make_window(d, root, -1, -1, 1, 1, GREY, True);
    make_window(d, decoy_parent, 0, 0, 64, 48, GREY, True); /* another size: not the view */
    Window target = make_window(d, root, 200, 100, 300, 200, GREY, True);
    XSync(d, False);
    fill(d, offscreen, 100, 80, RED);
    pid_t other = start_other_program();
    check(other > 0, "another program's off-screen window of the same size is there");

    char ready_file[] = "/tmp/presenter-test-XXXXXX";
    int fd = mkstemp(ready_file);
    close(fd);
    unlink(ready_file);
    pid_t presenter = start_presenter(argv[1], target, ready_file);

    check(file_exists_soon(ready_file), "the presenter reports its first copy");
    /* The view sits at (20, 30) inside the target, which sits at (200, 100). */
    check(shows(d, 200 + 20 + 50, 100 + 30 + 40, RED),
          "the frame shows at the view's place, the program's own, not the other's");
    check(root_pixel(d, 200 + 10, 100 + 10) == GREY, "the rest of the target is left alone");

    fill(d, offscreen, 100, 80, GREEN);
    check(shows(d, 200 + 20 + 50, 100 + 30 + 40, GREEN), "a new frame replaces the old one");

    Window above = make_window(d, root, 200 + 20 + 10, 100 + 30 + 10, 30, 30, BLUE, True);
    XRaiseWindow(d, above);
    XSync(d, False);
    fill(d, offscreen, 100, 80, RED);
    check(shows(d, 200 + 20 + 80, 100 + 30 + 60, RED),
          "the next frame shows beside the window above");
    check(root_pixel(d, 200 + 20 + 20, 100 + 30 + 20) == BLUE,
          "a window stacked above the view is not painted over");
    XDestroyWindow(d, above);
    XSync(d, False);
    check(shows(d, 200 + 20 + 20, 100 + 30 + 20, RED),
          "where the window above was, the view's picture comes back with no new frame");

    /* With no new frame and nothing exposed, nothing is copied: a mark drawn at the view's
     * place stays for a second. A copy the presenter still owed for the changes above may
     * come first: the mark is drawn again then, a few times at most. */
    check(mark_stays(d, target, 20 + 5, 30 + 5, 200 + 20 + 6, 100 + 30 + 6),
          "while nothing changes the presenter copies nothing");

    XMoveWindow(d, target, 400, 300);
    XSync(d, False);
    check(shows(d, 400 + 20 + 50, 300 + 30 + 40, RED), "the picture follows the moved window");

    XResizeWindow(d, offscreen, 160, 120);
    XSync(d, False);
    fill(d, offscreen, 160, 120, GREEN);
    check(shows(d, 400 + 20 + 140, 300 + 30 + 100, GREEN), "a resized view is copied whole");

    /* The main window grows by 80 x 60 and Wine makes the view's window anew at the view's new
     * size: the new one is found by that size (not the other program's, which has the size the
     * presenter was started with, nor the decoy of this process). */
    XResizeWindow(d, target, 380, 260);
    XSync(d, False);
    sleep_ms(100);
    XDestroyWindow(d, offscreen);
    offscreen = make_window(d, hidden_parent, 0, 0, 180, 140, GREY, True);
    XCompositeRedirectWindow(d, offscreen, CompositeRedirectManual);
    XSync(d, False);
    fill(d, offscreen, 180, 140, RED);
    check(shows(d, 400 + 20 + 170, 300 + 30 + 130, RED),
          "a window made anew is found by the program");
    check(shows(d, 400 + 20 + 50, 300 + 30 + 40, RED), "and shown whole, not the other's frames");
    if (other > 0)
    {
        kill(other, SIGKILL);
        waitpid(other, NULL, 0);
    }

    check(wait_for_exit(presenter, 200) == -1, "the presenter keeps running with its window");
    XDestroyWindow(d, target);
    XSync(d, False);
    int code = wait_for_exit(presenter, 3000);
    check(code == 0, "the presenter ends with code 0 once the main window is gone");
    if (code == -1)
    {
        kill(presenter, SIGKILL);
        waitpid(presenter, NULL, 0);
    }
    unlink(ready_file);

    /* Without an off-screen window of the view's size it gives up and says so. */
    Window lonely = make_window(d, root, 0, 0, 50, 50, GREY, True);
    XSync(d, False);
    char window[32];
    snprintf(window, sizeof window, "0x%lx", (unsigned long)lonely);
    pid_t none = fork();
    if (none == 0)
    {
        execl(argv[1], argv[1], "--window", window, "--offset", "0", "0", "--size", "333", "222",
              "--wait", "0.5", (char*)NULL);
        _exit(127);
    }
    check(wait_for_exit(none, 3000) == 1, "no off-screen window of the view's size: exit code 1");

    XCloseDisplay(d);
    printf("%d passed, %d failed\n", checks - failures, failures);
    return failures ? 1 : 0;
}
