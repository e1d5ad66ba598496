import os
"""The princess's hall for the main menu story: the room, its candles, and the mess the
monster's blast leaves behind."""
from lib import *

def candle(cx, base_y, h=70, w=26):
    return [rect(cx - w / 2, base_y - h, w, h, 8, CREAM, INK, 6),
            path(f"M {cx} {base_y - h - 4} V {base_y - h - 12}", None, INK, 4),
            path(f"M {cx} {base_y - h - 44} C {cx + 14} {base_y - h - 26} {cx + 12} {base_y - h - 12} {cx} {base_y - h - 10} "
                 f"C {cx - 12} {base_y - h - 12} {cx - 14} {base_y - h - 26} {cx} {base_y - h - 44} Z", FLAME_O, INK, 4),
            ellipse(cx, base_y - h - 20, 4, 7, FLAME_Y, None)]

def chandelier(cx, cy):
    s = [path(f"M {cx} 0 V {cy - 60}", None, INK, 8), circle(cx, cy - 60, 12, SUN, INK, 6),
         path(f"M {cx - 220} {cy} C {cx - 200} {cy + 90} {cx + 200} {cy + 90} {cx + 220} {cy}", None, INK, 26),
         path(f"M {cx - 220} {cy} C {cx - 200} {cy + 90} {cx + 200} {cy + 90} {cx + 220} {cy}", None, SUN, 12),
         path(f"M {cx} {cy - 60} L {cx - 150} {cy + 30} M {cx} {cy - 60} L {cx + 150} {cy + 30} M {cx} {cy - 60} V {cy + 66}",
              None, SUN_D, 8), circle(cx, cy + 80, 22, ROSE, INK, 6)]
    for x in (-220, -110, 0, 110, 220):
        yb = cy + (0 if abs(x) == 220 else (48 if abs(x) == 110 else 66)) - 10
        s += [ellipse(cx + x, yb + 4, 26, 10, SUN_D, INK, 5)] + candle(cx + x, yb)
    return s

