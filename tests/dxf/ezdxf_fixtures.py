"""Writes the DXF files the import is checked against with python3-ezdxf:
site.dxf (Release 12: layers, coloured and styled lines, a circle, an arc
across 0 degrees, texts of each justification, a closed polyline with a
bulge, a block with a base point inserted scaled and turned) and ellipse.dxf
(an ELLIPSE, which Release 12 has no entity for, in a Release 2000 file).
Usage: ezdxf_fixtures.py FOLDER
"""
import os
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
