"""Cross-promotion tiles ("Promos/<k>Ad", one per app of assets/game_settings.json's
promotedApps, in the same order), the "more games" panel and its button, and the pictures of
the grown-up check (panel, keypad key, progress dots)."""
from lib import *
import ui

TW, TH = 360, 240        # tile canvas
CX, CY = 180, 128        # centre of the tile's motif


def frame(bg, ground):
    """Tile body: a rounded card with a darker lip, a sky colour and a ground strip."""
    return [rect(8, 16, TW - 16, TH - 22, 40, ground, INK, 8),
            rect(8, 8, TW - 16, TH - 22, 40, bg, INK, 8),
            path(f"M 12 {TH - 70} H {TW - 12} V {TH - 54} A 40 40 0 0 1 {TW - 48} {TH - 18} H 48 "
                 f"A 40 40 0 0 1 12 {TH - 54} Z", ground, None),
            path(f"M 52 24 H {TW - 120}", None, WHITE, 8, 0.55)]


def bubbles(pts, r=10):
    return [circle(x, y, r, FOAM_B, INK, 4) for x, y in pts]


def sun(x, y, r=22):
    s = [circle(x, y, r, SUN, INK, 5)]
    for k in range(8):
        a = math.radians(k * 45)
        s.append(line(x + (r + 8) * math.cos(a), y + (r + 8) * math.sin(a),
                      x + (r + 18) * math.cos(a), y + (r + 18) * math.sin(a), SUN_D, 5))
    return s


def wheel(x, y, r=16):
    return [circle(x, y, r, SOOT_L, INK, 6), circle(x, y, r * 0.4, GREY, None)]


# Each motif draws on a 360 x 240 tile; the ground strip starts at y = 170.
def bakery():
    return [ellipse(CX, 150, 92, 42, WOOD_L, INK, 7), path("M 120 135 Q 180 90 240 135", WOOD_L, None),
            path("M 140 126 L 156 150 M 176 118 L 192 146 M 212 122 L 226 146", None, WOOD_D, 6),
            path("M 142 82 Q 130 44 160 46 Q 170 22 196 34 Q 226 28 222 60 Q 234 80 214 86 Z", WHITE, INK, 6),
            rect(150, 80, 62, 20, 6, WHITE, INK, 6)]


def puppy_spa():
    return [ellipse(CX, 120, 58, 52, WOOD_L, INK, 7),
            ellipse(122, 118, 20, 40, WOOD_D, INK, 6, rot=15), ellipse(238, 118, 20, 40, WOOD_D, INK, 6, rot=-15),
            circle(160, 112, 7, INK, None), circle(200, 112, 7, INK, None),
            ellipse(CX, 140, 16, 12, INK, None), path("M 170 156 Q 180 166 190 156", None, INK, 5),
            *bubbles([(96, 60), (266, 52), (286, 86), (78, 96)], 12)]


def garden():
    s = sun(290, 56)
    for x, col in ((110, ROSE), (180, SUN), (250, LAV)):
        s += [path(f"M {x} 176 V 120", None, MINT_D, 8), ellipse(x - 14, 150, 14, 7, MINT, INK, 4, rot=-30)]
        for k in range(5):
            a = math.radians(-90 + k * 72)
            s.append(circle(x + 18 * math.cos(a), 104 + 18 * math.sin(a), 14, col, INK, 4))
        s.append(circle(x, 104, 10, SUN_D, INK, 4))
    return s


def dollhouse():
    return [rect(110, 92, 140, 84, 8, ROSE_L, INK, 7), poly([(96, 98), (180, 36), (264, 98)], ROSE_D, INK, 7),
            rect(128, 108, 36, 30, 6, SKY_L, INK, 5), rect(196, 108, 36, 30, 6, SKY_L, INK, 5),
            rect(164, 140, 32, 36, 8, WOOD, INK, 5), circle(180, 72, 12, SUN_L, INK, 5)]


