import os
"""Assembled previews of the multi-part characters, for the contact sheet."""
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from monster import PARTS
import monster

def img(res, x, y, w, h, rot=0, jx=None, jy=None):
    href = "resources/" + res.replace(" ", "%20") + ".svg"
    t = f' transform="rotate({rot} {jx} {jy})"' if rot else ""
    return f'<image x="{x}" y="{y}" width="{w}" height="{h}" xlink:href="{href}"{t}/>'

def monster_at(cx, cy, mouth="Mouth", eyes="Eyes", fire=False, arm_rot=0):
    if not PARTS:
        monster.build()
    order = ["Tail", "Wing Left", "Wing Right", "Foot Left", "Foot Right", "Body", "Arm Left", "Arm Right",
             "Horn Left", "Horn Right", eyes, mouth]
    out = []
    for n in order:
        (ox, oy), w, h = PARTS[n]
        jx, jy = cx + ox, cy + oy
        rot = arm_rot if n == "Arm Left" else (-arm_rot if n == "Arm Right" else 0)
        out.append(img("Characters/Monster/" + n, jx - w / 2, jy - h / 2, w, h, rot, jx, jy))
    if fire:
        mx, my = cx + PARTS[mouth][0][0], cy + PARTS[mouth][0][1]
        out.append(img("Characters/Monster/Fire", mx - 100 - 500, my - 120, 520, 240))
    return out

def princess_at(x, y, body=("Body", "Arm Rest", "Arm Straight", "Hand Straight"), head=("Head", "Eyes Ahead", "Lips/0")):
    """x, y: top-left of the body canvas."""
    out = [img("Characters/Princess/" + p, x, y, 360, 420) for p in body]
    hx, hy = x + 180 - 150, y + 210 - 275 - 150
    out += [img("Characters/Princess/" + p, hx, hy, 300, 300) for p in head]
    return out

def wrap(items, w, h, bg="#E9DDF5"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><rect width="{w}" height="{h}" fill="{bg}"/>\n' + "\n".join(items) + "\n</svg>\n")

if __name__ == "__main__":
    items = monster_at(300, 330) + monster_at(1000, 330, "Mouth Open", "Eyes", True, 25)
    open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../") + "assets/.preview.svg", "w").write(wrap(items, 1400, 640))
