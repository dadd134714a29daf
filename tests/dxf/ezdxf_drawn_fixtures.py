"""Writes the DXF files of what ezdxf's drawing add-on draws and what it
hides, with python3-ezdxf: dimensions whose blocks are inserted at their
group 12, arcs of a whole turn, and entities and inserts marked invisible
(group 60). Beside each NAME.dxf, NAME.placed lists what the add-on draws,
one entity a line, in the forms ezdxf_fixtures.py gives (an arc of a whole
turn as the CIRCLE it draws), and NAME.hidden how many entities it leaves
out as invisible: each one a visible insert would have placed, and all an
invisible insert would have.
Usage: ezdxf_drawn_fixtures.py FOLDER
"""
import os
import re
import sys

import ezdxf
from ezdxf.addons.drawing.properties import RenderContext
from ezdxf.math import arc_angle_span_deg

folder = sys.argv[1]


def number(*values):
    return " ".join(repr(float(v)) for v in values)


def describe(e):
    kind = e.dxftype()
    if kind == "LINE":
        return "LINE " + number(e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
    if kind in ("CIRCLE", "ARC"):
        c = e.ocs().to_wcs(e.dxf.center)
        if kind == "CIRCLE" or arc_angle_span_deg(e.dxf.start_angle, e.dxf.end_angle) == 360:
            return "CIRCLE " + number(c.x, c.y, e.dxf.radius)
        s, t = e.start_point, e.end_point
        if e.dxf.extrusion.z < 0:
            s, t = t, s
        return "ARC " + number(c.x, c.y, e.dxf.radius, s.x, s.y, t.x, t.y)
    raise ValueError("no description for " + kind)


def drawn(doc):
    """What the drawing add-on draws, and how many entities it hides as
    invisible: an invisible insert's or dimension's hides all beneath it."""
    ctx = RenderContext(doc)
    ctx.set_current_layout(doc.modelspace())
    out = []
    hidden = 0

    def walk(entities, shown):
        nonlocal hidden
        for e in entities:
            visible = shown and ctx.resolve_visible(e)
            if e.dxftype() in ("INSERT", "DIMENSION"):
                # What the block draws on layer "0" lands on the insert's.
                ctx.push_state(ctx.resolve_all(e))
                cells = e.multi_insert() if e.dxftype() == "INSERT" and e.mcount > 1 else [e]
                for cell in cells:
                    walk(cell.virtual_entities(), visible)
                ctx.pop_state()
            elif e.dxftype() == "POLYLINE":
                walk(e.virtual_entities(), visible)
            elif visible:
                out.append((describe(e), ctx.resolve_all(e).layer))
            else:
                hidden += 1

    walk(doc.modelspace(), True)
    return out, hidden


def save(doc, name, marked=(), without_layer_table=False, left_out=()):
    path = os.path.join(folder, name)
    doc.saveas(path)
    mark_invisible(path, marked)
    leave_out(path, left_out)
    if without_layer_table:
        drop_layer_table(path)
    out, hidden = drawn(ezdxf.readfile(path))
    with open(path[:-4] + ".placed", "w") as f:
        f.writelines(line + "\n" for line, _ in out)
    with open(path[:-4] + ".layers", "w") as f:
        f.writelines(layer + "\n" for _, layer in out)
    with open(path[:-4] + ".hidden", "w") as f:
        f.write("%d\n" % hidden)


def drop_layer_table(path):
    """Takes the LAYER table out, as exporters that write none leave it."""
    with open(path, "rb") as f:
        data = f.read()
    table = re.compile(rb"  0\r?\nTABLE\r?\n  2\r?\nLAYER\r?\n.*?  0\r?\nENDTAB\r?\n", re.S)
    data, n = table.subn(b"", data)
    assert n == 1, "no LAYER table to take out"
    with open(path, "wb") as f:
        f.write(data)


def leave_out(path, groups):
    """Takes groups out of entities, as writers that leave them out write
    them: each (entity, codes) loses its groups of those codes."""
    with open(path, "rb") as f:
        data = f.read()
    for e, codes in groups:
        handle = re.search(rb"\n  5\r?\n" + e.dxf.handle.encode() + rb"\r?\n", data)
        end = re.compile(rb"\n  0\r?\n").search(data, handle.end()).start() + 1
        body = data[handle.end():end]
        for code in codes:
            body, n = re.subn(rb"(?m)^ *%d\r?\n[^\r\n]*\r?\n" % code, b"", body)
            assert n == 1, (e.dxf.handle, code)
        data = data[:handle.end()] + body + data[end:]
    with open(path, "wb") as f:
        f.write(data)


def mark_invisible(path, entities):
    """ezdxf keeps an entity's group 60 but does not write it: it is put in
    by hand after the layer (group 8) of each entity marked."""
    with open(path, "rb") as f:
        data = f.read()
    for e in entities:
        handle = re.search(rb"\n  5\r?\n" + e.dxf.handle.encode() + rb"\r?\n", data)
        layer = re.compile(rb"\n  8\r?\n[^\r\n]*\r?\n").search(data, handle.end())
        data = data[: layer.end()] + b" 60\n1\n" + data[layer.end():]
    with open(path, "wb") as f:
        f.write(data)


def dimension(layout, block, insert=None, **attribs):
    attribs = {"geometry": block, "dimtype": 0, **attribs}
    if insert is not None:
        attribs["insert"] = insert
    return layout.new_entity("DIMENSION", dxfattribs=attribs)


# Dimensions: one whose block draws its line at y = 11 while its points lie
# at y = 1 and 0, inserted at (0, -10); one seen from below, its group 12 in
# its own plane; and one in a block based off the origin, inserted as it
# stands and turned and scaled. (Each far enough out that the drawing's
# single precision holds the turn's rounding.)
doc = ezdxf.new("R2000")
doc.blocks.new("*D1").add_line((0, 11), (10, 11))
second = doc.blocks.new("*D2")
second.add_line((0, 0), (4, 0))
second.add_arc((4, 1), 1, 270, 90)
msp = doc.modelspace()
dimension(msp, "*D1", (0, -10), defpoint=(10, 1), defpoint2=(0, 0), defpoint3=(10, 0), text_midpoint=(5, 1.5))
dimension(msp, "*D2", (12, 13), extrusion=(0, 0, -1))
detail = doc.blocks.new("DETAIL", base_point=(1, 1))
dimension(detail, "*D2", (3, 2))
detail.add_line((1, 1), (1, 2))
msp.add_blockref("DETAIL", (200, 50))
msp.add_blockref("DETAIL", (200, 50), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
save(doc, "dimensions.dxf")

# Arcs of a whole turn, as other programs write full circles: from 0 to
# 360, from -180 to 180 and from 90 to 450; one seen from below, and one in
# a block inserted mirrored; beside an arc of less.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_arc((6, 0), 1, 0, 360)
msp.add_arc((0, 5), 2, -180, 180)
msp.add_arc((10, 10), 1, 90, 450)
msp.add_arc((3, -4), 0.5, 0, 360, dxfattribs={"extrusion": (0, 0, -1)})
msp.add_arc((8, 3), 1, 30, 120)
doc.blocks.new("RING").add_arc((1, 0), 0.5, 0, 360)
msp.add_blockref("RING", (20, 0), dxfattribs={"xscale": -2, "yscale": 2, "rotation": 30})
save(doc, "whole_turns.dxf")

# Arcs without their start angle (group 50), their end angle (51) or both,
# as some writers leave them: ezdxf takes a missing start as 0 and a missing
# end as 360, so that an arc from 0 without its end is a whole turn.
doc = ezdxf.new("R12")
msp = doc.modelspace()
left_out = [(msp.add_arc((0, 0), 1, 0, 90), (51,)), (msp.add_arc((5, 0), 1, 30, 360), (50,)),
            (msp.add_arc((10, 0), 1, 30, 90), (50, 51)), (msp.add_arc((15, 0), 1, 30, 90), (51,)),
            (msp.add_arc((20, 0), 1, 30, 270), (50,))]
save(doc, "arcs_without_ends.dxf", left_out=left_out)

# The entities to be marked invisible, in the file being written.
marked = []


def invisible(entity):
    marked.append(entity)
    return entity


# Invisible entities of the drawing: a line, a circle and a polyline beside
# a line that shows.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_line((0, 0), (1, 0))
invisible(msp.add_line((0, 1), (1, 1)))
invisible(msp.add_circle((3, 3), 1))
invisible(msp.add_polyline2d([(0, 5), (2, 5), (2, 7)]))
save(doc, "invisible_entities.dxf", marked)

# A block of a visible and an invisible line, inserted twice, once by an
# insert that is itself invisible, beside a visible and an invisible line;
# and a block of an invisible line alone, inserted.
marked = []
doc = ezdxf.new("R2000")
block = doc.blocks.new("B")
block.add_line((0, 0), (1, 0))
invisible(block.add_line((0, 1), (1, 1)))
msp = doc.modelspace()
msp.add_line((0, -2), (1, -2))
invisible(msp.add_line((0, -3), (1, -3)))
msp.add_blockref("B", (10, 0))
invisible(msp.add_blockref("B", (20, 0)))
invisible(doc.blocks.new("H").add_line((0, 0), (1, 0)))
msp.add_blockref("H", (30, 0))
save(doc, "invisible_inserts.dxf", marked)

# Nesting: a block holding a line, that block B twice, once by an invisible
# insert, and a block of an invisible line alone, placed as a grid of two and
# once by an invisible insert; an invisible dimension beside them.
marked = []
doc = ezdxf.new("R2000")
block = doc.blocks.new("B")
block.add_line((0, 0), (1, 0))
invisible(block.add_line((0, 1), (1, 1)))
nest = doc.blocks.new("N")
nest.add_line((0, 0), (0, 3))
nest.add_blockref("B", (0, 5))
invisible(nest.add_blockref("B", (5, 5)))
invisible(doc.blocks.new("H").add_line((0, 0), (1, 0)))
nest.add_blockref("H", (9, 9))
doc.blocks.new("*D1").add_line((0, 0), (4, 0))
msp = doc.modelspace()
msp.add_blockref("N", (0, 20), dxfattribs={"column_count": 2, "column_spacing": 20})
invisible(msp.add_blockref("N", (0, 60)))
invisible(dimension(msp, "*D1", (1, 1)))
save(doc, "invisible_nested.dxf", marked)

# ezdxf's standard setup: blocks of arrows, which nothing inserts, beside a
# line.
doc = ezdxf.new("R2000", setup=True)
doc.modelspace().add_line((0, 0), (1, 0))
save(doc, "standard_setup.dxf")

# What Open DXF in the window is tried on, as a cutting machine's exporter
# writes it, without a LAYER table: a dimension moved by its group 12, an
# arc of a whole turn and a block of a visible and an invisible line,
# inserted, on the two layers CUTTING and ENGRAVING, which no record names;
# and a line of colour 1 on CUTTING. NAME.layers lists the layer ezdxf's
# drawing add-on draws each entity of NAME.placed on.
marked = []
doc = ezdxf.new("R2000")
block = doc.blocks.new("*D1")
block.add_line((0, 11), (10, 11))
block.add_line((0, 11), (0, 12))
msp = doc.modelspace()
dimension(msp, "*D1", (0, -10), layer="CUTTING")
msp.add_arc((20, 5), 2, 0, 360, dxfattribs={"layer": "ENGRAVING"})
block = doc.blocks.new("PANEL")
block.add_line((0, 0), (3, 0))
invisible(block.add_line((0, 1), (3, 1)))
msp.add_blockref("PANEL", (30, 0), dxfattribs={"layer": "ENGRAVING"})
msp.add_line((0, 20), (5, 20), dxfattribs={"layer": "CUTTING", "color": 1})
save(doc, "drawn_window.dxf", marked, without_layer_table=True)
