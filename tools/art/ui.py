import os
"""UI kit: round buttons, switches, panels, slots, bubbles, icons, loading cover."""
from lib import *

def icon(name, col_d):
    """Icon shapes centred on (0, 0), sized for a 160 px button (about 90 px across)."""
    W = WHITE
    if name == "play":
        s = [poly([(-22, -38), (38, 0), (-22, 38)], W, W, 16)]
    elif name == "back":
        s = [path("M 34 0 H -30 M -6 -28 L -34 0 L -6 28", None, W, 18)]
    elif name == "next":
        s = [path("M -34 0 H 30 M 6 -28 L 34 0 L 6 28", None, W, 18)]
    elif name == "close":
        s = [path("M -26 -26 L 26 26 M 26 -26 L -26 26", None, W, 20)]
    elif name == "tick":
        s = [path("M -34 2 L -10 26 L 34 -24", None, W, 20)]
    elif name == "replay":
        s = [path(arc_path(0, 0, 30, -62, 215), None, W, 16),
             poly([(-6, -30), (16, -48), (18, -10)], W, W, 10)]
    elif name == "snapshot":
        s = [rect(-16, -38, 32, 18, 6, W, W, 6), rect(-42, -26, 84, 60, 14, W, None),
             circle(0, 4, 20, col_d, None), circle(0, 4, 10, W, None), circle(28, -14, 5, col_d, None)]
    elif name == "share":
        s = [path("M 22 -26 L -22 0 L 22 26", None, W, 9),
             circle(24, -27, 14, W, None), circle(-24, 0, 14, W, None), circle(24, 27, 14, W, None)]
    elif name == "home":
        s = [path("M -40 -2 L 0 -38 L 40 -2", None, W, 14),
             rect(-27, -10, 54, 46, 6, W, None), rect(-9, 10, 18, 26, 5, col_d, None)]
    elif name == "menu":
        s = [path("M -32 -24 H 32 M -32 0 H 32 M -32 24 H 32", None, W, 14)]
    elif name == "music":
        s = [path("M -14 24 V -26 L 34 -36 V 14", None, W, 10),
             path("M -14 -26 L 34 -36 V -20 L -14 -10 Z", W, W, 6),
             ellipse(-25, 26, 15, 12, W, None, rot=-20), ellipse(23, 16, 15, 12, W, None, rot=-20)]
    elif name in ("effects", "effects_off"):
        s = [path("M -40 -14 H -22 L 2 -34 V 34 L -22 14 H -40 Z", W, W, 8)]
        if name == "effects":
            s += [path("M 16 -16 Q 28 0 16 16", None, W, 9), path("M 26 -30 Q 48 0 26 30", None, W, 9)]
        else:
            s += [path("M 16 -14 L 42 14 M 42 -14 L 16 14", None, W, 11)]
    elif name == "like":
        s = [path("M 0 34 C -58 -2 -36 -50 0 -20 C 36 -50 58 -2 0 34 Z", W, W, 6)]
    elif name == "rate":
        s = [poly(star_pts(0, 2, 42, 19), W, W, 8)]
    elif name == "skip":
        s = [poly([(-36, -28), (-4, 0), (-36, 28)], W, W, 12), poly([(2, -28), (34, 0), (2, 28)], W, W, 12),
             path("M 40 -28 V 28", None, W, 10)]
    elif name == "garden":
        s = [path("M 0 10 V 42", None, W, 9), ellipse(-14, 30, 14, 7, W, None, rot=-30)]
        for k in range(5):
            a = math.radians(-90 + k * 72)
            s.append(circle(17 * math.cos(a), -8 + 17 * math.sin(a), 14, W, None))
        s.append(circle(0, -8, 11, col_d, None))
    elif name == "paint":
        s = [path("M -8 -38 C 30 -40 46 -12 38 10 C 32 26 16 16 8 26 C 0 38 -22 40 -34 24 "
                  "C -48 4 -42 -36 -8 -38 Z", W, W, 6),
             circle(-18, -16, 8, CORAL, None), circle(6, -22, 8, SUN_D, None),
             circle(24, -6, 8, MINT_D, None), circle(-24, 8, 8, SKY_D, None)]
    elif name == "pixel":
        s = []
        cols = [CORAL, SUN_D, MINT_D, SKY_D, LAV_D, ROSE_D, SUN_D, MINT_D, CORAL]
        for i in range(3):
            for j in range(3):
                s.append(rect(-36 + j * 25, -36 + i * 25, 22, 22, 5, W if (i + j) % 2 == 0 else cols[i * 3 + j], None))
    elif name == "speak":
        # a speech bubble with two sound waves: "say it again"
        s = [path("M -40 -30 C -40 -42 -32 -44 -22 -44 H 10 C 22 -44 28 -38 28 -28 V -2 C 28 10 22 14 10 14 "
                  "H -12 L -30 32 L -26 14 H -28 C -36 14 -40 8 -40 -2 Z", W, W, 6),
             circle(-22, -15, 6, col_d, None), circle(-6, -15, 6, col_d, None), circle(10, -15, 6, col_d, None),
             path("M 38 -30 Q 48 -15 38 0", None, W, 8), path("M 46 -42 Q 62 -15 46 12", None, W, 8)]
    else:
        raise ValueError(name)
    return s

