import os
"""The princess: the talking princess as separate parts, and the princess with the brush.

Head parts share one 300x300 canvas and body parts one 360x420 canvas, so every part sits at
local (0, 0) under its parent. The head goes 2.75 units above the body's centre."""
from lib import *

HEAD_DY = -275  # head canvas centre relative to body canvas centre, in px (SVG y down)

def arm_path(d, sw_skin=22):
    return [path(d, None, INK, sw_skin + 14), path(d, None, SKIN, sw_skin)]

def hand(cx, cy, r=17):
    return circle(cx, cy, r, SKIN, INK, 6)

def head_shapes():
    s = []
    # hair behind the face (a soft bob)
    s.append(path("M 150 52 C 60 52 46 130 50 190 C 52 236 64 262 92 262 C 110 262 116 246 114 232 "
                  "L 186 232 C 184 246 190 262 208 262 C 236 262 248 236 250 190 C 254 130 240 52 150 52 Z",
                  HAIR, INK, 8))
    s.append(path("M 72 150 C 70 190 74 226 92 246", None, HAIR_D, 8, 0.7))
    s.append(path("M 228 150 C 230 190 226 226 208 246", None, HAIR_D, 8, 0.7))
    # face
    s.append(circle(150, 160, 80, SKIN, INK, 8))
    # bangs
    s.append(path("M 70 150 C 70 96 104 70 150 70 C 196 70 230 96 230 150 C 214 130 196 118 178 112 "
                  "C 172 126 160 134 146 136 C 150 124 150 116 146 108 C 128 124 100 138 70 150 Z",
                  HAIR, INK, 8))
    # tiara
    s.append(path("M 108 78 L 114 42 L 132 64 L 150 30 L 168 64 L 186 42 L 192 78 C 166 68 134 68 108 78 Z",
                  SUN, INK, 7))
    s.append(circle(150, 54, 7, ROSE, None))
    # cheeks and nose
    s.append(ellipse(104, 196, 15, 9, BLUSH, None, 0, 0.75))
    s.append(ellipse(196, 196, 15, 9, BLUSH, None, 0, 0.75))
    s.append(path("M 146 190 Q 150 194 154 190", None, SKIN_D, 5))
    return s

def eyes(kind):
    s = []
    for ex, side in ((118, -1), (182, 1)):
        if kind == "closed":
            s.append(ellipse(ex, 168, 19, 21, SKIN, None))
            s.append(path(f"M {ex - 14} 166 Q {ex} 180 {ex + 14} 166", None, INK, 6))
            s.append(path(f"M {ex + side * 14} 166 L {ex + side * 20} 160", None, INK, 4))
            continue
        if kind == "happy":
            s.append(ellipse(ex, 168, 19, 21, SKIN, None))
            s.append(path(f"M {ex - 14} 172 Q {ex} 154 {ex + 14} 172", None, INK, 6))
            continue
        dx = 6 if kind == "side" else 0
        if kind == "side":
            s.append(ellipse(ex, 168, 19, 21, SKIN, None))
        s.append(ellipse(ex + dx, 168, 12, 16, INK, None))
        s.append(circle(ex + dx + 4, 162, 5, WHITE, None))
        s.append(circle(ex + dx - 4, 174, 2.5, WHITE, None))
        s.append(path(f"M {ex + side * 11} 160 L {ex + side * 19} 156", None, INK, 4))
        if kind == "side":  # a determined little frown
            s.append(path(f"M {ex - 14} {140 if side < 0 else 146} L {ex + 14} {146 if side < 0 else 140}", None, HAIR_D, 6))
    return s

def lips(n):
    if n == 0:
        return [path("M 136 212 Q 150 224 164 212", None, INK, 6)]
    if n == 1:
        return [ellipse(150, 216, 12, 8, "#C8506E", INK, 5), ellipse(150, 220, 6, 3, ROSE_L, None)]
    return [ellipse(150, 219, 16, 14, "#C8506E", INK, 5), ellipse(150, 226, 9, 5, ROSE_L, None)]

def head_after():
    return [path("M 132 40 C 120 20 136 10 128 -4", None, INK, 14), path("M 132 40 C 120 20 136 10 128 -4", None, HAIR, 6),
            path("M 170 44 C 184 26 172 16 186 6", None, INK, 14), path("M 170 44 C 184 26 172 16 186 6", None, HAIR, 6),
            blob(110, 120, 16, 7, 0.3, 3, SOOT, None, 0, 0.55), blob(206, 206, 13, 7, 0.3, 5, SOOT, None, 0, 0.5),
            blob(170, 132, 9, 6, 0.3, 9, SOOT, None, 0, 0.45)]

