"""The colour-by-number pictures: one per decoration category of every room.

Each function draws one 32 x 32 picture of the room's own things with the shapes of
pixels.py; `build.py` writes them to assets/resources/Pixel Art/<room>/<category>.png.
"""
from pixels import Canvas

S = 32


def cupboard():
    c = Canvas(S, S)
    c.rect(6, 3, 25, 28, "wood")
    c.rect(8, 5, 15, 26, "wood_light").rect(16, 5, 23, 26, "wood_light")
    c.rect(15, 5, 16, 26, "wood_deep")
    c.circle(13.5, 15.5, 1, "sun").circle(18.5, 15.5, 1, "sun")
    c.rect(9, 7, 14, 9, "rose").rect(17, 7, 22, 9, "rose")
    c.rect(7, 29, 9, 30, "wood_deep").rect(22, 29, 24, 30, "wood_deep")
    return c.outline()


def lamp():
    c = Canvas(S, S)
    c.poly([(9, 4), (23, 4), (27, 15), (5, 15)], "rose")
    c.rect(8, 7, 24, 8, "rose_light")
    c.rect(15, 16, 16, 25, "sun_deep")
    c.ellipse(15.5, 27, 7, 2.5, "lavender")
    c.circle(15.5, 13, 1.6, "sun")
    return c.outline()


def rug():
    c = Canvas(S, S)
    c.ellipse(15.5, 15.5, 14, 10, "coral")
    c.ellipse(15.5, 15.5, 10.5, 7, "sun_light")
    c.ellipse(15.5, 15.5, 7, 4.5, "mint")
    c.ellipse(15.5, 15.5, 3, 2, "rose")
    return c.outline()


def bed():
    c = Canvas(S, S)
    c.rect(3, 8, 6, 27, "wood").rect(25, 14, 28, 27, "wood")
    c.rect(7, 15, 24, 22, "lavender")
    c.rect(7, 12, 13, 15, "white")
    c.rect(14, 14, 24, 17, "lavender_light")
    c.rect(7, 23, 24, 24, "wood_deep")
    c.circle(4.5, 7, 2, "sun")
    return c.outline()


def wallpaper():
    c = Canvas(S, S)
    c.rect(2, 2, 29, 29, "rose_light")
    for x, y in ((8, 8), (23, 8), (8, 23), (23, 23), (15.5, 15.5)):
        c.circle(x, y, 3.2, "rose")
        c.circle(x, y, 1.2, "sun")
    for x, y in ((15.5, 6), (6, 15.5), (25, 15.5), (15.5, 25)):
        c.rect(int(x) - 1, int(y) - 1, int(x) + 1, int(y) + 1, "mint")
    return c.outline()


def window():
    c = Canvas(S, S)
    c.rect(5, 4, 26, 25, "sky_light")
    c.circle(21, 10, 3, "sun")
    c.ellipse(11, 20, 6, 3, "mint")
    c.rect(15, 4, 16, 25, "white").rect(5, 14, 26, 15, "white")
    c.poly([(2, 2), (9, 2), (6, 28), (2, 28)], "rose").poly([(22, 2), (29, 2), (29, 28), (25, 28)], "rose")
    c.rect(2, 1, 29, 2, "wood")
    return c.outline()


def sofa():
    c = Canvas(S, S)
    c.rect(5, 8, 26, 18, "sky")
    c.rect(2, 13, 6, 24, "sky_deep").rect(25, 13, 29, 24, "sky_deep")
    c.rect(7, 18, 24, 23, "sky_light")
    c.rect(15, 18, 16, 23, "sky")
    c.rect(4, 25, 5, 27, "wood_deep").rect(26, 25, 27, 27, "wood_deep")
    c.circle(11, 13, 2, "sun").circle(20, 13, 2, "sun")
    return c.outline()


def vase():
    c = Canvas(S, S)
    c.ellipse(15.5, 22, 7, 7, "lavender")
    c.rect(13, 12, 18, 15, "lavender")
    c.rect(8, 21, 23, 22, "lavender_light")
    c.line(15, 11, 11, 5, "mint_deep").line(16, 11, 21, 4, "mint_deep").line(16, 11, 16, 3, "mint_deep")
    c.circle(10, 4, 2, "rose").circle(21, 3, 2, "sun").circle(16, 2, 1.5, "coral")
    return c.outline()


