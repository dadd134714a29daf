// The drawing file (.pmd): its writer and its reader, for a whole drawing, the
// selected objects or one layer. Files are little-endian records, row 0 the
// header that carries the drawing settings; see record_codec.h for the bytes.
#pragma once

#include "files/file_result.h"

#include <cstdint>
#include <string>

namespace pel {

struct AppState;

enum class DrawingWriteMode {
    Whole,    // the header, then every row "on" or "off" ("sel" rows are written, and left, "on")
    Selected, // the header, then the "sel" rows and every LayerName row not "out"
    Layer,    // the header, then every row of one layer that is not "out"
};

enum class DrawingReadMode {
    Open,      // replaces the drawing, its name and its settings
    LoadLayer, // appends the file's objects onto one layer
};

// The modes the file dialogs' titles stand for (exact, case-sensitive):
// "Save Layer" and "Save Selected", else Whole; "Load Layer", else Open.
DrawingWriteMode drawingWriteModeForTitle(const std::string& title);
DrawingReadMode drawingReadModeForTitle(const std::string& title);

// Fits the view to a rectangle of the drawing (left and top its smallest x
// and y) as opening a drawing does: its whole-number width, a margin of 2.5%
// around it, in the drawing area's proportions. A rectangle of no size keeps
// the view's size, centred on its point; without one (`any` false) the view
// box as it stands is fitted.
void fitViewTo(AppState& s, bool any, double left, double top, double right, double bottom);

// Fills row 0 with the drawing settings, as the header record stores them.
void storeDrawingHeader(AppState& s);

// Writes the drawing file at exactly `path` (no extension is added). The file
// is written beside the target under a temporary name and then moved over it,
// so a failed save leaves any earlier file as it was; the failure is shown to
// the user and returned (CannotWrite), and the drawing is left unchanged.
// Whole mode, once written: every "sel" row is "on" (nothing is redrawn), the
// drawing counts as saved and is named after the file (fileTitleOf(path)).
// `layer` is the layer row written in Layer mode.
FileResult writeDrawing(AppState& s, const std::string& path, DrawingWriteMode mode = DrawingWriteMode::Whole,
                        int16_t layer = 0);

// Reads the drawing file at `path`.
// Open: the file is read apart from the drawing. Only a file whose first
// record is a complete header (kind 24) with settings a drawing can hold
// replaces anything: then the table holds the file's objects from row 1,
// invalid rows set aside ("out"), the undo ring is empty, the drawing counts as
// saved and is named after the file, the settings and check marks follow the
// header, the layer table and list are rebuilt, the view shows the drawing's
// extents, the drawing area is repainted, `step` is 0 and the drawing area has
// the focus. Any other file leaves everything exactly as it was and tells the
// user that it is not a Pelmora drawing. The caller changes nothing of the
// drawing before the call, and afterwards renames "pmbak.pmd" and refreshes
// the status.
// LoadLayer: the objects of a drawing file (its header row too, LayerName rows
// not) are appended on layer `layer`, which is marked used; the layer list is
// refilled and the drawing repainted; no setting, name, view, saved mark or
// undo record changes. A file that does not fit in the room left appends
// nothing (the user is told the drawing is full).
// Records no Pelmora file holds (a layer outside 0..999, an unknown kind, a
// number that is not finite or beyond any drawing) never reach the drawing;
// when any were met the user is told how many were left out.
FileResult readDrawing(AppState& s, const std::string& path, DrawingReadMode mode = DrawingReadMode::Open,
                       int16_t layer = 0);

// Another drawing has taken the place of the one the user worked in (opened,
// or an empty one after Close): the running function starts over, and no
// point or pick it kept of the drawing left reaches the new one.
void startOverInNewDrawing(AppState& s);

} // namespace pel
