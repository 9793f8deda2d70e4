"""The product picture of the About box: a framed landscape (sky, sun, clouds, hills), the
kind of picture the program puts on the desktop. 60 x 39 pixels at 96 pixels per inch, and
drawn again at its size grown for 120, 144 and 192 pixels per inch (75 x 49, 90 x 59 and
120 x 78, named with their width: "PRODUCTPICTURE_90"); 24 bits per pixel.
"""
import math

from imagefiles import write_rgb_bitmap
from raster import DENSITIES, scaled, supersampled

WIDTH, HEIGHT = 60, 39
SAMPLES = 4  # per axis: each pixel is the mean of 4 x 4 points, for smooth edges


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def scene(x, y):
    """The colour of the point (x, y) in pixel units, the frame included."""
    if x < 1 or y < 1 or x > WIDTH - 1 or y > HEIGHT - 1:
        return (60, 40, 20)                              # the dark outer edge
    if x < 3 or y < 3 or x > WIDTH - 3 or y > HEIGHT - 3:
        # A gilded frame, lit from the top left.
        lit = 1.0 if (x < 3 or y < 3) and not (x > WIDTH - 3 or y > HEIGHT - 3) else 0.0
        return mix((150, 100, 30), (235, 190, 90), lit)
    horizon = 24.0
    # Sky: deep blue at the top, pale at the horizon.
    colour = mix((40, 100, 210), (200, 225, 250), (y - 3) / (horizon - 3))
    sun = math.hypot(x - 43, y - 11)
    if sun < 9:
        colour = mix(colour, (255, 240, 170), (9 - sun) / 9 * 0.6)   # the glow
    if sun < 4.2:
        colour = (255, 220, 60)
    for cx, cy, rx, ry in ((14, 10, 6.5, 2.6), (19, 8.5, 4.5, 2.4), (26, 11, 4.0, 1.8)):
        if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1:
            colour = mix((255, 255, 255), (215, 225, 240), (y - cy + ry) / (2 * ry))
    far = 22 - 4.0 * math.sin((x + 4) / 7.0) - 1.5 * math.sin(x / 2.7)
    if y > far:
        colour = mix((90, 140, 150), (70, 120, 120), (y - far) / 6)
    near = 28 - 3.0 * math.cos((x - 10) / 9.0)
    if y > near:
        colour = mix((70, 170, 60), (20, 100, 30), (y - near) / 9)
    # A path that winds down to the front.
    path_centre = 30 + 9 * math.sin((y - 26) / 5.0)
    if y > near + 0.5 and abs(x - path_centre) < 0.4 + (y - near) * 0.45:
        colour = (200, 175, 120)
    return colour


def pixel(px, py, unit=1.0):
    """The colour of pixel (px, py) of a picture whose pixels are `unit` scene pixels across."""
    return supersampled(lambda x, y: scene(x * unit, y * unit), px, py, SAMPLES)


def draw(outdir):
    rows = [[pixel(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    write_rgb_bitmap(outdir / "product.bmp", WIDTH, HEIGHT, rows)
    lines = ['PRODUCTPICTURE BITMAP "product.bmp"']
    for density in DENSITIES:
        width, height = scaled(WIDTH, density), scaled(HEIGHT, density)
        unit = WIDTH / width
        rows = [[pixel(x, y, unit) for x in range(width)] for y in range(height)]
        write_rgb_bitmap(outdir / ("product_%d.bmp" % width), width, height, rows)
        lines.append('PRODUCTPICTURE_%d BITMAP "product_%d.bmp"' % (width, width))
    return lines