def table_lamp():
    c = Canvas(S, S)
    c.poly([(10, 3), (22, 3), (26, 13), (6, 13)], "sun")
    c.rect(7, 10, 25, 11, "sun_deep")
    c.rect(15, 14, 16, 22, "wood")
    c.rect(4, 23, 27, 26, "wood_deep")
    c.rect(6, 27, 7, 29, "wood_deep").rect(24, 27, 25, 29, "wood_deep")
    return c.outline()


def clock():
    c = Canvas(S, S)
    c.circle(15.5, 15.5, 12, "wood")
    c.circle(15.5, 15.5, 9.5, "cream")
    c.line(15, 15, 15, 9, "ink").line(16, 16, 20, 16, "ink")
    for x, y in ((15.5, 7.5), (23.5, 15.5), (15.5, 23.5), (7.5, 15.5)):
        c.set(int(x), int(y), "rose_deep")
    c.circle(15.5, 15.5, 1, "rose_deep")
    return c.outline()


def frame():
    c = Canvas(S, S)
    c.rect(3, 5, 28, 26, "sun_deep")
    c.rect(6, 8, 25, 23, "sky_light")
    c.ellipse(15.5, 23, 12, 6, "mint")
    c.circle(20, 13, 3, "sun")
    c.rect(6, 22, 25, 23, "mint_deep")
    return c.outline()


def armchair():
    c = Canvas(S, S)
    c.rect(8, 5, 23, 17, "rose")
    c.rect(4, 13, 8, 25, "rose_deep").rect(23, 13, 27, 25, "rose_deep")
    c.rect(9, 18, 22, 23, "rose_light")
    c.rect(5, 26, 6, 28, "wood_deep").rect(25, 26, 26, 28, "wood_deep")
    c.circle(15.5, 10, 2, "white")
    return c.outline()


def fireplace():
    c = Canvas(S, S)
    c.rect(3, 6, 28, 28, "coral_deep")
    c.rect(1, 4, 30, 6, "wood")
    c.rect(9, 13, 22, 28, "ink")
    c.ellipse(15.5, 23, 5, 5, "coral")
    c.ellipse(15.5, 25, 3, 3, "sun")
    c.rect(9, 27, 22, 28, "wood_deep")
    return c.outline()


def kitchen_wall():
    c = Canvas(S, S)
    for y in range(2, 30, 7):
        for x in range(2, 30, 7):
            c.rect(x, y, x + 5, y + 5, "mint_light" if (x + y) % 2 else "white")
    c.circle(15.5, 15.5, 4, "sun")
    return c.outline()


def fridge():
    c = Canvas(S, S)
    c.rect(8, 2, 23, 29, "sky_light")
    c.rect(8, 11, 23, 11, "sky_deep")
    c.rect(20, 5, 21, 8, "grey_deep").rect(20, 14, 21, 19, "grey_deep")
    c.circle(12, 6, 1.5, "rose").rect(11, 15, 13, 17, "sun")
    return c.outline()


def oven():
    c = Canvas(S, S)
    c.rect(4, 5, 27, 28, "grey")
    c.rect(4, 5, 27, 9, "grey_deep")
    c.rect(8, 13, 23, 25, "ink")
    c.rect(10, 15, 21, 23, "sun_deep")
    for x in (8, 13, 18, 23):
        c.circle(x, 7, 1, "coral")
    return c.outline()


def cake():
    c = Canvas(S, S)
    c.rect(6, 16, 25, 27, "wood_light")
    c.rect(6, 16, 25, 18, "rose_light")
    c.rect(9, 9, 22, 15, "rose")
    c.rect(9, 9, 22, 10, "white")
    c.rect(15, 4, 16, 8, "sun_light")
    c.set(15, 2, "sun_deep").set(16, 3, "sun_deep").set(15, 3, "sun_deep")
    c.ellipse(15.5, 28, 13, 1.5, "grey")
    for x in (9, 14, 19, 24):
        c.circle(x, 21, 1, "coral")
    return c.outline()


def teapot():
    c = Canvas(S, S)
    c.ellipse(15.5, 18, 10, 8, "mint")
    c.poly([(24, 15), (30, 9), (30, 11), (26, 19)], "mint_deep")
    c.ellipse(5, 17, 2.5, 4, "mint_deep")
    c.ellipse(15.5, 10, 5, 2, "mint_deep")
    c.circle(15.5, 7, 1.5, "sun")
    c.circle(12, 18, 2, "white").circle(19, 20, 2, "white")
    return c.outline()


