"""Writes DXF files whose parts are drawn in looks of their own, with
python3-ezdxf, and the looks ezdxf's drawing add-on resolves for them
(RenderContext): elliptic arcs in a colour and line type other than their
layer's, in the model and in blocks, and polyface meshes whose face records
name other layers, colours and line types than their POLYLINE.
Beside each elliptic arc's NAME.dxf, NAME.looks holds its one look; beside
each polyface file, NAME.placed lists the edges drawn as lines (each edge
once, with the first face that draws it) and NAME.looks the look of each,
in the forms of ezdxf_fixtures.py: layer, colour number, line type's name and
1 where it is drawn, tab-separated.
Usage: ezdxf_part_looks_fixtures.py FOLDER
"""
import math
import os
import sys

import ezdxf
from ezdxf.addons.drawing.properties import RenderContext

folder = sys.argv[1]


def new_doc():
    doc = ezdxf.new("R2000")
    doc.linetypes.add("DASHED", pattern=[0.6, 0.5, -0.1], description="Dashed __ __ __")
    doc.linetypes.add("DOT", pattern=[0.2, 0.0, -0.2], description="Dot . . . .")
    doc.layers.add("CURVES", color=5, linetype="DASHED")
    doc.layers.add("WALLS", color=1, linetype="DASHED")
    doc.layers.add("DOORS", color=2, linetype="DOT")
    return doc


def number(*values):
    return " ".join(repr(float(v)) for v in values)


class Looks:
    """Each entity's look as the add-on resolves it, through the inserts
    that place it."""

    def __init__(self, doc):
        self.ctx = RenderContext(doc)
        self.ctx.set_current_layout(doc.modelspace())
        self.numbers = {self.ctx._aci_to_true_color(a): a for a in range(255, 0, -1)}

    def of(self, e):
        p = self.ctx.resolve_all(e)
        return "%s\t%d\t%s\t%d" % (p.layer, self.numbers[p.color[:7]], p.linetype_name, p.is_visible)

    def walk(self, entities, visit):
        for e in entities:
            if e.dxftype() == "INSERT":
                self.ctx.push_state(self.ctx.resolve_all(e))
                self.walk(e.virtual_entities(), visit)
                self.ctx.pop_state()
            else:
                visit(e)


def save_arc(doc, name):
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    back = ezdxf.readfile(path)
    looks = Looks(back)
    found = []
    looks.walk(back.modelspace(), lambda e: found.append(looks.of(e)) if e.dxftype() == "ELLIPSE" else None)
    assert len(found) == 1, name
    with open(os.path.join(folder, name + ".looks"), "w") as f:
        f.write(found[0] + "\n")


def add_arc(layout, attribs):
    """A half ellipse, its major half-axis 3 units long turned 30 degrees."""
    axis = (3 * math.cos(math.pi / 6), 3 * math.sin(math.pi / 6))
    layout.add_ellipse((4, 2), axis, 0.5, 0.2, 0.2 + math.pi, dxfattribs=attribs)


# An elliptic arc on CURVES (colour 5, dashed) drawn in colour 1 and dotted,
# as its own colour and line type say.
doc = new_doc()
add_arc(doc.modelspace(), {"layer": "CURVES", "color": 1, "linetype": "DOT"})
save_arc(doc, "arc_own_look")

# In a block on layer "0", by block: it takes the look of the insert, which
# stands on CURVES in colour 3 and dotted.
doc = new_doc()
add_arc(doc.blocks.new("PART"), {"layer": "0", "color": 0, "linetype": "BYBLOCK"})
doc.modelspace().add_blockref("PART", (10, 5), dxfattribs={"layer": "CURVES", "color": 3, "linetype": "DOT"})
save_arc(doc, "arc_by_block")

# In a block on WALLS in colour 6, its own: the insert's look does not reach
# it.
doc = new_doc()
add_arc(doc.blocks.new("PART"), {"layer": "WALLS", "color": 6})
doc.modelspace().add_blockref("PART", (10, 5), dxfattribs={"layer": "CURVES", "color": 3, "linetype": "DOT"})
save_arc(doc, "arc_own_in_block")


def face_edges(face):
    """The edges a 3DFACE shows, as pairs of corners: none from a corner its
    flags hide, none seen end-on; a triangle's fourth corner repeats its
    third."""
    corners = [face.dxf.vtx0, face.dxf.vtx1, face.dxf.vtx2, face.dxf.vtx3]
    if corners[3].isclose(corners[2]):
        corners = corners[:3]
    hidden = face.dxf.get("invisible", 0)
    for k in range(len(corners)):
        a, b = corners[k], corners[(k + 1) % len(corners)]
        if not hidden & (1 << k) and not a.vec2.isclose(b.vec2):
            yield a, b


def save_polyfaces(doc, name):
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    back = ezdxf.readfile(path)
    looks = Looks(back)
    placed, looked = [], []

    def visit(e):
        if e.dxftype() != "POLYLINE" or not e.is_poly_face_mesh:
            return
        drawn = set()
        for face in e.virtual_entities():
            for a, b in face_edges(face):
                key = frozenset((a.vec2.round(9), b.vec2.round(9)))
                if key in drawn:
                    continue
                drawn.add(key)
                placed.append("LINE " + number(a.x, a.y, b.x, b.y))
                looked.append(looks.of(face))

    looks.walk(back.modelspace(), visit)
    with open(os.path.join(folder, name + ".placed"), "w") as f:
        f.writelines(line + "\n" for line in placed)
    with open(os.path.join(folder, name + ".looks"), "w") as f:
        f.writelines(line + "\n" for line in looked)


def polyface(layout, x, own, faces):
    """A polyface of the look `own` whose faces, each a triangle or a square
    apart from the others, are drawn in the looks of their records."""
    mesh = layout.add_polyface(dxfattribs=own)
    for k, look in enumerate(faces):
        x0 = x + 3 * k
        corners = [(x0, 0, 0), (x0 + 2, 0, 0), (x0 + 2, 2, 0)] + ([(x0, 2, 0)] if k % 2 else [])
        mesh.append_face(corners, dxfattribs=look)


# In the model, a polyface on WALLS (colour 1, dashed): a face of its own
# layer, colour and line type, one of its own colour alone, and one as its
# POLYLINE; in a block, a polyface on layer "0" by block whose faces are by
# block, of their own colour, and on DOORS, inserted on CURVES in colour 3,
# dotted.
doc = new_doc()
polyface(doc.modelspace(), 0, {"layer": "WALLS"},
         [{"layer": "DOORS", "color": 5, "linetype": "DOT"}, {"layer": "WALLS", "color": 3}, {"layer": "WALLS"}])
polyface(doc.blocks.new("MESH"), 0, {"layer": "0", "color": 0, "linetype": "BYBLOCK"},
         [{"layer": "0", "color": 0, "linetype": "BYBLOCK"}, {"layer": "0", "color": 6, "linetype": "BYBLOCK"},
          {"layer": "DOORS"}])
doc.modelspace().add_blockref("MESH", (0, 10), dxfattribs={"layer": "CURVES", "color": 3, "linetype": "DOT"})
save_polyfaces(doc, "polyface_looks")
