#include "geometry/line.h"

#include "model/object_table.h"
#include "model/state.h"
#include "core/status.h"
#include "display/primitives.h"

#include <cmath>

namespace pel {

namespace {

float& wx(AppState& s, int i) { return s.work.workX[static_cast<size_t>(i)]; }
float& wy(AppState& s, int i) { return s.work.workY[static_cast<size_t>(i)]; }

// The pen of every rubber band, put back after a commit.
void previewPen(Surface& pic) {
    pic.setDrawStyle(PenStyle::Dot);
    pic.setForeColor(Colour::White);
}

// Draws the line from pair 1 to pair 2, keeps it in the clean picture and
// appends it as one undo group. False when the drawing is full: then nothing
// is drawn or stored.
bool commitLine(AppState& s) {
    Surface& pic = *s.platform.pic1;
    if (!ensureRoom(s, 1)) {
        pic.restoreFromBacking();
        return false;
    }
    const DrawingSettings& d = s.settings;
    wx(s, 3) = wx(s, 1);
    wy(s, 3) = wy(s, 1);
    wx(s, 4) = wx(s, 2);
    wy(s, 4) = wy(s, 2);
    pic.restoreFromBacking();
    // The primitive may change the ends it is given: it draws from the
    // copies in pairs 3 and 4, and pairs 1 and 2 are what is stored.
    drawLineInView(s, wx(s, 3), wy(s, 3), wx(s, 4), wy(s, 4));
    pic.copyToBacking();
    appendLineWithAttributes(s, wx(s, 1), wy(s, 1), wx(s, 2), wy(s, 2), d.workingLayer, d.currentColour,
                             d.currentLineStyle);
    commitNewRow(s);
    endUndoGroup(s);
    return true;
}

} // namespace

void lineClick(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step != 2) {
        refreshStatus(s);
        wx(s, 1) = wx(s, 2) = c.anchorX;
        wy(s, 1) = wy(s, 2) = c.anchorY;
        return;
    }
    Surface& pic = *s.platform.pic1;
    pic.setDrawStyle(static_cast<PenStyle>(s.settings.currentLineStyle));
    pic.setForeColor(s.ui.settsColour);
    wx(s, 2) = c.cursorX;
    wy(s, 2) = c.cursorY;

    if (c.currentFunction == "Line") {
        if (!commitLine(s)) {
            // Nothing was added: the chain waits at its point for the user.
            c.step = 1;
            previewPen(pic);
            return;
        }
    } else if (c.currentFunction == "Measure Distance") {
        const double dx = static_cast<double>(wx(s, 2)) - wx(s, 1);
        const double dy = static_cast<double>(wy(s, 1)) - wy(s, 2);
        s.work.workLength = std::sqrt(dx * dx + dy * dy);
        // The length formatter shows "Distance = " and the length, keeps it
        // for the clipboard and sets the step to 0.
        call(s.routines.formatLength, s);
        s.ui.text1.clear();
    }

    wx(s, 1) = wx(s, 2);
    wy(s, 1) = wy(s, 2);
    c.anchorX = c.cursorX;
    c.anchorY = c.cursorY;
    c.step = 1;
    previewPen(pic);
    // The prompt of step 1 stays as it is; the refresh keeps the memory
    // gauge true to the line just added.
    if (c.currentFunction == "Line") refreshStatus(s);
}

void linePreview(AppState& s) {
    const CommandState& c = s.cmd;
    if (c.step <= 0) return;
    wx(s, 2) = c.cursorX;
    wy(s, 2) = c.cursorY;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(wx(s, 1), wy(s, 1), wx(s, 2), wy(s, 2));
}

} // namespace pel
