#!/usr/bin/env python3
"""Writes samples/house.dxf, a small house drawn as three views on one sheet, and each view alone.

The drawing is DXF 2000 (AC1015) text with 16 decimals and CR LF line ends, laid out the way
a CAD's DXFOUT lays it out: HEADER, TABLES, BLOCKS, ENTITIES, OBJECTS, with handles, owner
handles and subclass markers. Units are millimetres.

    right elevation   x     0 ..  6000, base point (0, 0)       lower left corner
    left elevation    x  8000 .. 12000, base point (12000, 0)   lower right corner
    plan              x 14000 .. 20000, base point (14000, 0)   lower left corner

The house is 6000 (x) by 4000 (y), walls 2700 high, a gable roof with its ridge along x at
3000. Run:  python3 samples/make_house.py  (writes house.dxf beside this script).
"""

import os

# The house, in world terms.
LENGTH = 6000.0   # along x: the right elevation's width and the plan's x extent
DEPTH = 4000.0    # along y: the left elevation's width and the plan's y extent
EAVES = 2700.0
RIDGE = 3000.0
WALL = 150.0      # wall thickness in the plan

RIGHT_X = 0.0     # left edge of the right elevation on the sheet
LEFT_X = 8000.0   # left edge of the left elevation
PLAN_X = 14000.0  # left edge of the plan

DOOR = (1000.0, 1900.0)                      # along x, in the south wall
DOOR_HEIGHT = 2000.0                         # springing line of the arched top
SOUTH_WINDOWS = [(2800.0, 4000.0), (4600.0, 5400.0)]  # along x
WINDOW_SILL, WINDOW_HEAD = 900.0, 2000.0
ROUND_WINDOW_Y, ROUND_WINDOW_HEIGHT, ROUND_WINDOW_R = 2000.0, 1600.0, 400.0  # west wall

LAYERS = [  # name, colour number
    ("0", 7),
    ("WALL", 7),
    ("ROOF", 1),
    ("WINDOW", 4),
    ("DOOR", 3),
    ("TEXT", 2),
    ("SYMBOL", 6),
]


def real(v):
    v = float(v)
    if v == 0.0:
        v = 0.0  # no "-0.0000..."
    return f"{v:.16f}"


class Drawing:
    """Collects group code / value pairs and hands out handles."""

    def __init__(self):
        self.pairs = []
        self.next_handle = 0x20

    def handle(self):
        h = f"{self.next_handle:X}"
        self.next_handle += 1
        return h

    def pair(self, code, value):
        self.pairs.append((code, value))

    def int16(self, code, value):
        self.pair(code, f"{value:6d}")

    def int32(self, code, value):
        self.pair(code, f"{value:9d}")

    def point(self, code, x, y, z=None):
        self.pair(code, real(x))
        self.pair(code + 10, real(y))
        if z is not None:
            self.pair(code + 20, real(z))

    def text(self):
        lines = []
        for code, value in self.pairs:
            lines.append(f"{code:3d}")
            lines.append(value)
        return "\r\n".join(lines) + "\r\n"


# Fixed handles of the tables and dictionaries; entities count up from 0x20.
H_BLOCK_RECORD_TABLE = "1"
H_LAYER_TABLE = "2"
H_STYLE_TABLE = "3"
H_LTYPE_TABLE = "5"
H_VIEW_TABLE = "6"
H_UCS_TABLE = "7"
H_VPORT_TABLE = "8"
H_APPID_TABLE = "9"
H_DIMSTYLE_TABLE = "A"
H_ROOT_DICT = "C"
H_GROUP_DICT = "D"
H_BYBLOCK, H_BYLAYER, H_CONTINUOUS = "14", "15", "16"
H_STANDARD_STYLE = "11"
H_ACAD_APPID = "12"
H_STANDARD_DIMSTYLE = "1D"
H_ACTIVE_VPORT = "1E"


