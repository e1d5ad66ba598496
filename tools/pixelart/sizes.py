"""Colour-by-number pictures in more sizes than the 32 x 32 ones of pictures.py: per room a
16 x 16 picture with big cells for the youngest, a 64 x 64 one and a 128 x 128 one for older
children. They are written as pictures 100 (16 x 16), 101 (64 x 64) and 102 (128 x 128) of the
room's folder, beside the decoration categories' pictures 0, 1, ...

The big ones reuse the 32 x 32 drawings of pictures.py at two and four times the resolution
(every shape's coordinates scaled, the outline one fine pixel, so the shapes come out smoother
and every part has many more cells); the small ones are drawn here on a 16 x 16 grid.
"""
import pictures
from pixels import Canvas

SMALL, BIG, BIGGER = 100, 101, 102


class Doubled(Canvas):
    """A canvas that takes the shapes of a 32 x 32 drawing and draws them k times larger."""

    def __init__(self, w, h, k=2):
        super().__init__(w * k, h * k)
        self.k = k

    def rect(self, x0, y0, x1, y1, c):
        k = self.k
        return super().rect(x0 * k, y0 * k, x1 * k + k - 1, y1 * k + k - 1, c)

    def ellipse(self, cx, cy, rx, ry, c):
        k = self.k
        return super().ellipse((cx + 0.5) * k - 0.5, (cy + 0.5) * k - 0.5, rx * k, ry * k, c)

    def poly(self, pts, c):
        return super().poly([(x * self.k, y * self.k) for x, y in pts], c)

    def line(self, x0, y0, x1, y1, c):
        k = self.k
        for dy in range(k):
            for dx in range(k):
                super().line(x0 * k + dx, y0 * k + dy, x1 * k + dx, y1 * k + dy, c)
        return self


def scaled(draw, k):
    """The drawing `draw` of pictures.py, k times larger (64 x 64 for k = 2)."""
    saved = pictures.Canvas
    pictures.Canvas = lambda w, h: Doubled(w, h, k)
    try:
        return draw()
    finally:
        pictures.Canvas = saved


# --- the 16 x 16 pictures: one big, simple shape each ---

def heart():
    c = Canvas(16, 16)
    c.circle(5, 6, 3.2, "rose").circle(10, 6, 3.2, "rose")
    c.poly([(2, 7), (14, 7), (8, 14)], "rose")
    c.circle(4.5, 5, 1, "rose_light")
    c.rect(10, 9, 12, 10, "rose_deep")
    return c.outline()


def star():
    c = Canvas(16, 16)
    c.poly([(8, 1), (10, 6), (15, 6), (11, 9), (12.5, 14.5), (8, 11.5), (3.5, 14.5), (5, 9), (1, 6), (6, 6)], "sun")
    c.rect(7, 7, 8, 8, "sun_deep")
    c.rect(5, 6, 6, 6, "sun_light")
    return c.outline()


def apple():
    c = Canvas(16, 16)
    c.circle(7.5, 9, 5.5, "coral")
    c.rect(7, 1, 8, 3, "wood_deep")
    c.ellipse(10.5, 2.5, 2, 1, "mint")
    c.circle(5.5, 7, 1.2, "peach")
    return c.outline()


def fish():
    c = Canvas(16, 16)
    c.ellipse(6.5, 8, 5, 3.5, "sky")
    c.poly([(10, 8), (15, 4), (15, 12)], "sky_deep")
    c.circle(4, 7, 0.8, "white")
    c.rect(6, 10, 8, 10, "sky_light")
    return c.outline()


def sunflower():
    c = Canvas(16, 16)
    for x, y in ((7.5, 2.5), (7.5, 8.5), (4.5, 5.5), (10.5, 5.5)):
        c.circle(x, y, 2.2, "rose")
    c.circle(7.5, 5.5, 1.8, "sun")
    c.rect(7, 9, 8, 14, "mint_deep")
    c.ellipse(10, 12, 2, 1, "mint")
    return c.outline()


EXTRA = {
    0: {SMALL: heart, BIG: lambda: scaled(pictures.rug, 2), BIGGER: lambda: scaled(pictures.bed, 4)},
    1: {SMALL: star, BIG: lambda: scaled(pictures.clock, 2), BIGGER: lambda: scaled(pictures.sofa, 4)},
    2: {SMALL: apple, BIG: lambda: scaled(pictures.cupcake, 2), BIGGER: lambda: scaled(pictures.cake, 4)},
    3: {SMALL: fish, BIG: lambda: scaled(pictures.duck, 2), BIGGER: lambda: scaled(pictures.bathtub, 4)},
    4: {SMALL: sunflower, BIG: lambda: scaled(pictures.flower, 2), BIGGER: lambda: scaled(pictures.fountain, 4)},
}
