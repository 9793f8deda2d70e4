"""The program's icon: a framed picture of hills under a sun, the wallpaper being changed.

The picture is laid out on a grid of 32 and drawn for each size the system asks for at 100 to
200 % (the small icon's 16, 20, 24 and 32, the large icon's 32, 40, 48 and 64), so that no
image is shrunk or stretched by a fraction. MAINICON, the program's only icon group and so the
one the shell shows for the file, holds at each size an image in 16 colours and one in 256
colours; the application, the tray and every window carry it.
"""
import math

from imagefiles import VGA16, nearest, write_icon

SIZE = 32  # the grid the picture is laid out on
SIZES = (16, 20, 24, 32, 40, 48, 64)


def picture(x, y):
    """The colour at (x, y), or None where the icon is transparent."""
    if x < 1 or y < 3 or x > 30 or y > 28:
        return None
    if x < 3 or y < 5 or x > 28 or y > 26:          # the frame
        shade = 140 + 60 * ((math.floor(x) + math.floor(y)) % 3 == 0)
        return (shade, 90, 30)
    sun = math.hypot(x - 21, y - 10)
    if sun < 3.6:
        return (255, 230, 40)
    hill = 19 + 3 * math.sin((x - 3) / 4.0)
    if y > hill:
        return (20, 150 - 3 * (y - 18), 40)
    second = 22 - 2 * math.cos((x - 3) / 3.0)
    if y > second - 3 and x < 14:
        return (60, 170, 70)
    sky = 120 + 5 * (y - 5)
    return (80, min(200, sky), 255)


def sample(x, y, size):
    """The picture at the centre of pixel (x, y) of a size x size image (at 32, the grid point)."""
    unit = SIZE / size
    colour = picture((x + 0.5) * unit - 0.5, (y + 0.5) * unit - 0.5)
    return None if colour is None else tuple(int(round(c)) for c in colour)


def image(size, palette, bits):
    pixels, mask = [], []
    for y in range(size):
        row, mask_row = [], []
        for x in range(size):
            colour = sample(x, y, size)
            if colour is None:
                row.append(0)
                mask_row.append(1)
            else:
                row.append(nearest(palette, colour))
                mask_row.append(0)
        pixels.append(row)
        mask.append(mask_row)
    return (size, size, pixels, palette, bits, mask)


def palette256(size):
    colours = list(VGA16)
    seen = set(colours)
    for y in range(size):
        for x in range(size):
            colour = sample(x, y, size)
            if colour is not None and colour not in seen and len(colours) < 256:
                seen.add(colour)
                colours.append(colour)
    return colours


def draw(outdir):
    vga = [image(size, VGA16, 4) for size in SIZES]
    rich = [image(size, palette256(size), 8) for size in SIZES]
    write_icon(outdir / "korvex.ico", [entry for pair in zip(vga, rich) for entry in pair])
    return ['MAINICON ICON "korvex.ico"']
