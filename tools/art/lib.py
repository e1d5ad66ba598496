"""Tiny helpers for writing the game's hand-made SVG pictures.

Only plain shapes with inline attributes are written (no <use>, <style>, text, masks,
clip paths or filters) because the game rasterises SVG with nanosvg."""
import math, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../") + "assets/resources"

# Palette (mirrors assets/STYLE.md)
INK = "#5A3D6B"        # outline plum
INK_SOFT = "#8A6F9C"   # inner detail lines
WHITE = "#FFFFFF"; CREAM = "#FFF7EC"; CREAM_DEEP = "#F3E2CC"
ROSE = "#FF8FB1"; ROSE_L = "#FFC7D8"; ROSE_D = "#E5648E"
LAV = "#B79CF2"; LAV_L = "#E0D3FF"; LAV_D = "#8D6CD9"
SKY = "#7CC8F8"; SKY_L = "#CFEBFF"; SKY_D = "#4A9BDD"
MINT = "#7FDDB5"; MINT_L = "#CBF5E2"; MINT_D = "#3FB486"
SUN = "#FFD35C"; SUN_L = "#FFEDB0"; SUN_D = "#F2AE2E"
PEACH = "#FFB38A"; PEACH_L = "#FFDDC8"; CORAL = "#FF7A6B"; CORAL_D = "#E0554A"
WOOD = "#C98B5B"; WOOD_L = "#E8B98C"; WOOD_D = "#9A6240"
SKIN = "#FFDCC5"; SKIN_D = "#F4B79A"; BLUSH = "#FF9DB0"
HAIR = "#FFC94F"; HAIR_D = "#E9A23B"
DIRT = "#A9795A"; DIRT_D = "#84573F"; DIRT_L = "#C9A07E"
DUST = "#B9B1C6"; DUST_L = "#DDD7E6"; DUST_D = "#958BA6"
SOOT = "#4B4453"; SOOT_L = "#6E6577"
VIOLET = "#9A6FE0"; VIOLET_L = "#C3A5F5"; VIOLET_D = "#6E48BD"; LIME = "#C6E86B"; LIME_D = "#98C23F"
FLAME_Y = "#FFE066"; FLAME_O = "#FF9F43"; FLAME_R = "#FF6B57"
WATER = "#6EC6FF"; WATER_L = "#BFE7FF"; FOAM_B = "#DDF1FF"
GREY = "#C9C3D3"; GREY_D = "#9C94AA"
WALL = "#FCE3EC"; FLOOR = "#F2C9A0"

def fmt(v):
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)

def attrs(fill=None, stroke=None, sw=None, op=None, extra=None):
    a = []
    a.append(f'fill="{fill if fill else "none"}"')
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{fmt(sw if sw is not None else 8)}" '
                 'stroke-linecap="round" stroke-linejoin="round"')
    if op is not None and op < 1:
        a.append(f'opacity="{fmt(op)}"')
    if extra:
        a.append(extra)
    return " ".join(a)

def circle(cx, cy, r, fill=None, stroke=INK, sw=8, op=None):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {attrs(fill, stroke, sw, op)}/>'

def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, sw=8, op=None, rot=None):
    t = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {attrs(fill, stroke, sw, op)}{t}/>'

def rect(x, y, w, h, rx=0, fill=None, stroke=INK, sw=8, op=None, rot=None):
    t = f' transform="rotate({fmt(rot)} {fmt(x + w / 2)} {fmt(y + h / 2)})"' if rot else ""
    r = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {attrs(fill, stroke, sw, op)}{t}/>'

def path(d, fill=None, stroke=INK, sw=8, op=None):
    return f'<path d="{d}" {attrs(fill, stroke, sw, op)}/>'

def line(x1, y1, x2, y2, stroke=INK, sw=8, op=None):
    return path(f"M {fmt(x1)} {fmt(y1)} L {fmt(x2)} {fmt(y2)}", None, stroke, sw, op)

def poly(pts, fill=None, stroke=INK, sw=8, op=None, closed=True):
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, op)

def g(children, transform=None):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>\n" + "\n".join(children) + "\n</g>"

def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

def arc_path(cx, cy, r, a0, a1):
    """Open arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M {fmt(x0)} {fmt(y0)} A {fmt(r)} {fmt(r)} 0 {large} 1 {fmt(x1)} {fmt(y1)}"

def blob(cx, cy, r, n, wobble, seed=0, fill=None, stroke=INK, sw=8, op=None, sx=1.0, sy=1.0):
    """A soft, lumpy closed shape (dust, dirt, clouds) made of quadratic curves."""
    import random
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rnd.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a) * sx, cy + rr * math.sin(a) * sy))
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M {fmt(mids[-1][0])} {fmt(mids[-1][1])} "
    for i in range(n):
        d += f"Q {fmt(pts[i][0])} {fmt(pts[i][1])} {fmt(mids[i][0])} {fmt(mids[i][1])} "
    return path(d + "Z", fill, stroke, sw, op)

def puff_path(cx, cy, r, n, bump, sx=1.0, sy=1.0, rot=0):
    """Scalloped outline (clouds, foam, fluffy duster): n outward bumps."""
    d = ""
    for i in range(n + 1):
        a = math.radians(rot + 360 * i / n)
        x, y = cx + r * math.cos(a) * sx, cy + r * math.sin(a) * sy
        if i == 0:
            d = f"M {fmt(x)} {fmt(y)} "
        else:
            am = math.radians(rot + 360 * (i - 0.5) / n)
            qx = cx + (r + bump) * 1.35 * math.cos(am) * sx
            qy = cy + (r + bump) * 1.35 * math.sin(am) * sy
            d += f"Q {fmt(qx)} {fmt(qy)} {fmt(x)} {fmt(y)} "
    return d + "Z"

def linear_grad(gid, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" '
            f'x2="{fmt(x2)}" y2="{fmt(y2)}">{s}</linearGradient>')

def radial_grad(gid, cx, cy, r, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{so}"' if so is not None else "") + "/>"
                for o, c, so in stops)
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" cy="{fmt(cy)}" '
            f'r="{fmt(r)}">{s}</radialGradient>')

WRITTEN = []  # (resource path, w, h, note)

def write(res_path, w, h, body, note, defs=None):
    """Write assets/resources/<res_path>.svg; note is the picture's purpose and pivot."""
    fn = os.path.join(ROOT, res_path + ".svg")
    os.makedirs(os.path.dirname(fn), exist_ok=True)
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    d = f"<defs>{''.join(defs)}</defs>\n" if defs else ""
    txt = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
           f"<!-- {note} -->\n{d}{body}\n</svg>\n")
    with open(fn, "w") as f:
        f.write(txt)
    WRITTEN.append((res_path, w, h, note))
