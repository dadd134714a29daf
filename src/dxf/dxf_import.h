// Open DXF: a DXF file read as a new drawing. The file is read apart from the
// drawing (dxf_reader.h); only a file that reads as pairs up to its "EOF"
// replaces the drawing, its name and the DXF folder.
#pragma once

#include "core/plane.h"
#include "dxf/dxf_reader.h"
#include "files/file_result.h"

#include <optional>
#include <string>

namespace pel {

struct AppState;
struct Routines;

inline constexpr const char* DxfOpenFilter = "DXF File Format(*.dxf)|*.dxf";

// The arc from p1 through p2 to p3, counter-clockwise on the screen from
// startAngle to endAngle. Nothing for points that fix no circle (coinciding,
// or on one line in single precision).
struct DxfArc {
    float cx = 0, cy = 0, radius = 0;
    double startAngle = 0, endAngle = 0;
};
std::optional<DxfArc> bulgeArcThroughThreePoints(PointF p1, PointF p2, PointF p3);

// Fits the view to every visible object and repaints (when `repaint`).
void zoomAllObjects(AppState& s, bool repaint = true);

// Shows the current colour, font and line style in the settings box and the
// drawing area, and the check marks of the current number style, arrow style,
// tolerance, angle display and justification.
void showCurrentSettings(AppState& s);

// Reads the DXF file at `path` as the new drawing. Refused (and the drawing,
// its name, the DXF folder and the undo ring left exactly as they were, the
// user told why) when the file cannot be read, is not pairs or breaks off
// before "EOF". Once read: the drawing holds the file's objects, the undo ring
// is empty, the drawing counts as saved under the file's name with ".pmd",
// working layer 0, the view fits the objects and the layer list shows the
// file's layers. What did not fit, or held numbers no drawing holds, is left
// out and the user is told how much. What fits is what the table has rows
// for (a drawing's 79,900 objects in the program; a test may give it fewer).
FileResult importDxf(AppState& s, const std::string& path, bool repaint = true);

// The drawing name of an imported file: its name without the last four
// characters (".dxf"), then ".pmd"; a name of four characters or fewer keeps
// them all.
std::string dxfDrawingName(const std::string& fileTitle);

void openDxf(AppState& s); // fildxf1

void installDxfImport(Routines& r);

} // namespace pel
