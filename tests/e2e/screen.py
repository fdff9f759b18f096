"""Screenshots of an X window or of the whole screen (ImageMagick's import), and the pixel
checks made on them."""

import re
import struct
import subprocess
import zlib

from wine_desktop import DesktopError


class Image:
    """An RGB image, 8 bits per channel, rows from the top."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError("pixel data does not match the size")
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def points(self, rect):
        """The points of the rectangle (desktop coordinates) that lie inside the image."""
        for y in range(max(0, rect.top), min(self.height, rect.bottom)):
            for x in range(max(0, rect.left), min(self.width, rect.right)):
                yield x, y

    def crop(self, rect):
        """The part of the image inside the rectangle (clipped to the image)."""
        left, top = max(0, rect.left), max(0, rect.top)
        right, bottom = min(self.width, rect.right), min(self.height, rect.bottom)
        rows = [self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3]
                for y in range(top, bottom)]
        return Image(right - left, bottom - top, b"".join(rows))

    def save_png(self, path):
        """Writes the image as an 8-bit RGB PNG (no filtering), the format a README shows."""
        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def parse_ppm(data):
    """Decodes a binary PPM (P6) with a maximum value of 255."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pos += 1  # the single whitespace byte before the pixels
    return Image(width, height, data[pos:pos + width * height * 3])


def _run(command, **options):
    """Runs a screen tool; its failure (the window gone, say) ends the check that needed it."""
    try:
        return subprocess.run(command, capture_output=True, check=True, timeout=60, **options)
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
        raise DesktopError(f"{command[0]} failed: {error}") from error


def capture(x_window):
    """A screenshot of the X window and everything drawn inside it."""
    return parse_ppm(_run(["import", "-window", x_window, "-depth", "8", "ppm:-"]).stdout)


def capture_root():
    """A screenshot of the whole screen, the root window, as a user sees it: the pixels the X
    server holds, as a monitor or a VNC viewer shows them. Not xwd: when windows of more than
    one visual are mapped (Wine 8's off-screen OpenGL window has a visual of its own), xwd
    pieces the picture together window by window and takes the palette's area from the main
    window under it, which is black there."""
    return parse_ppm(_run(["import", "-window", "root", "-depth", "8", "ppm:-"]).stdout)