def header(d, extmin, extmax, handseed):
    d.pair(0, "SECTION")
    d.pair(2, "HEADER")
    d.pair(9, "$ACADVER")
    d.pair(1, "AC1015")
    d.pair(9, "$ACADMAINTVER")
    d.int16(70, 6)
    d.pair(9, "$DWGCODEPAGE")
    d.pair(3, "ANSI_1252")
    d.pair(9, "$INSBASE")
    d.point(10, 0, 0, 0)
    d.pair(9, "$EXTMIN")
    d.point(10, *extmin, 0)
    d.pair(9, "$EXTMAX")
    d.point(10, *extmax, 0)
    d.pair(9, "$LIMMIN")
    d.point(10, 0, 0)
    d.pair(9, "$LIMMAX")
    d.point(10, 42000, 29700)
    d.pair(9, "$LTSCALE")
    d.pair(40, real(1))
    d.pair(9, "$TEXTSTYLE")
    d.pair(7, "Standard")
    d.pair(9, "$CLAYER")
    d.pair(8, "0")
    d.pair(9, "$CELTYPE")
    d.pair(6, "ByLayer")
    d.pair(9, "$CECOLOR")
    d.int16(62, 256)
    d.pair(9, "$LUNITS")
    d.int16(70, 2)
    d.pair(9, "$LUPREC")
    d.int16(70, 4)
    d.pair(9, "$HANDSEED")
    d.pair(5, handseed)
    d.pair(9, "$INSUNITS")
    d.int16(70, 4)
    d.pair(9, "$MEASUREMENT")
    d.int16(70, 1)
    d.pair(0, "ENDSEC")


def table_start(d, name, handle, count):
    d.pair(0, "TABLE")
    d.pair(2, name)
    d.pair(5, handle)
    d.pair(330, "0")
    d.pair(100, "AcDbSymbolTable")
    d.int16(70, count)


def record_start(d, kind, handle, owner, subclass):
    d.pair(0, kind)
    d.pair(5, handle)
    d.pair(330, owner)
    d.pair(100, "AcDbSymbolTableRecord")
    d.pair(100, subclass)


def tables(d, block_records):
    d.pair(0, "SECTION")
    d.pair(2, "TABLES")

    table_start(d, "VPORT", H_VPORT_TABLE, 1)
    record_start(d, "VPORT", H_ACTIVE_VPORT, H_VPORT_TABLE, "AcDbViewportTableRecord")
    d.pair(2, "*Active")
    d.int16(70, 0)
    d.point(10, 0, 0)
    d.point(11, 1, 1)
    d.point(12, 10000, 1200)
    d.pair(40, real(9000))
    d.pair(41, real(2.4))
    d.pair(0, "ENDTAB")

    table_start(d, "LTYPE", H_LTYPE_TABLE, 3)
    for handle, name, description in [(H_BYBLOCK, "ByBlock", ""),
                                      (H_BYLAYER, "ByLayer", ""),
                                      (H_CONTINUOUS, "Continuous", "Solid line")]:
        record_start(d, "LTYPE", handle, H_LTYPE_TABLE, "AcDbLinetypeTableRecord")
        d.pair(2, name)
        d.int16(70, 0)
        d.pair(3, description)
        d.int16(72, 65)
        d.int16(73, 0)
        d.pair(40, real(0))
    d.pair(0, "ENDTAB")

    table_start(d, "LAYER", H_LAYER_TABLE, len(LAYERS))
    for name, colour in LAYERS:
        record_start(d, "LAYER", d.handle(), H_LAYER_TABLE, "AcDbLayerTableRecord")
        d.pair(2, name)
        d.int16(70, 0)
        d.int16(62, colour)
        d.pair(6, "Continuous")
        d.int16(370, -3)
    d.pair(0, "ENDTAB")

    table_start(d, "STYLE", H_STYLE_TABLE, 1)
    record_start(d, "STYLE", H_STANDARD_STYLE, H_STYLE_TABLE, "AcDbTextStyleTableRecord")
    d.pair(2, "Standard")
    d.int16(70, 0)
    d.pair(40, real(0))
    d.pair(41, real(1))
    d.pair(50, real(0))
    d.int16(71, 0)
    d.pair(42, real(250))
    d.pair(3, "txt")
    d.pair(4, "")
    d.pair(0, "ENDTAB")

    table_start(d, "VIEW", H_VIEW_TABLE, 0)
    d.pair(0, "ENDTAB")

    table_start(d, "UCS", H_UCS_TABLE, 0)
    d.pair(0, "ENDTAB")

    table_start(d, "APPID", H_APPID_TABLE, 1)
    record_start(d, "APPID", H_ACAD_APPID, H_APPID_TABLE, "AcDbRegAppTableRecord")
    d.pair(2, "ACAD")
    d.int16(70, 0)
    d.pair(0, "ENDTAB")

    table_start(d, "DIMSTYLE", H_DIMSTYLE_TABLE, 1)
    d.pair(100, "AcDbDimStyleTable")
    d.pair(0, "DIMSTYLE")
    d.pair(105, H_STANDARD_DIMSTYLE)
    d.pair(330, H_DIMSTYLE_TABLE)
    d.pair(100, "AcDbSymbolTableRecord")
    d.pair(100, "AcDbDimStyleTableRecord")
    d.pair(2, "Standard")
    d.int16(70, 0)
    d.pair(0, "ENDTAB")

    table_start(d, "BLOCK_RECORD", H_BLOCK_RECORD_TABLE, len(block_records))
    for name, handle in block_records:
        record_start(d, "BLOCK_RECORD", handle, H_BLOCK_RECORD_TABLE,
                     "AcDbBlockTableRecord")
        d.pair(2, name)
    d.pair(0, "ENDTAB")

    d.pair(0, "ENDSEC")


