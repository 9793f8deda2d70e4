"""The glyphs of the settings window's tool buttons.

Each glyph is a bitmap strip of two images side by side: the normal image and the one a
disabled button shows. The images are pixel art in the 16 standard colours, drawn below as
rows of letters (the key is COLOURS); the disabled image is made from the normal one by
embossing its dark pixels, as disabled tool buttons look. The bottom-left pixel of a strip is
the transparent colour, so every image keeps that corner clear.
"""
from imagefiles import VGA16, write_palette_bitmap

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

GLYPHS = [
    ("GLYPH_ADD", "glyph_add.bmp", ADD),
    ("GLYPH_CLEAR", "glyph_clear.bmp", CLEAR),
    ("GLYPH_DELETE", "glyph_delete.bmp", DELETE),
    ("GLYPH_SETCURRENT", "glyph_setcurrent.bmp", SET_CURRENT),
    ("GLYPH_HELP", "glyph_help.bmp", HELP),
    ("GLYPH_CLOSE", "glyph_close.bmp", CLOSE),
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


def draw(outdir):
    lines = []
    for name, filename, art in GLYPHS:
        image = parse(art)
        if image[-1][0] != TRANSPARENT:
            raise ValueError("%s: the bottom-left pixel must be transparent" % name)
        size = len(image)
        write_palette_bitmap(outdir / filename, 2 * size, size, strip(image), VGA16, 4)
        lines.append('%s BITMAP "%s"' % (name, filename))
    return lines
