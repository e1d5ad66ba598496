import sys, importlib
sys.path.insert(0, "/work/main/build-art/gen")
import lib
mods = sys.argv[1:] or ["ui", "princess", "monster", "mapart", "props", "hall"]
for m in mods:
    importlib.import_module(m).build()
print(len(lib.WRITTEN), "pictures")
