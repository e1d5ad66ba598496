"""Builds assets/contact_sheet.svg: every picture of the kit, grouped by folder, plus a few
assembled previews (talking princess, monster, parrot, a story frame, the map, a room chore).
Render with: rsvg-convert assets/contact_sheet.svg -o /tmp/contact_sheet.png"""
import os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib
from preview import img, princess_at, monster_at

R = lib.ROOT
def size(f):
    t = open(f).read(400)
    m = re.search(r'width="(\d+)" height="(\d+)"', t)
    return int(m.group(1)), int(m.group(2))

def natural(s):
    return [int(p) if p.isdigit() else p.lower() for p in re.split(r"(\d+)", s)]

files = []
for d, _, fs in os.walk(R):
    for f in fs:
        if f.endswith(".svg"):
            rel = os.path.relpath(os.path.join(d, f), R)[:-4]
            files.append(rel)
files.sort(key=lambda r: (natural(os.path.dirname(r)), natural(os.path.basename(r))))

W = 2400
out = []
y = 20
def title(t):
    global y
    out.append(f'<text x="30" y="{y + 44}" font-family="Quicksand" font-weight="bold" font-size="40" fill="{lib.INK}">{t}</text>')
    y += 70

# previews
title("Assembled previews")
pv = []
pv += princess_at(20, y + 300)
pv += princess_at(400, y + 300, ("Body", "Arm Rest", "Arm Bent", "Hand Bent"), ("Head", "Eyes Side", "Lips/2"))
pv += princess_at(780, y + 300, ("Body", "Hands On Face", "Body After Blast"), ("Head", "Eyes Closed", "Lips/1", "Head After Blast"))
pv += [img("Characters/Princess Brush/Sweep/1", 1150, y + 80, 360, 640)]
pv += monster_at(1780, y + 420)
P = "Map/Parrot/"
px, py = 2080, y + 360
pv += [img(P + "Nest", px, py + 180, 280, 300), img(P + "Body", px + 10, py, 260, 300), img(P + "Wing", px + 50, py + 80, 110, 180),
       img(P + "Beak Lower", px + 10 + 200 - 60, py + 104 - 60, 120, 120, 15, px + 210, py + 104),
       img(P + "Beak Upper", px + 10 + 200 - 60, py + 104 - 60, 120, 120, -15, px + 210, py + 104),
       img(P + "Foot", px + 120, py + 170, 80, 64)]
out += pv
y += 820
# a story frame and the map, at half size
def frame(items, x0, y0, k=0.5):
    return [f'<g transform="translate({x0} {y0}) scale({k})">'] + items + ["</g>"]
story = [img("Hall/Background", 0, 0, 1920, 1080), img("Hall/Chandelier Light", 660, -100, 600, 600), img("Hall/Chandelier", 680, 0, 560, 360),
         img("Hall/Mess/0", 1300, 200, 360, 240), img("Hall/Mess/1", 280, 900, 300, 160), img("Hall/Mess/2", 1400, 920, 300, 160),
         img("Hall/Mess/4", 40, 0, 260, 200), img("Hall/Mess/3", 820, 170, 300, 220), img("Hall/After Effects", 0, 0, 1920, 1080)]
story += princess_at(420, 560, ("Body", "Arm Rest", "Arm Bent", "Hand Bent", "Body After Blast"), ("Head", "Eyes Side", "Lips/2", "Head After Blast"))
story += monster_at(1420, 700, "Mouth Open")
story += [img("UI/Bubbles/Right", 1000, 80, 760, 360), img("UI/Buttons/Play", 820, 800, 280, 280),
          img("UI/Buttons/Music", 1620, 860, 180, 180), img("UI/Buttons/Off Mark", 1620, 860, 180, 180),
          img("UI/Buttons/Effects On", 1420, 860, 180, 180), img("UI/Buttons/Like", 120, 860, 180, 180), img("UI/Buttons/Rate", 320, 860, 180, 180)]
out += frame(story, 20, y)
from mapart import TILES
mp = [img("Map/Background", 0, 0, 1920, 1080), img("Map/Clouds/0", 200, 60, 380, 190), img("Map/Clouds/2", 1250, 110, 460, 210)]
for i, (tx, ty) in enumerate(TILES):
    mp += [img(f"Map/Rooms/{i}", tx - 150, ty - 150, 300, 310), img("UI/Label", tx - 220, ty + 130, 440, 130)]
    if i in (1, 2, 3):
        mp.append(img("UI/Icons/Lock", tx + 20, ty + 10, 150, 160))
