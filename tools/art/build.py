import os
import sys, importlib
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lib
mods = sys.argv[1:] or ["ui", "princess", "monster", "mapart", "props", "hall", "promos"]
for m in mods:
    importlib.import_module(m).build()
print(len(lib.WRITTEN), "pictures")
