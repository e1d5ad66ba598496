import os
"""Cleaning props shared by the rooms: the hand, the tools and their scrubbing frames, the
shower, the towel, and the targets (dust, wall dust, cobwebs, dirt, foam)."""
from lib import *

def handle(x, y0, y1, col=WOOD, w=22):
    return rect(x - w / 2, y0, w, y1 - y0, w / 2, col, INK, 7)

def dust_brush(cx, cy):
    """Dust brush, grip at (cx, cy), bristles 1.1 units below the grip."""
    return [handle(cx, cy - 130, cy + 70),
            circle(cx, cy - 118, 8, WOOD_D, None),
            rect(cx - 80, cy + 60, 160, 46, 20, ROSE, INK, 8),
            path(f"M {cx - 70} {cy + 104} L {cx - 78} {cy + 140} H {cx + 78} L {cx + 70} {cy + 104} Z", SUN, INK, 7),
            path(f"M {cx - 44} {cy + 112} V {cy + 134} M {cx} {cy + 112} V {cy + 136} M {cx + 44} {cy + 112} V {cy + 134}",
                 None, SUN_D, 5),
            path(f"M {cx - 60} {cy + 72} H {cx + 20}", None, WHITE, 7, 0.6)]

def cobweb_duster(cx, cy):
    """Feather duster, grip at (cx, cy); the fluffy head 0.6 units below the grip."""
    return [handle(cx, cy - 140, cy + 30, LAV_D),
            path(puff_path(cx - 5, cy + 80, 52, 9, 6), LAV_L, INK, 7),
            path(puff_path(cx - 5, cy + 80, 28, 6, 3), WHITE, None, 0, 0.8),
            rect(cx - 18, cy + 14, 26, 24, 8, SUN, INK, 6)]

def scrub_brush(cx, cy):
    """Round scrubbing brush held by a knob, grip at (cx, cy)."""
    return [circle(cx, cy - 20, 34, MINT, INK, 8), rect(cx - 90, cy + 20, 180, 60, 28, SKY, INK, 8),
            path(f"M {cx - 80} {cy + 78} L {cx - 84} {cy + 110} H {cx + 84} L {cx + 80} {cy + 78} Z", WHITE, INK, 7),
            path(f"M {cx - 50} {cy + 86} V {cy + 104} M {cx} {cy + 86} V {cy + 106} M {cx + 50} {cy + 86} V {cy + 104}", None, SKY_L, 5)]

def wipe_cloth(cx, cy):
    """Folded cloth for wiping, grip at (cx, cy)."""
    return [path(f"M {cx - 80} {cy - 40} C {cx - 40} {cy - 60} {cx + 40} {cy - 50} {cx + 80} {cy - 40} "
                 f"L {cx + 90} {cy + 80} C {cx + 40} {cy + 96} {cx - 40} {cy + 90} {cx - 90} {cy + 80} Z", MINT, INK, 8),
            path(f"M {cx - 84} {cy + 40} C {cx - 40} {cy + 52} {cx + 40} {cy + 50} {cx + 86} {cy + 40}", None, WHITE, 10),
            path(f"M {cx - 82} {cy + 58} C {cx - 40} {cy + 70} {cx + 40} {cy + 68} {cx + 88} {cy + 58}", None, MINT_D, 6)]

def wall_brush(cx, cy, col=SKY, col_d=SKY_D):
    """Long wall brush, grip at (cx, cy); head 0.8 units below the grip (the game turns it 180 degrees)."""
    return [handle(cx, cy - 160, cy + 60, WOOD),
            circle(cx, cy - 148, 8, WOOD_D, None),
            rect(cx - 74, cy + 50, 158, 40, 18, col, INK, 8),
            path(f"M {cx - 66} {cy + 88} L {cx - 74} {cy + 130} H {cx + 84} L {cx + 76} {cy + 88} Z", SUN_L, INK, 7),
            path(f"M {cx - 40} {cy + 96} V {cy + 122} M {cx + 5} {cy + 96} V {cy + 124} M {cx + 50} {cy + 96} V {cy + 122}",
                 None, SUN_D, 5), path(f"M {cx - 56} {cy + 62} H {cx + 20}", None, WHITE, 7, 0.6)]

