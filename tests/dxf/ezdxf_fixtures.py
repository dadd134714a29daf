"""Writes the DXF files the import is checked against with python3-ezdxf:
site.dxf (Release 12: layers, coloured and styled lines, a circle, an arc
across 0 degrees, texts of each justification, a closed polyline with a
bulge, a block with a base point inserted scaled and turned) and ellipse.dxf
(an ELLIPSE, which Release 12 has no entity for, in a Release 2000 file).
Usage: ezdxf_fixtures.py FOLDER
"""
import math
import os
import re
import sys

import ezdxf

folder = sys.argv[1]

# No standard setup: its arrow blocks would stand, unused, at the origin.
doc = ezdxf.new("R12")
doc.linetypes.add("DASHED", pattern=[0.6, 0.5, -0.1], description="Dashed __ __ __")
doc.linetypes.add("DOT", pattern=[0.2, 0.0, -0.2], description="Dot . . . .")
doc.layers.add("WALLS", color=1)
doc.layers.add("DOORS", color=2)
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "WALLS", "color": 4, "linetype": "DASHED"})
msp.add_line((0, 1), (10, 1), dxfattribs={"layer": "DOORS", "color": 8, "linetype": "DOT"})
msp.add_circle((5, 5), 2, dxfattribs={"layer": "DOORS"})
msp.add_arc((20, 0), 3, 300, 60, dxfattribs={"layer": "WALLS"})
for y, align in enumerate(["LEFT", "CENTER", "RIGHT", "ALIGNED", "MIDDLE", "FIT"]):
    text = msp.add_text(align, dxfattribs={"height": 0.5, "layer": "DOORS"})
    if align in ("ALIGNED", "FIT"):
        text.set_pos((0, 10 + y), (8, 10 + y), align=align)
    else:
        text.set_pos((4, 10 + y), align=align)
poly = msp.add_polyline2d([(0, 20), (4, 20), (4, 24)], close=True, dxfattribs={"layer": "WALLS"})
poly.vertices[0].dxf.bulge = 1
block = doc.blocks.new("B1", base_point=(1, 1))
block.add_line((1, 1), (3, 1))
block.add_line((3, 1), (3, 2))
msp.add_blockref("B1", (30, 30), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90, "layer": "WALLS"})
doc.saveas(os.path.join(folder, "site.dxf"))

doc = ezdxf.new("R2000")
doc.layers.add("CURVES")
doc.modelspace().add_ellipse((2, 1), (1, 0), 0.5, dxfattribs={"layer": "CURVES", "color": 3})
doc.saveas(os.path.join(folder, "ellipse.dxf"))


# The files of block inserts, mirrored arcs, UTF-8 texts, negative sizes and
# kinds the program does not read. Beside each, NAME.placed lists what ezdxf
# itself places in the modelspace, one entity a line (file units, y upward):
#   LINE x1 y1 x2 y2 | CIRCLE cx cy r | ARC cx cy r sx sy ex ey (counter-
#   clockwise from s to e) | ELLIPSE cx cy mx my ratio (whole; m the major
#   half-axis) | ELLIPSEARC (the same, a part) | TEXT x y height direction
#   (x y on its baseline, under the point its alignment stands it on)
# Block references are replaced, level by level, by their virtual entities
# (one set for each cell of a grid), dimensions by theirs, 2D polylines by
# their lines and arcs, a polyface by the edges of its faces that are not
# hidden, each once, and a mesh by the lines of its rows and columns. Numbers
# are written in full.


def line(start, end):
    return ezdxf.entities.Line.new(dxfattribs={"start": start, "end": end})


def cells(insert):
    return insert.multi_insert() if insert.mcount > 1 else [insert]


def mesh_lines(polyline):
    """The edges a polyface or mesh shows from above, as lines: not those
    hidden, nor those seen end-on."""
    return (e for e in edge_lines(polyline) if e.dxf.start.vec2 != e.dxf.end.vec2)


def edge_lines(polyline):
    vertices = polyline.vertices
    if polyline.is_poly_face_mesh:
        # An edge two faces share, by its corners' indices, once.
        drawn = set()
        for face in (v for v in vertices if v.is_face_record):
            indices = [face.dxf.get(n, 0) for n in ("vtx0", "vtx1", "vtx2", "vtx3")]
            indices = indices[: indices.index(0)] if 0 in indices else indices
            corners = [vertices[abs(i) - 1].dxf.location for i in indices]
            for k, index in enumerate(indices):
                ends = frozenset((abs(index), abs(indices[(k + 1) % len(indices)])))
                if index > 0 and ends not in drawn:
                    drawn.add(ends)
                    yield line(corners[k], corners[(k + 1) % len(corners)])
        return
    m_count, n_count = polyline.dxf.m_count, polyline.dxf.n_count
    grid = polyline.get_mesh_vertex_cache()
    rows = [[grid[m, n] for n in range(n_count)] for m in range(m_count)]
    columns = [[grid[m, n] for m in range(m_count)] for n in range(n_count)]
    for chains, closed in ((rows, polyline.is_n_closed), (columns, polyline.is_m_closed)):
        for chain in chains:
            for a, b in zip(chain, chain[1:] + chain[:1] if closed and len(chain) > 2 else chain[1:]):
                yield line(a, b)


def placed(doc):
    out = []

    def walk(entities):
        for e in entities:
            if e.dxftype() == "INSERT":
                # An insert of a block the file does not define places nothing.
                for cell in cells(e) if e.block() is not None else []:
                    walk(cell.virtual_entities())
            elif e.dxftype() == "DIMENSION":
                walk(e.virtual_entities())
            elif e.dxftype() == "POLYLINE":
                walk(mesh_lines(e) if e.is_poly_face_mesh or e.is_polygon_mesh else e.virtual_entities())
            else:
                out.append(e)

    walk(doc.modelspace())
    return out


