"""The glyphs of the settings window's tool buttons.

Each glyph is a bitmap strip of two images side by side: the normal image and the one a
disabled button shows. The images are pixel art in the 16 standard colours. At 96 pixels per
inch (16 pixels, 18 for the close button) they are drawn below as rows of letters (the key is
COLOURS); for denser screens each glyph is drawn again from shapes (raster.py) at its size
grown for 120, 144 and 192 pixels per inch (20, 24 and 32 pixels; 23, 27 and 36 for the close
button), as resources named with that size ("GLYPH_ADD_24"). The disabled image is made from
the normal one by embossing its dark pixels, as disabled tool buttons look. The bottom-left
pixel of a strip is the transparent colour, so every image keeps that corner clear.
"""
from imagefiles import VGA16, write_palette_bitmap
from raster import DENSITIES, Ellipse, Fill, Outline, Polygon, Rect, Stroke, render, scaled

TRANSPARENT = 13  # magenta, never used in a picture

COLOURS = {
    ".": TRANSPARENT,
    "k": 0,   # black
    "r": 1,   # dark red
    "g": 2,   # dark green
    "o": 3,   # olive
    "n": 4,   # navy
    "t": 6,   # teal
    "s": 7,   # silver
    "d": 8,   # grey
    "R": 9,   # red
    "G": 10,  # green
    "Y": 11,  # yellow
    "B": 12,  # blue
    "C": 14,  # cyan
    "w": 15,  # white
}

SHADOW = 8      # grey: the dark parts of a disabled image
HIGHLIGHT = 15  # white: their highlight, one pixel down and right

# "Добавить рисунки": a picture with a plus.
ADD = """
................
kkkkkkkkkkkk....
kCCCCCCCCCCk....
kCCCCCCCYYCk....
kCCCgCCCYYCk....
kCCgggCCCCCk....
kCgggggCCgCk....
kggggggggggk....
kgggggggggkkkk..
kkkkkkkkkkkGGk..
........kkkGGkkk
........kGGGGGGk
........kGGGGGGk
........kkkGGkkk
..........kGGk..
..........kkkk..
"""

# "Очистить список рисунков": a broom that sweeps the list away.
CLEAR = """
..............kk
.............kok
............kok.
...........kok..
..........kok...
.........kok....
.....kkkkok.....
....krrrrrk.....
...kYrrrrk......
..kYYoYYYk......
.kYoYYoYYk......
kYYYoYYoYk......
kYoYYoYYk.......
.kYYoYYk........
..kkYYk.........
....kk..........
"""

# "Удалить выделенные рисунки из списка": a red cross.
DELETE = """
................
.rr.........rr..
rRRr.......rRRr.
rRRRr.....rRRRr.
.rRRRr...rRRRr..
..rRRRr.rRRRr...
...rRRRrRRRr....
....rRRRRRr.....
.....rRRRr......
....rRRRRRr.....
...rRRRrRRRr....
..rRRRr.rRRRr...
.rRRRr...rRRRr..
rRRRr.....rRRRr.
rRRr.......rRRr.
.rr.........rr..
"""

# "Сделать текущий рисунок фоном": a monitor showing a picture.
SET_CURRENT = """
................
.kkkkkkkkkkkkkk.
.kssssssssssssk.
.kskkkkkkkkkksk.
.kskCCCCCCYYksk.
.kskCCCCCCYYksk.
.kskCCgCCCCCksk.
.kskCgggCCgCksk.
.kskgggggggGksk.
.kskGGgggGGGksk.
.kskkkkkkkkkksk.
.kssssssssssssk.
.kkkkkkkkkkkkkk.
......kssk......
....kkkkkkkk....
....kddddddk....
"""