mp += [img("Map/Butterfly/0", 1700, 500, 140, 130), img("UI/Buttons/Garden", 60, 860, 200, 200),
       img(P + "Nest", 1570, 480, 280, 300), img(P + "Body", 1580, 300, 260, 300),
       img(P + "Beak Lower", 1580 + 140, 300 + 44, 120, 120), img(P + "Beak Upper", 1580 + 140, 300 + 44, 120, 120),
       img("UI/Toast", 410, 940, 1100, 140)]
out += frame(mp, 1000, y)
y += 560
room = [f'<rect x="0" y="0" width="1920" height="1080" fill="{lib.WALL}"/>', f'<rect x="0" y="760" width="1920" height="320" fill="{lib.FLOOR}"/>',
        img("Props/Cobwebs/Corner Left", 0, 0, 260, 260), img("Props/Cobwebs/Corner Right", 1660, 0, 260, 260),
        img("Props/Cobwebs/Hanging", 900, 0, 240, 280), img("Props/Dust/0", 500, 850, 220, 170), img("Props/Dust/1", 900, 880, 220, 170),
        img("Props/Dirt/0", 1300, 840, 220, 170), img("Props/Dirt/1", 1560, 880, 220, 170), img("Props/Foam/0", 1550, 870, 240, 190),
        img("Props/Wall Dust/0", 1300, 400, 220, 180), img("Brushes/0/3", 250 - 110, 700 - 160, 220, 320),
        img("Props/Hand", 250 - 200, 700 - 110, 400, 220), img("Props/Shower/Body", 700, 300, 200, 300),
        img("Props/Shower/Head", 730, 270, 200, 200), img("Props/Shower/Water", 788, 398, 200, 240),
        img("UI/Hint/Pointer", 560, 700, 240, 320)]
out += frame(room, 20, y)
deco = [f'<rect x="0" y="0" width="1920" height="1080" fill="{lib.SKY_L}"/>', img("UI/Panels/Category Bar", 210, 60, 1500, 260)]
for i in range(5):
    deco.append(img("UI/Slots/Category", 320 + i * 260, 80, 220, 220))
deco += [img("UI/Panels/Item Bar", 210, 760, 1500, 280)]
for i in range(6):
    deco.append(img("UI/Slots/Item", 290 + i * 230, 790, 220, 220))
deco += [img("UI/Buttons/Tick", 1700, 420, 200, 200), img("UI/Panels/Greeting Burst", 560, 140, 800, 800), img("UI/Greetings/0", 760, 340, 400, 400),
         img("UI/Buttons/Back", 40, 420, 180, 180)]
out += frame(deco, 1000, y)
y += 580

groups = {}
for r in files:
    top = r.split("/")[0]
    groups.setdefault(top, []).append(r)
TILE = 200
for top in ("UI", "Characters", "Map", "Hall", "Props", "Brushes", "Effects"):
    title(top + "/")
    x = 20
    for r in groups.get(top, []):
        w, h = size(os.path.join(R, r + ".svg"))
        k = min(1.0, (TILE - 20) / max(w, h))
        bw, bh = w * k, h * k
        if x + TILE > W - 20:
            x = 20; y += TILE + 40
        out.append(f'<rect x="{x}" y="{y}" width="{TILE}" height="{TILE}" rx="16" fill="#FFFFFF" opacity="0.55"/>')
        out.append(img(r, x + (TILE - bw) / 2, y + (TILE - bh) / 2, round(bw, 1), round(bh, 1)))
        label = r[len(top) + 1:]
        out.append(f'<text x="{x + TILE / 2}" y="{y + TILE + 22}" text-anchor="middle" font-family="Quicksand" font-size="13" '
                   f'fill="{lib.INK}">{label} ({w}x{h})</text>')
        x += TILE + 12
    y += TILE + 60
H = y + 20
svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
       "<!-- Contact sheet of the picture kit (not a game resource). Render: rsvg-convert assets/contact_sheet.svg -o /tmp/contact_sheet.png -->\n"
       f'<rect width="{W}" height="{H}" fill="#E9DDF5"/>\n' + "\n".join(out) + "\n</svg>\n")
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../") + "assets/contact_sheet.svg", "w").write(svg)
print(len(files), "pictures,", H, "px tall")