def describe(e):
    kind = e.dxftype()
    n = lambda *values: " ".join(repr(float(v)) for v in values)
    if kind == "LINE":
        return "LINE " + n(e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
    if kind in ("CIRCLE", "ARC"):
        c = e.ocs().to_wcs(e.dxf.center)
        # An arc of a whole turn is drawn as a circle.
        if kind == "CIRCLE" or ezdxf.math.arc_angle_span_deg(e.dxf.start_angle, e.dxf.end_angle) == 360:
            return "CIRCLE " + n(c.x, c.y, e.dxf.radius)
        s, t = e.start_point, e.end_point
        # Seen from below, the arc runs clockwise in the world's x and y.
        if e.dxf.extrusion.z < 0:
            s, t = t, s
        return "ARC " + n(c.x, c.y, e.dxf.radius, s.x, s.y, t.x, t.y)
    if kind == "ELLIPSE":
        whole = abs((e.dxf.end_param - e.dxf.start_param) % (2 * math.pi)) < 1e-12
        c, m = e.dxf.center, e.dxf.major_axis
        return ("ELLIPSE " if whole else "ELLIPSEARC ") + n(c.x, c.y, m.x, m.y, e.dxf.ratio)
    if kind in ("TEXT", "ATTRIB", "ATTDEF"):
        # The point of the baseline under the point the text stands on (by
        # its alignment, get_placement), the text's height, and the
        # baseline's direction as seen from above: a text seen from below
        # runs the mirrored way. The program's texts reach no lower than
        # their baseline: a text aligned by its bottom stands on it.
        align, p1, _ = e.get_placement()
        if align.name in ("ALIGNED", "FIT"):
            return between_points(e, align.name)
        above = 1 if align.name.startswith("TOP") else 0.5 if align.name.startswith("MIDDLE") else 0
        up = ezdxf.math.Vec3.from_deg_angle(e.dxf.rotation + 90, above * e.dxf.height)
        p = e.ocs().to_wcs(p1 - up)
        d = e.ocs().to_wcs(ezdxf.math.Vec3.from_deg_angle(e.dxf.rotation))
        return "TEXT " + n(p.x, p.y, e.dxf.height, math.degrees(math.atan2(d.y, d.x)))
    raise ValueError("no description for " + kind)


def between_points(e, align):
    """An aligned or fit text as the drawing add-on stands it: ALIGNED or FIT,
    its first and second point and its height, and the direction of its
    baseline as seen from above, which the add-on takes from the points
    whatever group 50 says."""
    from ezdxf.addons.drawing.text import _calc_aligned_rotation

    ocs = e.ocs()
    a, b = ocs.to_wcs(e.dxf.insert), ocs.to_wcs(e.dxf.align_point)
    d = ocs.to_wcs(ezdxf.math.Vec3.from_angle(_calc_aligned_rotation(e)))
    values = (a.x, a.y, b.x, b.y, e.dxf.height, math.degrees(math.atan2(d.y, d.x)))
    return align + " " + " ".join(repr(float(v)) for v in values)


def save(doc, name, placed_entities=None):
    path = os.path.join(folder, name)
    doc.saveas(path)
    back = ezdxf.readfile(path)
    with open(path[:-4] + ".placed", "w") as f:
        for e in placed(back) if placed_entities is None else placed_entities(back):
            f.write(describe(e) + "\n")


# Nested inserts: OUTER holds a line, a text and INNER twice (once mirrored);
# INNER a line, an arc, a circle, a polyline with a bulge and an ellipse off
# its base point. NEST puts a block inside another at (5, 5), the whole at
# (100, 100).
doc = ezdxf.new("R2000")
inner = doc.blocks.new("INNER", base_point=(0.5, 0))
inner.add_line((0.5, 0), (1.5, 0.25))
inner.add_arc((1, 0.5), 0.5, 10, 80)
inner.add_circle((0.75, -0.25), 0.25)
inner.add_polyline2d([(0.5, 0), (1, 0), (1, 0.5)], format="xyb").vertices[0].dxf.bulge = 0.5
inner.add_ellipse((1, 0), (0.4, 0.3), 0.5)
outer = doc.blocks.new("OUTER")
outer.add_line((0, 0), (1, 1))
outer.add_text("A", dxfattribs={"height": 0.2, "insert": (0.25, 0.5)})
outer.add_blockref("INNER", (1, 1), dxfattribs={"xscale": -1, "rotation": 30})
outer.add_blockref("INNER", (0, 1), dxfattribs={"xscale": 0.5, "yscale": 0.5})
doc.blocks.new("INNER2").add_line((0, 0), (1, 0))
outer2 = doc.blocks.new("OUTER2")
outer2.add_line((0, 0), (0, 1))
outer2.add_blockref("INNER2", (5, 5))
msp = doc.modelspace()
msp.add_blockref("OUTER", (3, 2), dxfattribs={"xscale": 1.5, "yscale": 1.5, "rotation": 10})
msp.add_blockref("OUTER2", (100, 100))
save(doc, "nested.dxf")

# Unequal scales: a circle becomes an ellipse, so does a turned ellipse; an
# arc (an elliptic arc to ezdxf) takes the x scale.
doc = ezdxf.new("R2000")
block = doc.blocks.new("U")
block.add_line((0, 0), (1, 0.5))
block.add_circle((0.5, 0.5), 0.5)
block.add_ellipse((1, 1), (0.3, 0.4), 0.5)
block.add_arc((0, 1), 0.5, 0, 90)
doc.modelspace().add_blockref("U", (2, 1), dxfattribs={"xscale": 2, "yscale": 0.5, "rotation": 30})
save(doc, "unequal.dxf")

# Written mirrored, as other programs do: seen from below.
doc = ezdxf.new("R12")
msp = doc.modelspace()
msp.add_arc((5, 0), 1, 10, 60, dxfattribs={"extrusion": (0, 0, -1)})
msp.add_circle((5, 2), 0.5, dxfattribs={"extrusion": (0, 0, -1)})
msp.add_arc((5, 0), 1, 10, 60)
save(doc, "mirrored.dxf")

# UTF-8: a Release 2010 file, and a Release 12 one whose header says so.
for name, version in (("utf8_2010.dxf", "R2010"), ("utf8_r12.dxf", "R12")):
    doc = ezdxf.new(version)
    doc.layers.add("\u00c9bauche")
    doc.modelspace().add_text("\u00c9bauche \u4e2d", dxfattribs={"layer": "\u00c9bauche", "height": 0.5})
    path = os.path.join(folder, name)
    if version == "R12":
        doc.saveas(path, encoding="utf-8")
        with open(path, "rb") as f:
            data = f.read()
        marker = b"$DWGCODEPAGE\n  3\n"
        at = data.index(marker) + len(marker)
        data = data[:at] + b"UTF-8" + data[data.index(b"\n", at):]
        with open(path, "wb") as f:
            f.write(data)
    else:
        doc.saveas(path)
    back = ezdxf.readfile(path, encoding="utf-8")
    assert back.layers.has_entry("\u00c9bauche"), name
    assert back.modelspace()[0].dxf.text == "\u00c9bauche \u4e2d", name

# Negative sizes, which ezdxf will not write: the values put in afterwards.
doc = ezdxf.new("R12")
msp = doc.modelspace()
msp.add_circle((1, 1), 0.75)
msp.add_circle((2, 2), 0.625)
msp.add_text("H", dxfattribs={"height": 0.375, "insert": (1, 3)})
msp.add_line((0, 0), (1, 0))
path = os.path.join(folder, "negative.dxf")
doc.saveas(path)
with open(path, "rb") as f:
    data = f.read()
for value in (b"0.75", b"0.375"):
    data = data.replace(b"\n" + value + b"\n", b"\n-" + value + b"\n", 1)
with open(path, "wb") as f:
    f.write(data)
back = ezdxf.readfile(path)
sizes = [e.dxf.radius if e.dxftype() == "CIRCLE" else e.dxf.height for e in back.modelspace() if e.dxftype() != "LINE"]
assert sorted(sizes) == [-0.75, -0.375, 0.625], sizes
with open(path[:-4] + ".placed", "w") as f:
    for e in back.modelspace():
        size = e.dxf.radius if e.dxftype() == "CIRCLE" else e.dxf.height if e.dxftype() == "TEXT" else 1
        if size > 0:
            f.write(describe(e) + "\n")

# Kinds the program leaves out, beside a line it reads.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
for i in range(12):
    msp.add_lwpolyline([(i, 0), (i, 1), (i + 0.5, 1)])
for i in range(3):
    msp.add_mtext("note %d" % i)
msp.add_line((0, 0), (1, 0))
save(doc, "notread.dxf", lambda back: back.modelspace().query("LINE"))
with open(os.path.join(folder, "notread.kinds"), "w") as f:
    for kind in ("LWPOLYLINE", "MTEXT"):
        f.write("%s %d\n" % (kind, len(doc.modelspace().query(kind))))

# What Open DXF in the window is tried on: a nested block, an arc seen from
# below and a polyline of the newer kind.
doc = ezdxf.new("R2000")
doc.blocks.new("BOLT", base_point=(0.5, 0.5)).add_line((0, 0), (1, 0))
nut = doc.blocks.new("NUT")
nut.add_blockref("BOLT", (1, 1), dxfattribs={"rotation": 30})
nut.add_arc((0, 0), 0.5, 0, 45)
msp = doc.modelspace()
msp.add_blockref("NUT", (4, 3), dxfattribs={"xscale": 2, "yscale": 2})
msp.add_arc((3, 1), 1, 20, 70, dxfattribs={"extrusion": (0, 0, -1)})
msp.add_lwpolyline([(0, 0), (2, 0), (2, 2)])
save(doc, "scenario.dxf", lambda back: [e for e in placed(back) if e.dxftype() != "LWPOLYLINE"])


# Inserts seen from below (extrusion (0, 0, -1)), as other programs write a
# mirrored insert: a block of an arc, a circle, a line and a text, twice (once
# turned); and inside a block that is itself inserted seen from below, scaled
# and turned, and once as it stands.
doc = ezdxf.new("R12")
mirror = doc.blocks.new("M")
mirror.add_arc((1, 0.5), 0.5, 10, 80)
mirror.add_circle((1.5, -0.25), 0.25)
mirror.add_line((0, 0), (2, 0.5))
mirror.add_text("M", dxfattribs={"height": 0.25, "insert": (0.25, 0.75), "rotation": 10})
below = {"extrusion": (0, 0, -1)}
msp = doc.modelspace()
msp.add_blockref("M", (7, 0), dxfattribs=below)
msp.add_blockref("M", (7, 3), dxfattribs={**below, "rotation": 30})
holder = doc.blocks.new("N", base_point=(0.5, 0))
holder.add_line((0, 0), (0, 1))
holder.add_blockref("M", (1, 1), dxfattribs={**below, "rotation": 20})
msp.add_blockref("N", (3, 8), dxfattribs={**below, "xscale": 1.5, "yscale": 1.5, "rotation": 40})
msp.add_blockref("N", (-3, 8), dxfattribs={"rotation": 15})
save(doc, "mirrored_inserts.dxf")

# Nested inserts as the program places them: each row worked out from the
# product of the insert matrices, not level by level (which, under unequal
# scales, makes ellipses of arcs, and leaves a nested grid's spacing
# unscaled). Under unequal scales a circle becomes the ellipse the product
# makes of it; an arc, kept circular, takes the product's x scale, each of
# its ends keeping its direction from the centre; a polyline's vertices
# follow the product and keep their bulges.
def placed_by_product(doc):
    out = []

    def walk(entities, m):
        for e in entities:
            if e.dxftype() == "INSERT":
                for c in cells(e):
                    walk(c.block(), c.matrix44() if m is None else c.matrix44() * m)
            elif e.dxftype() == "POLYLINE" and (e.is_poly_face_mesh or e.is_polygon_mesh):
                walk(mesh_lines(e), m)
            elif m is None:
                if e.dxftype() == "POLYLINE":
                    walk(e.virtual_entities(), None)
                else:
                    out.append(describe(e))
            else:
                out.extend(under(e, m))

    def under(e, m):
        kind = e.dxftype()
        ux, uy = m.transform_direction((1, 0, 0)), m.transform_direction((0, 1, 0))
        similar = math.isclose(ux.magnitude, uy.magnitude, rel_tol=1e-9) and abs(ux.dot(uy)) < 1e-9
        if kind == "LINE":
            return [describe(line(m.transform(e.dxf.start), m.transform(e.dxf.end)))]
        if kind == "POLYLINE":
            # Its vertices follow the product and keep their bulges, turned
            # round where the product mirrors.
            turn = -1 if ux.cross(uy).z < 0 else 1
            points = [(m.transform(v.dxf.location), turn * v.dxf.bulge) for v in e.vertices]
            points += points[:1] if e.is_closed else []
            pieces = []
            for (a, bulge), (b, _) in zip(points, points[1:]):
                if bulge == 0:
                    pieces.append(describe(line(a, b)))
                    continue
                centre, start, end, radius = ezdxf.math.bulge_to_arc(a, b, bulge)
                arc = {"center": centre, "radius": radius,
                       "start_angle": math.degrees(start), "end_angle": math.degrees(end)}
                pieces.append(describe(ezdxf.entities.Arc.new(dxfattribs=arc)))
            return pieces
        if kind == "CIRCLE" and not similar:
            return [describe(ezdxf.entities.Ellipse.from_arc(e).transform(m))]
        if kind == "ARC" and not similar:
            c = m.transform(e.dxf.center)
            r = e.dxf.radius * ux.magnitude
            ends = [c + m.transform_direction(ezdxf.math.Vec3.from_deg_angle(a)).normalize(r)
                    for a in (e.dxf.start_angle, e.dxf.end_angle)]
            if ux.cross(uy).z < 0:
                ends.reverse()
            values = (c.x, c.y, r, ends[0].x, ends[0].y, ends[1].x, ends[1].y)
            return ["ARC " + " ".join(repr(float(v)) for v in values)]
        return [describe(e.copy().transform(m))]

    walk(doc.modelspace(), None)
    return out


def save_by_product(doc, name):
    path = os.path.join(folder, name)
    doc.saveas(path)
    with open(path[:-4] + ".placed", "w") as f:
        for d in placed_by_product(ezdxf.readfile(path)):
            f.write(d + "\n")


# Grids of inserts: 2 rows 4 apart by 3 columns 5 apart; 2 by 2 turned 30
# degrees; 2 by 2 seen from below; 3 rows of spacing 0 by 2 columns, whose
# rows fall on one another; and a grid inside a block inserted at twice the
# size, its spacing doubled too.
doc = ezdxf.new("R12")
cell = doc.blocks.new("G", base_point=(0.5, 0))
cell.add_line((0, 0), (1, 0))
cell.add_arc((0.5, 0.5), 0.5, 0, 180)
cell.add_circle((0.5, 0.25), 0.2)
msp = doc.modelspace()
msp.add_blockref("G", (20, 0)).grid(size=(2, 3), spacing=(4, 5))
msp.add_blockref("G", (40, 10), dxfattribs={"rotation": 30}).grid(size=(2, 2), spacing=(4, 5))
msp.add_blockref("G", (20, 20), dxfattribs={**below, "rotation": 30}).grid(size=(2, 2), spacing=(4, 5))
msp.add_blockref("G", (40, 30)).grid(size=(3, 2), spacing=(0, 3))
row = doc.blocks.new("ROW")
row.add_blockref("G", (0, 0), dxfattribs={"xscale": 0.5, "yscale": 0.5}).grid(size=(1, 3), spacing=(1, 2))
msp.add_blockref("ROW", (60, 0), dxfattribs={"xscale": 2, "yscale": 2})
save_by_product(doc, "minsert.dxf")

# A polyface cube with two hidden edges and a triangle, a record that is
# neither a corner nor a face, a 3 by 4 mesh and one closed both ways, and
# the cube again in a block inserted turned.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
corners = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
sides = [(0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]


def cube(layout, x, y):
    shape = layout.add_polyface()
    for side in sides:
        shape.append_face([(corners[i][0] + x, corners[i][1] + y, corners[i][2]) for i in side])
    shape.append_face([(x, y, 0), (x + 2, y, 0), (x + 2, y + 2, 0)])
    shape.optimize()
    return shape


shape = cube(msp, 5, 7)
faces = [v for v in shape.vertices if v.is_face_record]
faces[0].dxf.vtx1 = -faces[0].dxf.vtx1
faces[2].dxf.vtx3 = -faces[2].dxf.vtx3
shape.append_vertex((9, 9, 0))
shape.vertices[-1].dxf.flags = 0
mesh = msp.add_polymesh(size=(3, 4))
for m in range(3):
    for n in range(4):
        mesh.set_mesh_vertex((m, n), (10 + n, m * 0.5 + n * 0.25, 0))
ring = msp.add_polymesh(size=(3, 4))
for m in range(3):
    for n in range(4):
        ring.set_mesh_vertex((m, n), (20 + n + m * 0.125, m, 0))
ring.close(m_close=True, n_close=True)
cube(doc.blocks.new("CUBE"), 0, 0)
msp.add_blockref("CUBE", (0, 20), dxfattribs={"rotation": 30})
path = os.path.join(folder, "meshes.dxf")
doc.saveas(path)
back = ezdxf.readfile(path)
stray = [v for e in back.modelspace().query("POLYLINE") for v in e.vertices if v.dxf.flags & 192 == 0]
assert len(stray) == 1, stray
with open(path[:-4] + ".placed", "w") as f:
    for e in placed(back):
        f.write(describe(e) + "\n")


# A door of a leaf and a swing inserted at unequal scales, by itself and
# nested, and at equal ones; a sill of a bulged polyline at unequal ones.
# (Rows far from the origin stay clear of bulges, whose arcs are worked out
# in single precision.)
doc = ezdxf.new("R2000")
door = doc.blocks.new("DOOR")
door.add_line((0, 0), (0, 0.9))
door.add_arc((0, 0), 0.9, 0, 90)
door.add_circle((0.45, 0.45), 0.1)
doc.blocks.new("SILL").add_polyline2d([(1, 0), (2, 0)], format="xy").vertices[0].dxf.bulge = 0.5
room = doc.blocks.new("ROOM", base_point=(0.5, 0.5))
room.add_line((0, 0), (3, 0))
room.add_blockref("DOOR", (1, 0), dxfattribs={"xscale": 1.25, "yscale": 1, "rotation": 90})
room.add_blockref("DOOR", (2, 1), dxfattribs={"xscale": 0.5, "yscale": 0.5})
msp = doc.modelspace()
msp.add_blockref("ROOM", (10, 5), dxfattribs={"xscale": 2, "yscale": 0.75, "rotation": 30})
msp.add_blockref("DOOR", (0, 0), dxfattribs={"xscale": 0.8, "yscale": 1})
msp.add_blockref("DOOR", (5, 0), dxfattribs={"xscale": 1.5, "yscale": 1.5})
msp.add_blockref("SILL", (0, 0), dxfattribs={"xscale": 0.8, "yscale": 1})
save_by_product(doc, "uneven.dxf")

# What Open DXF in the window is tried on next, a Release 12 file in
# Windows-1251 (ANSI_1251): an insert seen from below, a grid of 2 rows by 3
# columns, an arc in a block inserted at unequal scales, a polyface cube with
# a record of neither kind, and on the layer "Стены" a line and the texts
# "План этажа" and "45%%d". The block holds two lines, so that each copy's
# lines are a run a window selects whole.
doc = ezdxf.new("R12")
walls = "\u0421\u0442\u0435\u043d\u044b"
doc.layers.add(walls)
mirror = doc.blocks.new("M")
mirror.add_arc((1, 0.5), 0.5, 10, 80)
mirror.add_circle((1.5, -0.25), 0.25)
mirror.add_line((0, 0), (2, 0.5))
mirror.add_line((2, 0.5), (2, 0))
msp = doc.modelspace()
msp.add_blockref("M", (7, 0), dxfattribs={**below, "rotation": 30})
msp.add_blockref("M", (20, 0)).grid(size=(2, 3), spacing=(4, 5))
msp.add_blockref("M", (0, 10), dxfattribs={"xscale": 1.5, "yscale": 1})
shape = msp.add_polyface()
for side in sides:
    shape.append_face([(corners[i][0] + 5, corners[i][1] + 7, corners[i][2]) for i in side])
shape.optimize()
shape.append_vertex((9, 9, 0))
shape.vertices[-1].dxf.flags = 0
on_walls = {"layer": walls, "height": 0.25}
msp.add_text("\u041f\u043b\u0430\u043d \u044d\u0442\u0430\u0436\u0430", dxfattribs={**on_walls, "insert": (0, -3)})
msp.add_text("45%%d", dxfattribs={**on_walls, "insert": (0, -4), "rotation": 15})
msp.add_line((0, -5), (4, -5), dxfattribs={"layer": walls})
doc.encoding = "cp1251"
save_by_product(doc, "scenario_1251.dxf")
# The file is what it says: its header declares the code page, and the
# layer's name stands in its bytes, not escaped.
with open(os.path.join(folder, "scenario_1251.dxf"), "rb") as f:
    data = f.read()
assert b"$DWGCODEPAGE\n  3\nANSI_1251\n" in data
assert walls.encode("cp1251") in data and b"\\U+" not in data
back = ezdxf.readfile(os.path.join(folder, "scenario_1251.dxf"))
assert back.layers.has_entry(walls)
assert [t.dxf.text for t in back.modelspace().query("TEXT")][1] == "45%%d"


# As other programs write them, in one Release 12 file: texts and bulged
# polylines seen from below (a text turned 20 degrees, a centred one, a closed
# polyline with a bulge), free and in a block inserted as it stands; closed
# polylines whose group 70 sets more bits than "closed" (fitted vertices, the
# line type's pattern, 3D); an insert and a line naming their block and layer
# in other letter case, Windows-1252 letters among them; and a circle in a
# tilted plane, which the drawing leaves out and which is not listed.
doc = ezdxf.new("R12")
doc.layers.add("WALLS")
doc.layers.add("\u00c9TAGE")


def seen_from_below(layout, x):
    layout.add_text("T", dxfattribs={**below, "height": 0.5, "insert": (x + 3, 1), "rotation": 20})
    layout.add_text("C", dxfattribs={**below, "height": 0.5}).set_pos((x + 6, 6), align="CENTER")
    poly = layout.add_polyline2d([(x + 2, 0), (x + 6, 0), (x + 6, 3)], close=True, dxfattribs=below)
    poly.vertices[0].dxf.bulge = 0.5


msp = doc.modelspace()
seen_from_below(msp, 0)
seen_from_below(doc.blocks.new("BELOW"), 0)
msp.add_blockref("BELOW", (20, 20))
for k, flags in enumerate((3, 5, 131)):
    msp.add_polyline2d([(10 * k, 40), (10 * k + 3, 40), (10 * k + 3, 44)]).dxf.flags = flags
for k, flags in enumerate((9, 137)):
    msp.add_polyline3d([(10 * k, 50, 0), (10 * k + 3, 50, 1), (10 * k + 3, 54, 2)]).dxf.flags = flags
pair = doc.blocks.new("CASEBLK")
pair.add_line((0, 0), (1, 0))
pair.add_line((1, 0), (1, 1))
doc.blocks.new("\u00c9CHELLE").add_line((0, 0), (0, 2))
msp.add_blockref("caseblk", (30, 0))
msp.add_blockref("\u00e9chelle", (34, 0))
msp.add_line((30, 5), (35, 5), dxfattribs={"layer": "walls"})
msp.add_line((30, 6), (35, 6), dxfattribs={"layer": "\u00e9tage"})
msp.add_circle((40, 40), 1, dxfattribs={"extrusion": (0, 0.6, 0.8)})
doc.encoding = "cp1252"
save(doc, "other_writers.dxf",
     lambda back: [e for e in placed(back) if abs(ezdxf.math.Vec3(e.dxf.get("extrusion", (0, 0, 1))).z) == 1])
back = ezdxf.readfile(os.path.join(folder, "other_writers.dxf"))
assert sorted(p.dxf.flags for p in back.modelspace().query("POLYLINE")) == [1, 3, 5, 9, 131, 137]
assert back.layers.has_entry("walls") and back.blocks.get("caseblk") is not None
assert b"\xc9TAGE" in open(os.path.join(folder, "other_writers.dxf"), "rb").read()


# Blocks as drawings hold them: a detail block of a line and a dimension,
# inserted turned and scaled and as it stands; a dimension in the model; the
# sheet's frame line and note (paper space); an insert of a block the file
# does not define; a block nothing inserts; and a polyface of two faces that
# share an edge, one of them hiding another edge. (The turned insert stands
# well off the origin: the program turns by 0.0174533 radians a degree, and
# there the rows it moves by that stay within the comparison's tolerance.)
def blocks_as_drawings_hold_them(doc):
    detail = doc.blocks.new("DETAIL", base_point=(1, 0))
    detail.add_line((0, 0), (2, 0))
    detail.add_linear_dim(base=(1, 1), p1=(0, 0), p2=(2, 0), override={"dimblk": "ARCHTICK"}).render()
    doc.blocks.new("UNUSED").add_line((50, 50), (51, 51))
    msp = doc.modelspace()
    msp.add_blockref("DETAIL", (20, 20), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
    msp.add_blockref("DETAIL", (30, 25))
    msp.add_linear_dim(base=(0, -3), p1=(0, -2), p2=(4, -2), override={"dimblk": "ARCHTICK"}).render()
    msp.add_blockref("GHOSTQ", (30, 0))
    sheet = doc.layout()
    sheet.add_line((0, 0), (297, 0))
    sheet.add_text("SHEET NOTE", dxfattribs={"height": 5, "insert": (10, 10)})
    face = msp.add_polyface()
    face.append_faces([[(40, 0, 0), (42, 0, 0), (42, 2, 0)], [(40, 0, 0), (42, 2, 0), (40, 2, 0)]])
    face.optimize()
    faces = [v for v in face.vertices if v.is_face_record]
    faces[1].dxf.vtx1 = -faces[1].dxf.vtx1


# Saved with what ezdxf places but the dimensions' points and arrow solids,
# which the program does not read.
def save_blocks(doc, name):
    save(doc, name, lambda back: [e for e in placed(back) if e.dxftype() not in ("POINT", "SOLID")])
    back = ezdxf.readfile(os.path.join(folder, name))
    assert back.blocks.get("GHOSTQ") is None
    assert len(back.layout().query("LINE TEXT")) == 2


doc = ezdxf.new("R12")
blocks_as_drawings_hold_them(doc)
save_blocks(doc, "blocks.dxf")


# Texts of each alignment groups 72 and 73 give, and of pairs that give none
# (0/4, 7/0), each named by its pair ("1/3") and turned 0, 30 or -90 degrees
# ("1/3@30"): group 10 and group 11 lie apart, so that the point a text
# stands on shows. alignments.placement lists, a text a line, its name,
# ezdxf's alignment of it and its points (get_placement; the second is the
# first but for ALIGNED and FIT), its height and its direction (file units,
# y upward).
doc = ezdxf.new("R12")
msp = doc.modelspace()
pairs = [(h, v) for v in range(4) for h in range(3)] + [(4, 0), (4, 2), (3, 0), (5, 0), (0, 4), (7, 0)]
for k, (h, v) in enumerate(pairs):
    for rotation in (0, 30, -90):
        name = "%d/%d@%d" % (h, v, rotation)
        x, y = 10 * (rotation // 30), 2 * k
        msp.add_text(name, dxfattribs={"height": 0.5, "rotation": rotation, "insert": (x, y),
                                       "align_point": (x + 3, y + 0.5), "halign": h, "valign": v})
path = os.path.join(folder, "alignments.dxf")
doc.saveas(path)
with open(os.path.join(folder, "alignments.placement"), "w") as f:
    for e in ezdxf.readfile(path).modelspace():
        align, p1, p2 = e.get_placement()
        p2 = p1 if p2 is None else p2
        # A text between two points runs along them, as the drawing add-on
        # stands it, whatever its group 50 says.
        between = align.name in ("ALIGNED", "FIT")
        degrees = float(between_points(e, align.name).split()[-1]) if between else e.dxf.rotation
        values = (p1.x, p1.y, p2.x, p2.y, e.dxf.height, degrees)
        f.write(" ".join([e.dxf.text, align.name] + [repr(float(v)) for v in values]) + "\n")


# What Open DXF in the window is tried on last, one Release 12 file as
# other programs write them: the detail block of a line and a dimension
# inserted twice (turned and scaled, and as it stands), a dimension in the
# model, the sheet's line and note, an insert of a block the file does not
# define, a block nothing inserts, a polyface of two faces sharing an edge;
# a left text that also carries group 11 at the origin, a middle text and a
# top-aligned one (each on its group 11), a closed polyline whose SEQEND the
# writer left out, and a LINE of line type "Dashed", in that letter case.
# ezdxf places the polyline as written with its SEQEND, which is taken out
# afterwards.
doc = ezdxf.new("R12")
doc.linetypes.add("Dashed", pattern=[0.6, 0.5, -0.1], description="Dashed __ __ __")
blocks_as_drawings_hold_them(doc)
msp = doc.modelspace()
msp.add_text("Left", dxfattribs={"height": 0.5, "insert": (62, 3), "align_point": (0, 0)})
msp.add_text("Middle", dxfattribs={"height": 0.5, "insert": (64.5, 5.75), "align_point": (66, 6), "halign": 4})
msp.add_text("Top", dxfattribs={"height": 0.5, "insert": (62, 7.5), "align_point": (62, 8), "valign": 3})
outline = msp.add_polyline2d([(60, 10), (64, 10), (64, 14)], close=True)
msp.add_line((60, -2), (66, -2), dxfattribs={"linetype": "Dashed"})
save_blocks(doc, "window_open.dxf")
path = os.path.join(folder, "window_open.dxf")
with open(path, "rb") as f:
    data = f.read()
# The outline's own SEQEND, the first after its handle, so that the dashed
# line ends it; the polyface and the blocks keep theirs.
seqend = re.compile(rb"  0\r?\nSEQEND\r?\n(?:(?: *[1-9][0-9]*)\r?\n[^\r\n]*\r?\n)*")
handle = re.search(rb"\n  5\r?\n" + outline.dxf.handle.encode() + rb"\r?\n", data)
end = seqend.search(data, handle.end())
assert re.match(rb"  0\r?\nLINE\r?\n", data[end.end():])
with open(path, "wb") as f:
    f.write(data[: end.start()] + data[end.end():])


# Layers, colours and line types as the file means them, resolved as ezdxf's
# drawing add-on resolves them (RenderContext), a DIMENSION taken as the
# insert of its block as other readers take it; an insert's visible
# attributes (ATTRIB) drawn with its copies, each cell of a grid moving its
# own, and the constant visible attributes of its block (ATTDEF), which the
# add-on leaves out, drawn as texts of each copy. Beside NAME.placed,
# NAME.looks lists for each of its entities, tab-separated, its layer, its
# colour number, its line type's name and 1 where it is drawn (0 where its
# layer is off or frozen).
def looked(doc):
    from ezdxf.addons.drawing.properties import RenderContext

    ctx = RenderContext(doc)
    ctx.set_current_layout(doc.modelspace())
    numbers = {ctx._aci_to_true_color(a): a for a in range(255, 0, -1)}
    out = []

    def constant_attributes(insert):
        for a in insert.block().query("ATTDEF"):
            if a.dxf.flags & 3 == 2:
                yield a.copy().transform(insert.matrix44())

    def walk(entities):
        for e in entities:
            kind = e.dxftype()
            if kind in ("POINT", "SOLID"):
                continue
            p = ctx.resolve_all(e)
            if kind == "INSERT" and e.block() is None:
                continue
            if kind in ("INSERT", "DIMENSION"):
                ctx.push_state(p)
                for cell in cells(e) if kind == "INSERT" else [e]:
                    if kind == "INSERT":
                        walk(a for a in cell.attribs if not a.is_invisible)
                        walk(constant_attributes(cell))
                    walk(cell.virtual_entities())
                ctx.pop_state()
            elif kind == "POLYLINE" and e.is_polygon_mesh:
                # A mesh's edges in the mesh's own layer, colour and line type.
                edges = list(mesh_lines(e))
                for edge in edges:
                    edge.dxf.update(e.graphic_properties())
                walk(edges)
            elif kind == "POLYLINE":
                walk(e.virtual_entities())
            else:
                out.append((e, "%s\t%d\t%s\t%d" % (p.layer, numbers[p.color[:7]], p.linetype_name, p.is_visible)))

    walk(doc.modelspace())
    return out


def save_looked(doc, name):
    save(doc, name, lambda back: [e for e, _ in looked(back)])
    with open(os.path.join(folder, name[:-4] + ".looks"), "w") as f:
        for _, look in looked(ezdxf.readfile(os.path.join(folder, name))):
            f.write(look + "\n")


def new_with_layers():
    doc = ezdxf.new("R12")
    doc.linetypes.add("DASHED", pattern=[0.6, 0.5, -0.1], description="Dashed __ __ __")
    doc.linetypes.add("DOT", pattern=[0.2, 0.0, -0.2], description="Dot . . . .")
    doc.layers.add("WALLS", color=1, linetype="DASHED")
    doc.layers.add("DOORS", color=2, linetype="DOT")
    doc.layers.add("FROZEN", color=3).freeze()
    doc.layers.add("OFF", color=4).off()
    return doc


# Each case a line from (0, k) to (1, k): its layer, colour and line type (a
# colour of None, a line type of None: by layer, as most writers leave them),
# then those of the insert that places it, of the insert between them where
# one is nested, or none for a line of the model.
LOOK_CASES = [
    (("0", None, None), ("DOORS", None, None), None),
    (("0", 0, "BYBLOCK"), ("DOORS", 5, "DASHED"), None),
    (("0", None, None), ("WALLS", 5, "DOT"), None),
    (("WALLS", None, None), ("DOORS", 5, "DOT"), None),
    (("WALLS", 0, "BYBLOCK"), ("DOORS", 6, "CONTINUOUS"), None),
    (("0", 3, "DOT"), ("WALLS", None, None), None),
    (("DOORS", 0, "BYBLOCK"), ("WALLS", None, None), None),
    (("0", 0, "BYBLOCK"), ("DOORS", 6, "DASHED"), ("0", 0, "BYBLOCK")),
    (("0", None, "BYBLOCK"), ("DOORS", 5, "DOT"), ("WALLS", 0, None)),
    (("0", 0, None), ("WALLS", 5, None), ("0", None, "DOT")),
    (("0", None, None), ("FROZEN", 5, "DOT"), None),
    (("WALLS", 0, "BYBLOCK"), ("FROZEN", 5, "DOT"), None),
    (("0", 0, None), ("OFF", 6, None), None),
    (("WALLS", None, None), None, None),
    (("FROZEN", None, None), None, None),
    (("OFF", 2, "DOT"), None, None),
    (("DOORS", 256, "BYLAYER"), None, None),
]


def look(layer, color, linetype):
    attribs = {"layer": layer}
    if color is not None:
        attribs["color"] = color
    if linetype is not None:
        attribs["linetype"] = linetype
    return attribs


doc = new_with_layers()
msp = doc.modelspace()
for k, (member, insert, middle) in enumerate(LOOK_CASES):
    if insert is None:
        msp.add_line((0, k), (1, k), dxfattribs=look(*member))
        continue
    doc.blocks.new("C%d" % k).add_line((0, 0), (1, 0), dxfattribs=look(*member))
    name = "C%d" % k
    if middle is not None:
        doc.blocks.new("N%d" % k).add_blockref(name, (0, 0), dxfattribs=look(*middle))
        name = "N%d" % k
    msp.add_blockref(name, (0, k), dxfattribs=look(*insert))
# A dimension on DOORS in colour 5: its block's lines on layer "0" land on
# DOORS, in its colour and DOORS' line type.
msp.add_linear_dim(base=(0, -3), p1=(0, -2), p2=(4, -2), override={"dimblk": "ARCHTICK"},
                   dxfattribs={"layer": "DOORS", "color": 5}).render()
save_looked(doc, "looks.dxf")


# Layers no LAYER record names, as many exporters leave them. Each case a
# line from (0, k) to (1, k): its layer and colour (None: by layer), and the
# layer and colour of the insert that places it, or None for a line of the
# model. ezdxf writes no record for a layer it is not given.
UNNAMED_CASES = [
    (("CUT", None), None),
    (("cut", None), None),
    (("ENGRAVE", 4), None),
    (("ENGRAVE", None), ("WALLS", None)),
    (("0", None), ("CUT", None)),
    (("0", None), ("WALLS", None)),
    (("WALLS", None), ("CUT", None)),
    (("0", 0), ("ENGRAVE", 5)),
]
doc = new_with_layers()
msp = doc.modelspace()
for k, (member, insert) in enumerate(UNNAMED_CASES):
    if insert is None:
        msp.add_line((0, k), (1, k), dxfattribs=look(*member, None))
        continue
    doc.blocks.new("U%d" % k).add_line((0, 0), (1, 0), dxfattribs=look(*member, None))
    msp.add_blockref("U%d" % k, (0, k), dxfattribs=look(*insert, None))
save_looked(doc, "unnamed_layers.dxf")


def write_looked(name, pairs):
    """Writes NAME from its pairs (code, value), as ezdxf cannot write it,
    with NAME.placed and NAME.looks as ezdxf reads it."""
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("".join("%3d\n%s\n" % p for p in pairs))
    looks = looked(ezdxf.readfile(path))
    with open(path[:-4] + ".placed", "w") as f:
        f.write("".join(describe(e) + "\n" for e, _ in looks))
    with open(path[:-4] + ".looks", "w") as f:
        f.write("".join(look + "\n" for _, look in looks))


def unit_line(k, *groups):
    """A LINE from (0, k) to (1, k), with groups (code, value) before its
    points."""
    return [(0, "LINE"), *groups, (10, 0), (20, k), (30, 0), (11, 1), (21, k), (31, 0)]


def block(name, *members):
    return [(0, "BLOCK"), (8, "0"), (2, name), (70, 0), (10, 0), (20, 0), (30, 0), *sum(members, []),
            (0, "ENDBLK")]


def insert(name, k, *groups):
    return [(0, "INSERT"), *groups, (2, name), (10, 0), (20, k), (30, 0)]


def section(name, *records):
    return [(0, "SECTION"), (2, name), *sum(records, []), (0, "ENDSEC")]


# A cutting machine's file without a LAYER table: lines on its two layers
# and on none, and blocks whose members lie on "0", on a layer and on none.
write_looked("no_layer_table.dxf",
             section("BLOCKS", block("H3", unit_line(0, (8, "0"))), block("H4", unit_line(0, (8, "ENGRAVING"))),
                     block("H5", unit_line(0))) +
             section("ENTITIES", unit_line(0, (8, "CUTTING")), unit_line(1, (8, "ENGRAVING"), (62, 1)), unit_line(2),
                     insert("H3", 3, (8, "CUTTING")), insert("H4", 4, (8, "CUTTING")),
                     insert("H5", 5, (8, "ENGRAVING"))) + [(0, "EOF")])


def layer(name, *groups):
    return [(0, "LAYER"), (2, name), (70, 0), *groups, (6, "CONTINUOUS")]


# A LAYER table without "0", whose first record is FIRST, and records of
# colours no layer has (0, 256, 300) and of none: lines on none, on "0" and
# on each record, and blocks with a member on FIRST and one on "0".
write_looked("no_zero_record.dxf",
             section("TABLES", [(0, "TABLE"), (2, "LAYER"), (70, 6)],
                     layer("FIRST", (62, 1)), layer("SECOND", (62, 3)), layer("C0", (62, 0)),
                     layer("C256", (62, 256)), layer("C300", (62, 300)), layer("NOCOLOUR"), [(0, "ENDTAB")]) +
             section("BLOCKS", block("F2", unit_line(0, (8, "FIRST"))), block("Z3", unit_line(0, (8, "0")))) +
             section("ENTITIES", unit_line(0), unit_line(1, (8, "0")), insert("F2", 2, (8, "SECOND")),
                     insert("Z3", 3, (8, "SECOND")), unit_line(4, (8, "C0")), unit_line(5, (8, "C256")),
                     unit_line(6, (8, "C300")), unit_line(7, (8, "NOCOLOUR")), unit_line(8, (8, "FIRST"))) +
             [(0, "EOF")])

# The same without layer "0" anywhere: a block's member on FIRST stays there.
write_looked("no_zero_at_all.dxf",
             section("TABLES", [(0, "TABLE"), (2, "LAYER"), (70, 2)], layer("FIRST", (62, 1)),
                     layer("SECOND", (62, 3)), [(0, "ENDTAB")]) +
             section("BLOCKS", block("F0", unit_line(0, (8, "FIRST")))) +
             section("ENTITIES", insert("F0", 0, (8, "SECOND")), unit_line(1, (8, "SECOND"))) + [(0, "EOF")])


# Attributes, each named by its kind and group 70 ("ATTRIB 1" is an
# invisible ATTRIB): a title block's ATTDEFs of each flag, one constant one
# centred on its point and turned; an insert of it, scaled, on
# DOORS in colour 6, with ATTRIBs of each flag, one of them hanging from its
# top right corner turned -90 degrees; a grid of a block with an ATTRIB,
# which each cell moves; and an insert inside a block with an ATTRIB, which
# goes with the outer insert's copy.
doc = new_with_layers()
title = doc.blocks.new("TB", base_point=(0, 0))
title.add_line((0, 0), (10, 0))
for k, flags in enumerate((2, 3, 0, 8)):
    title.add_attdef("D%d" % flags, (1, 1 + k), "ATTDEF %d" % flags, dxfattribs={"flags": flags, "height": 0.5})
title.add_attdef("DC", (5, 5), "ATTDEF CENTRED",
                 dxfattribs={"flags": 2, "height": 0.5, "rotation": 30, "halign": 1, "valign": 2,
                             "align_point": (5, 5), "color": 0})
msp = doc.modelspace()
sheet = msp.add_blockref("TB", (20, 0), dxfattribs={"xscale": 2, "yscale": 2, "layer": "DOORS", "color": 6})
for k, flags in enumerate((0, 1, 2, 8)):
    sheet.add_attrib("A%d" % flags, "ATTRIB %d" % flags, (21, 1 + k), dxfattribs={"flags": flags, "height": 0.5})
sheet.add_attrib("AT", "ATTRIB TOP", (30, 8), dxfattribs={"height": 0.5, "rotation": -90, "halign": 2, "valign": 3,
                                                         "align_point": (30, 8), "color": 0})
doc.blocks.new("CELL").add_line((0, 0), (1, 0))
grid = msp.add_blockref("CELL", (40, 0))
grid.grid(size=(2, 2), spacing=(3, 4))
grid.add_attrib("G", "ATTRIB GRID", (40.5, 0.5), dxfattribs={"height": 0.25})
holder = doc.blocks.new("HOLDER")
holder.add_line((0, 0), (0, 2))
holder.add_blockref("CELL", (1, 1)).add_attrib("N", "ATTRIB NESTED", (1, 1.5), dxfattribs={"height": 0.25})
msp.add_blockref("HOLDER", (60, 10), dxfattribs={"rotation": 90, "layer": "WALLS"})
save_looked(doc, "attributes.dxf")


# What Open DXF in the window is tried on for layers: a LINE by layer on
# WALLS (colour 1, dashed); a door block on layer "0" whose line and arc are
# "by block", inserted on DOORS by layer; a line on a frozen layer; a title
# block with a constant ATTDEF, inserted with a visible and an invisible
# ATTRIB; and a line at northing 5,600,000. (Each block holds two lines, so
# that each copy's lines are a run a window selects whole.)
doc = new_with_layers()
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "WALLS"})
door = doc.blocks.new("DOOR")
by_block = {"color": 0, "linetype": "BYBLOCK"}
door.add_line((0, 0), (0, 0.9), dxfattribs=by_block)
door.add_line((0, 0.9), (0.1, 0.9), dxfattribs=by_block)
door.add_arc((0, 0), 0.9, 0, 90, dxfattribs=by_block)
msp.add_blockref("DOOR", (2, 0), dxfattribs={"layer": "DOORS"})
msp.add_line((0, 2), (10, 2), dxfattribs={"layer": "FROZEN"})
title = doc.blocks.new("TITLE")
title.add_line((0, 0), (8, 0))
title.add_line((8, 0), (8, 1.5))
title.add_attdef("FIRM", (0.5, 0.5), "NORTH WORKS", dxfattribs={"flags": 2, "height": 0.25})
title.add_attdef("NUMBER", (5, 0.5), "", dxfattribs={"height": 0.25})
title.add_attdef("CHECKED", (5, 1), "", dxfattribs={"height": 0.25})
sheet = msp.add_blockref("TITLE", (12, -4))
sheet.add_attrib("NUMBER", "A-101", (17, -3.5), dxfattribs={"height": 0.25})
sheet.add_attrib("CHECKED", "J. DOE", (17, -3), dxfattribs={"height": 0.25, "flags": 1})
msp.add_line((0, 5600000), (0.3, 5600000), dxfattribs={"layer": "WALLS"})
save_looked(doc, "layers_window.dxf")


# Polylines whose VERTEX and SEQEND records name other layers, colours and
# line types than their POLYLINE, as a laser program's export writes them.
# Each case a polyline from (0, k) by a bulged segment to (1, k) and on to
# (2, k + 0.5), closed or open: the layer, colour and line type of its
# POLYLINE, of its VERTEX records and of its SEQEND, and those of the insert
# that places it, or None for one of the model. ezdxf draws every segment in
# its POLYLINE's (Polyline.virtual_entities). NOTES has no record.
POLYLINE_LOOK_CASES = [
    (("WALLS", 1, "DASHED"), ("NOTES", 5, "DOT"), ("NOTES", 5, "DOT"), None, True),
    (("WALLS", None, None), ("DOORS", 5, "DOT"), ("DOORS", 2, "DASHED"), None, False),
    (("DOORS", 256, "BYLAYER"), ("WALLS", 3, "CONTINUOUS"), ("WALLS", 3, None), None, True),
    (("FROZEN", None, None), ("WALLS", 5, None), ("WALLS", 5, None), None, False),
    (("0", None, None), ("WALLS", 5, "DOT"), ("WALLS", 5, "DOT"), ("DOORS", 6, "DASHED"), True),
    (("0", 0, "BYBLOCK"), ("DOORS", 3, "DOT"), ("DOORS", 3, "DOT"), ("WALLS", 5, "DASHED"), True),
    (("WALLS", 0, "BYBLOCK"), ("0", None, None), ("0", None, None), ("DOORS", 6, "DOT"), False),
    (("DOORS", None, None), ("0", 0, "BYBLOCK"), ("0", 0, "BYBLOCK"), ("WALLS", 5, "DASHED"), True),
    (("0", 4, None), ("NOTES", None, "BYBLOCK"), ("NOTES", 0, None), ("OFF", 5, "DOT"), False),
]
doc = new_with_layers()
msp = doc.modelspace()
for k, (own, vertex, seqend, placing, closed) in enumerate(POLYLINE_LOOK_CASES):
    layout = msp if placing is None else doc.blocks.new("P%d" % k)
    y = k if placing is None else 0
    poly = layout.add_polyline2d([(0, y), (1, y), (2, y + 0.5)], close=closed, dxfattribs=look(*own))
    poly.vertices[0].dxf.bulge = 0.5
    poly.vertices[2].dxf.bulge = -0.25
    for v in poly.vertices:
        v.dxf.update(look(*vertex))
    poly.seqend.dxf.update(look(*seqend))
    if placing is not None:
        msp.add_blockref("P%d" % k, (0, k), dxfattribs=look(*placing))
save_looked(doc, "polyline_looks.dxf")
back = ezdxf.readfile(os.path.join(folder, "polyline_looks.dxf"))
assert not back.layers.has_entry("NOTES")
assert {v.dxf.layer for p in back.query("POLYLINE") for v in p.vertices} >= {"NOTES", "DOORS", "WALLS", "0"}


# Texts between two points, aligned (72 = 3) and fit (72 = 5), each from
# (x, y) to (x + 4, y - 1) with group 50 agreeing with its points, 0, or
# turned far off: in the model, seen from below, in a block inserted turned
# and scaled, and in a block inserted mirrored.
BETWEEN_POINTS = [(align, rotation) for align in ("ALIGNED", "FIT") for rotation in (None, 0, 200)]


def texts_between_points(layout, x, y, **attribs):
    for k, (align, rotation) in enumerate(BETWEEN_POINTS):
        at = (x, y + 2 * k)
        to = (x + 4, y + 2 * k - 1)
        agreeing = math.degrees(math.atan2(to[1] - at[1], to[0] - at[0]))
        text = layout.add_text("%s %s" % (align, rotation),
                               dxfattribs={"height": 0.5, "rotation": agreeing if rotation is None else rotation,
                                           **attribs})
        text.set_placement(at, to, align=ezdxf.enums.TextEntityAlignment[align])


doc = ezdxf.new("R12")
msp = doc.modelspace()
texts_between_points(msp, 0, 0)
texts_between_points(msp, 10, 0, extrusion=(0, 0, -1))
texts_between_points(doc.blocks.new("TB", base_point=(1, 1)), 1, 1)
msp.add_blockref("TB", (30, 0), dxfattribs={"xscale": 1.5, "yscale": 1.5, "rotation": 30})
msp.add_blockref("TB", (50, 0), dxfattribs={"xscale": -1, "rotation": 10})
save(doc, "between_points.dxf")


# Texts written backward (71 = 2), upside down (4) and both (6), beside one
# written as it reads (0) and one of a bit that mirrors nothing (1); a
# block of a backward text, inserted twice; and an insert's backward ATTRIB.
doc = ezdxf.new("R12")
msp = doc.modelspace()
for k, flags in enumerate((2, 4, 6, 0, 1)):
    msp.add_text("G%d" % flags, dxfattribs={"height": 0.5, "insert": (0, k), "text_generation_flag": flags})
doc.blocks.new("BACK").add_text("B", dxfattribs={"height": 0.25, "insert": (1, 1), "rotation": 20,
                                                 "text_generation_flag": 2})
msp.add_blockref("BACK", (10, 0))
tagged = msp.add_blockref("BACK", (10, 5), dxfattribs={"rotation": 90})
tagged.add_attrib("T", "TAG", (12, 5), dxfattribs={"height": 0.25, "text_generation_flag": 2})
save_looked(doc, "backward_texts.dxf")


# Smoothed polygon meshes: a 3 by 3 control mesh and the 4 by 4 vertices of
# its fitted surface (bit 8), in the model and in a block inserted twice.
def smoothed_mesh(layout, x):
    mesh = layout.add_polymesh(size=(3, 3))
    for m in range(3):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), (x + n, m, 0))
    for m in range(4):
        for n in range(4):
            mesh.append_vertex((x + n * 2 / 3, m * 2 / 3, 0.25), dxfattribs={"flags": 64 | 8})
    mesh.dxf.flags |= 4
    mesh.dxf.smooth_type = 6
    mesh.dxf.m_smooth_density = 4
    mesh.dxf.n_smooth_density = 4