def body_shapes():
    s = []
    s.append(rect(164, 0, 32, 56, 10, SKIN, INK, 7))
    # gown
    s.append(path("M 142 150 C 100 230 40 320 22 392 C 60 416 110 408 140 400 C 160 414 200 414 220 400 "
                  "C 250 408 300 416 338 392 C 320 320 260 230 218 150 Z", ROSE, INK, 8))
    s.append(path("M 160 160 C 150 250 136 330 132 398 C 160 410 200 410 228 398 C 224 330 210 250 200 160 Z",
                  ROSE_L, None, 0))
    s.append(path("M 160 160 C 150 250 136 330 132 398 M 200 160 C 210 250 224 330 228 398", None, ROSE_D, 5))
    for x, y in ((80, 330), (270, 340), (180, 300), (110, 380), (250, 384)):
        s.append(poly(star_pts(x, y, 10, 4.5), SUN_L, None, 0))
    # bodice
    s.append(path("M 124 56 C 140 48 220 48 236 56 L 222 156 C 196 164 164 164 138 156 Z", ROSE_D, INK, 8))
    s.append(path("M 150 60 Q 180 80 210 60", None, SUN, 6))
    s.append(path("M 132 150 C 164 162 196 162 228 150 L 230 170 C 196 182 164 182 130 170 Z", SUN, INK, 6))
    s.append(circle(180, 166, 11, SUN_D, INK, 5))
    # puffed sleeves
    s.append(ellipse(118, 82, 30, 28, ROSE_L, INK, 8))
    s.append(ellipse(242, 82, 30, 28, ROSE_L, INK, 8))
    return s

def arm_rest():
    return arm_path("M 106 100 C 92 150 84 190 84 224") + [hand(86, 232)]

def arm_straight():
    return arm_path("M 254 100 C 268 150 276 190 276 224")

def hand_straight():
    return [hand(274, 232)]

def arm_bent():
    return arm_path("M 254 100 C 280 130 300 150 314 150 C 330 150 336 120 338 84")

def hand_bent():
    return [path("M 336 74 L 352 48", None, INK, 18), path("M 336 74 L 352 48", None, SKIN, 8), hand(336, 80)]

def hands_on_face():
    return (arm_path("M 112 104 C 96 140 108 170 130 150 C 148 132 156 70 160 34") +
            arm_path("M 248 104 C 264 140 252 170 230 150 C 212 132 204 70 200 34") +
            [ellipse(160, 30, 16, 20, SKIN, INK, 6), ellipse(200, 30, 16, 20, SKIN, INK, 6)])

def body_after():
    return [blob(90, 300, 24, 8, 0.3, 11, SOOT, None, 0, 0.5), blob(260, 250, 18, 7, 0.3, 12, SOOT, None, 0, 0.45),
            blob(200, 360, 14, 7, 0.3, 13, SOOT, None, 0, 0.45), blob(150, 110, 12, 6, 0.3, 14, SOOT, None, 0, 0.45),
            path("M 60 380 L 76 360 L 92 384 L 106 362", None, ROSE_D, 6), path("M 280 372 L 292 356 L 306 378", None, ROSE_D, 6)]

def figure(eye_kind, arms):
    """Whole princess in a 360x640 canvas (body centre at (180,490)); used by the brush princess."""
    hy = 430 + HEAD_DY  # head canvas centre y
    return [g(body_shapes() + arms, "translate(0 220)"),
            g(head_shapes() + (eyes(eye_kind) if eye_kind else []) + lips(0), f"translate(30 {hy - 150})")]

