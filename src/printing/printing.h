// Printing the selection on one page: the Print command with its fitted
// scale, Printer Setup and Print Weight, the print job's text pass and its
// geometry pass with the dimension and leader figures.
#pragma once

#include "model/plane_point.h"

#include <cstdint>
#include <string>

namespace pel {

struct AppState;
struct Routines;

// The selection's extents in drawing units; `any` is false until the first
// point.
struct PrintExtents {
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    void add(float x, float y);
    void add(PointF p) { add(p.x, p.y); }
};

// The extents of every selected row, from the points each kind offers.
PrintExtents selectionExtents(const AppState& s);

// Which side decides the fit: the height when it does, else the width (a
// tie included). Both the offered scale and the page fit take this one rule,
// on the page less half an inch, so what prints is the scale accepted.
bool heightDecides(double width, double height, double pageWidth, double pageHeight);

// The fitted scale (drawing inches per paper inch) of the selection, written
// into calc and calc2 as text; 1 for a selection without extent.
void computeFittedPrintScale(AppState& s);

// The print job: the selection at its fitted scale times printScaleRatio,
// centred on one page; texts first, then the geometry.
void printSelection(AppState& s);

// The geometry pass and the end of the job.
void printGeometry(AppState& s);

// The Print, Printer Setup and Print Weight commands.
void printCommand(AppState& s);
void printerSetupCommand(AppState& s);

void installPrinting(Routines& r);

// Device pixels per twip of every printer (600 to the inch).
inline constexpr double PixelsPerTwip = 600.0 / 1440.0;

} // namespace pel
