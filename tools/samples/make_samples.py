#!/usr/bin/python3
"""Draws the sample pictures that scripts/run shows on a first start (samples/).

Run with Debian's python3 (it has PIL): /usr/bin/python3 tools/samples/make_samples.py samples
"""
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw


def sunset(width=1024, height=768):
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        t = y / height
        sky = (int(250 - 120 * t), int(140 - 90 * t), int(60 + 120 * t))
        for x in range(width):
            pixels[x, y] = sky
    draw = ImageDraw.Draw(image)
    draw.ellipse((width * 0.58, height * 0.38, width * 0.78, height * 0.64), fill=(255, 214, 90))
    for i, shade in enumerate([(70, 40, 90), (50, 30, 70), (30, 20, 45)]):
        base = height * (0.62 + 0.1 * i)
        points = [(0, height)]
        for x in range(0, width + 16, 16):
            points.append((x, base - 40 * math.sin(x / (90 + 40 * i) + i)))
        points.append((width, height))
        draw.polygon(points, fill=shade)
    return image


def waves(width=800, height=600):
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            v = math.sin(x / 40.0 + math.sin(y / 60.0) * 2) * 0.5 + 0.5
            pixels[x, y] = (int(20 + 40 * v), int(80 + 100 * v), int(150 + 100 * v))
    return image


def tiles(size=96):
    image = Image.new("RGB", (size, size), (236, 228, 206))
    draw = ImageDraw.Draw(image)
    half = size // 2
    draw.rectangle((0, 0, half - 1, half - 1), fill=(178, 92, 60))
    draw.rectangle((half, half, size - 1, size - 1), fill=(178, 92, 60))
    draw.ellipse((half - 14, half - 14, half + 14, half + 14), fill=(60, 100, 140))
    return image


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "samples")
    out.mkdir(parents=True, exist_ok=True)
    sunset().save(out / "sunset.jpg", quality=85)
    waves().save(out / "waves.jpg", quality=85)
    tiles().save(out / "tiles.bmp")


if __name__ == "__main__":
    main()
