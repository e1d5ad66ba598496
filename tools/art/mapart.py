import os
"""The room selection map: background, room tiles, parrot and nest, clouds, butterfly."""
from lib import *

TILES = [(620, 360), (960, 330), (1300, 360), (780, 770), (1140, 770)]  # room tile centres on the background

def room_icon(i):
    """Icon of room i drawn in a 300x300 tile centred at (150,150)."""
    if i == 0:  # bed
        return [rect(70, 160, 160, 50, 14, ROSE, INK, 7), rect(62, 112, 30, 110, 12, WOOD, INK, 7),
                rect(208, 140, 30, 82, 12, WOOD, INK, 7), rect(96, 140, 60, 28, 12, WHITE, INK, 6),
                path("M 150 160 C 170 146 200 146 212 160 Z", ROSE_L, INK, 6), poly(star_pts(190, 184, 9, 4), SUN_L, None, 0)]
    if i == 1:  # sofa
        return [rect(70, 120, 160, 70, 24, SKY, INK, 7), rect(54, 150, 40, 74, 16, SKY, INK, 7),
                rect(206, 150, 40, 74, 16, SKY, INK, 7), rect(86, 176, 128, 40, 12, SKY_L, INK, 7),
                path("M 80 226 V 240 M 220 226 V 240", None, INK, 10), rect(128, 136, 44, 34, 12, SUN, INK, 6)]
    if i == 2:  # pot with steam
        return [rect(76, 146, 148, 80, 30, CORAL, INK, 7), rect(66, 132, 168, 24, 12, CORAL_D, INK, 7),
                rect(132, 112, 36, 20, 8, INK, None, 0), path("M 66 160 H 46 M 234 160 H 254", None, INK, 12),
                path("M 120 104 C 110 90 130 80 120 64 M 150 100 C 140 86 160 76 150 60 M 180 104 C 170 90 190 80 180 64",
                     None, WHITE, 7), ellipse(112, 176, 14, 8, WHITE, None, 0, 0.5)]
    if i == 3:  # bathtub with bubbles
        return [circle(110, 118, 20, FOAM_B, SKY_D, 5), circle(146, 100, 26, FOAM_B, SKY_D, 5), circle(186, 120, 18, FOAM_B, SKY_D, 5),
                path("M 56 140 H 244 C 244 200 210 222 150 222 C 90 222 56 200 56 140 Z", WHITE, INK, 7),
                path("M 56 140 H 244", None, INK, 12), path("M 96 222 L 88 240 M 204 222 L 212 240", None, INK, 10),
                path("M 90 168 C 110 180 190 180 210 168", None, SKY, 6)]
    # castle exterior: castle with a flag and flowers
    return [path("M 80 230 V 150 H 100 V 130 H 120 V 150 H 130 V 110 L 150 80 L 170 110 V 150 H 180 V 130 H 200 V 150 "
                 "H 220 V 230 Z", LAV_L, INK, 7), path("M 134 230 V 196 C 134 176 166 176 166 196 V 230", WOOD, INK, 6),
            path("M 150 80 V 54 L 176 62 L 150 70", SUN, INK, 5), circle(70, 232, 12, ROSE, INK, 4), circle(230, 232, 12, SUN, INK, 4),
            path("M 40 238 H 260", None, MINT_D, 10)]