def button(res, name, col, col_d, size=160, note=""):
    """Round candy button: a darker lip below the face, soft highlight, white icon."""
    c = size / 2 + 10
    W = size + 20
    H = size + 20
    r = size / 2 - 4
    cy = c - 5
    k = size / 160
    ic = icon(name, col_d)
    body = [circle(c, cy + 12, r, col_d, INK, 8),
            circle(c, cy, r, col, INK, 8),
            path(arc_path(c, cy, r - 14, 200, 255), None, WHITE, 10, 0.55),
            g([g([s.replace(WHITE, col_d) for s in ic], "translate(0 5)"), *ic],
              f"translate({fmt(c)} {fmt(cy)}) scale({fmt(k)})")]
    write(res, W, H, body, f"{note or name + ' button'}; {W}x{H} px, button face centre at "
          f"({fmt(c)},{fmt(cy)}), pivot at picture centre")

def off_mark(res, size=160):
    c = size / 2 + 10
    W = size + 20
    o = size * 0.3
    cy = c - 5
    body = [line(c - o, cy - o, c + o, cy + o, INK, 30), line(c - o, cy - o, c + o, cy + o, CORAL, 16)]
    write(res, W, W, body, f"red 'off' slash drawn over a {size} px round button; same {W}x{W} canvas, "
          "place at the button's own position")

def dialog(res, w, h, head, head_d, note):
    body = [rect(14, 24, w - 28, h - 34, 56, head_d, INK, 10),
            rect(14, 14, w - 28, h - 34, 56, CREAM, INK, 10),
            path(f"M 14 {70 + 56} V 70 A 56 56 0 0 1 70 14 H {w - 70} A 56 56 0 0 1 {w - 14} 70 V {70 + 56} Z",
                 head, INK, 10),
            rect(44, 150, w - 88, h - 210, 36, WHITE, CREAM_DEEP, 6),
            path(f"M 80 40 H {w - 200}", None, WHITE, 10, 0.5)]
    write(res, w, h, body, note + f"; {w}x{h} px, header band y 14..126 for a title label, "
          f"body box x 44..{w - 44}, y 150..{h - 60}")


