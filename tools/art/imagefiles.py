"""Writers for the picture files the resources need: palette icons and bitmaps.

A picture is drawn as rows of palette indices (or RGB triples for 24-bit bitmaps); these
functions lay them out as Windows .ico and .bmp files without any imaging library.
"""
import struct

# The 16 colours of the standard Windows palette, index order as in the system palette.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def nearest(palette, rgb):
    """Index of the palette colour nearest to rgb."""
    r, g, b = rgb
    return min(range(len(palette)),
               key=lambda i: (palette[i][0] - r) ** 2 + (palette[i][1] - g) ** 2 + (palette[i][2] - b) ** 2)


def _row_bytes(indices, bits):
    out = bytearray()
    if bits == 8:
        out.extend(indices)
    elif bits == 4:
        for i in range(0, len(indices), 2):
            hi = indices[i]
            lo = indices[i + 1] if i + 1 < len(indices) else 0
            out.append((hi << 4) | lo)
    elif bits == 1:
        for i in range(0, len(indices), 8):
            byte = 0
            for j in range(8):
                if i + j < len(indices) and indices[i + j]:
                    byte |= 0x80 >> j
            out.append(byte)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def _dib(width, height, pixels, palette, bits, mask=None):
    """A DIB as icons hold it: header, colour table, XOR rows, AND rows (mask) if given."""
    colours = 1 << bits
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in
                     (palette + [(0, 0, 0)] * colours)[:colours])
    xor = b"".join(_row_bytes(pixels[y], bits) for y in reversed(range(height)))
    data_height = height * 2 if mask is not None else height
    header = struct.pack("<IiiHHIIiiII", 40, width, data_height, 1, bits, 0,
                         len(xor), 0, 0, colours, 0)
    body = header + table + xor
    if mask is not None:
        body += b"".join(_row_bytes(mask[y], 1) for y in reversed(range(height)))
    return body


def write_icon(path, images):
    """images: list of (width, height, pixels, palette, bits, mask); mask 1 = transparent."""
    entries = []
    blobs = []
    offset = 6 + 16 * len(images)
    for (width, height, pixels, palette, bits, mask) in images:
        blob = _dib(width, height, pixels, palette, bits, mask)
        colour_count = (1 << bits) if bits < 8 else 0
        entries.append(struct.pack("<BBBBHHII", width % 256, height % 256, colour_count, 0,
                                   1, bits, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)))
        f.write(b"".join(entries))
        f.write(b"".join(blobs))


def write_palette_bitmap(path, width, height, pixels, palette, bits):
    """An uncompressed palette .bmp file."""
    dib = _dib(width, height, pixels, palette, bits)
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, 14 + 40 + 4 * (1 << bits)))
        f.write(dib)


def write_rgb_bitmap(path, width, height, rgb_rows):
    """An uncompressed 24-bit .bmp file from rows of (r, g, b)."""
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for (r, g, b) in rgb_rows[y]:
            row.extend((b, g, r))
        while len(row) % 4:
            row.append(0)
        rows.append(bytes(row))
    data = b"".join(rows)
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 0, 0, 0, 0))
        f.write(data)
