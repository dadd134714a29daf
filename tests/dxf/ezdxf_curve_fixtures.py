"""Writes half_ellipse.dxf, one ELLIPSE of half a turn (the upper half of an
ellipse whose major half-axis of 6 lies along x, its ratio 0.5, its centre
(10, 8)), which the tests of the cutting edits open, and beside it in
half_ellipse.placed the curve ezdxf draws of it as "PATH x y x y ...": 2001
points from its start to its end on the ellipse of its construction tool's
axes, at evenly spaced parameters as Ellipse.params gives them.
Usage: ezdxf_curve_fixtures.py FOLDER
"""
import math
import os
import sys

import ezdxf

folder = sys.argv[1]
doc = ezdxf.new("R2000")
doc.modelspace().add_ellipse((10, 8), (6, 0), 0.5, 0, math.pi)
path = os.path.join(folder, "half_ellipse.dxf")
doc.saveas(path)

e = ezdxf.readfile(path).modelspace().query("ELLIPSE")[0]
tool = e.construction_tool()
points = [tool.center + tool.major_axis * math.cos(t) + tool.minor_axis * math.sin(t) for t in e.params(2001)]
with open(os.path.join(folder, "half_ellipse.placed"), "w") as f:
    f.write("PATH " + " ".join(repr(float(v)) for p in points for v in (p.x, p.y)) + "\n")
