#!/usr/bin/python3
"""Writes the picture files that the graphics and renderer tests read.

Bitmaps, icons and metafiles are packed byte by byte here, so their layout is known exactly
and owes nothing to the code under test; JPEG pictures come from PIL, and beside each one a
.rgb file holds the pixels that PIL's libjpeg decodes from it (rows top first, R G B).
Usage: make_test_pictures.py OUTDIR
"""

import io
import os
import shutil
import struct
import sys

from PIL import Image


def pattern(x, y):
    """The colour of pixel (x, y) in the test bitmaps."""
    return ((x * 36) % 256, (y * 60) % 256, (x * y * 17 + 40) % 256)


def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(width, height, bpp, compression=0, image_size=0, colors=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression, image_size, 0, 0, colors, 0)


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def bmp(headers_after_file, pixels):
    offset = 14 + len(headers_after_file)
    return file_header(offset + len(pixels), offset) + headers_after_file + pixels


def rgb24(width, height, top_down=False):
    rows = [padded(b"".join(bytes(pattern(x, y)[::-1]) for x in range(width))) for y in range(height)]
    if not top_down:
        rows.reverse()
    return bmp(info_header(width, -height if top_down else height, 24), b"".join(rows))


def rgb32(width, height, unused=0):
    rows = [b"".join(bytes(pattern(x, y)[::-1]) + bytes((unused,)) for x in range(width)) for y in range(height)]
    return bmp(info_header(width, height, 32), b"".join(reversed(rows)))


PALETTE16 = [((i * 16) % 256, 255 - i * 16, (i * 40) % 256) for i in range(16)]


def pal8(width, height):
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    rows = [padded(bytes((x + y * width) % 16 for x in range(width))) for y in range(height)]
    return bmp(info_header(width, height, 8, colors=16) + table, b"".join(reversed(rows)))


def pal8_outside(width, height):
    """16 colours whose unused fourth bytes are not 0, and indices past them."""
    table = b"".join(bytes((b, g, r, 0x55)) for r, g, b in PALETTE16)
    rows = [padded(bytes((x * 37 + y * 11) % 256 for x in range(width))) for y in range(height)]
    return bmp(info_header(width, height, 8, colors=16) + table, b"".join(reversed(rows)))


def pal4(width, height):
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    rows = []
    for y in range(height):
        indices = [(x + 3 * y) % 16 for x in range(width)] + [0]
        rows.append(padded(bytes(indices[i] << 4 | indices[i + 1] for i in range(0, width, 2))))
    return bmp(info_header(width, height, 4, colors=16) + table, b"".join(reversed(rows)))


