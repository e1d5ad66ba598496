import os
"""The monster of the intro story, as separate body parts (each fades on its own), and the
effect pictures of its fire breath and blast.

Every limb's picture is centred on its joint, so a rotation in an animation clip swings it
about the joint. Part offsets from the body's centre are listed in the README."""
from lib import *

PARTS = {}  # name -> (joint offset x, y in px from the body centre, canvas w, h)

def part(name, off, w, h, shapes, note):
    PARTS[name] = (off, w, h)
    write("Characters/Monster/" + name, w, h, shapes,
          f"monster {note}; {w}x{h} px, centred on its joint; place at ({fmt(off[0] / 100)}, {fmt(-off[1] / 100)}) units from the body centre")

def mirror(shapes, w):
    return [g(shapes, f"translate({w} 0) scale(-1 1)")]

def build():
    # tail: joint at canvas centre (130,130), curling up to the right with a spade tip
    tail = [path("M 130 130 C 190 150 240 120 226 70", None, INK, 40), path("M 130 130 C 190 150 240 120 226 70", None, VIOLET, 26),
            path("M 226 70 L 196 40 L 232 18 L 252 56 Z", VIOLET_D, INK, 8)]
    part("Tail", (150, 120), 260, 260, tail, "tail (behind the body)")
    wing = [path("M 120 120 C 90 70 60 40 10 30 C 30 60 20 80 40 96 C 30 110 40 130 60 132 C 70 150 100 150 120 120 Z",
                 LAV, INK, 8), path("M 116 118 L 40 56 M 114 122 L 56 112", None, LAV_D, 6)]
    part("Wing Left", (-120, -80), 240, 240, wing, "little bat wing, screen left (behind the body)")
    part("Wing Right", (120, -80), 240, 240, mirror(wing, 240), "little bat wing, screen right (behind the body)")
    body = [path("M 210 30 C 330 30 390 150 396 260 C 402 380 330 440 210 440 C 90 440 18 380 24 260 C 30 150 90 30 210 30 Z",
                 VIOLET, INK, 10),
            path("M 210 170 C 290 170 330 250 326 320 C 322 390 280 420 210 420 C 140 420 98 390 94 320 C 90 250 130 170 210 170 Z",
                 LIME, None, 0),
            path("M 150 300 Q 210 320 270 300 M 140 350 Q 210 372 280 350", None, LIME_D, 6),
            path("M 90 150 C 100 110 126 84 160 70", None, VIOLET_L, 12, 0.8),
            circle(96, 230, 10, VIOLET_L, None, 0, 0.7), circle(330, 200, 8, VIOLET_L, None, 0, 0.7), circle(340, 330, 11, VIOLET_L, None, 0, 0.7)]
    part("Body", (0, 0), 420, 470, body, "body with belly (the main part)")
    foot = [path("M 20 40 C 20 100 140 100 140 40 C 140 10 20 10 20 40 Z", VIOLET_D, INK, 8),
            path("M 46 86 V 72 M 80 90 V 74 M 114 86 V 72", None, INK, 6)]
    part("Foot Left", (-90, 200), 160, 120, foot, "foot, screen left")
    part("Foot Right", (90, 200), 160, 120, mirror(foot, 160), "foot, screen right")
    arm = [path("M 120 120 C 80 140 56 170 50 200", None, INK, 50), path("M 120 120 C 80 140 56 170 50 200", None, VIOLET, 36),
           path("M 30 196 L 22 226 M 50 204 L 48 234 M 70 198 L 76 226", None, INK, 18),
           path("M 30 196 L 22 226 M 50 204 L 48 234 M 70 198 L 76 226", None, SUN_L, 8)]
    part("Arm Left", (-185, 20), 240, 240, arm, "arm with claws, screen left, joint at the shoulder")
    part("Arm Right", (185, 20), 240, 240, mirror(arm, 240), "arm with claws, screen right, joint at the shoulder")
    horn = [path("M 40 90 C 40 40 50 20 20 4 C 80 10 96 50 90 90 Z", SUN_L, INK, 8),
            path("M 48 60 Q 66 58 86 64 M 46 40 Q 60 38 78 44", None, SUN_D, 5)]
    part("Horn Left", (-80, -200), 120, 180, horn, "horn, screen left, joint at its base")
    part("Horn Right", (80, -200), 120, 180, mirror(horn, 120), "horn, screen right, joint at its base")
    eyes_o = []
    for ex in (80, 180):
        eyes_o += [ellipse(ex, 80, 46, 52, WHITE, INK, 8), circle(ex - 12, 88, 22, INK, None), circle(ex - 4, 78, 8, WHITE, None)]
    eyes_o += [path("M 40 22 L 110 40 M 220 22 L 150 40", None, INK, 12)]
    part("Eyes", (0, -100), 260, 160, eyes_o, "big eyes looking left at the princess, with cheeky brows")
    eyes_c = []
    for ex in (80, 180):
        eyes_c += [ellipse(ex, 80, 50, 56, VIOLET, None), path(f"M {ex - 38} 84 Q {ex} 110 {ex + 38} 84", None, INK, 10)]
    eyes_c += [path("M 40 36 L 110 50 M 220 36 L 150 50", None, INK, 12)]
    part("Eyes Closed", (0, -100), 260, 160, eyes_c, "closed eyes for blinking (covers the open eyes)")
    mouth = [path("M 40 40 Q 130 110 220 40 Q 130 80 40 40 Z", INK, INK, 8),
             poly([(80, 52), (92, 80), (104, 60)], WHITE, INK, 4), poly([(156, 60), (168, 80), (180, 52)], WHITE, INK, 4)]
    part("Mouth", (0, 10), 260, 140, mouth, "closed cheeky grin with two little fangs")
    mouth_o = [path("M 50 30 Q 130 10 210 30 Q 200 130 130 130 Q 60 130 50 30 Z", "#5B2350", INK, 8),
               ellipse(130, 104, 40, 18, CORAL, None), poly([(76, 30), (88, 58), (100, 28)], WHITE, INK, 4),
               poly([(160, 28), (172, 58), (184, 30)], WHITE, INK, 4)]
    part("Mouth Open", (0, 10), 260, 140, mouth_o, "wide open mouth (laugh, fire breath)")

    # fire breath: narrow end at the right edge (the mouth), flames going left
    fire = [path("M 500 120 C 420 60 300 20 40 40 C 80 70 10 100 30 120 C 10 140 80 170 40 200 C 300 220 420 180 500 120 Z",
                 FLAME_R, INK, 8),
            path("M 490 120 C 420 84 320 60 120 70 C 150 96 110 110 120 120 C 110 132 150 146 120 170 C 320 180 420 156 490 120 Z",
                 FLAME_O, None, 0),
            path("M 480 120 C 430 100 360 92 240 96 C 258 110 250 130 240 144 C 360 148 430 140 480 120 Z", FLAME_Y, None, 0)]
    write("Characters/Monster/Fire", 520, 240, fire, "fire breath, 520x240 px; the narrow end at the right edge "
          "(500,120) goes at the mouth: place the centre 2.4 units left of the mouth when the monster faces left")
    E = "Effects/"
    rays = []
    for k in range(12):
        a = math.radians(k * 30)
        rays.append(poly([(200 + 60 * math.cos(a - 0.2), 200 + 60 * math.sin(a - 0.2)),
                          (200 + 190 * math.cos(a), 200 + 190 * math.sin(a)),
                          (200 + 60 * math.cos(a + 0.2), 200 + 60 * math.sin(a + 0.2))], SUN if k % 2 else FLAME_O, None, 0))
    write(E + "Blast", 400, 400, rays + [circle(200, 200, 90, FLAME_Y, None, 0), circle(200, 200, 56, WHITE, None, 0)],
          "blast burst of the monster's spell; 400x400 px, centred; grow its scale for the blast")
    defs = [radial_grad("gl", 100, 100, 100, [(0, WHITE, 1), (0.35, SUN_L, 0.8), (1, SUN, 0)])]
    write(E + "Glow", 200, 200, [circle(100, 100, 100, "url(#gl)", None, 0)], "soft round light; 200x200 px", defs)
    defs = [radial_grad("pg", 100, 100, 100, [(0, WHITE, 1), (0.3, LAV_L, 0.8), (1, LAV, 0)])]
    write(E + "Power", 200, 200, [circle(100, 100, 100, "url(#pg)", None, 0),
          poly(star_pts(100, 100, 60, 14, 4), WHITE, None, 0, 0.9)], "magic power gathering glow (lavender); 200x200 px", defs)
    write(E + "Spark", 100, 100, [poly(star_pts(50, 50, 46, 12, 4), SUN_L, SUN_D, 4)], "four-point sparkle; 100x100 px")
    write(E + "Star", 100, 100, [poly(star_pts(50, 52, 44, 20), SUN, INK, 5)], "small star for bursts; 100x100 px")
    write(E + "Heart", 100, 100, [path("M 50 84 C 0 54 14 10 50 32 C 86 10 100 54 50 84 Z", ROSE, INK, 5)], "small heart for bursts; 100x100 px")
    write(E + "Smoke", 180, 180, [path(puff_path(90, 90, 58, 7, 6), LAV_L, DUST_D, 6),
          path(puff_path(80, 80, 30, 5, 3), WHITE, None, 0, 0.6)], "soft smoke puff (the monster vanishing); 180x180 px")
    write(E + "Dust Puff", 160, 160, [path(puff_path(80, 80, 50, 7, 5), DUST_L, DUST_D, 5),
          circle(64, 66, 12, WHITE, None, 0, 0.6)], "grey dust puff (brushing); 160x160 px")
    write(E + "Flame", 120, 160, [path("M 60 10 C 90 60 110 80 110 110 C 110 140 88 154 60 154 C 32 154 10 140 10 110 "
          "C 10 80 40 70 60 10 Z", FLAME_O, INK, 6), path("M 60 70 C 76 96 86 108 86 124 C 86 140 74 146 60 146 "
          "C 46 146 34 140 34 124 C 34 108 46 98 60 70 Z", FLAME_Y, None, 0)], "flame tongue for fire particles; 120x160 px")
    for i, c in enumerate((ROSE, SUN, MINT, SKY)):
        sh = [rect(20, 34, 60, 32, 8, c, INK, 4, rot=20 * i - 20)] if i % 2 == 0 else [circle(50, 50, 24, c, INK, 4)]
        write(E + f"Confetti/{i}", 100, 100, sh, f"confetti piece {i}; 100x100 px")
    write(E + "Bubble", 100, 100, [circle(50, 50, 40, FOAM_B, SKY_D, 5, 0.9), path(arc_path(50, 50, 26, 200, 260), None, WHITE, 7)],
          "soap bubble; 100x100 px")
    write(E + "Drop", 80, 100, [path("M 40 8 C 56 40 70 56 70 70 C 70 88 56 96 40 96 C 24 96 10 88 10 70 C 10 56 24 40 40 8 Z",
          WATER, INK, 5), path("M 28 66 Q 28 80 38 86", None, WHITE, 6)], "water drop; 80x100 px")