def build():
    M = "Map/"
    for i, name in enumerate(("Bedroom", "Living Room", "Kitchen", "Washroom", "Castle")):
        rim = [SUN, SKY, PEACH, MINT, LAV][i]
        rim_d = [SUN_D, SKY_D, CORAL, MINT_D, LAV_D][i]
        body = [circle(150, 160, 134, rim_d, INK, 10), circle(150, 150, 134, rim, INK, 10),
                circle(150, 150, 108, CREAM, INK, 6), path(arc_path(150, 150, 122, 200, 250), None, WHITE, 8, 0.6)]
        write(M + f"Rooms/{i}", 300, 310, body + room_icon(i),
              f"room button {i} ({name}) of the map; 300x310 px, round face centred at (150,150); "
              f"the label plaque goes 1.9 units below, the lock icon at (0.95, -0.9)")
    # background
    defs = [linear_grad("sky", 0, 0, 0, 800, [(0, "#9ED8FF"), (1, "#E3F4FF")]),
            linear_grad("wall", 0, 200, 0, 1000, [(0, "#FFF1F6"), (1, "#F7D9E8")])]
    b = [rect(0, 0, 1920, 1080, 0, "url(#sky)", None),
         circle(1720, 150, 90, SUN, None, 0), circle(1720, 150, 120, SUN_L, None, 0, 0.5),
         ellipse(300, 980, 700, 260, MINT, None, 0), ellipse(1650, 990, 700, 280, MINT, None, 0),
         ellipse(960, 1100, 1300, 260, MINT_D, None, 0, 0.5)]
    # castle: side towers, keep, central tower
    def tower(x, y, w, h, roof, k=0.95, pole=60):
        top = y - w * k
        return [rect(x, y, w, h, 12, "url(#wall)", INK, 10),
                poly([(x - 24, y + 6), (x + w / 2, top), (x + w + 24, y + 6)], roof, INK, 10),
                path(f"M {x + w / 2} {top} V {top - pole}", None, INK, 8),
                poly([(x + w / 2, top - pole), (x + w / 2 + 56, top - pole + 16), (x + w / 2, top - pole + 32)], CORAL, INK, 6)]
    b += tower(300, 330, 200, 700, LAV) + tower(1420, 330, 200, 700, LAV)
    b += [rect(440, 300, 1040, 760, 20, "url(#wall)", INK, 10)]
    for k in range(13):
        b.append(rect(448 + k * 80, 262, 48, 52, 8, "url(#wall)", INK, 8))
    b += tower(850, 210, 220, 120, ROSE, 0.62, 44)
    b += [path("M 880 1060 V 960 C 880 900 1040 900 1040 960 V 1060", WOOD, INK, 10),
          path("M 960 912 V 1060", None, WOOD_D, 6)]
    for bx, by in ((520, 360), (700, 640), (1330, 600), (1200, 340), (560, 960), (1380, 950), (980, 560)):
        b.append(path(f"M {bx} {by} h 60 M {bx + 30} {by + 26} h 60", None, "#EBC3D6", 6))
    for x, y in TILES:  # soft wreath behind each room button
        b.append(circle(x, y, 170, WHITE, None, 0, 0.55))
    for x in (400, 1520):
        b += [path(f"M {x - 30} 560 V 500 C {x - 30} 460 {x + 30} 460 {x + 30} 500 V 560 Z", SKY_L, INK, 8)]
    b += [ellipse(200, 1020, 120, 40, MINT_D, None, 0), ellipse(1720, 1030, 140, 40, MINT_D, None, 0)]
    for x, c in ((120, ROSE), (180, SUN), (250, LAV), (1680, SUN), (1760, ROSE), (1820, SKY)):
        b += [path(f"M {x} 1040 V 1000", None, MINT_D, 8), circle(x, 992, 16, c, INK, 5), circle(x, 992, 6, SUN_L, None, 0)]
    write(M + "Background", 1920, 1080, b, "map background: sky, hills and the castle; 1920x1080; soft circles "
          "mark the room buttons at (-3.4,1.8), (0,2.1), (3.4,1.8), (-1.8,-2.3), (1.8,-2.3) units from the centre", defs)
    # parrot facing right: body centre (130,150); beak hinge at (196,96)
    P = M + "Parrot/"
    parrot = [ellipse(118, 210, 78, 92, SKY, INK, 8), ellipse(128, 226, 44, 64, SUN, None, 0),
              path("M 100 46 C 92 22 106 14 120 12 M 124 44 C 126 24 142 16 156 18", None, INK, 16),
              path("M 100 46 C 92 22 106 14 120 12 M 124 44 C 126 24 142 16 156 18", None, CORAL, 7),
              circle(146, 100, 62, SKY, INK, 8), path("M 150 134 C 170 150 128 186 112 160", SUN, None, 0),
              ellipse(170, 92, 26, 30, WHITE, INK, 5), circle(176, 90, 11, INK, None), circle(180, 86, 4, WHITE, None),
              path("M 156 122 Q 166 128 176 124", None, INK_SOFT, 4), ellipse(150, 124, 12, 7, BLUSH, None, 0, 0.7)]
    write(P + "Body", 260, 300, parrot, "parrot body, facing right; 260x300 px; beak halves hinge at (200,104) = "
          "(0.7, 0.46) units from the centre: put Beak Lower (child 0) and Beak Upper (child 1) there")
    wing = [path("M 60 20 C 20 40 10 100 30 160 C 50 150 70 120 80 90 C 90 60 84 30 60 20 Z", SKY_D, INK, 8),
            path("M 30 150 C 36 120 46 96 60 76", None, MINT, 8)]
    write(P + "Wing", 110, 180, wing, "parrot wing (child 2); 110x180 px; its shoulder at (60,30): put the centre at "
          "(-0.35, -0.2) units from the body centre")
    up = [path("M 52 44 C 78 32 104 42 106 66 C 106 78 100 86 92 88 C 90 74 80 66 52 64 Z", GREY, INK, 7)]
    write(P + "Beak Upper", 120, 120, up, "upper half of the beak, hinge at the picture centre (60,60); "
          "rotating +15 about z opens it (child 1 of the parrot)")
    low = [path("M 52 62 C 72 62 86 66 88 76 C 82 90 64 90 52 80 Z", GREY_D, INK, 7)]
    write(P + "Beak Lower", 120, 120, low, "lower half of the beak, hinge at the picture centre (60,60); "
          "rotating -15 about z opens it (child 0 of the parrot)")
    foot = [path("M 40 10 V 34", None, INK, 16), path("M 40 10 V 34", None, SUN_D, 6),
            path("M 20 50 C 20 30 60 30 60 50", None, INK, 14), path("M 20 50 C 20 30 60 30 60 50", None, SUN_D, 6)]
    write(P + "Foot", 80, 64, foot, "parrot foot gripping the nest rim (nest child 3); 80x64 px")
    nest = [rect(40, 110, 200, 180, 24, WOOD_L, INK, 9), poly([(20, 120), (140, 20), (260, 120)], CORAL, INK, 9),
            circle(140, 180, 56, "#6B4A5C", INK, 8), rect(120, 250, 40, 14, 7, WOOD_D, INK, 5),
            path("M 60 140 H 100 M 190 140 H 220", None, WOOD, 6)]
    write(P + "Nest", 280, 300, nest, "birdhouse the parrot pops out of; 280x300 px, hole centre (140,180) = "
          "0.3 units below the centre")
    # clouds
    for i, (w, h, n) in enumerate(((380, 190, 7), (300, 160, 6), (460, 210, 8))):
        cx, cy = w / 2, h / 2 + 10
        body = [path(puff_path(cx, cy + 8, w * 0.36, n, 8, 1, 0.5), "#D8ECFB", "#A9CDEB", 7),
                path(puff_path(cx, cy, w * 0.36, n, 8, 1, 0.5), WHITE, "#A9CDEB", 7),
                ellipse(cx - w * 0.15, cy - h * 0.12, w * 0.1, h * 0.06, WHITE, None)]
        write(M + f"Clouds/{i}", w, h, body, f"cloud {i}; {w}x{h} px")
    # butterfly, heading up (its rotation gives the heading)
    for i, k in enumerate((1.0, 0.45)):
        wings = []
        for sgn in (-1, 1):
            wings.append(g([ellipse(70 + sgn * 30, 46, 30, 34, ROSE, INK, 6), ellipse(70 + sgn * 24, 92, 20, 22, SUN, INK, 6),
                            circle(70 + sgn * 34, 42, 9, WHITE, None, 0, 0.7)],
                           f"translate({70 * (1 - k)} 0) scale({k} 1)" if False else
                           f"translate({fmt(70 - 70 * k)} 0) scale({fmt(k)} 1)"))
        body = wings + [ellipse(70, 70, 9, 40, INK, None), path("M 66 34 C 60 18 54 14 48 12 M 74 34 C 80 18 86 14 92 12", None, INK, 4)]
        write(M + f"Butterfly/{i}", 140, 130, body, f"butterfly frame {i} ({'wings open' if i == 0 else 'wings folding'}); "
              "140x130 px, heading up, centred")