# "Справка по программе": a question mark on a yellow disc.
HELP = """
.....kkkkkk.....
...kkYYYYYYkk...
..kYYYYYYYYYYk..
.kYYYYnnnnYYYYk.
.kYYYnnYYnnYYYk.
kYYYYnnYYnnYYYYk
kYYYYYYYYnnYYYYk
kYYYYYYYnnYYYYYk
kYYYYYYnnYYYYYYk
kYYYYYYnnYYYYYYk
kYYYYYYYYYYYYYYk
.kYYYYYnnYYYYYk.
.kYYYYYnnYYYYYk.
..kYYYYYYYYYYk..
...kkYYYYYYkk...
.....kkkkkk.....
"""

# "Закрыть окно настроек": a window with a red cross over it (18 x 18).
CLOSE = """
..................
kkkkkkkkkkkkkk....
knnnnnnnnnnnnk....
knnnnnnnnnnnnk....
kkkkkkkkkkkkkk....
kwwwwwwwwwwwwk....
kwwwwwwwwwwwwk....
kwwwwwwwwwwwwk....
kwwwwwwwwrrwwk.rr.
kwwwwwwwrRRrwkrRRr
kwwwwwwwwrRRrrRRr.
kwwwwwwwwwrRRRRr..
kkkkkkkkkkkrRRr...
...........rRRr...
..........rRRRRr..
.........rRRrrRRr.
........rRRr..rRRr
.........rr....rr.
"""

# The same pictures as shapes, in the units of the letter drawings above (16, or 18 for the
# close button), for the larger sizes. Palette indices as in COLOURS.
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, SILVER, GREY = 0, 1, 2, 3, 4, 7, 8
RED, GREEN, YELLOW, CYAN, WHITE = 9, 10, 11, 14, 15

_PICTURE = Rect(0, 1, 12, 10)
_PLUS = [Rect(10, 8, 14, 16), Rect(8, 10, 16, 14)]
ADD_SHAPES = [
    Fill(_PICTURE, CYAN),
    Fill(Polygon([(0, 10), (0, 7.5), (3, 4.5), (5.5, 7), (7.5, 5.5), (12, 9), (12, 10)]), DARK_GREEN),
    Fill(Rect(8, 2.8, 10.2, 5), YELLOW),
    Outline(_PICTURE, BLACK),
    Fill(_PLUS, GREEN),
    Outline(_PLUS, BLACK),
]

_HANDLE = Stroke([(15, 1), (9, 7)], 2.2)
_BRISTLES = Polygon([(4.2, 8), (10.4, 8), (9.2, 11), (6, 15.2), (3.2, 15.6), (0.6, 12.4)])
_BAND = Polygon([(4.4, 6.4), (10.9, 6.4), (10.4, 8.8), (3.8, 8.8)])
CLEAR_SHAPES = [
    Fill(_HANDLE, OLIVE),
    Outline(_HANDLE, BLACK),
    Fill(_BRISTLES, YELLOW),
    Fill([Stroke([(7.2, 9), (3.6, 13.8)], 0.9), Stroke([(9.2, 9), (5.8, 14.4)], 0.9)], OLIVE),
    Outline(_BRISTLES, BLACK),
    Fill(_BAND, DARK_RED),
    Outline(_BAND, BLACK),
]

_CROSS = [Stroke([(2.2, 2.2), (13.8, 13.8)], 3.4), Stroke([(13.8, 2.2), (2.2, 13.8)], 3.4)]
DELETE_SHAPES = [Fill(_CROSS, RED), Outline(_CROSS, DARK_RED)]

_MONITOR = Rect(1, 1, 15, 13)
_SCREEN = Rect(3, 3, 13, 11)
_NECK = Rect(6.5, 12.5, 9.5, 14.5)
_BASE = Rect(4, 14, 12, 16)
SET_CURRENT_SHAPES = [
    Fill(_MONITOR, SILVER),
    Outline(_MONITOR, BLACK),
    Fill(_SCREEN, CYAN),
    Fill(Polygon([(3, 11), (3, 9), (5, 6.5), (7.5, 9.3), (9.5, 7.8), (13, 10), (13, 11)]), DARK_GREEN),
    Fill(Ellipse(10.8, 5.2, 1.3, 1.3), YELLOW),
    Outline(_SCREEN, BLACK),
    Fill(_NECK, GREY),
    Fill(_BASE, GREY),
    Outline(_BASE, BLACK),
]

