"""Writes, with python3-ezdxf, a survey's plan as survey programs export it:
its points in state plane units, far from the origin with detail in
thousandths, joined by lines and a closed outline, a control point's
circle, and each point's label.
Usage: ezdxf_survey_fixtures.py FOLDER
"""
import os
import sys

import ezdxf

folder = sys.argv[1]

E, N = 635660.0, 1768911.667
points = [(E, N), (E + 12.5, N + 8.333), (E + 30.25, N - 4.125), (E + 7.875, N - 20.041)]

doc = ezdxf.new("R12")
doc.layers.add("BOUNDARY", color=1)
doc.layers.add("LABELS", color=3)
msp = doc.modelspace()
for a, b in zip(points, points[1:]):
    msp.add_line(a, b, dxfattribs={"layer": "BOUNDARY"})
msp.add_polyline2d([(E - 5.5, N + 3.667), (E + 40.333, N + 3.667), (E + 40.333, N - 25.5)], close=True)
msp.add_circle((E + 15.125, N - 10.333), radius=0.75)
for k, p in enumerate(points):
    msp.add_text("P%d" % (k + 1), dxfattribs={"insert": p, "height": 0.5, "layer": "LABELS"})
doc.saveas(os.path.join(folder, "survey.dxf"))
