"""The living room's pictures ("Sitting Room/..."): the numbered backgrounds, the decoration
sheet (sofas, tables, floor lamps, pictures, table lamps, clocks, vases), the stains, the
broken wall and the wall panel's parts (bricks, pipe, plaster and painted-wall pictures, the
trowel and the roller's frames), the broken vase with its pieces and repair board, and the
category icons."""
from lib import *

R = "Sitting Room/"
FLOOR_Y = 680  # floor line of the backgrounds, px from the top (1.4 units below the centre)

# Six looks per decoration category, in item order.
LOOKS = [(ROSE, ROSE_L, ROSE_D), (SKY, SKY_L, SKY_D), (MINT, MINT_L, MINT_D),
         (SUN, SUN_L, SUN_D), (LAV, LAV_L, LAV_D), (PEACH, PEACH_L, CORAL_D)]


def fireplace():
    """The room's own feature, on every wallpaper: a stone fireplace with a warm fire at the
    right of the sofa (x 4.9 .. 8.3 units), its mantel at 1.4 units above the centre."""
    b = [rect(1430, 392, 380, 34, 14, WOOD, INK, 8),
         rect(1462, 424, 316, 258, 18, CREAM_DEEP, INK, 8),
         path("M 1480 470 H 1520 M 1720 470 H 1760 M 1480 540 H 1505 M 1735 540 H 1760 "
              "M 1480 610 H 1515 M 1725 610 H 1760", None, INK_SOFT, 4),
         path("M 1530 682 V 566 A 90 90 0 0 1 1710 566 V 682 Z", SOOT, INK, 7),
         rect(1552, 648, 136, 22, 10, WOOD_D, INK, 5),
         path("M 1620 650 C 1580 620 1590 590 1612 556 C 1618 586 1650 590 1644 624 C 1660 610 1662 596 1656 580 "
              "C 1684 610 1676 646 1620 650 Z", FLAME_O, None),
         path("M 1620 646 C 1600 630 1604 612 1616 594 C 1622 612 1640 618 1634 640 Z", FLAME_Y, None),
         path("M 1470 398 H 1560", None, WOOD_L, 7, 0.8)]
    # on the mantel: two candles and a little plant
    for x in (1470, 1760):
        b += [rect(x - 10, 340, 20, 52, 6, CREAM, INK, 5), path(f"M {x} 336 C {x - 8} 326 {x} 314 {x} 310 "
              f"C {x} 314 {x + 8} 326 {x} 336 Z", FLAME_Y, None)]
    b += [rect(1596, 356, 48, 36, 8, CORAL, INK, 5), circle(1608, 342, 14, MINT, INK, 4), circle(1632, 338, 14, MINT_D, INK, 4)]
    return b


def shelves():
    """Wall shelves with books at the top left, above the floor lamp."""
    b = []
    for (x0, x1, y) in ((80, 440, 240), (60, 230, 400)):
        b.append(rect(x0, y, x1 - x0, 22, 8, WOOD, INK, 6))
        x = x0 + 16
        k = 0
        cols = [ROSE, SKY, SUN, LAV, MINT, CORAL]
        while x < x1 - 40:
            w = 26 + (k * 7) % 14
            h = 70 - (k * 11) % 22
            if k % 4 == 3:
                b.append(rect(x, y - h + 10, w + 40, 14, 4, cols[k % 6], INK, 4))  # a book lying down
                b.append(rect(x + 6, y - h - 4, w + 28, 14, 4, cols[(k + 2) % 6], INK, 4))
                x += w + 48
            else:
                b.append(rect(x, y - h, w, h, 5, cols[k % 6], INK, 5))
                x += w + 6
            k += 1
    b += [rect(300, 190, 40, 50, 10, PEACH, INK, 5), circle(312, 176, 16, MINT, INK, 4), circle(330, 170, 16, MINT_D, INK, 4)]
    return b


