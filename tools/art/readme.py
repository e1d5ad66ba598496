"""Writes assets/resources/README.md: the hand-written head plus the catalogue of every picture."""
import os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib
head_file = sys.argv[1]
R = lib.ROOT
rows = {}
for d, _, fs in os.walk(R):
    for f in fs:
        if f.endswith(".svg"):
            fn = os.path.join(d, f)
            t = open(fn).read(2000)
            w, h = re.search(r'width="(\d+)" height="(\d+)"', t).groups()
            note = re.search(r"<!-- (.*?) -->", t, re.S).group(1).strip()
            rel = os.path.relpath(fn, R)[:-4]
            rows[rel] = (w, h, note)
def natural(s):
    return [int(p) if p.isdigit() else p.lower() for p in re.split(r"(\d+)", s)]
out = [open(head_file).read()]
cur = None
for rel in sorted(rows, key=natural):
    folder = os.path.dirname(rel)
    if folder != cur:
        cur = folder
        out.append(f"\n### {folder}/\n\n| Path | Size px | What, pivot and anchors |\n|---|---|---|\n")
    w, h, note = rows[rel]
    out.append(f'| "{rel}" | {w}x{h} | {note.replace("|", "/")} |\n')
open(os.path.join(R, "README.md"), "w").write("".join(out))
print(len(rows), "rows")
