"""Writes the colour-by-number pictures and the board's pattern tile.

    python3 tools/pixelart/build.py

assets/resources/Pixel Art/<room>/<category>.png for every picture of pictures.py, the
pictures of other sizes of sizes.py (100 = 16 x 16, 101 = 64 x 64, 102 = 128 x 128), and
assets/resources/Pattern.png. Fails when a picture's colours would share a number in the game
(equal after rounding each channel to one decimal) or when it has more colours than the
palette strip holds.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pixels import Canvas, rounded  # noqa: E402
from pictures import ROOMS  # noqa: E402
from sizes import EXTRA  # noqa: E402

MAX_COLOURS = 10
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "resources")


def check(name, canvas):
    cols = canvas.colours()
    keys = {}
    for c in cols:
        keys.setdefault(rounded(c), []).append(c)
    clash = [v for v in keys.values() if len(v) > 1]
    if clash:
        sys.exit(f"{name}: colours share a number after rounding: {clash}")
    if not 4 <= len(cols) <= MAX_COLOURS:
        sys.exit(f"{name}: {len(cols)} colours, want 4 to {MAX_COLOURS}: {cols}")


def write(path, canvas):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(canvas.png())


def main():
    for room, pictures in ROOMS.items():
        for category, draw in enumerate(pictures):
            canvas = draw()
            name = f"Pixel Art/{room}/{category} ({draw.__name__})"
            check(name, canvas)
            write(os.path.join(ROOT, "Pixel Art", str(room), f"{category}.png"), canvas)
            print(f"{name}: {len(canvas.colours())} colours")
    for room, pictures in EXTRA.items():
        for number, draw in pictures.items():
            canvas = draw()
            name = f"Pixel Art/{room}/{number} ({canvas.w} x {canvas.h})"
            check(name, canvas)
            write(os.path.join(ROOT, "Pixel Art", str(room), f"{number}.png"), canvas)
            print(f"{name}: {len(canvas.colours())} colours")
    # The board behind the picture: a soft two-tone check, 8 pixels a square.
    tile = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            tile.set(x, y, "cream" if (x < 8) == (y < 8) else "cream_deep")
    write(os.path.join(ROOT, "Pattern.png"), tile)
    board = Canvas(256, 256).rect(0, 0, 255, 255, "white")
    write(os.path.join(ROOT, "Pixel Art", "Board.png"), board)


if __name__ == "__main__":
    main()
