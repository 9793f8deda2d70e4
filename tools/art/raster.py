"""A small rasteriser for pictures drawn as shapes rather than as pixels, so that one drawing
gives a crisp picture at every size it is asked for.

A drawing is laid out in design units (a glyph of 16 is 16 units across) and made of layers:
Fill(shapes, colour) paints the pixels whose centres lie inside any of the shapes, and
Outline(shapes, colour) paints the edge pixels of those shapes, one pixel thick up to 31
pixels and two from 32 on, as pixel art draws its outlines.
"""
import math

# The density rule of the program's windows: a length at 96 pixels per inch grown for another
# density, rounded half away from zero (the program's ScaledToPixelsPerInch).
DENSITIES = (120, 144, 192)


def scaled(length, pixels_per_inch):
    return (length * pixels_per_inch + 48) // 96


def supersampled(colour_at, px, py, samples):
    """The colour of pixel (px, py): the mean of `colour_at` at samples x samples points spread
    evenly over it, for smooth edges."""
    total = [0.0, 0.0, 0.0]
    for j in range(samples):
        for i in range(samples):
            c = colour_at(px + (i + 0.5) / samples, py + (j + 0.5) / samples)
            for k in range(3):
                total[k] += c[k]
    n = samples * samples
    return tuple(int(round(v / n)) for v in total)


class Rect:
    def __init__(self, x0, y0, x1, y1):
        self.box = (x0, y0, x1, y1)

    def contains(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x < x1 and y0 <= y < y1


class Ellipse:
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry

    def contains(self, x, y):
        return ((x - self.cx) / self.rx) ** 2 + ((y - self.cy) / self.ry) ** 2 < 1


class Polygon:
    def __init__(self, points):
        self.points = points

    def contains(self, x, y):
        inside = False
        n = len(self.points)
        for i in range(n):
            (x0, y0), (x1, y1) = self.points[i], self.points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return inside


class Stroke:
    """A line through the points, `width` units wide, with round ends."""

    def __init__(self, points, width):
        self.points, self.radius = points, width / 2

    def contains(self, x, y):
        for (x0, y0), (x1, y1) in zip(self.points, self.points[1:]):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) < self.radius:
                return True
        return False


class Fill:
    def __init__(self, shapes, colour):
        self.shapes = shapes if isinstance(shapes, list) else [shapes]
        self.colour = colour


class Outline(Fill):
    pass


def outline_width(size):
    return 1 if size < 32 else 2


def render(layers, design, size, background):
    """Rows of colours of a size x size picture of the layers drawn in `design` units."""
    unit = design / size
    image = [[background] * size for _ in range(size)]
    for layer in layers:
        mask = [[any(s.contains((x + 0.5) * unit, (y + 0.5) * unit) for s in layer.shapes)
                 for x in range(size)] for y in range(size)]
        if isinstance(layer, Outline):
            mask = edge(mask, outline_width(size))
        for y in range(size):
            for x in range(size):
                if mask[y][x]:
                    image[y][x] = layer.colour
    return image


def edge(mask, width):
    """The pixels of the mask within `width` pixels (across or down) of a pixel outside it."""
    size = len(mask)

    def outside(x, y):
        return not (0 <= x < size and 0 <= y < size) or not mask[y][x]

    return [[mask[y][x] and any(outside(x + dx, y + dy) for d in range(1, width + 1)
                                for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)))
             for x in range(size)] for y in range(size)]