def ice_cream():
    return [poly([(150, 112), (210, 112), (180, 196)], WOOD_L, INK, 7),
            path("M 160 130 L 196 160 M 200 130 L 170 166", None, WOOD_D, 4),
            circle(164, 92, 30, ROSE_L, INK, 7), circle(198, 92, 30, MINT_L, INK, 7),
            circle(181, 62, 28, CREAM, INK, 7), circle(184, 34, 9, CORAL, INK, 5)]


def kitty():
    return [poly([(126, 96), (136, 40), (170, 76)], PEACH, INK, 7), poly([(234, 96), (224, 40), (190, 76)], PEACH, INK, 7),
            ellipse(CX, 116, 64, 54, PEACH, INK, 7),
            ellipse(156, 110, 8, 11, INK, None), ellipse(204, 110, 8, 11, INK, None),
            poly([(172, 130), (188, 130), (180, 140)], BLUSH, INK, 4),
            path("M 110 132 H 146 M 112 148 L 146 140 M 250 132 H 214 M 248 148 L 214 140", None, INK, 4),
            circle(284, 150, 22, ROSE, INK, 5), path("M 266 142 Q 284 130 302 142 M 264 156 Q 284 168 304 156", None, ROSE_D, 4),
            path("M 270 170 Q 250 182 232 172", None, ROSE_D, 4)]


def train():
    return [rect(96, 100, 120, 62, 12, CORAL, INK, 7), rect(196, 64, 70, 98, 12, SKY_D, INK, 7),
            rect(212, 80, 38, 30, 6, SKY_L, INK, 5), rect(112, 70, 26, 32, 6, SOOT_L, INK, 6),
            circle(125, 54, 12, DUST_L, INK, 4), circle(146, 38, 9, DUST_L, INK, 4),
            *wheel(126, 168), *wheel(176, 168), *wheel(236, 168), line(70, 186, 290, 186, WOOD_D, 6)]


def fairy():
    return [poly([(180, 64), (124, 176), (236, 176)], LAV_L, INK, 7), path("M 140 146 Q 180 160 220 146", None, LAV_D, 5),
            rect(160, 48, 40, 34, 12, ROSE, INK, 6), circle(166, 62, 4, WHITE, None), circle(192, 70, 4, WHITE, None),
            line(256, 70, 284, 150, WOOD, 6), poly(star_pts(254, 64, 26, 11), SUN, INK, 5),
            circle(104, 70, 5, SUN_L, None), circle(290, 40, 5, SUN_L, None)]


def pizza():
    s = [circle(CX, 118, 66, SUN_D, INK, 8), circle(CX, 118, 54, FLAME_Y, None)]
    for k in range(6):
        a = math.radians(k * 60 + 15)
        s.append(line(CX, 118, CX + 54 * math.cos(a), 118 + 54 * math.sin(a), SUN_D, 4))
    for x, y in ((156, 96), (206, 102), (170, 140), (212, 138), (182, 118)):
        s.append(circle(x, y, 10, CORAL_D, INK, 3))
    s += [circle(146, 120, 4, MINT_D, None), circle(196, 84, 4, MINT_D, None)]
    return s


def fish_tank():
    return [ellipse(170, 110, 56, 36, SUN_D, INK, 7), poly([(222, 110), (262, 80), (262, 140)], SUN, INK, 7),
            path("M 150 80 Q 170 62 192 78", SUN, INK, 5), circle(140, 104, 8, WHITE, INK, 4), circle(140, 104, 3, INK, None),
            path("M 176 92 Q 186 110 176 128 M 196 94 Q 206 110 196 126", None, FLAME_O, 5),
            *bubbles([(96, 76), (86, 48), (104, 24)], 9),
            path("M 70 176 Q 60 140 78 120 M 290 176 Q 302 146 286 126", None, MINT_D, 8)]


def car_wash():
    return [path("M 92 156 V 128 Q 92 112 110 110 L 136 82 Q 144 74 156 74 H 212 Q 224 74 232 84 L 256 110 "
                 "Q 276 112 276 130 V 156 Z", MINT, INK, 7),
            path("M 142 108 L 160 86 H 180 V 108 Z M 194 108 V 86 H 210 L 230 108 Z", SKY_L, INK, 5),
            *wheel(134, 162, 18), *wheel(236, 162, 18),
            *bubbles([(108, 60), (132, 40), (246, 52), (270, 74), (288, 44)], 13)]