def background(i):
    walls = [("#E2F2D8", "#C9E6BA"), ("#E0F1FF", "#CBE6FB"), ("#E6F8EE", "#CFF0DE"),
             ("#FFF4CC", "#FFE9A6"), ("#EEE6FF", "#DDD0FA"), ("#FFE3EC", "#FFCCDC")]
    wall, mark = walls[i]
    b = [rect(0, 0, 1920, FLOOR_Y, 0, wall, None)]
    for y in range(40, FLOOR_Y - 40, 120):
        for x in range(40 + (60 if (y // 120) % 2 else 0), 1920, 120):
            if i % 3 == 0:
                b.append(circle(x, y, 12, mark, None))
            elif i % 3 == 1:
                b.append(rect(x - 10, y - 10, 20, 20, 4, mark, None, rot=45))
            else:
                b.append(poly(star_pts(x, y, 16, 7), mark, None))
    b.append(rect(0, FLOOR_Y - 40, 1920, 40, 0, WOOD_L, INK, 6))
    b.append(rect(0, FLOOR_Y, 1920, 1080 - FLOOR_Y, 0, FLOOR, None))
    for x in range(0, 1920, 240):
        b.append(line(x, FLOOR_Y, x - 120, 1080, "#E2B489", 6))
    b.append(rect(0, FLOOR_Y, 1920, 12, 0, "#E2B489", None))
    b += shelves() + fireplace()
    write(R + str(i), 1920, 1080, b, f"living room wall and floor {i}; full screen; floor line at y {FLOOR_Y}; "
          "1920x1080 px; decoration category 0")


def sofa(c, l, d):
    return [rect(30, 40, 500, 170, 60, c, INK, 8),
            rect(10, 130, 90, 140, 40, d, INK, 8), rect(460, 130, 90, 140, 40, d, INK, 8),
            rect(90, 150, 380, 90, 30, l, INK, 8),
            line(280, 160, 280, 230, INK_SOFT, 5),
            rect(60, 262, 30, 30, 8, WOOD_D, INK, 6), rect(470, 262, 30, 30, 8, WOOD_D, INK, 6),
            path("M 70 80 Q 150 60 230 70", None, WHITE, 8, 0.6)]


def table(c, l, d):
    return [rect(10, 30, 340, 50, 24, c, INK, 8), rect(40, 78, 26, 90, 10, d, INK, 7),
            rect(294, 78, 26, 90, 10, d, INK, 7), rect(70, 100, 220, 20, 10, l, INK, 6),
            path("M 40 46 H 200", None, WHITE, 7, 0.6)]


def floor_lamp(c, l, d):
    return [poly([(30, 130), (130, 130), (110, 20), (50, 20)], c, INK, 8),
            path("M 60 40 L 54 110", None, WHITE, 7, 0.6),
            rect(72, 130, 16, 270, 8, GREY_D, INK, 6), ellipse(80, 410, 60, 18, d, INK, 7),
            circle(80, 138, 10, SUN_L, INK, 5)]


def picture(c, l, d, kind):
    b = [rect(10, 10, 180, 140, 16, WOOD, INK, 8), rect(30, 30, 140, 100, 8, l, INK, 6)]
    if kind % 3 == 0:
        b += [circle(100, 72, 26, c, INK, 6), path("M 40 125 Q 100 80 160 125 Z", d, INK, 5)]
    elif kind % 3 == 1:
        b += [poly([(40, 125), (85, 60), (130, 125)], c, INK, 5), poly([(95, 125), (130, 80), (165, 125)], d, INK, 5),
              circle(145, 52, 12, SUN, INK, 4)]
    else:
        b += [path(puff_path(100, 78, 28, 6, 6), c, INK, 5), circle(100, 78, 10, SUN, INK, 4)]
    return b


def table_lamp(c, l, d):
    return [poly([(30, 100), (130, 100), (110, 20), (50, 20)], c, INK, 8),
            path("M 60 36 L 54 86", None, WHITE, 7, 0.6),
            rect(70, 100, 20, 60, 8, GREY_D, INK, 6),
            rect(20, 160, 120, 30, 14, d, INK, 7), rect(40, 190, 20, 40, 6, WOOD_D, INK, 6),
            rect(100, 190, 20, 40, 6, WOOD_D, INK, 6)]


def clock(c, l, d):
    return [circle(90, 90, 76, c, INK, 8), circle(90, 90, 58, WHITE, INK, 6),
            line(90, 90, 90, 52, INK, 7), line(90, 90, 118, 100, INK, 6), circle(90, 90, 7, d, None),
            circle(90, 40, 5, l, None), circle(140, 90, 5, l, None), circle(90, 140, 5, l, None), circle(40, 90, 5, l, None)]


def vase_shape():
    return "M 40 20 H 80 L 74 50 C 112 70 116 140 92 170 H 28 C 4 140 8 70 46 50 Z"


def vase(c, l, d):
    return [path(vase_shape(), c, INK, 8), path("M 22 110 Q 60 96 98 110", None, l, 10),
            path("M 40 76 Q 30 100 34 130", None, WHITE, 7, 0.6),
            path("M 60 20 Q 54 0 40 4 M 60 20 Q 70 -2 84 6", None, MINT_D, 6),
            circle(40, 6, 9, ROSE, INK, 4), circle(84, 8, 9, SUN, INK, 4)]


def sheet():
    """Sheet "Sitting Room/Sitting Room": 6 items per category, categories 1 to 7."""
    cats = [("sofa", 560, 300, lambda k, c, l, d: sofa(c, l, d)),
            ("coffee table", 360, 180, lambda k, c, l, d: table(c, l, d)),
            ("floor lamp", 160, 440, lambda k, c, l, d: floor_lamp(c, l, d)),
            ("picture", 200, 160, lambda k, c, l, d: picture(c, l, d, k)),
            ("table lamp", 160, 240, lambda k, c, l, d: table_lamp(c, l, d)),
            ("wall clock", 180, 180, lambda k, c, l, d: clock(c, l, d)),
            ("flower vase", 120, 180, lambda k, c, l, d: vase(c, l, d))]
    n = 0
    for ci, (what, w, h, draw) in enumerate(cats):
        for k, (c, l, d) in enumerate(LOOKS):
            note = f"{what} {k} (category {ci + 1}, item {k}); {w}x{h} px"
            if n == 36:
                note += "; the mended vase"
            write(R + f"Sitting Room/{n}", w, h, draw(k, c, l, d), note)
            n += 1


def icons():
    draws = [lambda: [rect(10, 10, 100, 80, 10, WALL, INK, 6), rect(10, 70, 100, 30, 0, FLOOR, INK, 6)],
             lambda: [g(sofa(ROSE, ROSE_L, ROSE_D), "translate(4 24) scale(0.2)")],
             lambda: [g(table(WOOD, WOOD_L, WOOD_D), "translate(4 34) scale(0.31)")],
             lambda: [g(floor_lamp(SUN, SUN_L, SUN_D), "translate(38 6) scale(0.24)")],
             lambda: [g(picture(SKY, SKY_L, SKY_D, 1), "translate(6 16) scale(0.55)")],
             lambda: [g(table_lamp(MINT, MINT_L, MINT_D), "translate(32 8) scale(0.42)")],
             lambda: [g(clock(LAV, LAV_L, LAV_D), "translate(8 8) scale(0.58)")],
             lambda: [g(vase(ROSE, ROSE_L, ROSE_D), "translate(30 8) scale(0.55)")]]
    for i, dr in enumerate(draws):
        write(R + f"Icons/{i}", 120, 110, dr(), f"category button icon {i}; 120x110 px")


def stains():
    cols = [("#B07BC8", "#8F5AAE"), ("#E0A44A", "#C07F25"), ("#7FA7D8", "#5A82B8")]
    for i, (c, d) in enumerate(cols):
        b = [blob(110, 80, 62, 9, 0.28, seed=i + 3, fill=c, stroke=d, sw=6, op=0.85, sx=1.3),
             blob(190, 120, 18, 6, 0.3, seed=i + 9, fill=c, stroke=d, sw=4, op=0.85),
             blob(36, 40, 12, 6, 0.3, seed=i + 11, fill=c, stroke=d, sw=4, op=0.85)]
        write(R + f"Stains/{i}", 220, 160, b, f"juice or ink stain {i} (wiped with the cloth); 220x160 px")


def brick_rows(w, h, missing):
    """A brick wall w x h px; the bricks at `missing` (row, column) are holes."""
    b = [rect(0, 0, w, h, 0, "#D9A58A", None)]
    bw, bh = 120, 60
    for r in range(h // bh + 1):
        off = (bw // 2) if r % 2 else 0
        for cidx in range(-1, w // bw + 2):
            x = cidx * bw + off
            if (r, cidx) in missing:
                b.append(rect(x + 4, r * bh + 4, bw - 8, bh - 8, 8, "#6E5060", None))
                continue
            b.append(rect(x + 4, r * bh + 4, bw - 8, bh - 8, 8, "#E98B6E", "#B8604A", 4))
    return b


# The wall panel: 640 x 480 px; bricks 120 x 60; the holes (row, column) and the pipe's gap.
WALL_W, WALL_H = 640, 480
HOLES = [(3, 2), (3, 3), (4, 2)]
PIPE = (380, 300, 220, 60)  # x, y, w, h of the pipe's gap, px from the top-left


def hole_xy(r, c):
    off = 60 if r % 2 else 0
    return c * 120 + off + 60, r * 60 + 30  # centre, px from top-left


def wall_panel():
    b = brick_rows(WALL_W, WALL_H, set(HOLES))
    x, y, w, h = PIPE
    b.append(rect(x, y, w, h, 10, "#6E5060", None))
    b.append(rect(x - 40, y + 12, 40, 36, 6, GREY_D, INK, 5))
    b.append(rect(x + w, y + 12, 40, 36, 6, GREY_D, INK, 5))
    b.append(rect(4, 4, WALL_W - 8, WALL_H - 8, 20, None, INK, 10))
    write(R + "Wall/Hole", WALL_W, WALL_H, b, "the broken wall in the wall panel: bricks with three holes and a "
          "gap in the pipe; 640x480 px; the painted quad covers it exactly")
    # A wooden frame over the painted quad's edge: its square corners stay under the frame's
    # rounded opening, so no square texture shows past the rounded corners.
    M, T, r = 40, 20, 36      # margin round the quad, how far the frame reaches over it, corner radius
    W2, H2 = WALL_W + 2 * M, WALL_H + 2 * M
    x0, y0, x1, y1 = M + T, M + T, W2 - M - T, H2 - M - T
    def rr(x, y, w, h, k, clockwise):
        """A rounded rectangle as a path; the opening runs the other way round, so it stays open."""
        if clockwise:
            return (f"M {x + k} {y} H {x + w - k} A {k} {k} 0 0 1 {x + w} {y + k} V {y + h - k} "
                    f"A {k} {k} 0 0 1 {x + w - k} {y + h} H {x + k} A {k} {k} 0 0 1 {x} {y + h - k} "
                    f"V {y + k} A {k} {k} 0 0 1 {x + k} {y} Z")
        return (f"M {x + k} {y} A {k} {k} 0 0 0 {x} {y + k} V {y + h - k} A {k} {k} 0 0 0 {x + k} {y + h} "
                f"H {x + w - k} A {k} {k} 0 0 0 {x + w} {y + h - k} V {y + k} A {k} {k} 0 0 0 {x + w - k} {y} Z")
    fr = [path(rr(5, 5, W2 - 10, H2 - 10, 44, True) + " " + rr(x0, y0, x1 - x0, y1 - y0, r, False), WOOD, None),
          rect(5, 5, W2 - 10, H2 - 10, 44, None, INK, 10),
          rect(x0, y0, x1 - x0, y1 - y0, r, None, INK, 8),
          path(f"M 40 {M // 2 + 4} H {W2 - 120}", None, WOOD_L, 8, 0.8)]
    write(R + "Wall/Frame", W2, H2, fr, f"wooden frame laid over the wall panel's painted quad; {W2}x{H2} px, its "
          f"centre on the quad's centre; the rounded opening is {x1 - x0}x{y1 - y0} px")
    write(R + "Wall/Brick", 112, 52, [rect(3, 3, 106, 46, 10, "#E98B6E", INK, 6),
                                      path("M 16 16 H 60", None, WHITE, 6, 0.5)],
          "a loose brick (tag \"Brick\") and its slot's picture; 112x52 px")
    write(R + "Wall/Pipe", 220, 60, [rect(4, 10, 212, 40, 14, GREY, INK, 7), path("M 20 22 H 150", None, WHITE, 6, 0.6),
                                     rect(90, 4, 40, 52, 8, GREY_D, INK, 6)],
          "the loose piece of pipe and its slot's picture; 220x60 px")
    # The plaster and paint pictures: the references the wall is painted from (same size).
    pl = [rect(0, 0, 320, 240, 0, "#E9E1D6", None)]
    for i in range(40):
        import random
        rnd = random.Random(i)
        pl.append(circle(rnd.uniform(0, 320), rnd.uniform(0, 240), rnd.uniform(3, 9), "#D6CCBE", None))
    write(R + "Wall/Plaster", 320, 240, pl, "wet plaster, the reference of the first pass; 320x240 px, every pixel opaque")
    pa = [rect(0, 0, 320, 240, 0, "#FFC7D8", None)]
    for yy in range(0, 240, 40):
        pa.append(rect(0, yy + 16, 320, 8, 0, "#FFB0C8", None))
    for xx in range(20, 320, 60):
        for yy in range(10, 240, 40):
            pa.append(poly(star_pts(xx + (yy // 40 % 2) * 30, yy, 8, 3.5), WHITE, None, op=0.8))
    write(R + "Wall/Painted", 320, 240, pa, "the painted wall, the reference of the second pass; 320x240 px, every pixel opaque")
    write(R + "Wall/Lower Bar", 1000, 170, [rect(6, 6, 988, 158, 60, CREAM, INK, 10),
                                            path("M 60 30 H 600", None, WHITE, 8, 0.7)],
          "the lower bar of the wall panel that holds the loose bricks and pipe; 1000x170 px")
    write(R + "Wall/Trowel", 220, 180, [rect(98, 10, 24, 80, 12, WOOD, INK, 7),
                                        path("M 110 86 V 110", None, INK, 8),
                                        poly([(20, 110), (200, 110), (170, 170), (50, 170)], GREY, INK, 8),
                                        path("M 46 124 H 150", None, WHITE, 6, 0.7)],
          "plastering trowel; 220x180 px; grip at the top, its tip (child 0) at the blade, 0.5 units below the centre")
    for i in range(4):
        turn = i * 12
        nap = [path(f"M {30 + k * 40 + turn % 40} 112 V 168", None, SUN_D, 6) for k in range(5) if 30 + k * 40 + turn % 40 < 210]
        b = [rect(104, 10, 24, 56, 12, WOOD, INK, 7), path("M 116 64 V 90 H 40 V 108", None, GREY_D, 8),
             rect(20, 104, 200, 70, 30, SUN_L, INK, 8)] + nap + [path("M 40 118 H 140", None, WHITE, 6, 0.6)]
        write(R + f"Paint Roller/{i}", 240, 180, b, f"paint roller, frame {i} (the roll turns); 240x180 px; tip (child 0) "
              "at the roll, 0.5 units below the centre")


def broken_wall():
    b = [blob(130, 100, 92, 11, 0.18, seed=5, fill="#6E5060", stroke=INK, sw=8, sx=1.35)]
    for (x, y) in [(60, 70), (150, 60), (100, 120), (190, 120), (140, 170)]:
        b.append(rect(x - 36, y - 16, 72, 32, 8, "#E98B6E", "#B8604A", 4))
    b.append(rect(40, 140, 180, 24, 10, GREY, INK, 6))
    b.append(path("M 20 30 L 48 52 M 230 40 L 206 62 M 28 170 L 52 156", None, INK, 6))
    write(R + "Props/Broken Wall", 260, 200, b, "the hole in the living room's wall (a button once the dust is gone); 260x200 px")


def vase_parts():
    # The vase (120 x 180) in four pieces, cut across; each piece is its own picture, and the
    # board's slots stand where the pieces go.
    cuts = [0, 50, 95, 140, 180]
    for i in range(4):
        y0, y1 = cuts[i], cuts[i + 1]
        h = y1 - y0 + 8
        b = [g([path(vase_shape(), ROSE, INK, 8), path("M 22 110 Q 60 96 98 110", None, ROSE_L, 10)],
               f"translate(0 {4 - y0})")]
        write(R + f"Vase/{i}", 120, h, b, f"vase piece {i} from the top, and its slot's picture; 120x{h} px")
    write(R + "Props/Vase Broken", 160, 200, [
        g([path(vase_shape(), ROSE, INK, 8)], "translate(20 20)"),
        path("M 40 90 L 70 110 L 58 130 L 96 150", None, INK, 6),
        path("M 118 70 L 100 96", None, INK, 5),
        g([poly([(0, 0), (30, 8), (18, 26)], ROSE, INK, 5)], "translate(120 168)"),
        g([poly([(0, 10), (22, 0), (28, 20)], ROSE, INK, 5)], "translate(10 172)")],
        "the broken vase in the room (a button after the wall is painted); 160x200 px")
    write(R + "Vase/Board", 700, 560, [rect(6, 6, 688, 548, 56, CREAM, INK, 10),
                                       rect(40, 40, 300, 480, 40, CREAM_DEEP, None),
                                       g([path(vase_shape(), None, INK_SOFT, 4)], "translate(100 110) scale(1.6)"),
                                       path("M 60 500 H 320", None, INK_SOFT, 6)],
          "the vase's repair board: the outline where the pieces go (left), the loose pieces lie on the right; 700x560 px")


def build():
    for i in range(6):
        background(i)
    sheet()
    icons()
    stains()
    wall_panel()
    broken_wall()
    vase_parts()