doc = ezdxf.new("R12")
msp = doc.modelspace()
smoothed_mesh(msp, 0)
smoothed_mesh(doc.blocks.new("SMOOTH"), 0)
msp.add_blockref("SMOOTH", (10, 0))
msp.add_blockref("SMOOTH", (20, 0))
save(doc, "smoothed_meshes.dxf")
back = ezdxf.readfile(os.path.join(folder, "smoothed_meshes.dxf"))
assert [len(p.vertices) for p in back.modelspace().query("POLYLINE")] == [25]


# What Open DXF in the window is tried on for this round, as a laser
# program and others write it: a closed polyline on LASERWEB whose VERTEX
# records say MY3DLAYER in colour 5 (no record names it); an aligned and a
# fit text from (15, 10) to (35, 5) and from (15, 0) to (35, -5) whose group
# 50 is 0; an ARC from 0 without its group 51; a text written backward; and
# a smoothed mesh. With NAME.placed and NAME.looks as ezdxf reads the file.
doc = ezdxf.new("R12")
doc.layers.add("LASERWEB", color=1)
msp = doc.modelspace()
laser = msp.add_polyline2d([(0, 0), (6, 0), (6, 4)], close=True, dxfattribs={"layer": "LASERWEB"})
laser.vertices[1].dxf.bulge = 0.4
for v in laser.vertices:
    v.dxf.update({"layer": "MY3DLAYER", "color": 5, "linetype": "DOT"})