def build():
    H = "Hall/"
    defs = [linear_grad("wall", 0, 0, 0, 760, [(0, "#F6E6FF"), (1, "#FFE3EE")]),
            linear_grad("floor", 0, 760, 0, 1080, [(0, "#F6CFA6"), (1, "#EDB88C")]),
            linear_grad("win", 0, 150, 0, 600, [(0, "#9ED8FF"), (1, "#E0F3FF")])]
    b = [rect(0, 0, 1920, 780, 0, "url(#wall)", None), rect(0, 760, 1920, 320, 0, "url(#floor)", None)]
    for x in range(-80, 2000, 160):
        b.append(path(f"M {x} 780 L {x - 120} 1080", None, "#E2A878", 5))
    b.append(path("M 0 880 H 1920 M 0 990 H 1920", None, "#E2A878", 5))
    b += [rect(0, 600, 1920, 170, 0, "#F3D4EA", None), path("M 0 600 H 1920", None, INK, 8),
          path("M 0 770 H 1920", None, INK, 10)]
    for x in range(60, 1920, 240):
        b.append(rect(x, 630, 160, 110, 20, None, "#E6B9D6", 6))
    for wx in (250, 1470):  # tall arched windows with curtains
        b += [path(f"M {wx} 580 V 300 C {wx} 160 {wx + 200} 160 {wx + 200} 300 V 580 Z", "url(#win)", INK, 10),
              path(f"M {wx + 100} 190 V 580 M {wx} 380 H {wx + 200}", None, INK, 8),
              circle(wx + 150, 260, 26, WHITE, None, 0, 0.7),
              path(f"M {wx - 50} 150 C {wx - 10} 300 {wx - 60} 480 {wx - 20} 620 L {wx - 80} 620 C {wx - 100} 440 {wx - 90} 300 {wx - 80} 150 Z",
                   ROSE, INK, 8),
              path(f"M {wx + 250} 150 C {wx + 210} 300 {wx + 260} 480 {wx + 220} 620 L {wx + 280} 620 C {wx + 300} 440 {wx + 290} 300 {wx + 280} 150 Z",
                   ROSE, INK, 8),
              rect(wx - 100, 130, 400, 30, 15, SUN_D, INK, 7)]
    # framed portrait and banners
    b += [rect(840, 180, 240, 290, 24, SUN, INK, 10), rect(866, 206, 188, 238, 14, SKY_L, INK, 6),
          circle(960, 300, 50, SKIN, INK, 6), path("M 910 300 C 910 230 1010 230 1010 300 C 990 270 930 270 910 300 Z", HAIR, INK, 5),
          path("M 900 444 C 900 380 1020 380 1020 444 Z", ROSE, INK, 6)]
    for bx in (640, 1180):
        b += [path(f"M {bx} 150 H {bx + 100} V 420 L {bx + 50} 380 L {bx} 420 Z", LAV, INK, 8),
              poly(star_pts(bx + 50, 240, 26, 12), SUN, INK, 5)]
    # red carpet
    b += [path("M 700 770 H 1220 L 1400 1080 H 520 Z", CORAL, INK, 8), path("M 730 790 H 1190 L 1350 1080", None, SUN, 6),
          path("M 730 790 L 570 1080", None, SUN, 6)]
    write(H + "Background", 1920, 1080, b, "the princess's hall (BG of the main menu); 1920x1080; floor line at y 770 "
          "(1.9 units below the centre): characters stand on y -3.2 to -4.2 units", defs)
    write(H + "Chandelier", 560, 360, chandelier(280, 200), "hanging candles (BG child 1); 560x360 px; hangs from "
          "the top edge; flames at y 100 (outer) to 166 (middle, 0.14 units above the centre)")
    defs = [radial_grad("lg", 300, 300, 300, [(0, SUN_L, 0.9), (0.45, SUN_L, 0.35), (1, SUN_L, 0)])]
    rays = [circle(300, 300, 300, "url(#lg)", None, 0)]
    for k in range(8):
        a = math.radians(k * 45)
        rays.append(poly([(300, 300), (300 + 300 * math.cos(a - 0.12), 300 + 300 * math.sin(a - 0.12)),
                          (300 + 300 * math.cos(a + 0.12), 300 + 300 * math.sin(a + 0.12))], WHITE, None, 0, 0.25))
    write(H + "Chandelier Light", 600, 600, rays, "warm light of the hanging candles (child 0 of the candles); "
          "600x600 px, turns about its centre: put it on the candles' middle flame", defs)
    fall = [path("M 40 80 C 60 150 260 150 280 80", None, INK, 26), path("M 40 80 C 60 150 260 150 280 80", None, SUN, 12),
            circle(160, 130, 18, ROSE, INK, 6), path("M 160 40 L 150 10 M 170 40 L 184 14", None, INK, 6)]
    for x in (40, 280):
        fall += [ellipse(x, 84, 24, 9, SUN_D, INK, 5)] + candle(x, 80)
    write(H + "Falling Candles", 320, 160, fall, "the candle ring that falls (BG child 2), with a broken chain; 320x160 px")
    fc = [ellipse(60, 80, 30, 10, SUN_D, INK, 5)] + candle(60, 76, 60, 26)
    write(H + "Falling Candle", 120, 160, [g(fc, "translate(0 0)")], "one tipping candle (child 0 of the falling candles); "
          "120x160 px; its foot is at the picture centre (60,80), so turning it 100 degrees lays it down")
    M = H + "Mess/"
    write(M + "0", 360, 240, [blob(180, 120, 90, 16, 0.45, 4, SOOT, None, 0, 0.75, 1.4, 0.85),
          blob(176, 118, 48, 9, 0.3, 8, SOOT_L, None, 0, 0.6, 1.3, 0.8),
          circle(40, 60, 12, SOOT, None, 0, 0.6), circle(320, 190, 10, SOOT, None, 0, 0.6), circle(300, 40, 8, SOOT, None, 0, 0.6)], "soot splat on the wall; 360x240 px")
    write(M + "1", 300, 160, [path(puff_path(150, 100, 64, 10, 5, 1.6, 0.55), DUST, DUST_D, 6),
          path(puff_path(110, 96, 24, 6, 3, 1.3, 0.6), DUST_L, None, 0, 0.8)], "pile of dust on the floor; 300x160 px")
    shards = [poly([(40, 120), (80, 80), (110, 130)], LAV, INK, 6), poly([(130, 130), (150, 70), (190, 110), (180, 136)], LAV_L, INK, 6),
              poly([(200, 136), (240, 100), (260, 136)], LAV, INK, 6), path("M 60 110 L 90 106", None, SUN, 5)]
    write(M + "2", 300, 160, shards, "broken vase shards on the floor; 300x160 px")
    frame = [rect(60, 40, 180, 140, 18, SUN, INK, 8, rot=-14), rect(84, 62, 132, 96, 10, SKY_L, INK, 6, rot=-14),
             path("M 100 130 L 130 90 L 150 120 L 170 100 L 200 140", None, MINT_D, 6), path("M 100 40 L 120 90", None, INK, 6)]
    write(M + "3", 300, 220, frame, "picture frame hanging crooked; 300x220 px")
    write(M + "4", 260, 200, [path("M 20 20 L 240 20 M 130 20 L 130 180 M 20 20 L 200 160 M 240 20 L 60 160", None, DUST_D, 8),
          path("M 20 20 L 240 20 M 130 20 L 130 180 M 20 20 L 200 160 M 240 20 L 60 160", None, "#F4F1FA", 4),
          path("M 60 50 Q 130 80 200 50 M 80 90 Q 130 120 180 90 M 100 130 Q 130 150 160 130", None, DUST_D, 8),
          path("M 60 50 Q 130 80 200 50 M 80 90 Q 130 120 180 90 M 100 130 Q 130 150 160 130", None, "#F4F1FA", 4)],
          "cobweb under the ceiling; 260x200 px, hangs from the top edge")
    write(M + "5", 240, 120, [path("M 20 90 C 40 50 90 60 110 80 C 140 50 200 50 220 90 Z", CREAM, INK, 6),
          ellipse(70, 96, 30, 10, CREAM_DEEP, None, 0), path("M 150 70 L 170 20", None, INK, 6)],
          "spilt candle wax with a snapped wick; 240x120 px")
    defs = [radial_grad("vig", 960, 540, 1100, [(0, SOOT, 0), (0.55, SOOT, 0), (1, SOOT, 0.75)])]
    cr = [rect(0, 0, 1920, 1080, 0, "url(#vig)", None)]
    for d in ("M 0 120 L 90 160 L 120 240 L 210 270", "M 1920 200 L 1820 230 L 1800 320 L 1700 350",
              "M 700 0 L 720 80 L 680 140", "M 1300 0 L 1280 60 L 1330 120 L 1310 170"):
        cr.append(path(d, None, SOOT, 8, 0.7))
    for x, y, r in ((160, 420, 60), (1760, 520, 70), (480, 80, 50), (1500, 90, 55)):
        cr.append(blob(x, y, r, 12, 0.4, x, SOOT, None, 0, 0.35))
    write(H + "After Effects", 1920, 1080, cr, "full-screen aftermath overlay (afterEffectsBG): smoky edges and "
          "cracks, transparent in the middle; 1920x1080", defs)