_DISC = Ellipse(8, 8, 7.9, 7.9)
HELP_SHAPES = [
    Fill(_DISC, YELLOW),
    Outline(_DISC, BLACK),
    Fill([Stroke([(5.4, 6.0), (5.8, 4.6), (6.9, 3.7), (8.3, 3.5), (9.7, 4.0), (10.5, 5.2), (10.3, 6.6),
                  (9.1, 7.7), (8.1, 8.7), (8.0, 10.0)], 2.0),
          Ellipse(8, 12.4, 1.25, 1.25)], NAVY),
]

_WINDOW = Rect(0, 1, 14, 13)
_TITLE = Rect(0, 1, 14, 4.6)
_CLOSE_CROSS = [Stroke([(10.6, 9.6), (16.6, 16.6)], 2.8), Stroke([(16.6, 9.6), (10.6, 16.6)], 2.8)]
CLOSE_SHAPES = [
    Fill(_WINDOW, WHITE),
    Fill(_TITLE, NAVY),
    Outline(_TITLE, BLACK),
    Outline(_WINDOW, BLACK),
    Fill(_CLOSE_CROSS, RED),
    Outline(_CLOSE_CROSS, DARK_RED),
]

GLYPHS = [
    ("GLYPH_ADD", "glyph_add", ADD, ADD_SHAPES),
    ("GLYPH_CLEAR", "glyph_clear", CLEAR, CLEAR_SHAPES),
    ("GLYPH_DELETE", "glyph_delete", DELETE, DELETE_SHAPES),
    ("GLYPH_SETCURRENT", "glyph_setcurrent", SET_CURRENT, SET_CURRENT_SHAPES),
    ("GLYPH_HELP", "glyph_help", HELP, HELP_SHAPES),
    ("GLYPH_CLOSE", "glyph_close", CLOSE, CLOSE_SHAPES),
]


def parse(art):
    """Rows of palette indices from a picture drawn in letters; all rows square and whole."""
    rows = [line for line in art.strip("\n").split("\n")]
    size = len(rows)
    for line in rows:
        if len(line) != size:
            raise ValueError("glyph row %r is not %d pixels long" % (line, size))
    return [[COLOURS[ch] for ch in line] for line in rows]


def luminance(index):
    r, g, b = VGA16[index]
    return 0.299 * r + 0.587 * g + 0.114 * b


def disabled(image):
    """The embossed grey image of a disabled button: dark pixels become grey with a white
    highlight below and to the right; light and transparent pixels become transparent."""
    size = len(image)
    dark = [[index != TRANSPARENT and luminance(index) < 160 for index in row] for row in image]
    out = [[TRANSPARENT] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if dark[y][x] and y + 1 < size and x + 1 < size and not dark[y + 1][x + 1]:
                out[y + 1][x + 1] = HIGHLIGHT
    for y in range(size):
        for x in range(size):
            if dark[y][x]:
                out[y][x] = SHADOW
    out[size - 1][0] = TRANSPARENT
    return out


def strip(image):
    """The normal image and its disabled image side by side."""
    grey = disabled(image)
    return [image[y] + grey[y] for y in range(len(image))]


def write_strip(outdir, lines, name, filename, image):
    if image[-1][0] != TRANSPARENT:
        raise ValueError("%s: the bottom-left pixel must be transparent" % name)
    size = len(image)
    write_palette_bitmap(outdir / filename, 2 * size, size, strip(image), VGA16, 4)
    lines.append('%s BITMAP "%s"' % (name, filename))


def draw(outdir):
    lines = []
    for name, stem, art, shapes in GLYPHS:
        image = parse(art)
        write_strip(outdir, lines, name, stem + ".bmp", image)
        design = len(image)
        for density in DENSITIES:
            size = scaled(design, density)
            drawn = render(shapes, design, size, TRANSPARENT)
            write_strip(outdir, lines, "%s_%d" % (name, size), "%s_%d.bmp" % (stem, size), drawn)
    return lines
