"""The castle exterior: the garden with its sky, the castle front, and the sheet
"Castle/Castle" in category order: 4 bunting garlands, 4 fountains, 7 flower beds, 4 garden
lamps, then 4 door sets of three pictures each (window, door, the crown over the door), every
picture named by its index. Run: python3 tools/art/build.py castle"""
from lib import *

C = "Castle/"
S = C + "Castle/"
COUNTS = [4, 4, 7, 4, 4]  # sameSpritesCounter of the scene


def garden():
    defs = [linear_grad("sky", 0, 0, 0, 700, [(0, SKY_L), (1, "#F4FBFF")])]
    s = [rect(0, 0, 1920, 1080, 0, "url(#sky)", None)]
    s.append(circle(1700, 150, 80, SUN_L, None, 0))
    s.append(circle(1700, 150, 58, SUN, SUN_D, 6))
    # far hills, near hills, lawn
    s.append(path("M 0 700 C 300 560 600 620 900 660 C 1200 600 1500 560 1920 650 V 1080 H 0 Z", "#A8E6CB", None))
    s.append(path("M 0 780 C 400 700 700 760 960 770 C 1250 750 1600 700 1920 760 V 1080 H 0 Z", MINT, None))
    s.append(rect(0, 820, 1920, 260, 0, MINT_L, None))
    s.append(path("M 0 820 C 500 800 1400 800 1920 820", None, MINT_D, 6))
    # the path to the door
    s.append(path("M 880 820 L 1040 820 L 1260 1080 L 660 1080 Z", CREAM_DEEP, INK, 6))
    for i, (y, w) in enumerate([(860, 60), (920, 80), (990, 100), (1060, 120)]):
        s.append(ellipse(960 + (-1) ** i * 30, y, w, 14, CREAM, None, 0, 0.8))
    # tufts of grass and little flowers
    for x, y in [(120, 900), (340, 980), (560, 870), (1380, 890), (1600, 990), (1820, 880), (250, 1040), (1700, 1050)]:
        s.append(path(f"M {x - 16} {y} Q {x - 10} {y - 26} {x - 4} {y} M {x} {y} Q {x + 4} {y - 34} {x + 10} {y} "
                      f"M {x + 12} {y} Q {x + 20} {y - 22} {x + 26} {y}", None, MINT_D, 6))
    for x, y, c in [(200, 950, ROSE), (470, 1010, SUN), (1480, 960, LAV), (1760, 930, ROSE), (780, 1040, SUN_L)]:
        s.append(circle(x, y, 10, c, INK, 4))
    write(C + "Garden", 1920, 1080, s, "castle garden and sky; full screen 1920x1080 px; lawn line at y 820 px "
          "(2.8 units below the centre)", defs)


def front():
    """Castle front 1000x800 px without its door and windows (those are pictures of their own)."""
    stone, stone_d = LAV_L, "#C9B8F0"
    s = []
    for x0 in (40, 740):  # towers
        s.append(rect(x0, 190, 220, 620, 0, stone, INK, 9))
        for yy in range(250, 800, 70):
            s.append(path(f"M {x0 + 30} {yy} H {x0 + 90} M {x0 + 130} {yy + 35} H {x0 + 190}", None, stone_d, 6))
        s.append(poly([(x0 - 20, 200), (x0 + 110, 20), (x0 + 240, 200)], ROSE, INK, 9))
        s.append(path(f"M {x0 + 40} 190 L {x0 + 110} 70", None, ROSE_L, 10, 0.7))
        s.append(path(f"M {x0 + 110} 20 V -0", None, INK, 6))
    s.append(rect(220, 300, 560, 510, 0, stone, INK, 9))  # keep
    for i in range(7):  # battlements
        x = 226 + i * 80
        s.append(rect(x, 250, 50, 60, 6, stone, INK, 8))
    for yy in range(360, 800, 70):
        for xx in range(260, 760, 160):
            s.append(path(f"M {xx + (yy // 70 % 2) * 60} {yy} H {xx + 60 + (yy // 70 % 2) * 60}", None, stone_d, 6))
    s.append(rect(200, 790, 600, 20, 8, stone_d, INK, 7))
    write(C + "Props/Front", 1000, 810, s, "castle front (towers, keep, roofs) without door and windows; 1000x810 px; "
          "windows at (150,420) (360,420) (640,420) (850,420), crown at (500,500), door at (500,670)")


