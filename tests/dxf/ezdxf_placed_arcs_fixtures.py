"""Writes DXF files of one block holding one elliptic arc, inserted once or
twice,
with python3-ezdxf, and beside each NAME.dxf the curve ezdxf places for the
inserts' copies in NAME.placed, a line each: "ARC cx cy mx my nx ny start end", the centre,
the major and minor half-axes of the copy's construction tool and its start
and end parameters, so that its points are c + m cos t + n sin t for t from
start to end counter-clockwise (the parameters of a mirrored copy are turned
about by ezdxf, the curve the same).
Usage: ezdxf_placed_arcs_fixtures.py FOLDER
"""
import math
import os
import sys

import ezdxf

folder = sys.argv[1]


def number(*values):
    return " ".join(repr(float(v)) for v in values)


def save(name, major, ratio, start, end, *inserts):
    doc = ezdxf.new("R2000")
    block = doc.blocks.new("FITTING", base_point=(0, 0))
    block.add_ellipse((0, 0), major, ratio, start, end)
    for i, insert in enumerate(inserts):
        doc.modelspace().add_blockref("FITTING", (40, 30 + 100 * i), dxfattribs=insert)
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    placed = [
        v for e in ezdxf.readfile(path).modelspace() if e.dxftype() == "INSERT" for v in e.virtual_entities()
    ]
    with open(os.path.join(folder, name + ".placed"), "w") as f:
        for v in placed:
            tool = v.construction_tool()
            f.write("ARC " + number(tool.center.x, tool.center.y, tool.major_axis.x, tool.major_axis.y,
                                    tool.minor_axis.x, tool.minor_axis.y, tool.start_param, tool.end_param) + "\n")


# A quarter ellipse of 0.05 by 0.025 drawn at unit size, placed at x100.
save("placed_x100", (0.05, 0), 0.5, 0, math.pi / 2, {"xscale": 100, "yscale": 100})
# A half ellipse of a larger part placed as it is.
save("placed_x1", (20, 0), 0.5, 0, math.pi, {})
# A unit-size basin's front, half an ellipse, placed at x900.
save("placed_x900", (0.5, 0), 0.7, math.pi, 2 * math.pi, {"xscale": 900, "yscale": 900})
# Unevenly scaled and turned: the copy's axes are no longer the block's.
save("placed_uneven", (0.3, 0.1), 0.6, 0.4, 2.9, {"xscale": 300, "yscale": 60, "rotation": 30})
# Mirrored and turned: the copy runs clockwise in the drawing.
save("placed_mirrored", (0.2, 0), 0.5, 5.5, 1.2, {"xscale": -250, "yscale": 250, "rotation": 15})
# A 0.1-unit quarter ellipse at its own size: lines a drawing unit long
# cannot follow it closely.
save("placed_small", (0.1, 0), 0.5, 0, math.pi / 2, {})
# The same arc inserted at its own size and at x100: each copy is cut at
# its own.
save("placed_twice", (0.05, 0), 0.5, 0, math.pi / 2, {}, {"xscale": 100, "yscale": 100})