def cupcake():
    c = Canvas(S, S)
    c.poly([(8, 18), (24, 18), (21, 29), (11, 29)], "sky")
    for x in range(10, 23, 3):
        c.line(x, 19, x - 1, 28, "sky_deep")
    c.ellipse(15.5, 15, 9, 5, "rose_light")
    c.ellipse(15.5, 10, 6, 4, "rose_light")
    c.circle(15.5, 5, 2, "coral")
    c.set(12, 14, "sun").set(19, 13, "mint").set(15, 11, "sun")
    return c.outline()


def toaster():
    c = Canvas(S, S)
    c.rect(5, 12, 26, 27, "coral")
    c.rect(5, 12, 26, 13, "coral_deep")
    c.rect(9, 6, 14, 12, "wood_light").rect(17, 6, 22, 12, "wood_light")
    c.rect(24, 18, 28, 19, "grey_deep")
    c.rect(6, 28, 8, 29, "grey_deep").rect(23, 28, 25, 29, "grey_deep")
    return c.outline()


def fruit_plate():
    c = Canvas(S, S)
    c.ellipse(15.5, 24, 14, 4, "white")
    c.ellipse(15.5, 24, 10, 2.5, "sky_light")
    c.circle(10, 17, 5, "coral")
    c.circle(21, 18, 4.5, "lime")
    c.rect(10, 10, 10, 12, "wood_deep").ellipse(12.5, 10, 2, 1, "mint_deep")
    return c.outline()


def cup():
    c = Canvas(S, S)
    c.rect(7, 11, 22, 25, "sun")
    c.rect(7, 11, 22, 12, "wood_deep")
    c.ellipse(25, 17, 4, 4.5, "sun_deep")
    c.ellipse(14.5, 27, 11, 1.5, "cream_deep")
    c.line(12, 4, 11, 8, "grey").line(17, 3, 16, 8, "grey")
    c.circle(14.5, 18, 2.5, "rose")
    return c.outline()


def pot():
    c = Canvas(S, S)
    c.rect(6, 12, 25, 26, "lavender_deep")
    c.rect(4, 10, 27, 12, "lavender")
    c.rect(1, 14, 5, 15, "grey_deep").rect(26, 14, 30, 15, "grey_deep")
    c.ellipse(15.5, 9, 5, 1.5, "grey")
    c.circle(15.5, 6, 1.5, "sun_deep")
    c.rect(9, 18, 22, 19, "lavender_light")
    return c.outline()


def cookie_jar():
    c = Canvas(S, S)
    c.rect(7, 9, 24, 28, "sky_light")
    c.rect(9, 5, 22, 8, "rose")
    c.circle(15.5, 3.5, 1.5, "rose_deep")
    c.circle(12, 20, 3, "wood_light").circle(19, 23, 3, "wood_light")
    c.set(11, 19, "wood_deep").set(13, 21, "wood_deep").set(19, 22, "wood_deep").set(20, 24, "wood_deep")
    return c.outline()


def wash_wall():
    c = Canvas(S, S)
    c.rect(2, 2, 29, 29, "sky_light")
    for x, y, r in ((8, 8, 3), (22, 10, 4), (12, 21, 4.5), (24, 24, 2.5)):
        c.circle(x, y, r, "white")
        c.set(int(x - r / 2), int(y - r / 2), "water")
    return c.outline()


def bathtub():
    c = Canvas(S, S)
    c.rect(3, 14, 28, 24, "white")
    c.rect(3, 14, 28, 15, "sky")
    c.circle(8, 11, 2.5, "lavender_light").circle(13, 10, 3, "lavender_light").circle(19, 11, 2.5, "lavender_light")
    c.rect(5, 25, 7, 28, "sun_deep").rect(24, 25, 26, 28, "sun_deep")
    c.rect(25, 5, 26, 13, "grey_deep").rect(22, 5, 25, 6, "grey_deep")
    return c.outline()


def sink():
    c = Canvas(S, S)
    c.ellipse(15.5, 14, 12, 5, "white")
    c.ellipse(15.5, 14, 9, 3, "sky")
    c.rect(13, 18, 18, 29, "white")
    c.rect(14, 4, 17, 6, "grey_deep").rect(15, 6, 16, 10, "grey_deep")
    c.circle(15.5, 13, 1, "water")
    return c.outline()