def post():
    """The post the parrot's birdhouse stands on, with a tuft of grass at its foot."""
    s = [rect(22, 0, 36, 250, 10, WOOD, INK, 7), path("M 30 20 V 230", None, WOOD_L, 6, 0.7),
         path("M 4 250 Q 12 220 20 250 M 24 250 Q 34 212 44 250 M 50 250 Q 62 222 74 250", None, MINT_D, 6)]
    write(C + "Props/Post", 80, 256, s, "post of the parrot's birdhouse; 80x256 px, its top under the birdhouse")


# --- categories 0 to 3 ---------------------------------------------------------------

def bunting(k):
    cols = [[ROSE, SUN, SKY, MINT], [LAV, ROSE_L, LAV_D, ROSE], [SUN, CORAL, SUN_L, FLAME_O], [SKY, WHITE, SKY_D, MINT_L]][k]
    s = [path("M 10 30 Q 300 120 590 30", None, INK, 6)]
    for i in range(9):
        t = (i + 0.5) / 9
        x = 10 + 580 * t
        y = 30 + 4 * 45 * t * (1 - t)
        c = cols[i % 4]
        if k == 0:
            s.append(poly([(x - 26, y), (x + 26, y), (x, y + 60)], c, INK, 5))
        elif k == 1:
            s.append(path(f"M {x - 24} {y} H {x + 24} V {y + 40} A 24 24 0 0 1 {x - 24} {y + 40} Z", c, INK, 5))
        elif k == 2:
            s.append(poly(star_pts(x, y + 30, 28, 12), c, INK, 5))
        else:
            s.append(path(f"M {x} {y + 58} C {x - 40} {y + 30} {x - 24} {y} {x} {y + 18} C {x + 24} {y} {x + 40} {y + 30} {x} {y + 58} Z",
                          c, INK, 5))
    return s


def fountain(k):
    basin, water = [(SKY, WATER_L), (ROSE, SKY_L), (LAV, WATER_L), (SUN, SKY_L)][k]
    s = [ellipse(160, 250, 150, 40, basin, INK, 8), rect(10, 200, 300, 52, 20, basin, INK, 8),
         ellipse(160, 204, 140, 26, water, INK, 6)]
    s.append(rect(140, 110, 40, 100, 10, basin, INK, 7))
    s.append(ellipse(160, 110, 80 if k != 2 else 60, 20, basin, INK, 7))
    if k in (1, 3):
        s.append(rect(150, 50, 20, 60, 8, basin, INK, 6))
        s.append(ellipse(160, 50, 44, 12, basin, INK, 6))
    top = 50 if k in (1, 3) else 110
    for dx in (-1, 1):  # water arcs
        s.append(path(f"M 160 {top - 6} Q {160 + dx * 70} {top - 70} {160 + dx * 110} 196", None, WATER, 10))
        s.append(path(f"M 160 {top - 6} Q {160 + dx * 70} {top - 70} {160 + dx * 110} 196", None, WHITE, 4, 0.8))
    s.append(path(f"M 160 {top - 6} V {top - 40}", None, WATER, 12))
    if k == 2:
        s.append(poly(star_pts(160, 70, 26, 11), SUN, INK, 5))
    if k == 3:
        s.append(circle(160, 18, 12, SUN_L, INK, 4))
    return s


