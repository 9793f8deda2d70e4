"""The side picture of the setup program's first and last pages: the About box's landscape,
framed, on an evening-blue ground. 164 x 314 pixels, as the setup's wizard shows it; not a
resource of the program (the setup build takes the file).
"""
from art_product import HEIGHT as SCENE_HEIGHT, WIDTH as SCENE_WIDTH, mix, scene
from imagefiles import write_rgb_bitmap
from raster import supersampled

WIDTH, HEIGHT = 164, 314
SCALE = 2.4                  # the landscape, 144 x 94 pixels
LEFT, TOP = 10, 28
SAMPLES = 2                  # per axis, for smooth edges


def point(x, y):
    sx, sy = (x - LEFT) / SCALE, (y - TOP) / SCALE
    if 0 <= sx < SCENE_WIDTH and 0 <= sy < SCENE_HEIGHT:
        return scene(sx, sy)
    return mix((20, 50, 110), (70, 130, 190), y / HEIGHT)


def pixel(px, py):
    return supersampled(point, px, py, SAMPLES)


def draw(outdir):
    rows = [[pixel(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    write_rgb_bitmap(outdir / "setup_side.bmp", WIDTH, HEIGHT, rows)
    return []
