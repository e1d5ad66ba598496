"""The washroom's pictures: tiled walls, the decorated objects of each category (bathtub,
mirror, washing machine, plant, bath mat, wall lamp), the flood (water, waves, the floating
clothes and detergents), the leaking pipe, the suction pipe and its mouth frames, and the pipe
repair panel with its pieces. Run: python3 tools/art/build.py washroom"""
from lib import *

W = "Washroom/"
P = W + "Props/"

# Tile looks of the four backgrounds: wall tile, grout, accent band, floor, floor grout.
LOOKS = [
    ("#C4F0EB", "#86D6CC", "#3FBFB2", "#E8D6F5", "#CDB8E6", "aqua tiles"),
    (MINT_L, "#A6E3C9", MINT, "#FCEBD2", "#EBCFA8", "mint tiles"),
    (LAV_L, "#C8B6F3", LAV, "#DDF1FF", "#B9DDF3", "lavender tiles"),
    (PEACH_L, "#F8C3A5", PEACH, "#E0F5EA", "#B9E3CE", "peach tiles"),
]
FLOOR_Y = 660  # px from the top: 1.2 units below the centre


def background(i):
    wall, grout, band, floor, fgrout, what = LOOKS[i]
    s = [rect(0, 0, 1920, FLOOR_Y, 0, grout, None)]
    t = 96
    for row in range(FLOOR_Y // t + 1):
        off = (row % 2) * t / 2 if i % 2 else 0
        for col in range(-1, 1920 // t + 2):
            x = col * t + off + 4
            y = row * t + 4
            if y > FLOOR_Y:
                continue
            h = min(t - 8, FLOOR_Y - y)
            s.append(rect(x, y, t - 8, h, 12, wall, None))
            if (row + col + i) % 5 == 0 and h > 40:
                s.append(circle(x + 24, y + 24, 8, WHITE, None, 0, 0.55))
    s.append(rect(0, 300, 1920, 40, 0, band, None))
    for col in range(0, 1920, 80):
        s.append(circle(col + 40, 320, 9, WHITE, None, 0, 0.7))
    s.append(rect(0, FLOOR_Y, 1920, 1080 - FLOOR_Y, 0, fgrout, None))
    ft = 180
    for row in range((1080 - FLOOR_Y) // ft + 1):
        for col in range(1920 // ft + 1):
            x, y = col * ft + 5 + (row % 2) * ft / 2 - ft / 2, FLOOR_Y + row * ft + 5
            s.append(rect(x, y, ft - 10, ft - 10, 16, floor, None))
    s.append(rect(0, FLOOR_Y - 14, 1920, 28, 0, WHITE, INK, 6))
    write(W + str(i), 1920, 1080, s, f"washroom wall and floor {i} ({what}); full screen 1920x1080 px; floor line at "
          f"y {FLOOR_Y} px (1.2 units below the centre). Decoration category 0.")


def bathtub(k):
    cols = [(WHITE, SKY, SKY_D), (ROSE_L, ROSE, ROSE_D), (MINT_L, MINT, MINT_D), (SUN_L, SUN, SUN_D)][k]
    body, trim, deep = cols
    s = [path("M 40 110 H 520 C 520 210 470 260 400 262 H 160 C 90 260 40 210 40 110 Z", body, INK, 9),
         rect(24, 92, 512, 40, 20, trim, INK, 8),
         path("M 90 160 C 110 210 150 228 200 230", None, WHITE, 10, 0.6)]
    feet = [(120, 262), (440, 262)]
    for x, y in feet:
        if k % 2:
            s.append(circle(x, y + 14, 18, deep, INK, 6))
        else:
            s.append(path(f"M {x - 22} {y - 6} L {x - 14} {y + 30} H {x + 14} L {x + 22} {y - 6} Z", deep, INK, 6))
    s += [path("M 470 92 V 40 C 470 20 500 14 510 34", None, INK, 22), path("M 470 92 V 40 C 470 20 500 14 510 34", None, GREY, 10),
          circle(510, 44, 10, GREY_D, INK, 5)]
    if k == 1:
        s += [circle(200 + 70 * j, 180, 14, WHITE, None, 0, 0.8) for j in range(4)]
    if k == 2:
        s += [path(f"M {110 + 80 * j} 150 q 20 -20 40 0 q 20 20 40 0", None, WHITE, 6, 0.8) for j in range(4)]
    if k == 3:
        s += [path(" ".join(f"{'M' if q == 0 else 'L'} {x:.1f} {y:.1f}" for q, (x, y) in
                            enumerate(star_pts(150 + 90 * j, 186, 20, 9))) + " Z", WHITE, None, 0, 0.85) for j in range(4)]
    return s


def mirror(k):
    frame = [SUN, ROSE, MINT, LAV][k]
    s = []
    if k == 0:
        s += [ellipse(130, 160, 118, 150, frame, INK, 9), ellipse(130, 160, 92, 124, SKY_L, INK, 6)]
    elif k == 1:
        s += [rect(14, 20, 232, 280, 110, frame, INK, 9), rect(40, 46, 180, 228, 88, SKY_L, INK, 6)]
        s += [circle(130, 22, 18, ROSE_L, INK, 6)]
    elif k == 2:
        s += [rect(16, 30, 228, 260, 30, frame, INK, 9), rect(40, 54, 180, 212, 18, SKY_L, INK, 6)]
        s += [circle(30 + 200 * (j % 2), 44 + 232 * (j // 2), 12, MINT_L, INK, 5) for j in range(4)]
    else:
        s += [path(puff_path(130, 160, 104, 12, 8), frame, INK, 9), circle(130, 160, 92, SKY_L, INK, 6)]
    s += [path("M 80 110 L 120 80 M 84 150 L 150 96", None, WHITE, 12, 0.7)]
    return s


# The washing machine's round window: its centre in the machine picture and its radius.
MACHINE_W, MACHINE_H = 340, 400
WINDOW_C = (170, 236)
WINDOW_R = 100


def machine(k):
    body, knob = [(WHITE, SKY), (SKY_L, ROSE), (MINT_L, SUN), (ROSE_L, LAV)][k]
    cx, cy = WINDOW_C
    s = [rect(20, 20, 300, 360, 40, body, INK, 9), rect(20, 20, 300, 84, 30, GREY, INK, 8),
         rect(40, 44, 120, 36, 18, SKY_L, INK, 6), circle(232, 62, 20, knob, INK, 6), circle(280, 62, 14, knob, INK, 6),
         circle(cx, cy, WINDOW_R + 18, GREY, INK, 8), circle(cx, cy, WINDOW_R - 6, "#5E7FA3", INK, 6),
         circle(cx, cy, WINDOW_R - 30, "#6F93B9", None, 0),
         rect(60, 372, 50, 20, 8, GREY_D, INK, 6), rect(230, 372, 50, 20, 8, GREY_D, INK, 6)]
    if k == 1:
        s += [circle(60 + 40 * j, 120, 7, ROSE, None) for j in range(6)]
    if k == 2:
        s += [path("M 40 356 q 30 -20 60 0 q 30 20 60 0 q 30 -20 60 0 q 30 20 60 0", None, SUN_D, 6)]
    if k == 3:
        s += [path(" ".join(f"{'M' if q == 0 else 'L'} {x:.1f} {y:.1f}" for q, (x, y) in
                            enumerate(star_pts(60 + 110 * j, 130, 14, 6))) + " Z", LAV_D, None) for j in range(3)]
    return s


def plant(k):
    pot, leaf = [(CORAL, MINT), (SKY, MINT_D), (SUN, LIME_D), (LAV, MINT)][k]
    s = []
    if k == 0:
        for a in (-40, -15, 10, 35):
            s.append(ellipse(100 + a * 1.4, 110 - abs(a) * 0.6, 26, 70, leaf, INK, 6, rot=a))
    elif k == 1:
        s += [path("M 100 200 C 60 120 40 90 50 40 M 100 200 C 100 120 110 70 100 20 M 100 200 C 140 130 160 100 150 50",
                   None, INK, 14), path("M 100 200 C 60 120 40 90 50 40 M 100 200 C 100 120 110 70 100 20 M 100 200 "
                                        "C 140 130 160 100 150 50", None, leaf, 6)]
        s += [circle(x, y, 16, ROSE_L, INK, 5) for x, y in ((50, 40), (100, 20), (150, 50))]
    elif k == 2:
        s += [rect(70, 40, 60, 170, 30, leaf, INK, 7), rect(24, 90, 40, 80, 20, leaf, INK, 6), rect(136, 70, 40, 80, 20, leaf, INK, 6),
              circle(100, 40, 12, ROSE, INK, 4)]
    else:
        s += [path(puff_path(100, 110, 60, 9, 8), leaf, INK, 7), circle(80, 96, 10, SUN, None), circle(124, 120, 10, ROSE_L, None)]
    s += [path("M 40 200 H 160 L 146 288 H 54 Z", pot, INK, 8), rect(32, 190, 136, 30, 14, pot, INK, 8)]
    return s


def mat(k):
    col, edge = [(ROSE_L, ROSE), (SKY_L, SKY), (MINT_L, MINT), (SUN_L, SUN)][k]
    s = [rect(14, 14, 392, 102, 50, col, INK, 8), rect(34, 30, 352, 70, 34, None, edge, 6)]
    for j in range(8):
        s.append(line(44 + 48 * j, 116, 44 + 48 * j, 126, INK, 5))
    if k % 2:
        s += [circle(110 + 66 * j, 65, 12, edge, None) for j in range(4)]
    else:
        s += [path(f"M {80 + 90 * j} 65 q 20 -22 40 0 q -20 22 -40 0", edge, None) for j in range(3)]
    return s


def lamp(k):
    shade, glow = [(SUN, SUN_L), (ROSE, ROSE_L), (SKY, SKY_L), (MINT, MINT_L)][k]
    s = [circle(100, 110, 96, glow, None, 0, 0.5), rect(84, 200, 32, 50, 10, WOOD, INK, 6),
         path("M 100 206 V 150", None, INK, 12), path("M 100 206 V 150", None, GREY, 5)]
    if k == 0:
        s += [path("M 50 150 L 70 60 H 130 L 150 150 Z", shade, INK, 8)]
    elif k == 1:
        s += [ellipse(100, 110, 56, 50, shade, INK, 8), ellipse(86, 96, 16, 12, WHITE, None, 0, 0.6)]
    elif k == 2:
        s += [path("M 44 150 C 44 70 156 70 156 150 Z", shade, INK, 8)]
    else:
        s += [rect(60, 54, 80, 96, 30, shade, INK, 8)]
    s += [circle(100, 160, 14, WHITE, INK, 5)]
    return s


def sheet():
    n = 0
    kinds = [("bathtub", 560, 300, bathtub, "category 1, bathtub"), ("mirror", 260, 320, mirror, "category 2, mirror"),
             ("washing machine", MACHINE_W, MACHINE_H, machine, "category 3, washing machine; its round window is "
              f"centred at ({WINDOW_C[0]},{WINDOW_C[1]}) px, radius {WINDOW_R}: the door and the clothes' places go there"),
             ("plant", 200, 300, plant, "category 4, plant"), ("bath mat", 420, 130, mat, "category 5, bath mat"),
             ("wall lamp", 200, 260, lamp, "category 6, wall lamp")]
    for name, w, h, draw, note in kinds:
        for k in range(4):
            write(f"{W}Washroom/{n}", w, h, draw(k), f"{name} {k} ({note}); {w}x{h} px")
            n += 1


ICON_NOTES = ["tiles", "bathtub", "mirror", "washing machine", "plant", "bath mat", "wall lamp"]


def icons():
    def scale(shapes, w, h, box=110):
        f = box / max(w, h)
        return [g(shapes, f"translate({fmt(75 - w * f / 2)} {fmt(75 - h * f / 2)}) scale({f:.3f})")]
    tiles = [rect(20 + 38 * (j % 3), 20 + 38 * (j // 3), 34, 34, 8, [SKY, MINT, LAV][(j + j // 3) % 3], INK, 5) for j in range(9)]
    pics = [tiles, scale(bathtub(0), 560, 300), scale(mirror(0), 260, 320), scale(machine(0), MACHINE_W, MACHINE_H),
            scale(plant(0), 200, 300), scale(mat(0), 420, 130), scale(lamp(0), 200, 260)]
    for i, body in enumerate(pics):
        write(f"{W}Icons/{i}", 150, 150, body, f"category icon: {ICON_NOTES[i]}; 150x150 px")


def props():
    # The washing machine's door: hinge at the picture centre, the door to its right.
    cx, cy = WINDOW_R + 14, WINDOW_R + 14
    dx = 3 * cx  # the door's centre, one door radius right of the hinge
    d = [rect(2 * cx - 12, cy - 40, 24, 80, 10, GREY_D, INK, 6),
         circle(dx, cy, WINDOW_R + 8, GREY, INK, 9), circle(dx, cy, WINDOW_R - 14, SKY_L, INK, 6, 0.4),
         path(f"M {dx - 50} {cy - 30} L {dx - 10} {cy - 60} M {dx - 46} {cy + 4} L {dx + 20} {cy - 44}",
              None, WHITE, 12, 0.7),
         rect(dx + WINDOW_R - 16, cy - 30, 26, 60, 12, GREY_D, INK, 6)]
    write(P + "Machine Door", 4 * cx, 2 * cy, d, f"washing machine door (the machine's child 1); {4 * cx}x{2 * cy} px; the hinge "
          "is the picture centre and the door lies to its right; it swings open by turning -80 degrees about y")
    # Shelf for the detergents.
    s = [rect(10, 20, 500, 36, 16, WOOD_L, INK, 8), path("M 60 56 L 60 96 L 110 56 M 460 56 L 460 96 L 410 56", None, INK, 8),
         path("M 30 30 H 300", None, WHITE, 6, 0.6)]
    write(P + "Shelf", 520, 110, s, "wall shelf for the detergents; 520x110 px; the bottles stand on its top edge (y 20 px)")
    # Detergents: bottle, jug, box.
    dets = [
        [rect(30, 50, 80, 120, 24, SKY, INK, 8), rect(50, 16, 40, 38, 10, ROSE, INK, 7), rect(44, 88, 52, 44, 12, WHITE, INK, 5),
         circle(70, 110, 10, SKY_L, None)],
        [path("M 20 60 C 20 40 40 36 60 36 H 100 C 116 36 120 50 120 60 V 160 C 120 170 112 176 100 176 H 40 C 28 176 20 170 20 160 Z",
              MINT, INK, 8), rect(40, 10, 36, 30, 10, SUN, INK, 7), path("M 90 50 C 130 60 130 110 100 120", None, INK, 8),
         rect(36, 96, 60, 50, 14, WHITE, INK, 5), circle(66, 121, 12, MINT_L, None)],
        [rect(16, 40, 108, 132, 16, ROSE, INK, 8), rect(16, 40, 108, 34, 12, ROSE_D, INK, 7), circle(70, 120, 28, WHITE, INK, 5),
         circle(62, 112, 8, SKY_L, None), circle(80, 128, 6, SKY_L, None)],
    ]
    names = ["bottle", "jug", "powder box"]
    for i, body in enumerate(dets):
        write(P + f"Detergents/{i}", 140, 190, body, f"detergent {i} ({names[i]}); 140x190 px; floats in the flood, then stands "
              "on the shelf (its place there shows the same picture)")
    clothes = [
        [path("M 60 20 H 110 V 110 C 110 130 130 140 150 140 C 170 140 176 160 160 170 H 80 C 60 170 60 150 60 130 Z", ROSE, INK, 8),
         rect(56, 14, 58, 26, 10, WHITE, INK, 6), path("M 64 70 H 106 M 64 92 H 106", None, WHITE, 8)],
        [path("M 40 40 L 70 20 H 110 L 140 40 L 160 80 L 130 90 V 170 H 50 V 90 L 20 80 Z", SUN, INK, 8),
         path("M 70 20 C 80 40 100 40 110 20", None, INK, 6), circle(90, 110, 16, WHITE, None, 0, 0.8)],
        [path("M 30 30 H 150 L 160 160 H 104 L 90 90 L 76 160 H 20 Z", SKY, INK, 8), rect(30, 24, 120, 24, 10, SKY_D, INK, 6),
         path("M 40 130 H 70 M 110 130 H 140", None, WHITE, 6, 0.7)],
    ]
    names = ["sock", "T-shirt", "shorts"]
    for i, body in enumerate(clothes):
        write(P + f"Clothes/{i}", 180, 190, body, f"piece of clothing {i} ({names[i]}); 180x190 px; floats in the flood, "
              "then goes into the washing machine (its place there shows the same picture)")
    # Water: the flood over the floor; the picture's centre is the bottom of the screen.
    top = 80
    wave = f"M 0 {top} " + " ".join(f"Q {x + 60} {top - 34} {x + 120} {top} Q {x + 180} {top + 34} {x + 240} {top}"
                                    for x in range(0, 1920, 240))
    water = [path(wave + f" V 880 H 0 Z", WATER, None, 0, 0.72), path(wave, None, WATER_L, 14),
             path(f"M 0 {top + 120} H 1920 V 880 H 0 Z", SKY_D, None, 0, 0.25)]
    for x, y in ((200, 220), (640, 180), (1100, 240), (1500, 190), (1800, 260)):
        water.append(path(f"M {x} {y} q 40 -18 80 0", None, WHITE, 8, 0.6))
    write(P + "Water", 1920, 880, water, "flood water over the floor; 1920x880 px; put its centre at the bottom edge of "
          "the screen (y -5.4): the surface is 3.6 units above it; it drains by shrinking its y scale to 0")
    w = [path("M 10 50 Q 50 10 90 40 Q 130 66 170 30 Q 210 0 250 36 Q 270 52 290 46", None, INK, 16),
         path("M 10 50 Q 50 10 90 40 Q 130 66 170 30 Q 210 0 250 36 Q 270 52 290 46", None, WATER_L, 8),
         circle(60, 52, 8, WHITE, None, 0, 0.8), circle(200, 44, 6, WHITE, None, 0, 0.8)]
    write(P + "Wave", 300, 80, w, "a wave crest on the flood; 300x80 px")
    # The leaking pipe on the wall, and its crack.
    leak = [rect(0, 40, 260, 56, 26, GREY, INK, 9), rect(110, 28, 50, 80, 12, GREY_D, INK, 7),
            path("M 126 108 L 134 96 L 140 110 L 146 98", None, INK, 6), path("M 20 54 H 100", None, WHITE, 7, 0.6),
            path("M 135 112 C 128 124 128 132 135 136 C 142 132 142 124 135 112 Z", WATER, INK, 4)]
    write(P + "Leak", 260, 140, leak, "the leaking pipe on the wall (the leak button); 260x140 px; the drop falls from "
          "(135,125) px, 0.55 units below the centre")
    # The suction pipe: a hose with a nozzle on the right; the mouth (child 0) is at the nozzle.
    # The hose runs 12 units to the left, out past the left edge of every screen; the picture's
    # pivot is where the centre of the nozzle end's old 520 px picture was.
    d = "M -10 112 L 1160 120 C 1280 150 1400 40 1530 100"
    hose = [path(d, None, INK, 64), path(d, None, MINT_D, 48),
            path("M 0 100 L 1180 108 C 1280 130 1390 30 1520 84", None, MINT_L, 10, 0.6),
            rect(1520, 66, 110, 72, 24, SUN, INK, 8), rect(1620, 56, 60, 92, 20, SUN_D, INK, 8)]
    write(P + "Water Pipe", 1720, 200, hose, "the suction pipe; 1720x200 px; the image's pivot is (0.849, 0.5), "
          "(1460,100) px; its mouth (child 0) goes at the nozzle, (1650,102) px, 2.0 units right of the pivot; "
          "the hose runs out past the left edge of every screen")
    for i in range(4):
        a = i * 90
        m = [circle(70, 70, 58, SUN_D, INK, 8), circle(70, 70, 42, "#3E6E9E", INK, 6)]
        for k in range(3):
            ang = math.radians(a + k * 120)
            x0, y0 = 70 + 34 * math.cos(ang), 70 + 34 * math.sin(ang)
            x1, y1 = 70 + 12 * math.cos(ang + 1.2), 70 + 12 * math.sin(ang + 1.2)
            m.append(path(f"M {x0:.1f} {y0:.1f} Q {70 + 30 * math.cos(ang + 0.8):.1f} {70 + 30 * math.sin(ang + 0.8):.1f} "
                          f"{x1:.1f} {y1:.1f}", None, WATER_L, 8))
        m.append(circle(70, 70, 8 + 2 * (i % 2), WHITE, None, 0, 0.8))
        write(f"{W}Water Pipe/{i}", 140, 140, m, f"the suction pipe's mouth, sucking frame {i} (frame 0 is also the resting "
              "look); 140x140 px")
    # The repair panel.
    bd = [rect(10, 10, 1480, 860, 56, CREAM, INK, 10), rect(10, 10, 1480, 120, 56, SKY, INK, 10),
          rect(40, 150, 1420, 420, 40, SKY_L, None)]
    for j in range(12):
        bd.append(rect(60 + 118 * j, 170, 100, 100, 14, WHITE, None, 0, 0.6))
        bd.append(rect(60 + 118 * j, 290, 100, 100, 14, WHITE, None, 0, 0.6))
        bd.append(rect(60 + 118 * j, 410, 100, 100, 14, WHITE, None, 0, 0.6))
    bd += [circle(750, 70, 36, WATER, INK, 6), path("M 750 20 C 730 50 724 66 730 80", None, WHITE, 6, 0.6)]
    write(P + "Repair Panel", 1500, 880, bd, "the pipe repair panel's backdrop; 1500x880 px; the wall area (pipe) is the "
          "upper half, the tray comes up into the lower part")
    tray = [rect(10, 20, 1080, 200, 60, WOOD_L, INK, 9), rect(40, 44, 1020, 150, 44, WOOD, None, 0, 0.5),
            path("M 60 40 H 600", None, WHITE, 8, 0.5)]
    write(P + "Tray", 1100, 240, tray, "the tray of loose pipe pieces; 1100x240 px")
    # The broken pipe: four fixed segments and three gaps where the pieces go.
    gaps = [(300, 500), (620, 820), (940, 1140)]
    segs = [(20, 300), (500, 620), (820, 940), (1140, 1380)]
    bp = [rect(1380, 20, 60, 160, 20, GREY, INK, 8), rect(-10, 60, 30, 80, 10, GREY_D, INK, 7)]
    for a, b in segs:
        bp += [rect(a, 66, b - a, 68, 20, GREY, INK, 8), path(f"M {a + 16} 82 H {b - 16}", None, WHITE, 7, 0.6)]
    for a, b in gaps:
        bp += [rect(a + 8, 70, b - a - 16, 60, 16, None, INK_SOFT, 5, 0.8)]
        bp += [circle(a + 40 + 30 * k, 100, 5, INK_SOFT, None, 0, 0.6) for k in range(0, (b - a - 60) // 30)]
    write(P + "Broken Pipe", 1440, 200, bp, "the broken pipe on the repair panel; 1440x200 px; its three gaps (dashed) are "
          "centred at x 400, 720 and 1040 px, where the slots 0, 1, 2 show the mended pieces")
    pieces = [
        ("straight piece", [rect(10, 26, 200, 68, 20, SKY, INK, 8), path("M 26 42 H 190", None, WHITE, 7, 0.6)]),
        ("valve", [rect(10, 26, 200, 68, 20, SUN, INK, 8), rect(92, 4, 36, 30, 8, SUN_D, INK, 6),
                   circle(110, 60, 22, CORAL, INK, 6), path("M 26 42 H 80", None, WHITE, 7, 0.6)]),
        ("joint with bolts", [rect(10, 26, 200, 68, 20, MINT, INK, 8), rect(84, 14, 52, 92, 14, MINT_D, INK, 7),
                              circle(110, 34, 6, WHITE, None), circle(110, 86, 6, WHITE, None), path("M 26 42 H 74", None, WHITE, 7, 0.6)]),
    ]
    for i, (name, body) in enumerate(pieces):
        write(P + f"Pipe Pieces/{i}", 220, 120, body, f"pipe piece {i} ({name}); 220x120 px; fits gap {i} of the broken pipe")


def duck(x, y, k):
    """A rubber duck sitting at (x, y) (the bottom of its body), k times the big one's size."""
    def P(px, py):
        return x + px * k, y + py * k
    bx, by = P(0, -40)
    hx, hy = P(30, -92)
    wx, wy = P(-6, -44)
    ex, ey = P(40, -100)
    b = [path(f"M {fmt(P(-66, -50)[0])} {fmt(P(-66, -50)[1])} Q {fmt(P(-80, -84)[0])} {fmt(P(-80, -84)[1])} {fmt(P(-44, -70)[0])} {fmt(P(-44, -70)[1])} "
              f"Q {fmt(P(20, -70)[0])} {fmt(P(20, -70)[1])} {fmt(P(56, -50)[0])} {fmt(P(56, -50)[1])} Q {fmt(P(60, 0)[0])} {fmt(P(60, 0)[1])} "
              f"{fmt(P(0, 0)[0])} {fmt(P(0, 0)[1])} Q {fmt(P(-60, 0)[0])} {fmt(P(-60, 0)[1])} {fmt(P(-66, -50)[0])} {fmt(P(-66, -50)[1])} Z", SUN, INK, 7),
         circle(hx, hy, 32 * k, SUN, INK, 7),
         path(f"M {fmt(P(56, -96)[0])} {fmt(P(56, -96)[1])} Q {fmt(P(86, -92)[0])} {fmt(P(86, -92)[1])} {fmt(P(78, -80)[0])} {fmt(P(78, -80)[1])} "
              f"Q {fmt(P(66, -74)[0])} {fmt(P(66, -74)[1])} {fmt(P(54, -80)[0])} {fmt(P(54, -80)[1])} Z", FLAME_O, INK, 5),
         ellipse(wx, wy, 26 * k, 14 * k, SUN_D, None, rot=-15),
         circle(ex, ey, 5 * k, INK, None), circle(ex + 1.5 * k, ey - 1.5 * k, 1.6 * k, WHITE, None),
         circle(P(24, -82)[0], P(24, -82)[1], 6 * k, BLUSH, None, op=0.8),
         path(f"M {fmt(P(-40, -56)[0])} {fmt(P(-40, -56)[1])} Q {fmt(P(-20, -62)[0])} {fmt(P(-20, -62)[1])} {fmt(P(0, -60)[0])} {fmt(P(0, -60)[1])}", None, WHITE, 6 * k, op=0.6)]
    return b


def duck_family():
    """The washroom's rubber duck family on the tiled ledge, with a few bath bubbles: wall
    scenery, never changed by the decoration."""
    b = duck(92, 142, 1.0) + duck(200, 142, 0.62) + duck(262, 142, 0.5)
    for cx, cy, r in ((40, 40, 14), (70, 16, 9), (150, 30, 11), (236, 50, 8), (280, 22, 12)):
        b += [circle(cx, cy, r, WATER_L, INK_SOFT, 3, op=0.7), circle(cx - r * 0.35, cy - r * 0.35, r * 0.3, WHITE, None)]
    write("Washroom/Props/Duck Family", 300, 150, b, "three rubber ducks and bath bubbles on the ledge, wall scenery; 300x150 px")


def build():
    duck_family()
    for i in range(len(LOOKS)):
        background(i)
    sheet()
    icons()
    props()