def flowers(k):
    petal, centre, leaf = [(ROSE, SUN, MINT_D), (SUN, CORAL, MINT_D), (LAV, SUN_L, LIME_D), (SKY, SUN, MINT_D),
                           (CORAL, SUN_L, LIME_D), (WHITE, SUN, MINT_D), (VIOLET_L, ROSE_L, MINT_D)][k]
    s = [ellipse(180, 170, 170, 34, WOOD_D, INK, 7), path("M 20 160 Q 180 110 340 160 Z", WOOD, INK, 6)]
    for i in range(7):
        x = 40 + i * 47
        y = 100 - (i % 2) * 30
        s.append(path(f"M {x} 160 Q {x - 6} {y + 40} {x} {y}", None, leaf, 7))
        s.append(ellipse(x + 12, y + 40, 14, 7, leaf, None, 0, 1, -30))
        n = 5 + (k % 3)
        for j in range(n):
            a = 2 * math.pi * j / n
            s.append(circle(x + 18 * math.cos(a), y + 18 * math.sin(a), 13, petal, INK, 4))
        s.append(circle(x, y, 10, centre, INK, 4))
    return s


def lamp(k):
    post, glow = [(INK_SOFT, SUN_L), (ROSE_D, ROSE_L), (SKY_D, SKY_L), (MINT_D, LIME)][k]
    s = [rect(66, 120, 28, 200, 10, post, INK, 6), rect(40, 310, 80, 24, 10, post, INK, 6)]
    s.append(circle(80, 70, 70, glow, None, 0, 0.45))
    if k == 0:
        s += [poly([(40, 50), (120, 50), (108, 120), (52, 120)], glow, INK, 7), poly([(30, 52), (80, 14), (130, 52)], post, INK, 7)]
    elif k == 1:
        s += [circle(80, 80, 40, glow, INK, 7), path("M 60 40 Q 80 20 100 40", None, post, 8)]
    elif k == 2:
        s += [rect(44, 40, 72, 84, 20, glow, INK, 7), poly(star_pts(80, 26, 24, 10), SUN, INK, 5)]
    else:
        s += [path("M 40 120 Q 40 40 80 30 Q 120 40 120 120 Z", glow, INK, 7), circle(80, 24, 10, post, INK, 5)]
    return s


# --- door sets: window, door, crown ------------------------------------------------

SETS = [(WOOD, WOOD_L, SKY_L), (ROSE, ROSE_L, "#FFE9F0"), (SKY_D, SKY, "#E6F5FF"), (SUN_D, SUN, SUN_L)]


def window(k):
    frame, frame_l, glass = SETS[k]
    if k == 1:
        s = [circle(55, 75, 50, frame, INK, 7), circle(55, 75, 36, glass, INK, 5), path("M 55 39 V 111 M 19 75 H 91", None, frame, 6)]
    else:
        s = [path("M 8 146 V 55 A 47 47 0 0 1 102 55 V 146 Z", frame, INK, 7),
             path("M 22 134 V 58 A 33 33 0 0 1 88 58 V 134 Z", glass, INK, 5), path("M 55 26 V 134 M 22 84 H 88", None, frame, 6)]
    if k == 2:
        s.append(poly(star_pts(38, 62, 9, 4), WHITE, None, 0))
    if k == 3:
        s += [path("M 24 60 Q 34 100 26 132 L 40 132 Q 36 96 44 60 Z", ROSE_L, INK, 3),
              path("M 86 60 Q 76 100 84 132 L 70 132 Q 74 96 66 60 Z", ROSE_L, INK, 3)]
    s.append(path("M 30 110 L 44 96", None, WHITE, 5, 0.7))
    return s