def build():
    B = "UI/Buttons/"
    buttons = [("Play", "play", MINT, MINT_D, 260, "main play button"),
            ("Back", "back", SKY, SKY_D, 160, ""), ("Next", "next", SKY, SKY_D, 160, ""),
            ("Close", "close", CORAL, CORAL_D, 140, "close button (small, still 140 px)"),
            ("Tick", "tick", MINT, MINT_D, 180, "tick button that ends decorating"),
            ("Replay", "replay", SUN, SUN_D, 160, ""), ("Snapshot", "snapshot", LAV, LAV_D, 160, ""),
            ("Share", "share", SKY, SKY_D, 160, ""), ("Home", "home", ROSE, ROSE_D, 160, ""), ("Say Again", "speak", SKY, SKY_D, 160, "say it again: the princess repeats what to do"),
            ("Menu", "menu", LAV, LAV_D, 160, ""), ("Music", "music", SKY, SKY_D, 160, "music switch (on look)"),
            ("Effects On", "effects", PEACH, CORAL, 160, "effects switch, on look"),
            ("Effects Off", "effects_off", GREY, GREY_D, 160, "effects switch, off look (child 0 of the switch)"),
            ("Like", "like", ROSE, ROSE_D, 160, ""), ("Rate", "rate", SUN, SUN_D, 160, ""),
            ("Skip", "skip", LAV, LAV_D, 160, ""), ("Garden", "garden", MINT, MINT_D, 180, "garden button of the map"),
            ("Paint", "paint", ROSE, ROSE_D, 200, "starts the colour-by-number picture"),
            ("Pixel Art", "pixel", SUN, SUN_D, 200, "pixel-art pop-up opener"),
            ("Resume", "play", MINT, MINT_D, 180, "resume panel: go on (decorate again)"),
            ("Restart", "replay", SUN, SUN_D, 180, "resume panel: clean again"),
            ("Yes", "tick", MINT, MINT_D, 180, "rate panel: yes"), ("No", "close", CORAL, CORAL_D, 180, "rate panel: no")]
    for n, ic, c, cd, s, note in buttons:
        button(B + n, ic, c, cd, s, note)
    off_mark(B + "Off Mark", 160)

    # --- panels ---
    dialog("UI/Panels/Dialog", 900, 620, LAV, LAV_D, "generic dialog panel")
    dialog("UI/Panels/Resume", 900, 620, SKY, SKY_D, "resume panel dialog (room already done)")
    dialog("UI/Panels/Rate", 900, 620, SUN, SUN_D, "rate panel; star row sits in the body box")
    dialog("UI/Panels/Pixel Art", 800, 620, ROSE, ROSE_D, "pixel-art pop-up box")
    write("UI/Panels/Button Strip", 1000, 240, [rect(12, 22, 976, 206, 103, LAV_D, INK, 10),
          rect(12, 12, 976, 206, 103, LAV_L, INK, 10), path("M 110 40 H 700", None, WHITE, 10, 0.6)],
          "soft pill behind the completion buttons; 1000x240 px")
    write("UI/Panels/Item Bar", 1500, 280, [rect(12, 22, 1476, 246, 60, LAV_D, INK, 10),
          rect(12, 12, 1476, 246, 60, LAV_L, INK, 10),
          rect(40, 40, 1420, 190, 40, WHITE, None, 0, 0.55)],
          "decoration item panel (LowerPanel) backdrop; 1500x280 px, slots in the inner box x 40..1460, y 40..230")
    write("UI/Panels/Category Bar", 1500, 260, [rect(12, 22, 1476, 226, 113, SUN_D, INK, 10),
          rect(12, 12, 1476, 226, 113, SUN_L, INK, 10)],
          "strip behind the category buttons; 1500x260 px")
    # greeting burst: rotating rays (pivot centre)
    rays = []
    for k in range(16):
        a0 = math.radians(k * 22.5 - 6); a1 = math.radians(k * 22.5 + 6)
        rays.append(poly([(400, 400), (400 + 400 * math.cos(a0), 400 + 400 * math.sin(a0)),
                          (400 + 400 * math.cos(a1), 400 + 400 * math.sin(a1))], SUN_L if k % 2 else WHITE, None, 0, 0.85))
    write("UI/Panels/Greeting Burst", 800, 800,
          [circle(400, 400, 390, SUN, None, 0, 0.9), *rays, circle(400, 400, 230, SUN_L, None, 0),
           circle(400, 400, 230, None, WHITE, 12, 0.8)],
          "greeting pop-up background that turns; 800x800 px, turns about its centre", )
    # greeting pictures: trophy and smiling star medal
    tro = [ellipse(200, 360, 110, 22, SUN_D, INK, 8),
           rect(130, 300, 140, 52, 14, WOOD, INK, 8), rect(178, 240, 44, 64, 10, SUN_D, INK, 8),
           path("M 96 96 C 40 96 40 190 130 196", None, INK, 30), path("M 304 96 C 360 96 360 190 270 196", None, INK, 30),
           path("M 96 96 C 40 96 40 190 130 196", None, SUN, 16), path("M 304 96 C 360 96 360 190 270 196", None, SUN, 16),
           path("M 90 70 H 310 C 310 190 260 250 200 250 C 140 250 90 190 90 70 Z", SUN, INK, 10),
           path("M 122 100 C 124 160 146 200 170 214", None, WHITE, 12, 0.6),
           poly(star_pts(200, 150, 46, 20), WHITE, None, 0),
           circle(182, 146, 5, INK, None), circle(218, 146, 5, INK, None),
           path("M 186 164 Q 200 176 214 164", None, INK, 5)]
    write("UI/Greetings/0", 400, 400, tro, "greeting picture 0: a smiling trophy; 400x400 px")
    med = [path("M 160 280 L 120 390 L 160 370 L 180 396 L 200 290 Z", SKY, INK, 8),
           path("M 240 280 L 280 390 L 240 370 L 220 396 L 200 290 Z", ROSE, INK, 8),
           poly(star_pts(200, 190, 150, 78), SUN, INK, 12),
           poly(star_pts(200, 190, 100, 52), SUN_L, None, 0, 0.7),
           ellipse(164, 182, 10, 14, INK, None), ellipse(236, 182, 10, 14, INK, None),
           circle(160, 177, 4, WHITE, None), circle(232, 177, 4, WHITE, None),
           ellipse(146, 216, 16, 10, BLUSH, None, 0, 0.8), ellipse(254, 216, 16, 10, BLUSH, None, 0, 0.8),
           path("M 176 212 Q 200 240 224 212", None, INK, 8)]
    write("UI/Greetings/1", 400, 400, med, "greeting picture 1: a happy star medal; 400x400 px")

    # backdrops (stretched by the UI image's own size)
    write("UI/Backdrops/Plain", 32, 32, [rect(0, 0, 32, 32, 0, WHITE, None)],
          "plain white 32x32, tinted and stretched by the UI image (fading backdrops)")
    write("UI/Backdrops/Dim", 32, 32, [rect(0, 0, 32, 32, 0, "#3A2A4A", None)],
          "dark plum 32x32 for dimming behind panels; stretch to the screen")
    # toast
    write("UI/Toast", 1100, 140, [rect(8, 14, 1084, 118, 59, LAV_L, INK, 6),
          rect(8, 8, 1084, 118, 59, WHITE, INK, 6)], "toast background pill; 1100x140 px, black 40 px text centred")
    # speech bubbles
    def bubble(res, left):
        w, h = 760, 360
        bx, by, bw, bh = 20, 20, 720, 260
        tail = [(150, 270), (60, 350), (250, 270)] if left else [(w - 150, 270), (w - 60, 350), (w - 250, 270)]
        body = [poly(tail, WHITE, INK, 10), rect(bx, by, bw, bh, 110, WHITE, INK, 10),
                poly([(tail[0][0] + (8 if left else -8), 262), tail[1], (tail[2][0] + (-8 if left else 8), 262)], WHITE, None, 0),
                path("M 120 50 H 400", None, SKY_L, 12)]
        write(res, w, h, body, f"speech bubble, tail to the {'lower left' if left else 'lower right'}; {w}x{h} px, "
              f"text box x 70..690, y 50..250 (centre {380},{150} = 0.3 units above the picture centre); "
              f"tail tip at ({tail[1][0]},{tail[1][1]})")
    bubble("UI/Bubbles/Left", True)
    bubble("UI/Bubbles/Right", False)
    # slots
    write("UI/Slots/Category", 220, 220, [circle(110, 118, 96, SUN_D, INK, 8), circle(110, 108, 96, SUN, INK, 8),
          circle(110, 108, 74, WHITE, None), path(arc_path(110, 108, 84, 200, 250), None, WHITE, 8, 0.7)],
          "category button frame; 220x220 px, icon area a 148 px circle at (110,108)")
    write("UI/Slots/Item", 220, 220, [rect(10, 20, 200, 190, 40, LAV_D, INK, 8), rect(10, 10, 200, 190, 40, WHITE, INK, 8),
          rect(26, 26, 168, 158, 28, LAV_L, None, 0, 0.6)],
          "item slot frame; 220x220 px, item picture box x 26..194, y 26..184")
    write("UI/Slots/Item Glow", 220, 220, [rect(6, 6, 208, 208, 46, None, SUN, 12)],
          "overlay ring for an item slot (slot child 1 if a scene wants one); same canvas as Slots/Item")
    # icons
    lock = [path("M 40 70 V 46 C 40 6 110 6 110 46 V 70", None, INK, 30), path("M 40 70 V 46 C 40 6 110 6 110 46 V 70", None, GREY, 14),
            rect(20, 64, 110, 86, 24, SUN, INK, 8), rect(32, 74, 86, 10, 5, WHITE, None, 0, 0.5),
            circle(75, 100, 12, INK, None), rect(70, 104, 10, 24, 5, INK, None)]
    write("UI/Icons/Lock", 150, 160, lock, "padlock for a locked room; 150x160 px")
    write("UI/Icons/Star Full", 150, 150, [poly(star_pts(75, 80, 66, 32), SUN, INK, 10),
          path("M 50 64 L 62 54", None, WHITE, 8, 0.8)], "full star; 150x150 px, star centre (75,80)")
    write("UI/Icons/Star Empty", 150, 150, [poly(star_pts(75, 80, 66, 32), LAV_L, INK, 10)],
          "empty star; 150x150 px, star centre (75,80)")
    heart = [path("M 75 130 C 0 86 20 18 75 52 C 130 18 150 86 75 130 Z", ROSE, INK, 8),
             path("M 44 62 C 50 52 58 50 64 54", None, WHITE, 8, 0.7)]
    write("UI/Icons/Heart", 150, 150, heart, "heart; 150x150 px")
    # pointer hint: fingertip at the picture centre (120,120)
    ph = [path("M 120 120 C 104 122 100 134 100 150 L 100 214 C 84 200 60 196 52 210 C 46 222 60 232 84 252 "
               "L 120 284 C 150 300 200 300 214 270 C 226 246 224 210 222 190 C 220 170 200 166 190 176 "
               "C 188 160 170 154 160 166 C 156 152 140 148 136 160 L 136 134 C 136 124 130 120 120 120 Z",
               WHITE, INK, 8),
          path("M 160 166 V 196 M 190 176 V 202", None, INK_SOFT, 5),
          circle(120, 120, 18, None, SUN, 6, 0.9), circle(120, 120, 34, None, SUN, 5, 0.5)]
    write("UI/Hint/Pointer", 240, 320, ph, "pointing hand hint; 240x320 px, FINGERTIP AT (120,120) "
          "= 0.4 units above the picture centre; rings show the touch")
    # map room label plaque (text label goes on top)
    write("UI/Label", 440, 130, [path("M 40 30 L 4 66 L 40 104 Z", ROSE_D, INK, 8), path("M 400 30 L 436 66 L 400 104 Z", ROSE_D, INK, 8),
          rect(30, 12, 380, 100, 40, ROSE, INK, 8), path("M 66 34 H 300", None, WHITE, 8, 0.5)],
          "ribbon plaque for a room label; 440x130 px, text centred at (220,62), white 44 px")
    # loading cover
    defs = [linear_grad("lg", 0, 0, 0, 1080, [(0, "#FFE3EF"), (0.55, "#E9DDFF"), (1, "#D4ECFF")])]
    body = [rect(0, 0, 1920, 1080, 0, "url(#lg)", None)]
    import random
    rnd = random.Random(7)
    for i in range(26):
        x, y = rnd.uniform(60, 1860), rnd.uniform(40, 620)
        r = rnd.uniform(10, 22)
        body.append(poly(star_pts(x, y, r, r * 0.45), WHITE, None, 0, 0.75))
    castle = ("M 560 1080 V 760 H 620 V 700 H 680 V 760 H 760 V 560 L 820 470 L 880 560 V 760 H 900 V 620 "
              "L 960 500 L 1020 620 V 760 H 1040 V 560 L 1100 470 L 1160 560 V 760 H 1240 V 700 H 1300 V 760 H 1360 V 1080 Z")
    body += [path(castle, WHITE, None, 0, 0.55), ellipse(960, 1120, 1200, 200, WHITE, None, 0, 0.6),
             circle(960, 420, 90, WHITE, None, 0, 0.45), circle(960, 420, 60, WHITE, None, 0, 0.5)]
    write("UI/Loading", 1920, 1080, body, "loading cover: soft full-screen picture; 1920x1080", defs)