def entity_start(d, kind, owner, layer, subclass, colour=None, paper=False):
    d.pair(0, kind)
    d.pair(5, d.handle())
    d.pair(330, owner)
    d.pair(100, "AcDbEntity")
    if paper:
        d.int16(67, 1)
    d.pair(8, layer)
    if colour is not None:
        d.int16(62, colour)
    d.pair(100, subclass)


def line(d, owner, layer, p, q):
    entity_start(d, "LINE", owner, layer, "AcDbLine")
    d.point(10, *p, 0)
    d.point(11, *q, 0)


def lwpolyline(d, owner, layer, vertices, closed=False):
    """vertices: (x, y) or (x, y, bulge); the bulge belongs to the segment that starts there."""
    entity_start(d, "LWPOLYLINE", owner, layer, "AcDbPolyline")
    d.int32(90, len(vertices))
    d.int16(70, 1 if closed else 0)
    d.pair(43, real(0))
    for v in vertices:
        d.point(10, v[0], v[1])
        if len(v) > 2 and v[2] != 0:
            d.pair(42, real(v[2]))


def circle(d, owner, layer, centre, radius):
    entity_start(d, "CIRCLE", owner, layer, "AcDbCircle")
    d.point(10, *centre, 0)
    d.pair(40, real(radius))


def arc(d, owner, layer, centre, radius, start, end):
    entity_start(d, "ARC", owner, layer, "AcDbCircle")
    d.point(10, *centre, 0)
    d.pair(40, real(radius))
    d.pair(100, "AcDbArc")
    d.pair(50, real(start))
    d.pair(51, real(end))


def text(d, owner, layer, at, height, string):
    entity_start(d, "TEXT", owner, layer, "AcDbText")
    d.point(10, *at, 0)
    d.pair(40, real(height))
    d.pair(1, string)
    d.pair(100, "AcDbText")


def insert(d, owner, layer, name, at):
    entity_start(d, "INSERT", owner, layer, "AcDbBlockReference")
    d.pair(2, name)
    d.point(10, *at, 0)


def rectangle(x1, y1, x2, y2):
    return [(x1, y1), (x2, y1), (x2, y2), (x1, y2)]