def washing_machine():
    c = Canvas(S, S)
    c.rect(5, 3, 26, 28, "white")
    c.rect(5, 3, 26, 8, "grey")
    c.circle(15.5, 18, 7, "grey_deep")
    c.circle(15.5, 18, 5, "water")
    c.circle(13.5, 16, 1.5, "sky_light")
    c.circle(9, 5.5, 1, "coral").circle(13, 5.5, 1, "mint")
    return c.outline()


def duck():
    c = Canvas(S, S)
    c.ellipse(15, 21, 11, 7, "sun")
    c.circle(21, 10, 6, "sun")
    c.poly([(26, 10), (31, 11), (26, 13)], "coral")
    c.set(22, 8, "ink")
    c.ellipse(12, 20, 5, 3, "sun_deep")
    c.ellipse(15, 29, 13, 2, "water")
    return c.outline()


def towel():
    c = Canvas(S, S)
    c.rect(3, 4, 28, 6, "wood")
    c.rect(7, 7, 24, 28, "rose")
    for y in (11, 12, 23, 24):
        c.rect(7, y, 24, y, "white")
    c.rect(7, 27, 24, 28, "rose_deep")
    return c.outline()


def mirror():
    c = Canvas(S, S)
    c.ellipse(15.5, 15, 11, 13, "sun_deep")
    c.ellipse(15.5, 15, 8.5, 10.5, "sky_light")
    c.line(10, 12, 14, 7, "white").line(11, 16, 17, 9, "white")
    c.circle(15.5, 2, 1.5, "rose")
    return c.outline()


def sky():
    c = Canvas(S, S)
    c.rect(1, 1, 30, 30, "sky")
    c.circle(23, 8, 5, "sun")
    c.ellipse(9, 12, 6, 3, "white").ellipse(13, 10, 4, 3, "white")
    c.ellipse(15.5, 30, 17, 7, "mint")
    return c.outline()


def tree():
    c = Canvas(S, S)
    c.rect(13, 18, 18, 29, "wood")
    c.circle(15.5, 11, 9, "mint")
    c.circle(9, 15, 5, "mint").circle(22, 15, 5, "mint")
    c.circle(11, 9, 1.5, "coral").circle(19, 12, 1.5, "coral").circle(14, 15, 1.5, "coral")
    c.rect(8, 29, 23, 30, "mint_deep")
    return c.outline()


def flower():
    c = Canvas(S, S)
    c.rect(15, 14, 16, 29, "mint_deep")
    c.ellipse(11, 22, 4, 2, "mint").ellipse(20, 20, 4, 2, "mint")
    for x, y in ((15.5, 4), (21, 9.5), (15.5, 15), (10, 9.5)):
        c.circle(x, y, 4, "rose")
    c.circle(15.5, 9.5, 3, "sun")
    return c.outline()


def fountain():
    c = Canvas(S, S)
    c.ellipse(15.5, 25, 14, 4, "grey")
    c.ellipse(15.5, 24, 11, 2.5, "water")
    c.rect(14, 11, 17, 23, "grey")
    c.ellipse(15.5, 11, 7, 2, "grey_deep")
    c.line(15, 8, 9, 14, "sky").line(16, 8, 22, 14, "sky").line(15, 8, 15, 3, "sky")
    return c.outline()


def castle_door():
    c = Canvas(S, S)
    c.rect(3, 6, 28, 29, "grey")
    for x in range(3, 29, 6):
        c.rect(x, 3, x + 2, 5, "grey")
    c.poly([(9, 29), (9, 17), (15.5, 11), (22, 17), (22, 29)], "wood")
    c.rect(15, 14, 16, 29, "wood_deep")
    c.circle(19, 22, 1, "sun")
    c.rect(5, 9, 7, 12, "sky").rect(24, 9, 26, 12, "sky")
    return c.outline()


# Room number -> pictures by decoration category.
ROOMS = {
    0: [cupboard, lamp, rug, bed, wallpaper],
    1: [window, sofa, vase, table_lamp, clock, frame, armchair, fireplace],
    2: [kitchen_wall, fridge, oven, cake, teapot, cupcake, toaster, fruit_plate, cup, pot, cookie_jar],
    3: [wash_wall, bathtub, sink, washing_machine, duck, towel, mirror],
    4: [sky, tree, flower, fountain, castle_door],
}
