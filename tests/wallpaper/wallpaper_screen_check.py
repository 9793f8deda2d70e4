#!/usr/bin/python3
"""The Linux side of the wallpaper screen test.

  make FOLDER                   writes the pictures: a 3000 x 2000 JPEG, and a 200 x 150
                                bitmap in four coloured quarters for the screen (three times)
  reference BMP JPEG            checks the work bitmap made from the JPEG: its header, its
                                size as PIL reads it, its pixels against djpeg's
  screen PNG centre|tile        checks a screenshot of the desktop; exit status 1 when the
                                picture is not (yet) shown that way
  stretched QUERY               checks the desktop values of a stretched wallpaper, from the
                                output of reg query on HKCU\\Control Panel\\Desktop
"""

import io
import struct
import subprocess
import sys

from PIL import Image, ImageChops

QUARTERS = [(230, 30, 30), (30, 200, 60), (40, 60, 220), (240, 220, 40)]  # red, green, blue, yellow
TILE = (200, 150)
SCREEN = (1024, 768)


def make(folder):
    width, height = 3000, 2000
    red = Image.linear_gradient("L").resize((width, height))
    green = Image.radial_gradient("L").resize((width, height))
    blue = Image.effect_noise((width, height), 40).point(lambda v: min(255, v + 60))
    Image.merge("RGB", (red, green, blue)).save(folder + "/reference.jpg", "JPEG", quality=92)

    tile = Image.new("RGB", TILE)
    w, h = TILE[0] // 2, TILE[1] // 2
    for i, colour in enumerate(QUARTERS):
        tile.paste(colour, ((i % 2) * w, (i // 2) * h, (i % 2 + 1) * w, (i // 2 + 1) * h))
    tile.save(folder + "/quarters.bmp", "BMP")
    tile.save(folder + "/quarters-tiled.bmp", "BMP")  # a second row: the list holds a path once
    tile.save(folder + "/quarters-stretched.bmp", "BMP")


def fail(message):
    print(message)
    sys.exit(1)


def reference(bmp_path, jpeg_path):
    data = open(bmp_path, "rb").read()
    (kind, size, reserved1, reserved2, offset) = struct.unpack_from("<2sIHHI", data, 0)
    (header, width, height, planes, bits, compression, image_size, xres, yres, used, important) = \
        struct.unpack_from("<IiiHHIIiiII", data, 14)
    expected = {
        "type": (kind, b"BM"), "file size": (size, len(data)), "reserved": ((reserved1, reserved2), (0, 0)),
        "pixel offset": (offset, 54), "header size": (header, 40), "width": (width, 3000),
        "height": (height, 2000), "planes": (planes, 1), "bits per pixel": (bits, 32),
        "compression": (compression, 0), "image size": (image_size, 3000 * 4 * 2000),
        "resolution": ((xres, yres), (0, 0)), "colours": ((used, important), (0, 0)),
    }
    for field, (actual, wanted) in expected.items():
        if actual != wanted:
            fail("work bitmap %s is %r, expected %r" % (field, actual, wanted))
    picture = Image.open(bmp_path)
    if picture.size != (3000, 2000):
        fail("PIL reads the work bitmap as %r" % (picture.size,))
    identified = subprocess.run(["identify", "-format", "%w %h", bmp_path], capture_output=True, text=True)
    if identified.stdout.strip() != "3000 2000":
        fail("identify reads the work bitmap as %r" % identified.stdout)
    djpeg = subprocess.run(["djpeg", "-pnm", jpeg_path], capture_output=True, check=True).stdout
    want = Image.open(io.BytesIO(djpeg)).convert("RGB")
    difference = ImageChops.difference(picture.convert("RGB"), want)
    worst = max(high for _, high in difference.getextrema())
    if worst > 2:
        fail("work bitmap differs from djpeg's pixels by up to %d" % worst)
    print("work bitmap: header as written, 3000 x 2000, largest difference from djpeg %d" % worst)


def near(pixel, colour):
    return all(abs(a - b) <= 12 for a, b in zip(pixel, colour))


def screen(png_path, mode):
    shot = Image.open(png_path).convert("RGB")
    if shot.size != SCREEN:
        fail("screenshot is %r" % (shot.size,))
    w, h = TILE[0] // 2, TILE[1] // 2

    def quarters_at(left, top):
        return all(near(shot.getpixel((left + (i % 2) * w + w // 2, top + (i // 2) * h + h // 2)), colour)
                   for i, colour in enumerate(QUARTERS))

    if mode == "centre":
        left, top = (SCREEN[0] - TILE[0]) // 2, (SCREEN[1] - TILE[1]) // 2
        if not quarters_at(left, top):
            fail("the picture is not in the middle of the screen")
        if quarters_at(0, 0) or near(shot.getpixel((left - 30, top + h)), QUARTERS[0]):
            fail("the picture is shown more than once")
    else:
        # Every whole tile clear of the bottom edge, where a taskbar may be.
        for top in range(0, SCREEN[1] - TILE[1] - 40, TILE[1]):
            for left in range(0, SCREEN[0] - TILE[0] + 1, TILE[0]):
                if not quarters_at(left, top):
                    fail("no tile at (%d, %d)" % (left, top))
    print("screen shows the picture %s" % ("centred" if mode == "centre" else "tiled"))


def stretched(query_path):
    values = {}
    for line in open(query_path, encoding="latin-1"):
        parts = line.split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0].lower()] = parts[2].strip() if len(parts) > 2 else ""
    wanted = {"wallpaperstyle": "2", "tilewallpaper": "0"}
    for name, value in wanted.items():
        if values.get(name) != value:
            fail("desktop value %s is %r, expected %r" % (name, values.get(name), value))
    if not values.get("wallpaper", "").lower().endswith("\\solvanta wallpaper.bmp"):
        fail("desktop wallpaper is %r, expected the work bitmap" % values.get("wallpaper"))
    print("desktop values: stretched (WallpaperStyle 2, TileWallpaper 0), the work bitmap")


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "make":
        make(sys.argv[2])
    elif command == "reference":
        reference(sys.argv[2], sys.argv[3])
    elif command == "screen":
        screen(sys.argv[2], sys.argv[3])
    elif command == "stretched":
        stretched(sys.argv[2])
    else:
        fail("unknown command " + command)