def right_elevation(d, ms):
    """The south face, seen from -y: drawing x runs along the house's x."""
    x0 = RIGHT_X
    lwpolyline(d, ms, "WALL", rectangle(x0, 0, x0 + LENGTH, EAVES), closed=True)
    # The long side of the roof: eaves at the wall top, the ridge above it.
    line(d, ms, "ROOF", (x0, EAVES), (x0, RIDGE))
    line(d, ms, "ROOF", (x0, RIDGE), (x0 + LENGTH, RIDGE))
    line(d, ms, "ROOF", (x0 + LENGTH, RIDGE), (x0 + LENGTH, EAVES))
    # Arched door, drawn counter-clockwise: the +1 bulge is the half circle on top.
    left, right = x0 + DOOR[0], x0 + DOOR[1]
    lwpolyline(d, ms, "DOOR", [(right, 0), (right, DOOR_HEIGHT, 1.0),
                               (left, DOOR_HEIGHT), (left, 0)])
    for a, b in SOUTH_WINDOWS:
        lwpolyline(d, ms, "WINDOW",
                   rectangle(x0 + a, WINDOW_SILL, x0 + b, WINDOW_HEAD), closed=True)
    text(d, ms, "TEXT", (x0, -600), 250, "RIGHT ELEVATION")


def left_elevation(d, ms):
    """The west face, seen from -x: drawing x runs along the house's -y, so the
    house's y = 0 is the right end of this view."""
    x1 = LEFT_X + DEPTH  # the base point's x
    lwpolyline(d, ms, "WALL", rectangle(LEFT_X, 0, x1, EAVES), closed=True)
    lwpolyline(d, ms, "ROOF", [(LEFT_X, EAVES), (x1 - DEPTH / 2, RIDGE), (x1, EAVES)])
    circle(d, ms, "WINDOW", (x1 - ROUND_WINDOW_Y, ROUND_WINDOW_HEIGHT), ROUND_WINDOW_R)
    text(d, ms, "TEXT", (LEFT_X, -600), 250, "LEFT ELEVATION")


def plan(d, ms):
    """The floor plan: outer and inner wall faces with the door opening left open."""
    x0, t = PLAN_X, WALL
    door_left, door_right = x0 + DOOR[0], x0 + DOOR[1]
    lwpolyline(d, ms, "WALL", [(door_left, 0), (x0, 0), (x0, DEPTH),
                               (x0 + LENGTH, DEPTH), (x0 + LENGTH, 0), (door_right, 0)])
    lwpolyline(d, ms, "WALL", [(door_left, t), (x0 + t, t), (x0 + t, DEPTH - t),
                               (x0 + LENGTH - t, DEPTH - t), (x0 + LENGTH - t, t),
                               (door_right, t)])
    line(d, ms, "WALL", (door_left, 0), (door_left, t))
    line(d, ms, "WALL", (door_right, 0), (door_right, t))
    # Door leaf standing open and its swing.
    width = DOOR[1] - DOOR[0]
    line(d, ms, "DOOR", (door_left, t), (door_left, t + width))
    arc(d, ms, "DOOR", (door_left, t), width, 0, 90)
    # Glass lines in the middle of the walls.
    for a, b in SOUTH_WINDOWS:
        line(d, ms, "WINDOW", (x0 + a, t / 2), (x0 + b, t / 2))
    y = ROUND_WINDOW_Y
    line(d, ms, "WINDOW", (x0 + t / 2, y - ROUND_WINDOW_R), (x0 + t / 2, y + ROUND_WINDOW_R))
    text(d, ms, "TEXT", (x0, -600), 250, "PLAN")


def north_arrow_block(d, owner, begin, end):
    d.pair(0, "BLOCK")
    d.pair(5, begin)
    d.pair(330, owner)
    d.pair(100, "AcDbEntity")
    d.pair(8, "SYMBOL")
    d.pair(100, "AcDbBlockBegin")
    d.pair(2, "NORTH")
    d.int16(70, 0)
    d.point(10, 0, 0, 0)
    d.pair(3, "NORTH")
    d.pair(1, "")
    circle(d, owner, "SYMBOL", (0, 0), 300)
    lwpolyline(d, owner, "SYMBOL", [(-150, -250), (0, 350), (150, -250)], closed=True)
    text(d, owner, "SYMBOL", (-60, 400), 150, "N")
    block_end(d, owner, end, "SYMBOL")