def mono1(width, height):
    table = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    rows = []
    for y in range(height):
        bits = [(x + y) % 2 for x in range(width)]
        data = bytearray((width + 7) // 8)
        for x, bit in enumerate(bits):
            if bit:
                data[x // 8] |= 0x80 >> (x % 8)
        rows.append(padded(bytes(data)))
    return bmp(info_header(width, height, 1, colors=2) + table, b"".join(reversed(rows)))


def rle8():
    """4 x 2 pixels: bottom row 4 of colour 1, top row 2 of colour 2 then 2 of colour 3."""
    table = bytes((0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0))
    data = bytes((4, 1, 0, 0, 2, 2, 2, 3, 0, 1))
    return bmp(info_header(4, 2, 8, compression=1, image_size=len(data), colors=4) + table, data)


def red24_after_gap(width, height, gap):
    """A red picture whose pixels start `gap` bytes after its headers, as the file header says."""
    rows = padded(b"\0\0\xff" * width) * height
    headers = info_header(width, height, 24) + b"\0" * gap
    return bmp(headers, rows)


def core8(width, height):
    header = struct.pack("<IHHHH", 12, width, height, 1, 8)
    table = b"".join(bytes((b, g, r)) for r, g, b in PALETTE16) + b"\0" * 3 * (256 - 16)
    rows = [padded(bytes((x + y * width) % 16 for x in range(width))) for y in range(height)]
    return bmp(header + table, b"".join(reversed(rows)))


def bitfields565(width, height):
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    rows = []
    for y in range(height):
        row = b""
        for x in range(width):
            r, g, b = pattern(x, y)
            row += struct.pack("<H", (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
        rows.append(padded(row))
    return bmp(info_header(width, height, 16, compression=3) + masks, b"".join(reversed(rows)))


def icon_image(width, height, bpp, color_at, opaque_at):
    """One image of an icon file: header (height doubled), colour rows, then the AND mask."""
    rows, mask = [], []
    for y in reversed(range(height)):
        row = b""
        bits = bytearray((width + 31) // 32 * 4)
        for x in range(width):
            r, g, b = color_at(x, y)
            if not opaque_at(x, y):
                bits[x // 8] |= 0x80 >> (x % 8)
                r = g = b = 0
            row += bytes((b, g, r)) + (b"\xff" if bpp == 32 else b"")
        rows.append(padded(row))
        mask.append(bytes(bits))
    pixels = b"".join(rows) + b"".join(mask)
    return info_header(width, height * 2, bpp, image_size=len(pixels)) + pixels


def icon_file(images):
    """images: (width, height, bpp, image bytes) each."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for width, height, bpp, image in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, bpp, len(image), offset + len(data))
        data += image
    return head + entries + data


def wmf_records(half_width, height, window_width):
    def record(function, *words):
        return struct.pack("<IH", 3 + len(words), function) + struct.pack("<%dh" % len(words), *words)

    body = b"".join([
        record(0x020B, 0, 0),  # SetWindowOrg(y, x)
        record(0x020C, height, window_width),  # SetWindowExt(y, x)
        struct.pack("<IHHIH", 7, 0x02FC, 0, 0x000000FF, 0),  # CreateBrushIndirect: solid red
        record(0x012D, 0),  # SelectObject(brush)
        struct.pack("<IHHhhI", 8, 0x02FA, 5, 0, 0, 0),  # CreatePenIndirect: PS_NULL
        record(0x012D, 1),  # SelectObject(pen)
        record(0x041B, height + 1, half_width + 1, 0, 0),  # Rectangle(bottom, right, top, left)
        struct.pack("<IH", 3, 0),  # end of file
    ])
    size_words = (18 + len(body)) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, 2, 8, 0)
    return header + body


def placeable(bounds, inch, metafile, spoil_checksum=False):
    left, top, right, bottom = bounds
    head = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, left, top, right, bottom, inch, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", head):
        checksum ^= word
    if spoil_checksum:
        checksum ^= 1
    return head + struct.pack("<H", checksum) + metafile


EMF_BLUE_RECTANGLE = [
    struct.pack("<IIIIII", 39, 24, 1, 0, 0x00FF0000, 0),  # CreateBrushIndirect 1: solid blue
    struct.pack("<III", 37, 12, 1),  # SelectObject(brush)
    struct.pack("<III", 37, 12, 0x80000008),  # SelectObject(NULL_PEN)
    struct.pack("<IIiiii", 43, 24, 0, 0, 49, 49),  # Rectangle
]
EMF_END = struct.pack("<IIIII", 14, 20, 0, 16, 20)


def emf_file(records=None, frame=(0, 0, 2540, 1270)):
    """96 x 48 pixels at 96 per inch: the left half blue, the rest not painted."""
    records = b"".join((EMF_BLUE_RECTANGLE if records is None else records) + [EMF_END])
    size = 88 + len(records)
    header = struct.pack("<II4i4iIIIIHHIII2i2i",
                         1, 88, 0, 0, 95, 47, *frame,
                         0x464D4520, 0x10000, size, 6, 2, 0, 0, 0, 0,
                         960, 960, 254, 254)
    return header + records


def hostile_metafiles():
    """Metafiles whose records the system's player would trust: each must be refused."""
    def emf_text(chars, string_offset):
        fixed = struct.pack("<II4iIff2iIII4iI", 84, 0, 0, 0, 10, 10, 1, 0, 0, 10, 10, chars, string_offset, 0,
                            0, 0, 0, 0, 0)
        record = fixed + b"A\0" * chars + b"\0" * (-2 * chars % 4)
        return struct.pack("<II", 84, len(record)) + record[8:]

    zero_sized = list(EMF_BLUE_RECTANGLE)
    zero_sized.insert(1, struct.pack("<III", 37, 0, 1))
    size9 = list(EMF_BLUE_RECTANGLE)
    size9[1] = struct.pack("<III", 37, 9, 1)
    files = {
        "zero-record.emf": emf_file(zero_sized),
        "size9-record.emf": emf_file(size9),
        "pen-handle.emf": emf_file([struct.pack("<IIIIiiI", 38, 28, 60000, 0, 1, 1, 0)] + EMF_BLUE_RECTANGLE),
        "text-offset.emf": emf_file([emf_text(3, 0x7FFFFFF0)]),
        "polyline-count.emf": emf_file([struct.pack("<II4iIii", 4, 36, 0, 0, 10, 10, 0x20000000, 1, 1)]),
        "inverted-frame.emf": emf_file(frame=(0, 0, -1000, 1270)),
        "overflow-frame.emf": emf_file(frame=(-2000000000, 0, 2000000000, 1270)),
    }
    def wmf(*records, objects=0):
        body = b"".join(records) + struct.pack("<IH", 3, 0)
        return struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, objects, 8, 0) + body
    files["select-object.wmf"] = placeable((0, 0, 1440, 720), 1440, wmf(struct.pack("<IHH", 4, 0x012D, 60000)))
    files["delete-object.wmf"] = placeable((0, 0, 1440, 720), 1440, wmf(struct.pack("<IHH", 4, 0x01F0, 60000)))
    # Shapes far larger than their frame, which keep the player busy for minutes.
    files["huge-ellipse.emf"] = emf_file([struct.pack("<II4i", 42, 24, -600000, -600000, 600000, 600000)],
                                         frame=(0, 0, 2540, 2540))
    files["huge-ellipse.wmf"] = placeable((0, 0, 1, 1), 1, wmf(struct.pack("<IHhh", 5, 0x020C, 1, 1),
                                                               struct.pack("<IH4h", 7, 0x0418, 32767, 32767,
                                                                           -32768, -32768)))
    files.update(costly_metafiles())
    # A record that claims more words than the file holds.
    files["short-record.wmf"] = struct.pack("<HHHIHIH", 1, 9, 0x0300, 12, 0, 6, 0) + struct.pack("<IH", 0x1000,
                                                                                                   0x0324)
    return files


def emf_frame_of(pixels):
    """The frame, in hundredths of a millimetre, of a square of `pixels` at 96 per inch."""
    return (0, 0, round(pixels * 2540 / 96), round(pixels * 2540 / 96))


def emf_geometric_pen(width, style, entries=()):
    """EXTCREATEPEN of handle 1: a geometric pen (PS_GEOMETRIC | style) with a solid black
    brush and these style entries; then selected."""
    record = struct.pack("<13I", 95, 52 + 4 * len(entries), 1, 0, 0, 0, 0, 0x10000 | style, width, 0, 0, 0,
                         len(entries)) + b"".join(struct.pack("<I", e) for e in entries)
    return [record, struct.pack("<III", 37, 12, 1)]


def emf_points(kind, points):
    """POLYGON, POLYLINE and the like: bounds, a count, the points."""
    body = b"".join(struct.pack("<ii", x, y) for x, y in points)
    return struct.pack("<II4iI", kind, 28 + len(body), 0, 0, 0, 0, len(points)) + body


def back_and_forth(count, low, high):
    """Points going back and forth across a square from low to high, corner to corner."""
    corners = [(low, low), (high, high), (low, high), (high, low)]
    return [corners[i % 4] for i in range(count)]


def costly_metafiles():
    """Metafiles whose drawing stays near its frame but asks the player for minutes of work."""
    begin_path, end_path = struct.pack("<II", 59, 8), struct.pack("<II", 60, 8)
    widen_path = struct.pack("<II", 66, 8)
    fill_path, stroke_and_fill_path = struct.pack("<II4i", 62, 24, 0, 0, 0, 0), struct.pack("<II4i", 63, 24, 0, 0, 0, 0)
    user_style = 7
    wide_pen = emf_geometric_pen(2000, 0)
    files = {
        # A pen of one-unit dashes along lines thousands of pixels long: a dash at a time.
        "dashed-lines.emf": emf_file(emf_geometric_pen(3, user_style, (1, 1)) +
                                     [emf_points(4, back_and_forth(800, -1500, 1600))], frame=emf_frame_of(96)),
        # A long path widened by a pen twice the frame, then filled.
        "widened-path.emf": emf_file(wide_pen + [begin_path, emf_points(4, back_and_forth(5000, 0, 1000)), end_path,
                                                 widen_path, fill_path], frame=emf_frame_of(1000)),
        "stroked-path.emf": emf_file(wide_pen + [begin_path, emf_points(4, back_and_forth(20000, 0, 1000)), end_path,
                                                 stroke_and_fill_path], frame=emf_frame_of(1000)),
        # One polygon of a hundred thousand edges across the frame.
        "huge-polygon.emf": emf_file([emf_points(3, back_and_forth(100000, -1500, 1600))], frame=emf_frame_of(96)),
    }
    # The same as a Windows metafile: one record of three polygons of 32,000 points.
    points, count = 32000, 3
    polygon = b"".join(struct.pack("<hh", x, y) for x, y in back_and_forth(points, -1500, 1600))
    polygons = struct.pack("<IHH", 3 + 1 + count + 2 * points * count, 0x0538, count) + \
        struct.pack("<%dH" % count, *[points] * count) + polygon * count
    body = polygons + struct.pack("<IH", 3, 0)
    wmf = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 0, len(polygons) // 2, 0) + body
    files["huge-polygon.wmf"] = placeable((0, 0, 96, 96), 96, wmf)
    return files


def jpeg(image, **options):
    out = io.BytesIO()
    image.save(out, "JPEG", **options)
    return out.getvalue()


def decoded_rgb(data):
    return Image.open(io.BytesIO(data)).convert("RGB").tobytes()


def photo(width, height):
    image = Image.new("RGB", (width, height))
    image.putdata([pattern(x * 5, y * 3) for y in range(height) for x in range(width)])
    return image


def without_quantization_tables(data):
    """The JPEG with its DQT segments removed: the header still reads, decoding cannot."""
    out, at = bytearray(data[:2]), 2
    while at < len(data):
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker != 0xDB:
            out += data[at:at + 2 + length]
        at += 2 + length
        if marker == 0xDA:
            out += data[at:]
            break
    return bytes(out)


def with_second_scan(data):
    """A one-scan JPEG with a second scan header after its last row: libjpeg fails only once
    every row is decoded, when it looks for the end of the picture."""
    at = 2
    while data[at + 1] != 0xDA:
        at += 2 + struct.unpack(">H", data[at + 2:at + 4])[0]
    scan_header = data[at:at + 2 + struct.unpack(">H", data[at + 2:at + 4])[0]]
    assert data.endswith(b"\xff\xd9")
    return data[:-2] + scan_header + b"\0" * 16 + b"\xff\xd9"


def with_scans(data, total):
    """The progressive JPEG with its last scan header repeated, each time without data, until
    it has `total` scans: libjpeg decodes each such scan over the whole picture."""
    at, headers = 2, []
    while data[at + 1] != 0xD9:
        end = at + 2 + struct.unpack(">H", data[at + 2:at + 4])[0]
        if data[at + 1] == 0xDA:
            headers.append(data[at:end])
            # The scan's data runs to the next marker other than a stuffed byte or a restart.
            while not (data[end] == 0xFF and data[end + 1] != 0 and not 0xD0 <= data[end + 1] <= 0xD7):
                end += 1
        at = end
    assert data.endswith(b"\xff\xd9") and len(headers) <= total
    return data[:-2] + headers[-1] * (total - len(headers)) + b"\xff\xd9"


def raw_cmyk(data):
    """The samples of a CMYK JPEG as libjpeg gives them: inverted, as Adobe stores them."""
    return bytes(255 - v for v in Image.open(io.BytesIO(data)).tobytes())


def without_adobe_marker(data):
    """The JPEG with its APP14 segment removed."""
    out, at = bytearray(data[:2]), 2
    while True:
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker != 0xEE:
            out += data[at:at + 2 + length]
        at += 2 + length
        if marker == 0xDA:
            return bytes(out + data[at:])


def declared_size(data, width, height):
    """The JPEG with the size in its frame header changed: the data is then short of rows."""
    out, at = bytearray(data), 2
    while at < len(out):
        marker, length = out[at + 1], struct.unpack(">H", out[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            out[at + 5:at + 9] = struct.pack(">HH", height, width)
            break
        at += 2 + length
    return bytes(out)


def main(outdir):
    os.makedirs(outdir, exist_ok=True)

    def put(name, data):
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(data)

    put("rgb24.bmp", rgb24(7, 5))
    put("Upper.BMP", rgb24(7, 5))
    put("bitmap.gif", rgb24(7, 5))
    put("topdown24.bmp", rgb24(7, 5, top_down=True))
    put("rgb32.bmp", rgb32(7, 5))
    put("rgb32-unused.bmp", rgb32(7, 5, unused=0x80))  # the fourth byte of each pixel not 0
    put("pal8.bmp", pal8(7, 5))
    put("mono1.bmp", mono1(9, 4))
    put("pal8-outside.bmp", pal8_outside(7, 5))
    put("pal4.bmp", pal4(9, 5))
    put("rle8.bmp", rle8())
    put("core8.bmp", core8(7, 5))
    put("bitfields565.bmp", bitfields565(7, 5))
    put("gap24.bmp", red24_after_gap(7, 5, 16))
    # What an independent reader makes of each bitmap: the pixels that loading must give.
    for name in ("rgb24.bmp", "topdown24.bmp", "rgb32.bmp", "pal8.bmp", "mono1.bmp", "rle8.bmp", "core8.bmp",
                 "bitfields565.bmp", "gap24.bmp", "rgb32-unused.bmp"):
        put(name + ".rgb", Image.open(os.path.join(outdir, name)).convert("RGB").tobytes())
    # Taller than one band of the render, with padded rows (999 pixels of 3 bytes).
    put("tall24.bmp", rgb24(999, 1100))
    put("tall-topdown24.bmp", rgb24(999, 1100, top_down=True))
    put("tall8.bmp", pal8(1201, 1800))
    put("truncated.bmp", rgb24(7, 5)[:-10])
    put("empty.bmp", b"")
    put("text.bmp", b"This is not a picture.\r\n")
    gif = io.BytesIO()
    Image.new("P", (8, 8)).save(gif, "GIF")
    put("real.gif", gif.getvalue())

    red = lambda x, y: (255, 0, 0)
    green = lambda x, y: (0, 255, 0)
    blue = lambda x, y: (0, 0, 255)
    put("two-sizes.ico", icon_file([
        (16, 16, 32, icon_image(16, 16, 32, green, lambda x, y: True)),
        (32, 32, 24, icon_image(32, 32, 24, red, lambda x, y: x < 16)),
    ]))
    put("big48.ico", icon_file([(48, 48, 24, icon_image(48, 48, 24, blue, lambda x, y: True))]))
    put("text.ico", b"This is not an icon.\r\n")
    cursor = bytearray(icon_file([(32, 32, 24, icon_image(32, 32, 24, red, lambda x, y: True))]))
    cursor[2] = 2  # the directory of a cursor file
    put("cursor.ico", bytes(cursor))

    metafile = wmf_records(720, 720, 1440)
    put("picture.wmf", placeable((0, 0, 1440, 720), 1440, metafile))
    put("plain.wmf", metafile)
    put("badsum.wmf", placeable((0, 0, 1440, 720), 1440, metafile, spoil_checksum=True))
    put("picture.emf", emf_file())
    put("text.emf", b"This is not a metafile.\r\n" * 8)
    for name, data in hostile_metafiles().items():
        put(name, data)

    small = jpeg(photo(64, 48), quality=95)
    put("photo.jpg", small)
    put("photo.jpg.rgb", decoded_rgb(small))
    shutil.copy(os.path.join(outdir, "photo.jpg"), os.path.join(outdir, "Photo.Jpeg"))
    # Large enough that drawing it decodes several bands of rows.
    wide = jpeg(photo(1000, 700), quality=90)
    put("wide.jpg", wide)
    put("wide.jpg.rgb", decoded_rgb(wide))
    put("second-scan.jpg", with_second_scan(wide))
    put("progressive.jpg", jpeg(photo(1000, 700), quality=90, progressive=True))
    put("tall-gray.jpg", jpeg(photo(700, 1500).convert("L"), quality=90))
    put("tall-cmyk.jpg", jpeg(photo(700, 1500).convert("CMYK"), quality=90))
    gray = jpeg(photo(40, 30).convert("L"), quality=90)
    put("gray.jpg", gray)
    put("gray.jpg.rgb", decoded_rgb(gray))
    cmyk = jpeg(photo(40, 30).convert("CMYK"), quality=95)
    put("cmyk.jpg", cmyk)
    put("cmyk.jpg.rgb", decoded_rgb(cmyk))
    # CMYK with black in it, its samples as libjpeg gives them, and the same without Adobe's marker.
    c, m, y, _ = photo(40, 30).convert("CMYK").split()
    inked = jpeg(Image.merge("CMYK", (c, m, y, Image.linear_gradient("L").resize((40, 30)))), quality=95)
    put("cmyk-black.jpg", inked)
    put("cmyk-black.jpg.cmyk", raw_cmyk(inked))
    put("cmyk-black-unmarked.jpg", without_adobe_marker(inked))
    put("truncated.jpg", small[: len(small) * 2 // 3])
    put("nodqt.jpg", without_quantization_tables(small))
    put("text.jpg", b"This is not a JPEG picture.\r\n")
    # Small files that declare huge pictures.
    progressive = jpeg(photo(64, 48), quality=90, progressive=True)
    put("small-progressive.jpg", progressive)
    put("huge-progressive.jpg", declared_size(progressive, 12000, 12000))
    put("huge-baseline.jpg", declared_size(small, 20000, 20000))
    put("huger-progressive.jpg", declared_size(progressive, 20000, 20000))
    # Without subsampling its coefficients alone need some 2.4 GB: libjpeg runs out of memory.
    full_colour = jpeg(photo(64, 48), quality=90, progressive=True, subsampling=0)
    put("huger-progressive444.jpg", declared_size(full_colour, 20000, 20000))
    # Progressive pictures of as many scans as the reader takes, one more, and a large one whose
    # last scan header comes 20,000 times (which would keep libjpeg busy for most of a minute).
    put("scans-500.jpg", with_scans(progressive, 500))
    put("scans-501.jpg", with_scans(progressive, 501))
    gradient = Image.linear_gradient("L").resize((4096, 4096))
    large = Image.merge("RGB", (gradient, gradient.transpose(Image.Transpose.ROTATE_90), gradient.rotate(45)))
    large_progressive = jpeg(large, quality=90, progressive=True)
    put("many-scans.jpg", with_scans(large_progressive, 20000 + large_progressive.count(b"\xff\xda")))
    # A flat grey 16000 x 16000 whose last scan comes 494 times more (500 scans in all, 1 MB):
    # each scan passes over its 4 million blocks, most of a minute in all; and a flat colour
    # 8000 x 8000 of the scans real encoders write (libjpeg's own progressive script).
    put("flood-scans.jpg", with_scans(jpeg(Image.new("L", (16000, 16000), 128), quality=90, progressive=True), 500))
    put("large-progressive.jpg", jpeg(Image.new("RGB", (8000, 8000), (40, 90, 160)), quality=90, progressive=True))
    # Four solid quarters (red, green / blue, white), large enough to be decoded at 1/4.
    quarters = Image.new("RGB", (1200, 800), (255, 255, 255))
    for box, colour in (((0, 0, 600, 400), (255, 0, 0)), ((600, 0, 1200, 400), (0, 255, 0)),
                        ((0, 400, 600, 800), (0, 0, 255))):
        quarters.paste(colour, box)
    put("quarters.jpg", jpeg(quarters, quality=95))


if __name__ == "__main__":
    main(sys.argv[1])