def panda_doctor():
    return [circle(128, 70, 20, SOOT, INK, 6), circle(232, 70, 20, SOOT, INK, 6),
            ellipse(CX, 116, 66, 58, WHITE, INK, 7),
            ellipse(154, 112, 17, 21, SOOT, None, rot=25), ellipse(206, 112, 17, 21, SOOT, None, rot=-25),
            circle(156, 110, 6, WHITE, None), circle(204, 110, 6, WHITE, None), ellipse(CX, 138, 12, 9, INK, None),
            rect(232, 128, 56, 56, 12, WHITE, INK, 6), rect(252, 136, 16, 40, 3, CORAL, None),
            rect(240, 148, 40, 16, 3, CORAL, None)]


def birthday():
    s = [rect(118, 118, 124, 58, 12, ROSE_L, INK, 7), path("M 118 136 Q 150 154 180 136 Q 210 154 242 136", None, ROSE_D, 6),
         rect(100, 168, 160, 12, 6, CREAM, INK, 5)]
    for x in (150, 180, 210):
        s += [rect(x - 5, 90, 10, 28, 4, SKY, INK, 4), ellipse(x, 80, 6, 10, FLAME_O, INK, 3)]
    s += [ellipse(82, 72, 24, 30, LAV, INK, 6), path("M 82 102 Q 90 130 80 160", None, INK, 3),
          ellipse(282, 66, 24, 30, MINT, INK, 6), path("M 282 96 Q 274 126 286 160", None, INK, 3)]
    return s


def lunch_box():
    return [rect(110, 96, 150, 82, 16, SKY, INK, 7), rect(110, 96, 150, 24, 10, SKY_D, INK, 6),
            path("M 160 96 V 78 Q 160 68 170 68 H 200 Q 210 68 210 78 V 96", None, INK, 7),
            circle(270, 150, 24, CORAL, INK, 6), path("M 270 126 Q 274 114 284 110", None, WOOD_D, 5),
            ellipse(286, 116, 10, 5, MINT, INK, 3, rot=-20), rect(140, 134, 40, 26, 8, SUN_L, INK, 4)]


def glimmerhall():
    s = []
    for x, h in ((110, 70), (250, 70)):
        s += [rect(x - 24, 176 - h - 20, 48, h + 20, 4, LAV_L, INK, 7),
              poly([(x - 32, 176 - h - 20), (x, 176 - h - 64), (x + 32, 176 - h - 20)], ROSE, INK, 6)]
    s += [rect(134, 86, 92, 90, 4, LAV_L, INK, 7), poly([(124, 86), (180, 30), (236, 86)], ROSE_D, INK, 7),
          path("M 162 176 V 140 Q 162 122 180 122 Q 198 122 198 140 V 176 Z", WOOD, INK, 6),
          rect(104, 104, 14, 20, 6, SUN, None), rect(242, 104, 14, 20, 6, SUN, None),
          poly(star_pts(180, 20, 12, 5), SUN, INK, 3)]
    return s


def unicorn():
    s = []
    for r, c in ((92, CORAL), (76, SUN), (60, MINT), (44, SKY)):
        s.append(path(arc_path(CX, 176, r, 180, 360), None, c, 14))
    s.append(path(arc_path(CX, 176, 100, 180, 360) + " " + arc_path(CX, 176, 36, 180, 360), None, INK, 3))
    s += [poly([(150, 60), (164, 10), (176, 60)], SUN_L, INK, 5), poly(star_pts(276, 54, 18, 8), SUN, INK, 4),
          poly(star_pts(84, 60, 14, 6), WHITE, INK, 4)]
    return s