def empty_block(d, name, owner, begin, end, paper=False):
    d.pair(0, "BLOCK")
    d.pair(5, begin)
    d.pair(330, owner)
    d.pair(100, "AcDbEntity")
    if paper:
        d.int16(67, 1)
    d.pair(8, "0")
    d.pair(100, "AcDbBlockBegin")
    d.pair(2, name)
    d.int16(70, 0)
    d.point(10, 0, 0, 0)
    d.pair(3, name)
    d.pair(1, "")
    block_end(d, owner, end, "0", paper)


def block_end(d, owner, handle, layer, paper=False):
    d.pair(0, "ENDBLK")
    d.pair(5, handle)
    d.pair(330, owner)
    d.pair(100, "AcDbEntity")
    if paper:
        d.int16(67, 1)
    d.pair(8, layer)
    d.pair(100, "AcDbBlockEnd")


def objects(d):
    d.pair(0, "SECTION")
    d.pair(2, "OBJECTS")
    d.pair(0, "DICTIONARY")
    d.pair(5, H_ROOT_DICT)
    d.pair(330, "0")
    d.pair(100, "AcDbDictionary")
    d.int16(281, 1)
    d.pair(3, "ACAD_GROUP")
    d.pair(350, H_GROUP_DICT)
    d.pair(0, "DICTIONARY")
    d.pair(5, H_GROUP_DICT)
    d.pair(330, H_ROOT_DICT)
    d.pair(100, "AcDbDictionary")
    d.int16(281, 1)
    d.pair(0, "ENDSEC")


def body(d, views, with_north):
    """BLOCKS, ENTITIES and OBJECTS of the given views; returns the block records for the table."""
    model, paper, north = d.handle(), d.handle(), d.handle()
    d.pair(0, "SECTION")
    d.pair(2, "BLOCKS")
    empty_block(d, "*Model_Space", model, d.handle(), d.handle())
    empty_block(d, "*Paper_Space", paper, d.handle(), d.handle(), paper=True)
    north_arrow_block(d, north, d.handle(), d.handle())
    d.pair(0, "ENDSEC")

    d.pair(0, "SECTION")
    d.pair(2, "ENTITIES")
    for view in views:
        view(d, model)
    if with_north:
        insert(d, model, "SYMBOL", "NORTH", (PLAN_X + LENGTH + 1000, DEPTH - 500))
    d.pair(0, "ENDSEC")

    objects(d)
    d.pair(0, "EOF")
    return [("*Model_Space", model), ("*Paper_Space", paper), ("NORTH", north)]


def write_drawing(name, views, with_north):
    # Handles run in file order after the tables, so the body is made first and the
    # head (header and tables, which name the block records) is put in front of it.
    tables_part = Drawing()
    layer_handles_end = tables_part.next_handle + len(LAYERS)
    body_part = Drawing()
    body_part.next_handle = layer_handles_end
    records = body(body_part, views, with_north)
    tables(tables_part, records)

    head = Drawing()
    extmin = (0.0, -600.0)
    extmax = (PLAN_X + LENGTH + 1300, DEPTH + 50)  # the north arrow's circle and letter
    header(head, extmin, extmax, f"{body_part.next_handle:X}")

    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "wb") as f:
        f.write((head.text() + tables_part.text() + body_part.text()).encode("cp1252"))


def main():
    write_drawing("house.dxf", [right_elevation, left_elevation, plan], with_north=True)
    # What the CAD exports when the user selects one view for a capture; zepra-render and
    # the demo take these.
    write_drawing("house-right.dxf", [right_elevation], with_north=False)
    write_drawing("house-left.dxf", [left_elevation], with_north=False)
    write_drawing("house-plan.dxf", [plan], with_north=False)


if __name__ == "__main__":
    main()
