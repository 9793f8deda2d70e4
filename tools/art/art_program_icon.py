"""The program's icon: a framed picture of hills under a sun, the wallpaper being changed.

MAINICON (the application and tray icon) holds a 32 x 32 image in 16 colours and one in
256 colours; FORMICON (the settings window) holds the 16-colour image alone.
"""
import math

from imagefiles import VGA16, nearest, write_icon

SIZE = 32


def picture(x, y):
    """The colour at (x, y), or None where the icon is transparent."""
    if x < 1 or y < 3 or x > 30 or y > 28:
        return None
    if x < 3 or y < 5 or x > 28 or y > 26:          # the frame
        shade = 140 + 60 * ((x + y) % 3 == 0)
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


def image(palette, bits):
    pixels, mask = [], []
    for y in range(SIZE):
        row, mask_row = [], []
        for x in range(SIZE):
            colour = picture(x, y)
            if colour is None:
                row.append(0)
                mask_row.append(1)
            else:
                row.append(nearest(palette, colour))
                mask_row.append(0)
        pixels.append(row)
        mask.append(mask_row)
    return (SIZE, SIZE, pixels, palette, bits, mask)


def palette256():
    colours = list(VGA16)
    seen = set(colours)
    for y in range(SIZE):
        for x in range(SIZE):
            colour = picture(x, y)
            if colour is not None and colour not in seen and len(colours) < 256:
                seen.add(colour)
                colours.append(colour)
    return colours


def draw(outdir):
    vga = image(VGA16, 4)
    write_icon(outdir / "korvex.ico", [vga, image(palette256(), 8)])
    write_icon(outdir / "form.ico", [vga])
    return ['MAINICON ICON "korvex.ico"', 'FORMICON ICON "form.ico"']