def beach():
    return [*sun(80, 60, 20), path("M 12 150 Q 50 134 90 150 Q 130 166 170 150 Q 210 134 250 150 Q 290 166 348 150 V 172 H 12 Z", WATER, INK, 5),
            path("M 216 176 L 226 128 H 276 L 286 176 Z", CORAL, INK, 6), path("M 234 128 Q 251 100 268 128", None, INK, 5),
            line(150, 176, 176, 96, WOOD, 7), path("M 166 90 L 190 84 L 196 110 Q 180 124 170 110 Z", SUN, INK, 5)]


def school_bus():
    s = [rect(78, 84, 206, 80, 16, SUN, INK, 7), rect(78, 136, 206, 10, 0, SUN_D, None)]
    for x in (96, 138, 180, 222):
        s.append(rect(x, 96, 32, 28, 6, SKY_L, INK, 4))
    s += [rect(262, 96, 16, 40, 4, SKY_L, INK, 4), *wheel(122, 168, 18), *wheel(242, 168, 18),
          circle(284, 150, 6, FLAME_Y, INK, 3)]
    return s


def cupcake():
    return [path("M 132 122 L 146 176 H 214 L 228 122 Z", SKY, INK, 7),
            path("M 158 124 L 164 176 M 180 124 V 176 M 202 124 L 196 176", None, SKY_D, 4),
            path(puff_path(CX, 104, 44, 7, 2, 1.0, 0.6), ROSE_L, INK, 7),
            path("M 150 96 Q 180 66 210 96", None, WHITE, 6, 0.6), circle(CX, 58, 12, CORAL, INK, 5),
            path("M 180 46 Q 184 32 196 28", None, MINT_D, 4),
            rect(150, 90, 6, 12, 3, SUN, None, rot=30), rect(200, 92, 6, 12, 3, MINT, None, rot=-30)]


def pirate_ship():
    return [path("M 188 46 Q 222 84 252 126 H 188 Z", CREAM, INK, 6), path("M 172 62 Q 146 96 118 126 H 172 Z", WHITE, INK, 6),
            line(CX, 146, CX, 34, WOOD_D, 8), rect(184, 24, 34, 20, 3, SOOT, INK, 4), circle(201, 34, 4, WHITE, None),
            path("M 96 140 H 264 L 240 176 H 120 Z", WOOD, INK, 7), circle(150, 156, 6, WOOD_D, None),
            circle(180, 156, 6, WOOD_D, None), circle(210, 156, 6, WOOD_D, None),
            path("M 12 178 Q 40 166 70 178 Q 100 190 130 178", None, WATER, 6)]


def farm():
    return [*sun(70, 60, 18), rect(136, 92, 104, 84, 4, CORAL_D, INK, 7), poly([(124, 96), (188, 44), (252, 96)], CORAL, INK, 7),
            rect(166, 120, 44, 56, 4, CREAM, INK, 5), path("M 166 120 L 210 176 M 210 120 L 166 176", None, CORAL_D, 5),
            circle(188, 74, 10, CREAM, INK, 4), path("M 262 176 V 140 H 300 V 176 M 262 152 H 300", None, WOOD, 6)]


def dino_dig():
    return [path("M 96 150 Q 90 100 140 100 Q 170 100 190 120 L 230 70 Q 240 58 256 62 Q 272 70 262 86 "
                 "L 236 140 Q 230 170 200 172 H 130 Q 100 170 96 150 Z", LIME, INK, 7),
            circle(250, 74, 4, INK, None), poly([(130, 100), (142, 80), (154, 100)], LIME_D, INK, 4),
            poly([(160, 104), (172, 84), (184, 110)], LIME_D, INK, 4),
            rect(132, 160, 14, 22, 5, LIME, INK, 5), rect(196, 160, 14, 22, 5, LIME, INK, 5),
            path("M 290 178 L 310 120", None, WOOD, 7), path("M 300 112 L 322 118 L 318 134 L 296 128 Z", GREY, INK, 4)]


