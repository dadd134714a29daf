"""Writes, with python3-ezdxf, the DXF file of a library part as other
programs keep them: the block PART, whose lines each have a colour of their
own (one by its layer), inserted once on layer PARTS, and a note beside it.
Beside it, library_part.colours lists each line of the insert as ezdxf's
drawing add-on resolves it: its start and end and its colour number.
Usage: ezdxf_saved_fixtures.py FOLDER
"""
import os
import sys

import ezdxf
from ezdxf.addons.drawing.properties import RenderContext

folder = sys.argv[1]

doc = ezdxf.new("R12")
doc.layers.add("PARTS", color=6)
part = doc.blocks.new("PART")
for k, colour in enumerate([1, 5, 3, 256, 7, 1]):
    part.add_line((0, k), (4, k + 0.5), dxfattribs={"color": colour, "layer": "PARTS"})
msp = doc.modelspace()
msp.add_blockref("PART", (10, 5), dxfattribs={"layer": "PARTS"})
msp.add_text("Part 7", dxfattribs={"height": 0.5, "insert": (10, 2)})
path = os.path.join(folder, "library_part.dxf")
doc.saveas(path)

back = ezdxf.readfile(path)
ctx = RenderContext(back)
ctx.set_current_layout(back.modelspace())
numbers = {ctx._aci_to_true_color(a): a for a in range(255, 0, -1)}
with open(os.path.join(folder, "library_part.colours"), "w") as f:
    for insert in back.modelspace().query("INSERT"):
        ctx.push_state(ctx.resolve_all(insert))
        for e in insert.virtual_entities():
            colour = numbers[ctx.resolve_all(e).color[:7]]
            f.write("%r %r %r %r %d\n" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y, colour))
        ctx.pop_state()
