"""A tiny pixel canvas for authoring the colour-by-number pictures.

Coordinates are (x, y) with y growing downwards, as the picture is read. Shapes fill with a
colour name of the game's palette (STYLE.md); `outline` then rings every shape with Ink, which
gives the pictures their soft plum contour. `png` writes an RGBA PNG with zlib only.
"""
import struct
import zlib

PALETTE = {
    "ink": (0x5A, 0x3D, 0x6B), "white": (0xFF, 0xFF, 0xFF), "cream": (0xFF, 0xF7, 0xEC),
    "cream_deep": (0xF3, 0xE2, 0xCC), "rose": (0xFF, 0x8F, 0xB1), "rose_light": (0xFF, 0xC7, 0xD8),
    "rose_deep": (0xE5, 0x64, 0x8E), "lavender": (0xB7, 0x9C, 0xF2), "lavender_light": (0xE0, 0xD3, 0xFF),
    "lavender_deep": (0x8D, 0x6C, 0xD9), "sky": (0x7C, 0xC8, 0xF8), "sky_light": (0xCF, 0xEB, 0xFF),
    "sky_deep": (0x4A, 0x9B, 0xDD), "mint": (0x7F, 0xDD, 0xB5), "mint_light": (0xCB, 0xF5, 0xE2),
    "mint_deep": (0x3F, 0xB4, 0x86), "sun": (0xFF, 0xD3, 0x5C), "sun_light": (0xFF, 0xED, 0xB0),
    "sun_deep": (0xF2, 0xAE, 0x2E), "peach": (0xFF, 0xB3, 0x8A), "coral": (0xFF, 0x7A, 0x6B),
    "coral_deep": (0xE0, 0x55, 0x4A), "wood": (0xC9, 0x8B, 0x5B), "wood_light": (0xE8, 0xB9, 0x8C),
    "wood_deep": (0x9A, 0x62, 0x40), "grey": (0xC9, 0xC3, 0xD3), "grey_deep": (0x9C, 0x94, 0xAA),
    "water": (0x6E, 0xC6, 0xFF), "lime": (0xC6, 0xE8, 0x6B), "lime_deep": (0x98, 0xC2, 0x3F),
    "violet": (0x9A, 0x6F, 0xE0), "dirt": (0xA9, 0x79, 0x5A),
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c
        return self

    def rect(self, x0, y0, x1, y1, c):
        """Inclusive corners."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)
        return self

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)
        return self

    def circle(self, cx, cy, r, c):
        return self.ellipse(cx, cy, r, r, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.set(x, y, c)
        return self

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)
        return self

    def outline(self, c="ink"):
        """Every empty pixel beside a filled one becomes the outline colour."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] is not None:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.w and 0 <= ny < self.h and self.px[ny][nx] not in (None, c):
                        add.append((x, y))
                        break
        for x, y in add:
            self.px[y][x] = c
        return self

    def colours(self):
        return sorted({c for row in self.px for c in row if c is not None})

    def png(self):
        raw = b""
        for row in self.px:
            raw += b"\x00"
            for c in row:
                raw += bytes(PALETTE[c] + (255,)) if c else b"\x00\x00\x00\x00"

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        head = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def rounded(c):
    """A colour's channels rounded to one decimal, as the game numbers them."""
    return tuple(round(v / 255, 1) for v in PALETTE[c])