def x_window_named(name):
    """The first viewable X window with exactly this name, or None."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                            capture_output=True, text=True)
    ids = result.stdout.split()
    return ids[0] if ids else None


def _root_children_from_top():
    tree = _run(["xwininfo", "-root", "-children"], text=True).stdout
    return [int(line.split()[0], 16) for line in tree.splitlines()
            if re.match(r"^\s+0x[0-9a-f]+ ", line)]


def _top_level_ancestor(x_window):
    """The child of the root that holds the window (a window manager's frame, or itself)."""
    window = int(x_window, 0)
    for _ in range(16):
        info = _run(["xwininfo", "-tree", "-id", hex(window)], text=True).stdout
        root = re.search(r"Root window id: (0x[0-9a-f]+)", info)
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", info)
        if not parent or not root or parent.group(1) == root.group(1):
            return window
        window = int(parent.group(1), 16)
    return window


def title_bar_point(x_window):
    """The middle of the title bar a window manager drew around the window, or None when no
    window manager framed it. Taken from X, as the user sees it: Wine 10 reports a window's
    rectangle by Windows' own caption metrics, which put its top edge 10 pixels above the
    frame openbox drew, so a press at the rectangle's top lands on the frame's resize edge."""
    extents = _run(["xprop", "-id", x_window, "_NET_FRAME_EXTENTS"], text=True).stdout
    match = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
    frame = _top_level_ancestor(x_window)
    if not match or frame == int(x_window, 0):
        return None
    title_height = int(match.group(3))
    info = _run(["xwininfo", "-id", hex(frame)], text=True).stdout
    x, y, width = (int(re.search(pattern, info).group(1)) for pattern in
                   (r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
                    r"Width:\s+(\d+)"))
    return (x + width // 2, y + title_height // 2)


def stacked_above(upper, lower):
    """Whether the X server stacks the first window (or its frame) above the second."""
    order = _root_children_from_top()
    a, b = _top_level_ancestor(upper), _top_level_ancestor(lower)
    return a in order and b in order and order.index(a) < order.index(b)


# --- OpenGL child windows -------------------------------------------------------------------
#
# Wine (8.0 here) renders the OpenGL frames of a child window into an X window of its own,
# which it keeps off the screen inside a 1 x 1 parent at (-1, -1) and redirects with the
# Composite extension; at every buffer swap it means to copy that picture into the visible
# top-level window. On Xvfb the copy does not arrive (the view's device context has no X
# drawable), so the screen shows the desktop through the view. The frames themselves are
# complete in the off-screen window, and that is where the screenshot takes them from.

_TREE_LINE = re.compile(r"^(\s*)(0x[0-9a-f]+) .*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)$")


def offscreen_gl_windows(x_window):
    """The X windows inside the window's tree that sit in a 1 x 1 off-screen parent, with
    their sizes: [(id, width, height)]."""
    tree = _run(["xwininfo", "-tree", "-id", x_window], text=True).stdout
    found, parents = [], []  # parents: (indent, width, height, x, y) of the open ancestors
    for line in tree.splitlines():
        match = _TREE_LINE.match(line)
        if not match:
            continue
        indent = len(match.group(1))
        width, height, x, y = (int(match.group(i)) for i in range(3, 7))
        while parents and parents[-1][0] >= indent:
            parents.pop()
        if parents and parents[-1][1:] == (1, 1, -1, -1):
            found.append((match.group(2), width, height))
        parents.append((indent, width, height, x, y))
    return found


def paste(image, part, left, top, keep_out=()):
    """The image with `part` copied in at (left, top), except inside the keep_out rectangles
    (the windows that lie on top of the part)."""
    rgb = bytearray(image.rgb)
    for row in range(part.height):
        y = top + row
        if not 0 <= y < image.height:
            continue
        spans = [(max(left, 0), min(left + part.width, image.width))]
        for rect in keep_out:
            if rect.top <= y < rect.bottom:
                spans = [piece for a, b in spans
                         for piece in ((a, min(b, rect.left)), (max(a, rect.right), b))
                         if piece[0] < piece[1]]
        for a, b in spans:
            source = (row * part.width + (a - left)) * 3
            rgb[(y * image.width + a) * 3:(y * image.width + b) * 3] = \
                part.rgb[source:source + (b - a) * 3]
    return Image(image.width, image.height, bytes(rgb))


# --- what pixels show ---------------------------------------------------------------------

def is_lit_grey(rgb, min_level=40, max_spread=24):
    """A grey surface with light on it: channels close together, clearly above black."""
    return max(rgb) - min(rgb) <= max_spread and sum(rgb) / 3 >= min_level


def is_pure_axis_colour(rgb, low=40, high=200):
    """One channel bright and the other two dark: the red, green or blue axis lines."""
    bright = [c >= high for c in rgb]
    dark = [c <= low for c in rgb]
    return sum(bright) == 1 and sum(dark) == 2


def differs(a, b, threshold=24):
    return max(abs(p - q) for p, q in zip(a, b)) > threshold


def count(image, rect, predicate):
    return sum(1 for x, y in image.points(rect) if predicate(image.pixel(x, y)))


def dark_column_runs(image, rect, max_gap=4, dark=100):
    """The runs of columns of the rectangle that hold a dark pixel (text on a light strip),
    as (left, right) pairs; gaps of up to max_gap clear columns stay inside a run."""
    runs, gap = [], max_gap + 1
    for x in range(max(0, rect.left), min(image.width, rect.right)):
        has_dark = any(max(image.pixel(x, y)) < dark
                       for y in range(max(0, rect.top), min(image.height, rect.bottom)))
        if has_dark and gap > max_gap:
            runs.append([x, x + 1])
        elif has_dark:
            runs[-1][1] = x + 1
        gap = 0 if has_dark else gap + 1
    return [tuple(run) for run in runs]


def count_new_lit_grey(before, after, rect):
    """Pixels of the rectangle that changed between the shots and show a lit grey surface."""
    return sum(1 for x, y in after.points(rect)
               if is_lit_grey(after.pixel(x, y)) and differs(after.pixel(x, y), before.pixel(x, y)))