def door(k):
    frame, frame_l, glass = SETS[k]
    s = [path("M 10 256 V 100 A 90 90 0 0 1 190 100 V 256 Z", frame, INK, 9),
         path("M 28 256 V 104 A 72 72 0 0 1 172 104 V 256 Z", frame_l, INK, 6)]
    if k == 0:
        s += [path(f"M {x} 60 V 256" if x == 100 else f"M {x} 90 V 256", None, frame, 6) for x in (64, 100, 136)]
        s += [rect(40, 130, 120, 14, 4, GREY_D, INK, 4), rect(40, 210, 120, 14, 4, GREY_D, INK, 4)]
    elif k == 1:
        s.append(path("M 100 190 C 50 150 64 100 100 126 C 136 100 150 150 100 190 Z", ROSE_D, INK, 5))
    elif k == 2:
        s += [poly(star_pts(100, 130, 34, 14), SUN_L, INK, 5), poly(star_pts(60, 200, 16, 7), WHITE, None, 0),
              poly(star_pts(140, 206, 14, 6), WHITE, None, 0)]
    else:
        s += [path("M 100 30 V 256", None, frame, 6), rect(44, 120, 40, 90, 10, frame, INK, 5), rect(116, 120, 40, 90, 10, frame, INK, 5),
              circle(100, 80, 16, ROSE, INK, 5)]
    s += [circle(150, 180, 9, SUN_L if k != 3 else WHITE, INK, 4)]
    return s


def crown(k):
    frame, frame_l, glass = SETS[k]
    if k == 0:
        s = [path("M 10 100 Q 130 -10 250 100 Z", frame, INK, 8), path("M 40 96 Q 130 20 220 96", None, frame_l, 8),
             poly(star_pts(130, 62, 22, 10), SUN, INK, 5)]
    elif k == 1:
        s = [path("M 10 40 Q 130 110 250 40", None, INK, 6)]
        for i in range(5):
            x = 30 + i * 50
            y = 40 + 60 * math.sin(math.pi * (i + 0.5) / 5) * 0.8
            s.append(path(f"M {x} {y + 30} C {x - 26} {y + 10} {x - 14} {y - 14} {x} {y} C {x + 14} {y - 14} {x + 26} {y + 10} {x} {y + 30} Z",
                          ROSE if i % 2 else ROSE_L, INK, 4))
    elif k == 2:
        s = [rect(10, 20, 240, 40, 12, frame, INK, 7)]
        for i in range(6):
            s.append(path(f"M {14 + i * 39} 58 a 19.5 22 0 0 0 39 0 Z", frame_l if i % 2 else WHITE, INK, 5))
    else:
        s = [path("M 20 100 L 30 20 L 80 60 L 130 8 L 180 60 L 230 20 L 240 100 Z", SUN, INK, 8),
             circle(130, 70, 12, ROSE, INK, 4), circle(70, 80, 9, SKY, INK, 4), circle(190, 80, 9, MINT, INK, 4)]
    return s


def build():
    garden()
    front()
    post()
    i = 0
    for k in range(COUNTS[0]):
        write(S + str(i), 600, 140, bunting(k), f"castle sheet {i}: bunting {k} (category 0), 600x140 px, across the keep"); i += 1
    for k in range(COUNTS[1]):
        write(S + str(i), 320, 300, fountain(k), f"castle sheet {i}: fountain {k} (category 1), 320x300 px"); i += 1
    for k in range(COUNTS[2]):
        write(S + str(i), 360, 210, flowers(k), f"castle sheet {i}: flower bed {k} (category 2), 360x210 px"); i += 1
    for k in range(COUNTS[3]):
        write(S + str(i), 160, 340, lamp(k), f"castle sheet {i}: garden lamp {k} (category 3), 160x340 px"); i += 1
    for k in range(COUNTS[4]):
        write(S + str(i), 110, 150, window(k), f"castle sheet {i}: window of door set {k}, 110x150 px"); i += 1
        write(S + str(i), 200, 260, door(k), f"castle sheet {i}: door of door set {k} (its item picture), 200x260 px"); i += 1
        write(S + str(i), 260, 110, crown(k), f"castle sheet {i}: crown over the door of door set {k}, 260x110 px"); i += 1
