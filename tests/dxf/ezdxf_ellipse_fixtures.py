"""Writes DXF files of one ELLIPSE each, whole or a part of one, with
python3-ezdxf, and beside each NAME.dxf what ezdxf draws of it in
NAME.placed: a whole ellipse as "ELLIPSE cx cy mx my ratio" (m the major
half-axis), a part as "PATH x y x y ...", 2001 points of the curve ezdxf's
drawing add-on draws, from its start to its end: the add-on's path is made of
Bezier curves on the axes of the entity's construction tool, the minor one
the ratio times the extrusion across the major one, and these points lie on
the ellipse of those axes, at evenly spaced parameters as Ellipse.params
gives them. An ELLIPSE in a block is drawn as the insert's virtual entity.
Of an ellipse whose ratio is negative, Ellipse.vertices takes the ratio as
positive where the add-on's curves do not; the add-on's curve is the one
drawn, and the points follow it.
ellipse_slot.dxf holds a slot whose ends are half ellipses of quarter arcs.
Usage: ezdxf_ellipse_fixtures.py FOLDER
"""
import math
import os
import sys

import ezdxf

folder = sys.argv[1]
tau = 2 * math.pi


def number(*values):
    return " ".join(repr(float(v)) for v in values)


def describe(e):
    start, end = e.dxf.start_param % tau, e.dxf.end_param % tau
    if abs(end - start) < 1e-12:
        c, m = e.dxf.center, e.dxf.major_axis
        return "ELLIPSE " + number(c.x, c.y, m.x, m.y, e.dxf.ratio)
    tool = e.construction_tool()
    points = (tool.center + tool.major_axis * math.cos(t) + tool.minor_axis * math.sin(t) for t in e.params(2001))
    return "PATH " + " ".join(number(p.x, p.y) for p in points)


def drawn(doc):
    out = []
    for e in doc.modelspace():
        if e.dxftype() == "INSERT":
            out += [describe(v) for v in e.virtual_entities() if v.dxftype() == "ELLIPSE"]
        elif e.dxftype() == "ELLIPSE":
            out.append(describe(e))
    return out


def save(name, start, end, ratio=0.4, extrusion=(0, 0, 1), in_block=None):
    doc = ezdxf.new("R2000")
    doc.layers.add("CURVES", color=5)
    attribs = {"layer": "CURVES", "extrusion": extrusion}
    where = doc.blocks.new("PART", base_point=(1, 1)) if in_block else doc.modelspace()
    # Major half-axis turned 30 degrees, the centre off the origin.
    e = where.add_ellipse((3, 2), (1.5 * math.cos(0.5236), 1.5 * math.sin(0.5236)), 0.4, start, end, attribs)
    # ezdxf writes the ratio as it stands, a negative one too.
    e.dxf.ratio = ratio
    if in_block:
        doc.modelspace().add_blockref("PART", (10, 5), dxfattribs=in_block)
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    with open(os.path.join(folder, name + ".placed"), "w") as f:
        f.writelines(line + "\n" for line in drawn(ezdxf.readfile(path)))


save("ellipse_whole", 0, tau)
save("ellipse_ends_alike", 1.2, 1.2)
save("ellipse_quarter", 0, math.pi / 2)
save("ellipse_start_past_end", 5.5, 1.0)
save("ellipse_negative_ratio", 0.3, 2.0, ratio=-0.4)
save("ellipse_seen_from_below", 0.3, 2.0, extrusion=(0, 0, -1))
save("ellipse_below_negative_ratio", 4.0, 0.5, ratio=-0.4, extrusion=(0, 0, -1))
save("ellipse_in_block", 0.3, 3.5, in_block={"xscale": 2, "yscale": -0.5, "rotation": 40})

# A slot: two lines, and at each end a half ellipse of two quarter arcs, the
# major axis upright, the curve bulging out of the slot.
doc = ezdxf.new("R2000")
doc.layers.add("SLOT", color=1)
msp = doc.modelspace()
msp.add_line((0, 0), (6, 0), dxfattribs={"layer": "SLOT"})
msp.add_line((0, 2), (6, 2), dxfattribs={"layer": "SLOT"})
for centre, start in (((0, 1), 0), ((0, 1), math.pi / 2), ((6, 1), math.pi), ((6, 1), 3 * math.pi / 2)):
    msp.add_ellipse(centre, (0, 1), 0.5, start, start + math.pi / 2, dxfattribs={"layer": "SLOT"})
doc.saveas(os.path.join(folder, "ellipse_slot.dxf"))