def space_camp():
    return [path("M 180 36 Q 214 70 210 130 H 150 Q 146 70 180 36 Z", WHITE, INK, 7), circle(180, 86, 14, SKY, INK, 5),
            poly([(150, 110), (126, 146), (152, 136)], CORAL, INK, 5), poly([(210, 110), (234, 146), (208, 136)], CORAL, INK, 5),
            path("M 160 132 Q 180 176 200 132 Z", FLAME_O, INK, 5), circle(282, 70, 28, LAV, INK, 6),
            path(f"M 246 78 Q 282 56 318 62", None, LAV_D, 6),
            poly(star_pts(78, 56, 12, 5), SUN, INK, 3), poly(star_pts(102, 120, 9, 4), SUN_L, INK, 3),
            poly(star_pts(300, 140, 9, 4), SUN_L, INK, 3)]


def laundry():
    return [path("M 40 70 Q 180 96 320 70", None, INK_SOFT, 5),
            path("M 78 80 L 100 76 L 124 82 L 146 88 L 140 150 H 84 Z", ROSE, INK, 6),
            path("M 176 88 H 222 V 150 L 212 164 H 186 L 176 150 Z", SKY, INK, 6),
            path("M 250 86 H 282 V 136 Q 282 150 296 150 V 164 H 262 Q 250 164 250 150 Z", SUN, INK, 6),
            rect(104, 70, 8, 20, 3, WOOD, INK, 3), rect(195, 80, 8, 20, 3, WOOD, INK, 3), rect(262, 76, 8, 20, 3, WOOD, INK, 3)]


def tree_house():
    return [rect(168, 110, 28, 66, 8, WOOD, INK, 7), path(puff_path(182, 82, 62, 8, 4, 1.15, 0.75), MINT, INK, 7),
            rect(148, 60, 72, 48, 6, WOOD_L, INK, 6), poly([(140, 62), (184, 30), (228, 62)], CORAL, INK, 6),
            rect(172, 74, 22, 20, 4, SKY_L, INK, 4), path("M 236 108 V 176 M 256 108 V 176 M 236 130 H 256 M 236 152 H 256", None, WOOD_D, 5)]


def fire_station():
    return [rect(150, 82, 60, 84, 16, CORAL, INK, 7), path("M 138 84 Q 180 50 222 84 Z", CORAL_D, INK, 7),
            circle(180, 116, 14, SUN, INK, 5), rect(124, 116, 26, 20, 6, CORAL_D, INK, 5),
            rect(210, 116, 26, 20, 6, CORAL_D, INK, 5), rect(140, 162, 80, 14, 5, CORAL_D, INK, 5),
            path("M 236 126 Q 270 110 300 80", None, WATER, 10), *bubbles([(300, 60), (316, 90), (282, 52)], 8)]


def colour_zoo():
    return [path("M 110 96 Q 118 44 190 44 Q 262 44 266 104 Q 268 140 232 132 Q 206 126 208 152 Q 210 178 168 176 "
                 "Q 100 170 110 96 Z", CREAM, INK, 7),
            circle(150, 80, 14, CORAL, INK, 4), circle(192, 68, 14, SUN, INK, 4), circle(232, 86, 14, MINT, INK, 4),
            circle(142, 124, 14, SKY, INK, 4), circle(176, 146, 10, WOOD_L, INK, 3),
            ellipse(286, 150, 18, 15, LAV_D, None), circle(268, 124, 7, LAV_D, None), circle(286, 118, 7, LAV_D, None),
            circle(304, 124, 7, LAV_D, None)]


def snow_fort():
    return [circle(CX, 138, 40, WHITE, INK, 7), circle(CX, 82, 28, WHITE, INK, 7),
            circle(170, 76, 4, INK, None), circle(190, 76, 4, INK, None), poly([(180, 84), (202, 88), (180, 92)], FLAME_O, INK, 3),
            path("M 154 104 Q 180 116 206 104 L 204 114 Q 180 124 156 114 Z", CORAL, INK, 4),
            rect(196, 108, 12, 26, 4, CORAL, INK, 4), circle(CX, 130, 4, INK, None), circle(CX, 148, 4, INK, None),
            rect(154, 40, 52, 14, 4, SOOT_L, INK, 5), rect(164, 14, 32, 30, 4, SOOT_L, INK, 5),
            circle(76, 50, 5, WHITE, None), circle(110, 30, 4, WHITE, None), circle(286, 40, 5, WHITE, None),
            circle(300, 96, 4, WHITE, None)]