def frames(res, w, h, draw, rest_note, n=4, poses=None):
    """Scrubbing frames: tilted and pressed copies of one tool, turned about the grip (picture centre)."""
    cx, cy = w / 2, h / 2
    poses = poses or [(-9, 0), (9, 0), (0, 6), (0, 0)]
    for i, (a, dy) in enumerate(poses):
        t = f"translate(0 {dy}) rotate({a} {fmt(cx)} {fmt(cy)})" if (a or dy) else None
        sh = draw(cx, cy)
        body = [g(sh, t)] if t else sh
        kind = "rest" if (a, dy) == (0, 0) else (f"tilt {a} deg" if a else "pressed")
        write(f"{res}/{i}", w, h, body, f"{rest_note}; frame {i} ({kind}); {w}x{h} px, grip (pivot) at the picture centre")

def build():
    B = "Brushes/"
    frames(B + "0", 220, 320, dust_brush, "dust brush (tool code 0), bristles 1.2 units below the grip")
    frames(B + "1", 220, 320, cobweb_duster, "cobweb feather duster (tool code 1), fluffy head 0.8 units below the grip, "
           "matches the collider offset (-5,-60)")
    frames(B + "2", 220, 320, scrub_brush, "scrubbing brush (tool code 2 picture; the shower chore shows the shower instead)")
    frames(B + "3", 220, 320, wipe_cloth, "wiping cloth (tool code 3 picture; the towel chore shows the towel)")
    frames(B + "4", 220, 360, wall_brush, "long wall brush (tool code 4); head 1 unit below the grip; the game turns it "
           "180 degrees so the head points up at the wall (collider offset (5,-80))")
    K = B + "Kitchen Brushes/"
    kp = [(-9, 0), (0, 0), (9, 0)]
    frames(K + "0", 220, 320, lambda x, y: [g(dust_brush(x, y), None)] if False else
           [s.replace(ROSE, MINT) for s in dust_brush(x, y)], "kitchen dust brush (tool code 0); rest frame is 1", 3, kp)
    frames(K + "1", 220, 360, lambda x, y: wall_brush(x, y, MINT, MINT_D), "kitchen wall brush (tool code 1); rest frame is 1, "
           "head 1 unit below the grip, turned 180 degrees in the game", 3, kp)

    P = "Props/"
    # the hand: a long sleeve from past the left edge of the widest screen to the fist, whose
    # grip is at (1200,110); the game sets the picture's pivot there
    hand = [rect(-10, 70, 1140, 80, 24, ROSE, INK, 8),
            path("M 40 86 H 1090", None, WHITE, 8, 0.5),
            g([rect(116, 64, 30, 92, 12, ROSE_L, INK, 7),
               rect(140, 80, 40, 60, 16, SKIN, INK, 7),
               path("M 170 68 C 200 56 236 62 244 84 C 252 108 250 130 240 146 C 226 164 190 164 170 150 Z", SKIN, INK, 8),
               path("M 206 76 C 216 78 222 88 218 100 M 212 104 C 222 106 226 116 220 126 M 206 130 C 216 132 218 142 212 150",
                    None, SKIN_D, 5),
               path("M 176 78 C 190 70 206 72 210 86 C 206 96 190 96 178 92 Z", SKIN, INK, 6)], "translate(1000 0)")]
    write(P + "Hand", 1400, 220, hand, "hand holding a tool (hand child 1); 1400x220 px; the fist's grip is at (1200,110): "
          "the image's pivot is (0.857, 0.5), put it at the tool's position; the sleeve runs 12 units to the left, past "
          "the left edge of every screen")
    # shower: grip at the body's centre; head hinge 0.3 right and 0.8 up
    S = P + "Shower/"
    hose = path("M 100 230 C 100 280 40 270 30 300", None, INK, 24)
    hose2 = path("M 100 230 C 100 280 40 270 30 300", None, GREY, 12)
    body = [hose, hose2, path("M 100 230 V 110 C 100 86 110 74 130 70", None, INK, 40),
            path("M 100 230 V 110 C 100 86 110 74 130 70", None, SKY, 26), rect(84, 200, 32, 40, 10, SKY_D, INK, 6),
            path("M 94 180 V 120", None, WHITE, 7, 0.6)]
    write(S + "Body", 200, 300, body, "hand shower handle and hose (the shower node, tool child 0); 200x300 px; grip at the "
          "picture centre; the head hinges at (130,70): put Head at (0.3, 0.8) units")
    head = [path("M 100 100 L 130 104", None, INK, 30), path("M 100 100 L 130 104", None, SKY, 16),
            ellipse(154, 116, 40, 24, SKY_L, INK, 8, rot=25),
            ellipse(158, 128, 30, 10, SKY_D, None, 0, rot=25)]
    for dx, dy in ((-14, -8), (0, 0), (14, 8)):
        head.append(circle(158 + dx, 128 + dy, 3.5, WHITE, None))
    write(S + "Head", 200, 200, head, "shower head (shower child 0); 200x200 px; hinge at the picture centre, turns "
          "-20 degrees while it sprays; the spray face is at (158,128), 0.6 right and 0.3 down from the hinge")
    water = []
    for i, (x, l) in enumerate(((70, 160), (100, 190), (130, 170), (160, 140))):
        water.append(path(f"M {x - 20 + i * 6} 10 L {x} {10 + l}", None, WATER_L, 12, 0.9))
    for x, y in ((60, 190), (104, 214), (140, 196), (170, 168), (86, 150)):
        water.append(path(f"M {x} {y - 14} C {x + 8} {y - 2} {x + 8} {y + 8} {x} {y + 8} C {x - 8} {y + 8} {x - 8} {y - 2} {x} {y - 14} Z",
                          WATER, INK, 3))
    write(S + "Water", 200, 240, water, "shower spray (shower child 2's picture); 200x240 px; the spray leaves from "
          "the top edge: put the centre 1.2 units below the spray face")
    towel = [path("M 30 40 C 70 20 150 20 190 40 L 200 170 C 150 190 70 190 20 170 Z", ROSE, INK, 8),
             path("M 24 120 C 70 134 150 134 198 120", None, WHITE, 12), path("M 22 146 C 70 160 150 160 199 146", None, ROSE_D, 6),
             path("M 36 44 C 60 110 60 140 34 168", None, ROSE_D, 5, 0.7), circle(150, 70, 10, WHITE, None, 0, 0.6)]
    write(P + "Towel", 220, 200, towel, "folded towel (tool child 1); 220x200 px; wipes at its centre (collider offset (5,5))")
    # targets
    for i in range(3):
        body = [path(puff_path(110, 88, 64, 11 + i, 5, 1.25, 0.8, i * 7), DUST, DUST_D, 6),
                path(puff_path(96, 80, 30, 7, 3, 1.2, 0.8), DUST_L, None, 0, 0.8)]
        for k, (x, y) in enumerate(((34, 36), (184, 44), (192, 134), (28, 132))):
            body.append(circle(x + 6 * i, y, 7 - k % 2 * 2, DUST_D, None, 0, 0.8))
        write(P + f"Dust/{i}", 220, 170, body, f"fluffy dust patch {i} on the floor or furniture; 220x170 px")
    for i in range(2):
        body = [path(puff_path(110, 90, 62, 10, 5, 1.1, 0.95, i * 11), DUST_L, DUST_D, 5, 0.95),
                path("M 60 74 C 90 64 120 84 150 68 M 70 112 C 100 102 130 120 160 106", None, DUST_D, 6, 0.7)]
        write(P + f"Wall Dust/{i}", 220, 180, body, f"dusty smear on a wall {i}; 220x180 px")
    def web(cx, cy, r, a0, a1, n_sp=5):
        s = []
        spokes = [a0 + (a1 - a0) * k / (n_sp - 1) for k in range(n_sp)]
        for a in spokes:
            s.append(line(cx, cy, cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)), "#F4F1FA", 5))
        for rr in (r * 0.3, r * 0.55, r * 0.8):
            pts = [(cx + rr * math.cos(math.radians(a)), cy + rr * math.sin(math.radians(a))) for a in spokes]
            d = f"M {fmt(pts[0][0])} {fmt(pts[0][1])} "
            for k in range(1, len(pts)):
                am = math.radians((spokes[k] + spokes[k - 1]) / 2)
                d += (f"Q {fmt(cx + rr * 0.8 * math.cos(am))} {fmt(cy + rr * 0.8 * math.sin(am))} "
                      f"{fmt(pts[k][0])} {fmt(pts[k][1])} ")
            s.append(path(d, None, "#F4F1FA", 4))
        return [g([x.replace("#F4F1FA", DUST_D).replace('stroke-width="5"', 'stroke-width="9"')
                   .replace('stroke-width="4"', 'stroke-width="8"') for x in s])] + s
    def spider(x, y):
        return [line(x, 0, x, y - 20, DUST_D, 3), circle(x, y, 20, SOOT_L, INK, 5),
                path(f"M {x - 18} {y} L {x - 34} {y - 10} M {x - 18} {y + 8} L {x - 34} {y + 16} "
                     f"M {x + 18} {y} L {x + 34} {y - 10} M {x + 18} {y + 8} L {x + 34} {y + 16}", None, INK, 5),
                circle(x - 7, y - 3, 6, WHITE, None), circle(x + 7, y - 3, 6, WHITE, None),
                circle(x - 6, y - 2, 3, INK, None), circle(x + 8, y - 2, 3, INK, None),
                path(f"M {x - 6} {y + 9} Q {x} {y + 13} {x + 6} {y + 9}", None, WHITE, 3)]
    write(P + "Cobwebs/Corner Left", 260, 260, web(10, 10, 240, 0, 90), "cobweb for a top-left corner; 260x260 px, the "
          "corner is the picture's top-left")
    write(P + "Cobwebs/Corner Right", 260, 260, web(250, 10, 240, 90, 180), "cobweb for a top-right corner; 260x260 px, "
          "the corner is the picture's top-right")
    write(P + "Cobwebs/Hanging", 240, 280, web(120, 10, 110, 20, 160) + spider(170, 200),
          "cobweb hanging from a ceiling, with a small friendly spider; 240x280 px, hangs from the top edge")
    for i in range(3):
        body = [blob(110, 84, 64, 9, 0.3, 50 + i, DIRT, DIRT_D, 6, sx=1.25, sy=0.85),
                blob(92, 76, 26, 7, 0.3, 60 + i, DIRT_L, None, 0, 0.7),
                circle(30 + 10 * i, 40, 9, DIRT, DIRT_D, 4), circle(190 - 8 * i, 140, 7, DIRT, DIRT_D, 4)]
        write(P + f"Dirt/{i}", 220, 170, body, f"muddy dirt spot {i}; 220x170 px; its foam child goes at local (0,0)")
    for i in range(2):
        import random
        rnd = random.Random(70 + i)
        bub = [(rnd.uniform(56, 184), rnd.uniform(56, 134), rnd.uniform(22, 38)) for k in range(9)]
        body = [circle(x, y, r, SKY_D, SKY_D, 10) for x, y, r in bub]
        body += [circle(x, y, r, WHITE, None) for x, y, r in bub]
        body += [path(arc_path(x, y, r * 0.62, 200, 265), None, FOAM_B, 6) for x, y, r in bub]
        body += [path(arc_path(x, y, r, 20, 110), None, FOAM_B, 4) for x, y, r in bub[::2]]
        write(P + f"Foam/{i}", 240, 190, body, f"soap foam {i} that covers a dirt spot; 240x190 px, centred on the spot")