def build():
    P = "Characters/Princess/"
    hn = "300x300 head canvas shared by all head parts (place at local 0,0 under the head); face centre (150,160)"
    write(P + "Head", 300, 300, head_shapes(), "princess head (model child 1): hair, face, tiara; " + hn +
          "; put the head at (0, 2.75) units from the body")
    write(P + "Eyes Ahead", 300, 300, eyes("ahead"), "eyes looking ahead (head child 0); " + hn)
    write(P + "Eyes Side", 300, 300, eyes("side"), "eyes looking at the monster, to the right, with a frown "
          "(child 0 of Eyes Ahead); covers the eyes below it; " + hn)
    write(P + "Eyes Closed", 300, 300, eyes("closed"), "closed eyes for blinking; covers open eyes; " + hn)
    for n in range(3):
        write(P + f"Lips/{n}", 300, 300, lips(n), f"mouth shape {n} ({['closed', 'half open', 'open'][n]}) "
              f"for lipsSprite[{n}] (head child 2); " + hn)
    write(P + "Head After Blast", 300, 300, head_after(), "messy hair strands and soot on the face, shown after "
          "the blast (head child 3); " + hn)
    bn = "360x420 body canvas shared by all body parts (place at local 0,0 under the body); neck top (180,0)"
    write(P + "Body", 360, 420, body_shapes(), "princess body (model child 0): gown, bodice, sleeves; " + bn)
    write(P + "Arm Rest", 360, 420, arm_rest(), "screen-left arm hanging, with hand (body child 0); " + bn)
    write(P + "Arm Straight", 360, 420, arm_straight(), "screen-right straight arm (body child 1); " + bn)
    write(P + "Hand Straight", 360, 420, hand_straight(), "hand of the straight arm (its child 0); " + bn)
    write(P + "Arm Bent", 360, 420, arm_bent(), "screen-right arm raised toward the monster (body child 2); " + bn)
    write(P + "Hand Bent", 360, 420, hand_bent(), "pointing hand of the bent arm (its child 0); " + bn)
    write(P + "Body After Blast", 360, 420, body_after(), "soot marks and torn hem on the gown (body child 3); " + bn)
    write(P + "Hands On Face", 360, 420, hands_on_face(), "both hands clasped under the chin in fright (body child 4); "
          "the head, drawn after the body, overlaps the fingertips; " + bn)

    # --- the princess with the brush ---
    Q = "Characters/Princess Brush/"
    arms = (arm_path("M 106 100 C 116 140 150 156 176 158") + arm_path("M 254 100 C 246 140 220 172 198 184") +
            [hand(182, 158), hand(196, 186)])
    body = figure(None, arms)
    write(Q + "Body", 360, 640, body, "princess with the brush, without eyes and broom; 360x640 px; "
          "her hands hold the broom at (188,390): put the Broom at local (0.08, -0.7); eyes at local (0, 0)")
    write(Q + "Eyes", 360, 640, [g(eyes("ahead"), "translate(30 5)")],
          "eyes of the brush princess before sweeping (characterEyes); same 360x640 canvas as Body")
    write(Q + "Eyes Sweeping", 360, 640, [g(eyes("happy"), "translate(30 5)")],
          "happy closed eyes while sweeping (child 0 of characterEyes); covers the open eyes; same canvas as Body")
    write(Q + "Eyes Closed", 360, 640, [g(eyes("closed"), "translate(30 5)")], "closed eyes for blinking; same canvas as Body")
    write(Q + "Broom", 300, 500, broom_shapes(150, 250),
          "broom; 300x500 px; the GRIP (where her hands hold it) is the picture centre (150,250), so it "
          "swings about her hands when rotated; place at local (0.08, -0.7) under Body; the broom head "
          "touches the floor 2.4 units below the grip")
    # sweeping frames: the broom swung about the grip, composited on the figure
    for i, a in enumerate((0, -12, 0, 12)):
        write(Q + f"Sweep/{i}", 360, 640, body[:1] + [g(broom_shapes(0, 0), f"translate(188 390) rotate({a})")] + body[1:] +
              [g(eyes("happy"), "translate(30 5)")],
              f"sweeping frame {i} (broom at {a} degrees); whole figure, 360x640 px, pivot at centre")

def broom_shapes(cx, cy):
    """Broom with its grip at (cx, cy), handle going up-left, head at the bottom."""
    return [rect(cx - 9, cy - 170, 18, 260, 9, WOOD, INK, 7),
            path(f"M {cx - 40} {cy + 100} L {cx + 40} {cy + 100} L {cx + 80} {cy + 228} C {cx + 30} {cy + 240} "
                 f"{cx - 30} {cy + 240} {cx - 80} {cy + 228} Z", SUN, INK, 8),
            path(f"M {cx - 40} {cy + 150} L {cx - 50} {cy + 226} M {cx} {cy + 150} L {cx} {cy + 230} "
                 f"M {cx + 40} {cy + 150} L {cx + 50} {cy + 226}", None, SUN_D, 6),
            rect(cx - 48, cy + 84, 96, 30, 12, ROSE, INK, 7)]