# (package name, sky, ground, motif) in the order of promotedApps.
TILES = [
    ("bakeryfriends", PEACH_L, WOOD, bakery), ("puppyspa", SKY_L, SKY, puppy_spa),
    ("gardenhelpers", SKY_L, MINT, garden), ("dollhousedecor", LAV_L, LAV, dollhouse),
    ("icecreamtruck", ROSE_L, ROSE, ice_cream), ("kittycare", MINT_L, MINT_D, kitty),
    ("trainstation", SUN_L, DUST, train), ("fairyfashion", ROSE_L, LAV, fairy),
    ("pizzakitchen", CREAM_DEEP, CORAL, pizza), ("fishtank", WATER_L, SUN_L, fish_tank),
    ("carwash", SKY_L, GREY, car_wash), ("pandadoctor", MINT_L, MINT, panda_doctor),
    ("birthdayparty", SUN_L, ROSE, birthday), ("lunchbox", PEACH_L, MINT, lunch_box),
    ("glimmerhall", SKY_L, MINT, glimmerhall), ("unicornstable", LAV_L, MINT_L, unicorn),
    ("beachcleanup", SKY_L, SUN_L, beach), ("schoolbus", SKY_L, GREY, school_bus),
    ("cupcakeshop", LAV_L, ROSE_L, cupcake), ("pirateship", SUN_L, WATER, pirate_ship),
    ("farmmorning", SUN_L, LIME, farm), ("dinodig", PEACH_L, DIRT_L, dino_dig),
    ("spacecamp", VIOLET_D, VIOLET, space_camp), ("laundryday", SKY_L, MINT, laundry),
    ("treehouse", SKY_L, LIME, tree_house), ("firestation", CREAM, GREY, fire_station),
    ("colourzoo", MINT_L, SUN, colour_zoo), ("snowfort", SKY, WHITE, snow_fort),
]


def build():
    for k, (name, bg, ground, motif) in enumerate(TILES):
        write(f"Promos/{k}Ad", TW, TH, frame(bg, ground) + motif(),
              f"promotion tile of app {k} ({name}); {TW}x{TH} px, pivot at picture centre")

    # The "more games" button of the main menu: four little tiles.
    c, cy = 90, 85
    grid = []
    for i, col in enumerate((SUN, MINT, ROSE, WHITE)):
        x, y = c - 36 + (i % 2) * 40, cy - 36 + (i // 2) * 40
        grid.append(rect(x - 2, y - 2, 36, 36, 9, col, INK, 5))
    write("UI/Buttons/More Games", 180, 180,
          [circle(c, cy + 12, 76, LAV_D, INK, 8), circle(c, cy, 76, LAV, INK, 8),
           path(arc_path(c, cy, 62, 200, 255), None, WHITE, 10, 0.55)] + grid,
          "opens the more-games panel; 180x180 px, button face centre at (90,85), pivot at picture centre")


    ui.dialog("UI/Panels/More Games", 1400, 860, LAV, LAV_D, "more-games panel; six promotion tiles in the body box")
    ui.dialog("UI/Grown Ups/Panel", 1300, 760, SKY, SKY_D, "grown-up check panel; question left, keypad right")
    write("UI/Grown Ups/Key", 150, 150,
          [circle(75, 81, 62, SKY_D, INK, 7), circle(75, 71, 62, CREAM, INK, 7),
           path(arc_path(75, 71, 48, 200, 255), None, WHITE, 9, 0.8)],
          "keypad key of the grown-up check (digit label on top); 150x150 px, face centre at (75,71)")
    write("UI/Grown Ups/Dot", 80, 80, [circle(40, 40, 30, CREAM_DEEP, INK, 6)],
          "grown-up check: a digit still to tap; 80x80 px")
    write("UI/Grown Ups/Dot Done", 80, 80, [circle(40, 40, 30, MINT, INK, 6), path("M 26 41 L 36 51 L 55 30", None, WHITE, 8)],
          "grown-up check: a digit tapped right; 80x80 px")