for align, at, to in (("ALIGNED", (15, 10), (35, 5)), ("FIT", (15, 0), (35, -5))):
    text = msp.add_text(align, dxfattribs={"height": 2, "rotation": 0})
    text.set_placement(at, to, align=ezdxf.enums.TextEntityAlignment[align])
open_end = msp.add_arc((40, 0), 3, 0, 90)
msp.add_text("BACKWARD", dxfattribs={"height": 1, "insert": (0, -10), "text_generation_flag": 2})
smoothed_mesh(msp, 50)
path = os.path.join(folder, "read_window.dxf")
doc.saveas(path)
with open(path, "rb") as f:
    data = f.read()
handle = re.search(rb"\n  5\r?\n" + open_end.dxf.handle.encode() + rb"\r?\n", data)
end_angle = re.compile(rb" 51\r?\n[^\r\n]*\r?\n")
cut = end_angle.search(data, handle.end())
assert cut and b"  0" not in data[handle.end():cut.start()]
with open(path, "wb") as f:
    f.write(data[: cut.start()] + data[cut.end():])
looks = looked(ezdxf.readfile(path))
with open(path[:-4] + ".placed", "w") as f:
    f.write("".join(describe(e) + "\n" for e, _ in looks))
with open(path[:-4] + ".looks", "w") as f:
    f.write("".join(look + "\n" for _, look in looks))
