"""The kitchen's pictures (room 2): backgrounds, the decoration sheet "Kitchen/Kitchen", the
fridge panel's groceries and bin, the plate washing panel, the cake panel and the toppings
sheet "Kitchen/Cake". Run: python3 tools/art/build.py kitchen"""
from lib import *

K = "Kitchen/"

# Five colourways used by the decoration sheet: (main, light, deep).
WAYS = [(ROSE, ROSE_L, ROSE_D), (SKY, SKY_L, SKY_D), (MINT, MINT_L, MINT_D), (SUN, SUN_L, SUN_D), (LAV, LAV_L, LAV_D)]


def hl(x0, y0, x1, y1, sw=8):
    return line(x0, y0, x1, y1, WHITE, sw, 0.55)


# ---------------------------------------------------------------- backgrounds

def backgrounds():
    walls = [("#FFEDB8", "#FFD66E"), (SKY_L, "#A9D9F9"), (MINT_L, "#A5E9CB"), (SUN_L, "#FFE08A"), (LAV_L, "#CDBDF7")]
    floors = [(WOOD_L, WOOD), ("#F6F0E6", GREY), (PEACH_L, PEACH), (CREAM, CREAM_DEEP), (WOOD_L, WOOD_D)]
    names = ["warm yellow tiles", "sky stripes", "mint dots", "sunny checks", "lavender diamonds"]
    for i in range(5):
        w, wd = walls[i]
        f, fd = floors[i]
        b = [rect(0, 0, 1920, 700, 0, w, None)]
        if i == 0:
            for y in range(20, 700, 90):
                for x in range(20 + (45 if (y // 90) % 2 else 0), 1920, 90):
                    b.append(rect(x, y, 76, 76, 14, wd, None, op=0.5))
        elif i == 1:
            for x in range(0, 1920, 120):
                b.append(rect(x, 0, 60, 700, 0, wd, None, op=0.6))
        elif i == 2:
            for y in range(50, 700, 100):
                for x in range(50 + (50 if (y // 100) % 2 else 0), 1920, 100):
                    b.append(circle(x, y, 14, wd, None))
        elif i == 3:
            for y in range(0, 700, 100):
                for x in range(100 if (y // 100) % 2 else 0, 1920, 200):
                    b.append(rect(x, y, 100, 100, 0, wd, None, op=0.6))
        else:
            for y in range(0, 760, 120):
                for x in range(60 if (y // 120) % 2 else 0, 1980, 120):
                    b.append(poly([(x, y - 40), (x + 30, y), (x, y + 40), (x - 30, y)], wd, None, op=0.7))
        # a tiled splash-back behind the counters: white tiles on pale grout under a wooden rail
        b.append(rect(0, 452, 1920, 248, 0, "#EDE4D6", None))
        for row, y in enumerate(range(458, 700, 60)):
            for x in range(-30 if row % 2 else 0, 1920, 60):
                b.append(rect(x + 3, y, 54, min(54, 700 - y), 8, WHITE, None))
                if (x // 60 + row) % 7 == 3 and y + 54 <= 700:
                    b.append(rect(x + 17, y + 14, 26, 26, 6, wd, None))
        b.append(rect(0, 438, 1920, 18, 0, WOOD, INK, 5))
        b.append(rect(0, 700, 1920, 380, 0, f, None))
        for x in range(0, 1920, 160):
            b.append(line(x, 700, x - 60 if x < 960 else x + 60, 1080, fd, 6))
        for y in (780, 880, 1000):
            b.append(line(0, y, 1920, y, fd, 5))
        b.append(rect(0, 690, 1920, 20, 0, WOOD_D, None))
        write(f"{K}{i}", 1920, 1080, b, f"kitchen wall and floor {i} ({names[i]}); full screen; floor line at y 700; 1920x1080 px")
    write(f"{K}Icons/Background", 160, 160,
          [rect(14, 14, 132, 132, 30, PEACH_L, INK, 8), rect(20, 92, 120, 48, 0, WOOD_L, None),
           line(20, 92, 140, 92, WOOD_D, 6), circle(56, 50, 12, PEACH, None), circle(104, 50, 12, PEACH, None),
           rect(14, 14, 132, 132, 30, None, INK, 8)],
          "category icon: wall and floor; 160x160 px")


# ---------------------------------------------------------------- decorated objects (sheet)

def fridge(v):
    m, l, d = WAYS[v]
    b = [rect(20, 10, 260, 500, 46, m, INK, 8), line(24, 190, 276, 190, INK, 7),
         rect(232, 60, 18, 90, 9, WHITE, INK, 5), rect(232, 230, 18, 130, 9, WHITE, INK, 5),
         hl(60, 40, 60, 160), hl(60, 220, 60, 460)]
    deco = [[circle(120, 300, 20, SUN, INK, 5), circle(160, 330, 14, SKY, INK, 5)],
            [rect(90, 280, 60, 40, 10, WHITE, INK, 5)],
            [path("M 110 300 C 90 280 100 262 120 276 C 140 262 150 280 130 300 L 120 310 Z", ROSE, INK, 5)],
            [poly(star_pts(130, 300, 28, 12), WHITE, INK, 5)],
            [circle(130, 110, 24, WHITE, INK, 5), circle(130, 110, 10, l, None)]][v]
    return 300, 520, b + deco, "fridge"


def cabinet(v):
    m, l, d = WAYS[v]
    b = [rect(10, 10, 400, 200, 30, m, INK, 8), line(210, 14, 210, 206, INK, 7),
         rect(40, 36, 150, 148, 20, l, INK, 6), rect(230, 36, 150, 148, 20, l, INK, 6),
         circle(180, 110, 9, WHITE, INK, 4), circle(240, 110, 9, WHITE, INK, 4)]
    if v % 2:
        b += [rect(60, 56, 110, 108, 14, SKY_L, None, op=0.8), rect(250, 56, 110, 108, 14, SKY_L, None, op=0.8)]
    return 420, 220, b, "wall cabinet"


def stove(v):
    m, l, d = WAYS[v]
    b = [rect(10, 10, 280, 320, 30, m, INK, 8), rect(10, 10, 280, 70, 30, d, INK, 8),
         rect(44, 120, 212, 170, 22, "#4B4453", INK, 7), rect(64, 140, 172, 40, 16, WHITE, None, op=0.3)]
    for x in (70, 120, 180, 230):
        b.append(circle(x, 45, 14, WHITE, INK, 5))
    b.append(rect(90, 100, 120, 12, 6, WHITE, INK, 4))
    if v >= 3:
        b.append(circle(150, 215, 24, FLAME_O, None, op=0.8))
    return 300, 340, b, "stove and oven"


def window(v):
    m, l, d = WAYS[v]
    b = [rect(60, 20, 300, 260, 26, SKY_L, INK, 8), circle(280, 90, 30, SUN, None),
         path("M 64 230 Q 140 170 210 230 Q 280 180 356 230 L 356 276 L 64 276 Z", MINT, None),
         line(210, 24, 210, 276, WOOD_D, 8), line(64, 150, 356, 150, WOOD_D, 8),
         rect(30, 276, 360, 28, 14, WOOD, INK, 6)]
    curtain = [path("M 20 10 Q 80 150 40 320 L 120 320 Q 150 150 110 10 Z", m, INK, 7),
               path("M 400 10 Q 340 150 380 320 L 300 320 Q 270 150 310 10 Z", m, INK, 7)]
    if v in (1, 3):
        curtain += [circle(70, 120, 10, WHITE, None), circle(80, 220, 10, WHITE, None),
                    circle(350, 120, 10, WHITE, None), circle(340, 220, 10, WHITE, None)]
    b += curtain + [rect(10, 4, 400, 20, 10, d, INK, 6)]
    return 420, 340, b, "window with curtains"


def clock(v):
    m, l, d = WAYS[v]
    b = []
    if v == 4:
        b.append(path(puff_path(90, 90, 64, 10, 6), m, INK, 7))
    else:
        b.append(circle(90, 90, 80, m, INK, 8))
    b += [circle(90, 90, 60, WHITE, INK, 6), line(90, 90, 90, 48, INK, 7), line(90, 90, 120, 100, INK, 6), circle(90, 90, 7, INK, None)]
    for k in range(12):
        a = math.radians(k * 30)
        b.append(circle(90 + 50 * math.sin(a), 90 - 50 * math.cos(a), 3 if k % 3 else 5, d, None))
    return 180, 180, b, "wall clock"


def lamp(v):
    m, l, d = WAYS[v]
    b = [line(100, 0, 100, 120, INK, 6)]
    if v % 2:
        b.append(path("M 30 230 Q 100 80 170 230 Z", m, INK, 8))
    else:
        b.append(path("M 40 230 L 70 130 L 130 130 L 160 230 Z", m, INK, 8))
    b += [ellipse(100, 236, 34, 18, SUN_L, INK, 6), hl(70, 170, 64, 210, 7), rect(88, 116, 24, 20, 6, d, INK, 5)]
    return 200, 260, b, "hanging lamp"


def table(v):
    m, l, d = WAYS[v]
    b = [rect(60, 70, 24, 140, 12, WOOD_D, INK, 6), rect(416, 70, 24, 140, 12, WOOD_D, INK, 6),
         rect(10, 30, 480, 50, 22, WOOD, INK, 8),
         path("M 20 40 L 480 40 L 460 110 L 40 110 Z", m, INK, 7)]
    for x in range(60, 460, 60):
        b.append(circle(x, 100, 9, l if v != 1 else WHITE, None))
    return 500, 220, b, "table with a cloth"


def chair(v):
    m, l, d = WAYS[v]
    b = [rect(40, 20, 120, 150, 40, m, INK, 8), rect(60, 44, 80, 100, 30, l, None),
         rect(30, 160, 140, 40, 18, d, INK, 7), rect(44, 196, 18, 90, 9, WOOD_D, INK, 5), rect(138, 196, 18, 90, 9, WOOD_D, INK, 5)]
    if v >= 2:
        b.append(path("M 100 110 C 80 90 88 72 100 84 C 112 72 120 90 100 110 Z", WHITE, None))
    return 200, 300, b, "chair"


def shelf(v):
    m, l, d = WAYS[v]
    b = [rect(10, 150, 340, 30, 14, WOOD, INK, 7), rect(40, 176, 18, 24, 6, WOOD_D, INK, 4), rect(302, 176, 18, 24, 6, WOOD_D, INK, 4)]
    jars = [(60, 80, m), (150, 96, SUN), (240, 70, MINT), (310, 50, ROSE)]
    for k, (x, hgt, c) in enumerate(jars):
        c = WAYS[(v + k) % 5][0]
        b += [rect(x - 32, 150 - hgt, 64, hgt, 18, c, INK, 6), rect(x - 26, 150 - hgt - 20, 52, 24, 8, WAYS[(v + k) % 5][2], INK, 5),
              hl(x - 16, 150 - hgt + 16, x - 16, 140, 6)]
    return 360, 200, b, "shelf with jars"


def rug(v):
    m, l, d = WAYS[v]
    b = [rect(10, 10, 580, 120, 60, m, INK, 8), rect(40, 30, 520, 80, 40, l, None)]
    if v % 2 == 0:
        for x in range(90, 560, 90):
            b.append(circle(x, 70, 16, d, None))
    else:
        for x in range(70, 560, 60):
            b.append(line(x, 36, x, 104, d, 10))
    return 600, 140, b, "rug"


OBJECTS = [fridge, cabinet, stove, window, clock, lamp, table, chair, shelf, rug]
ITEMS_PER_OBJECT = 5


def sheet():
    for o, draw in enumerate(OBJECTS):
        for v in range(ITEMS_PER_OBJECT):
            w, h, body, what = draw(v)
            n = o * ITEMS_PER_OBJECT + v
            write(f"{K}Kitchen/{n}", w, h, body, f"{what} {v} (category {o + 1}, item {v}); {w}x{h} px")


# ---------------------------------------------------------------- room props

def basin(clean):
    b = [rect(10, 60, 380, 170, 30, WHITE if clean else GREY, INK, 8), rect(40, 80, 320, 70, 30, SKY_L if clean else "#B8AFA5", INK, 6),
         rect(180, 0, 24, 80, 12, GREY_D, INK, 6), path("M 192 10 Q 250 10 250 50", None, INK, 8),
         path("M 192 10 Q 250 10 250 50", None, GREY, 4)]
    if clean:
        b += [poly(star_pts(80, 110, 20, 8), WHITE, None), poly(star_pts(320, 100, 16, 6), WHITE, None), hl(50, 180, 150, 180)]
    else:
        for k, (x, y) in enumerate([(110, 100), (160, 110), (230, 96), (280, 108)]):
            b.append(ellipse(x, y, 36, 14, CREAM_DEEP, INK, 5, rot=-8 + 6 * k))
        b += [blob(90, 190, 24, 7, 0.3, 3, DIRT_L, None, op=0.8), blob(300, 200, 20, 7, 0.3, 5, DIRT_L, None, op=0.8)]
    write(f"{K}Props/Basin {'Clean' if clean else 'Dirty'}", 400, 240, b,
          f"the kitchen basin on its counter, {'clean' if clean else 'full of dirty plates'}; 400x240 px")


def cake_stand():
    b = [ellipse(150, 250, 110, 20, WHITE, INK, 7), rect(136, 170, 28, 80, 10, SKY_L, INK, 6),
         ellipse(150, 170, 130, 24, WHITE, INK, 8),
         rect(60, 60, 180, 100, 30, ROSE_L, INK, 8), path("M 60 96 Q 90 126 120 96 Q 150 126 180 96 Q 210 126 240 96", None, WHITE, 14),
         circle(150, 46, 18, CORAL, INK, 6)]
    write(f"{K}Props/Cake Stand", 300, 280, b, "the cake stand with a plain cake; 300x280 px")


def fridge_inside():
    # The fridge's top stays below the corner buttons (home, say it again, close).
    b = [rect(0, 0, 1920, 1080, 0, "#FCE3EC", None), rect(300, 200, 1320, 840, 60, WHITE, INK, 10),
         rect(340, 240, 1240, 760, 40, SKY_L, INK, 6)]
    for y in (420, 620, 820):
        b += [rect(340, y, 1240, 22, 10, WHITE, INK, 6), hl(380, y + 6, 700, y + 6, 5)]
    b += [rect(1500, 270, 40, 130, 20, WHITE, INK, 5), circle(420, 300, 24, SUN_L, None)]
    write(f"{K}Props/Fridge Inside", 1920, 1080, b, "the open fridge, full screen; shelves at y 420, 620 and 820 px; 1920x1080 px")


GROCERIES_FRESH = ["carrot", "apple", "milk", "cheese"]
GROCERIES_SPOILED = ["mouldy bread", "rotten apple", "sour milk", "fish bones"]


def groceries():
    fresh = [
        [path("M 60 40 L 100 40 L 84 150 Q 80 160 76 150 Z", FLAME_O, INK, 7), path("M 80 40 Q 60 10 70 0 M 80 40 Q 80 6 90 0 M 80 40 Q 100 14 104 4", None, MINT_D, 7)],
        [circle(80, 90, 58, CORAL, INK, 8), path("M 80 34 Q 84 14 96 8", None, WOOD_D, 7), ellipse(110, 22, 18, 9, MINT, INK, 5, rot=-20), hl(52, 70, 60, 110)],
        [rect(40, 40, 80, 120, 14, WHITE, INK, 7), path("M 40 40 L 80 6 L 120 40 Z", SKY, INK, 7), rect(40, 80, 80, 40, 0, SKY_L, None), circle(80, 100, 12, SKY, None)],
        [path("M 20 140 L 140 140 L 140 70 L 20 40 Z", SUN, INK, 7), circle(60, 100, 12, SUN_D, None), circle(110, 110, 9, SUN_D, None), circle(100, 76, 7, SUN_D, None)],
    ]
    spoiled = [
        [rect(20, 40, 120, 110, 40, "#C9A07E", INK, 7), blob(60, 80, 18, 6, 0.3, 1, "#98C23F", None), blob(110, 120, 14, 6, 0.3, 2, "#98C23F", None), blob(100, 66, 10, 6, 0.3, 4, "#98C23F", None)],
        [circle(80, 94, 54, "#84573F", INK, 8), path("M 80 40 Q 84 20 96 14", None, WOOD_D, 7), blob(62, 90, 14, 6, 0.3, 8, "#6E6577", None), blob(100, 112, 12, 6, 0.3, 9, "#6E6577", None)],
        [rect(40, 40, 80, 120, 14, "#DDD7E6", INK, 7), path("M 40 40 L 80 6 L 120 40 Z", GREY_D, INK, 7), path("M 60 70 Q 80 96 100 70", None, INK_SOFT, 6), circle(66, 120, 8, LIME_D, None)],
        [path("M 20 80 L 120 80", None, GREY_D, 10), path("M 40 80 L 30 50 M 60 80 L 56 46 M 80 80 L 82 46 M 100 80 L 108 50 M 40 80 L 30 110 M 60 80 L 56 114 M 80 80 L 82 114 M 100 80 L 108 110", None, GREY_D, 7),
         poly([(120, 80), (150, 56), (150, 104)], GREY, INK, 6), circle(14, 80, 14, GREY, INK, 6)],
    ]
    for i, body in enumerate(fresh):
        write(f"{K}Groceries/Fresh/{i}", 160, 160, body, f"fresh {GROCERIES_FRESH[i]}; also its shelf place's faint preview; 160x160 px")
    for i, body in enumerate(spoiled):
        write(f"{K}Groceries/Spoiled/{i}", 160, 160, body, f"spoiled {GROCERIES_SPOILED[i]}, for the bin; 160x160 px")
    write(f"{K}Props/Bin Back", 260, 300, [rect(20, 40, 220, 250, 40, MINT_D, INK, 8), ellipse(130, 44, 110, 26, "#4B4453", INK, 8)],
          "the fridge panel's bin, back part with its opening at y 44; 260x300 px")
    write(f"{K}Props/Bin Front", 260, 300, [path("M 20 90 L 240 90 L 226 270 Q 224 290 200 290 L 60 290 Q 36 290 34 270 Z", MINT, INK, 8),
                                             hl(60, 120, 60, 250, 10), path("M 110 170 L 150 170 L 130 200 Z", WHITE, None)],
          "the bin's front, drawn over what sinks in; 260x300 px")


# ---------------------------------------------------------------- plate washing

PLATE_COLOURS = [SKY, ROSE, MINT, SUN]


def plates():
    b = [rect(0, 0, 1920, 1080, 0, SKY_L, None)]
    for y in range(0, 760, 110):
        for x in range(0 if (y // 110) % 2 == 0 else 55, 1920, 110):
            b.append(rect(x + 4, y + 4, 102, 102, 16, WHITE, None, op=0.6))
    b += [rect(0, 760, 1920, 320, 0, WOOD_L, None), rect(0, 740, 1920, 40, 0, WOOD, INK, 8),
          ellipse(810, 600, 380, 200, GREY, INK, 10), ellipse(810, 590, 340, 170, "#E7F4FF", INK, 6),
          ellipse(1290, 930, 150, 36, WOOD, None, op=0.5)]
    write(f"{K}Props/Plates Backdrop", 1920, 1080, b, "the plate washing panel: tiled wall, the washing bowl at (810, 590) px, a mat for the stack of clean plates at (1290, 930) px; 1920x1080 px")
    # Plates and stains are drawn 3.5 times their size on the screen at rest, so that they stay
    # crisp when a plate grows on the washing place.
    z = "scale(3.5)"
    for i, c in enumerate(PLATE_COLOURS):
        write(f"{K}Props/Plate {i}", 700, 700, [g([circle(100, 100, 92, WHITE, INK, 7), circle(100, 100, 64, None, c, 8), circle(100, 100, 50, WHITE, None),
                                                   path(arc_path(100, 100, 78, 200, 250), None, c, 6)], z)],
              f"plate {i}; drawn at 700x700 px, shown 200x200 at rest and 3.5 times that on the washing place")
    write(f"{K}Props/Stain 0", 280, 210, [g([blob(40, 30, 26, 7, 0.3, 11, DIRT, None), blob(56, 22, 9, 5, 0.3, 12, DIRT_D, None)], z)], "a food stain on a plate; drawn at 280x210 px, shown 80x60")
    write(f"{K}Props/Stain 1", 245, 245, [g([blob(35, 35, 24, 8, 0.35, 13, "#C98B5B", None), circle(24, 28, 6, DIRT_D, None)], z)], "a sauce stain on a plate; drawn at 245x245 px, shown 70x70")
    write(f"{K}Props/Shower Spraying", 200, 300,
          [line(x, 96, x + dx, 290, WATER, 9, 0.8) for x, dx in ((58, -30), (84, -10), (116, 10), (142, 30))]
          + [line(x, 96, x + dx, 290, WHITE, 3, 0.6) for x, dx in ((58, -30), (116, 10))]
          + [path("M 196 4 Q 170 40 150 50", None, GREY_D, 14), path("M 196 4 Q 170 40 150 50", None, GREY, 6),
             rect(20, 30, 160, 50, 25, SKY, INK, 8), rect(40, 72, 120, 24, 12, SKY_D, INK, 6),
             line(44, 44, 120, 44, WHITE, 7, 0.6)],
          "the plate shower spraying: the head at the top, the water falling from it to the bottom; 200x300 px")
    write(f"{K}Props/Scrubber", 180, 160, [rect(20, 60, 140, 80, 30, SUN, INK, 8), rect(20, 20, 140, 50, 22, MINT, INK, 8),
                                           hl(44, 38, 120, 38, 7), circle(60, 104, 7, SUN_D, None), circle(100, 116, 7, SUN_D, None), circle(130, 96, 7, SUN_D, None)],
          "the scrubbing sponge; 180x160 px")
    write(f"{K}Props/Tool Tray", 260, 760, [rect(10, 10, 240, 740, 60, LAV, INK, 10), rect(34, 34, 192, 692, 44, LAV_L, None)],
          "the tray that brings the three washing tools; 260x760 px")
    write(f"{K}Props/Spot", 60, 60, [circle(30, 30, 24, WHITE, None, op=0.01)], "an unseen foam spot before scrubbing; 60x60 px")


# ---------------------------------------------------------------- cakes

CAKE_COLOURS = [(ROSE_L, ROSE), (SUN_L, SUN_D), (WOOD_L, WOOD)]


def cakes():
    b = [rect(0, 0, 1920, 1080, 0, ROSE_L, None)]
    for x in range(0, 1920, 160):
        b.append(rect(x, 0, 80, 760, 0, "#FFD5E1", None))
    b += [rect(0, 760, 1920, 320, 0, WOOD_L, None), rect(0, 740, 1920, 40, 0, WOOD, INK, 8)]
    write(f"{K}Props/Cake Backdrop", 1920, 1080, b, "the cake decoration panel's backdrop; table top at y 760 px; 1920x1080 px")
    for i, (l, m) in enumerate(CAKE_COLOURS):
        write(f"{K}Props/Cake {i}", 420, 340, [ellipse(210, 300, 200, 34, WHITE, INK, 8), rect(40, 110, 340, 190, 40, l, INK, 8),
                                               line(44, 200, 376, 200, m, 12), hl(70, 140, 70, 270, 10)],
              f"cake {i}, plain sponge on its board; 420x340 px, the garnish layer sits on top")
        write(f"{K}Props/Garnish {i}", 420, 340, [path("M 40 150 Q 40 96 100 100 Q 150 60 210 92 Q 270 60 320 100 Q 380 96 380 150 "
                                                       "Q 350 190 320 150 Q 290 200 260 150 Q 230 200 210 160 Q 190 200 160 150 Q 130 200 100 150 Q 70 190 40 150 Z",
                                                       [WHITE, CREAM, ROSE_L][i], INK, 7),
                                                  path("M 80 120 Q 120 90 160 118 Q 200 90 240 118 Q 280 90 330 120", None, [ROSE_L, SUN_L, ROSE][i], 10)],
              f"cake {i}'s piped icing, drawn over the cake; 420x340 px")
    write(f"{K}Props/Cone", 140, 240, [path("M 20 20 L 120 20 L 76 220 Q 70 232 64 220 Z", ROSE, INK, 8), rect(14, 6, 112, 30, 12, WHITE, INK, 6),
                                       path("M 40 60 L 100 60 M 48 110 L 92 110", None, WHITE, 7, 0.6)],
          "the piping cone, tip at the bottom; 140x240 px")
    write(f"{K}Props/Cone Plate", 260, 120, [ellipse(130, 70, 120, 40, WHITE, INK, 8), ellipse(130, 64, 80, 22, SKY_L, None)], "the small plate the cone rests on; 260x120 px")
    write(f"{K}Props/Serving Plate", 760, 200, [ellipse(380, 110, 370, 80, WHITE, INK, 8), ellipse(380, 100, 300, 56, SKY_L, None)],
          "the serving plate for the three finished cakes; 760x200 px")
    write(f"{K}Props/Progress Frame", 520, 80, [rect(6, 6, 508, 68, 34, WHITE, INK, 8)], "the progress bar's frame; 520x80 px")
    write(f"{K}Props/Progress Fill", 480, 44, [rect(0, 0, 480, 44, 22, MINT, None), rect(14, 8, 400, 10, 5, WHITE, None, op=0.5)], "the progress bar's fill; 480x44 px")
    write(f"{K}Props/Curtain", 260, 1080,
          [rect(0, 0, 260, 60, 0, ROSE_D, None),
           path("M 10 40 Q 60 300 30 600 Q 10 900 60 1090 L 270 1090 L 270 40 Z", ROSE, INK, 10),
           path("M 90 60 Q 120 400 100 1070", None, ROSE_L, 10), path("M 170 60 Q 190 400 170 1070", None, ROSE_D, 8),
           rect(0, 20, 260, 44, 22, WOOD, INK, 8)],
          "a stage curtain at the side of the cake panel, over what waits off stage; 260x1080 px")
    write(f"{K}Props/List Panel", 300, 960, [rect(10, 10, 280, 940, 60, LAV, INK, 10), rect(34, 34, 232, 892, 44, LAV_L, None)], "the toppings list; 300x960 px")
    # decoration type buttons' icons
    write(f"{K}Props/Type 1", 120, 120, [circle(50, 70, 30, CORAL, INK, 6), circle(80, 60, 22, ROSE, INK, 6), path("M 60 40 Q 66 20 80 16", None, MINT_D, 6)], "decoration type icon: fruit; 120x120 px")
    write(f"{K}Props/Type 2", 120, 120, [poly(star_pts(46, 50, 34, 15), SUN, INK, 6), path("M 84 102 C 62 86 70 68 84 78 C 98 68 106 86 84 102 Z", ROSE, INK, 5)], "decoration type icon: shapes; 120x120 px")
    write(f"{K}Props/Type 3", 120, 120, [rect(44, 40, 32, 70, 10, SKY, INK, 6), path("M 60 36 Q 44 20 60 4 Q 76 20 60 36 Z", FLAME_Y, INK, 5)], "decoration type icon: candles; 120x120 px")


def toppings():
    """Kitchen/Cake: seven pictures per decoration type (fruits, shapes, candles), 420x340 px
    each, drawn where they sit on the cake (the cake's layers share its size)."""
    n = 0
    fruit_cols = [CORAL, ROSE_D, SUN, MINT_D, LAV_D, FLAME_O, SKY_D]
    for k in range(7):  # fruits: a ring of berries of one colour, or cherries
        c = fruit_cols[k]
        b = []
        for j, x in enumerate(range(90, 340, 60)):
            y = 96 + (8 if j % 2 else 0)
            if k == 6:
                b += [path(f"M {x} {y - 20} Q {x + 6} {y - 50} {x + 20} {y - 56}", None, MINT_D, 6), circle(x, y, 20, CORAL, INK, 5)]
            else:
                b += [circle(x, y, 22, c, INK, 5), hl(x - 8, y - 8, x - 4, y - 12, 5)]
        write(f"{K}Cake/{n}", 420, 340, b, f"fruit topping {k}; 420x340 px, over the cake"); n += 1
    shape_cols = [SUN, ROSE, SKY, MINT, LAV, PEACH, WHITE]
    for k in range(7):  # shapes on the cake's side
        c = shape_cols[k]
        b = []
        for x in range(100, 340, 80):
            if k % 3 == 0:
                b.append(poly(star_pts(x, 250, 26, 11), c, INK, 5))
            elif k % 3 == 1:
                b.append(path(f"M {x} 272 C {x - 30} 250 {x - 20} 226 {x} 240 C {x + 20} 226 {x + 30} 250 {x} 272 Z", c, INK, 5))
            else:
                b.append(circle(x, 250, 20, c, INK, 5))
        write(f"{K}Cake/{n}", 420, 340, b, f"shape topping {k} on the cake's side; 420x340 px"); n += 1
    candle_cols = [SKY, ROSE, MINT, SUN, LAV, CORAL, WHITE]
    for k in range(7):  # candles standing on top
        c = candle_cols[k]
        count = 1 + k % 3
        b = []
        for j in range(count):
            x = 210 + (j - (count - 1) / 2) * 70
            b += [rect(x - 12, 30, 24, 70, 8, c, INK, 5), path(f"M {x} 28 Q {x - 14} 12 {x} -4 Q {x + 14} 12 {x} 28 Z", FLAME_Y, INK, 4)]
        write(f"{K}Cake/{n}", 420, 340, [g(b, "translate(0 14)")], f"candle topping {k} ({count} candles); 420x340 px"); n += 1


def utensil_rail():
    """A wooden rail of hanging kitchen tools for the wall above the cupboards: scenery, never
    changed by the decoration, so the category buttons may lie over it."""
    b = []
    hooks = [110, 250, 400, 540, 680, 800]
    for x in hooks:
        b.append(path(f"M {x} 40 L {x} 62 Q {x} 76 {x + 12} 70", None, GREY_D, 6))
    # ladle
    x = hooks[0]
    b += [rect(x - 9, 66, 18, 120, 9, GREY, INK, 6), path(f"M {x - 42} 186 Q {x} 250 {x + 42} 186 Z", GREY, INK, 7)]
    # whisk
    x = hooks[1]
    b += [rect(x - 10, 66, 20, 70, 10, WOOD, INK, 6)]
    for rx in (14, 28, 42):
        b.append(ellipse(x, 180, rx, 48, None, GREY_D, 5))
    # frying pan
    x = hooks[2]
    b += [rect(x - 11, 66, 22, 78, 11, WOOD_D, INK, 6), circle(x, 190, 56, CORAL, INK, 8), circle(x, 190, 38, CORAL_D, None), hl(x - 30, 168, x - 14, 150, 6)]
    # wooden spoon
    x = hooks[3]
    b += [rect(x - 9, 66, 18, 120, 9, WOOD_L, INK, 6), ellipse(x, 200, 26, 36, WOOD_L, INK, 6)]
    # spatula
    x = hooks[4]
    b += [rect(x - 9, 66, 18, 100, 9, MINT_D, INK, 6), rect(x - 32, 160, 64, 72, 14, MINT, INK, 6),
          line(x - 12, 176, x - 12, 216, MINT_L, 5), line(x + 12, 176, x + 12, 216, MINT_L, 5)]
    # heart cookie cutter
    x = hooks[5]
    b += [line(x, 66, x, 120, GREY_D, 5), path(f"M {x} 220 C {x - 70} 170 {x - 40} 110 {x} 146 C {x + 40} 110 {x + 70} 170 {x} 220 Z", ROSE_L, INK, 7)]
    b.insert(0, rect(20, 24, 860, 26, 13, WOOD, INK, 7))
    b.insert(1, hl(50, 32, 400, 32, 5))
    write(f"{K}Props/Utensil Rail", 900, 260, b, "a wooden rail of hanging kitchen tools, wall scenery; 900x260 px")


def build():
    backgrounds()
    utensil_rail()
    sheet()
    basin(False)
    basin(True)
    cake_stand()
    fridge_inside()
    groceries()
    plates()
    cakes()
    toppings()
