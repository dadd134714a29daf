// The one place the current function changes. A function starts at a step,
// perhaps as the base function a cancel returns to; a running function may
// hand its point over to another for the rest of a step; a finished one
// returns to the base function.
#pragma once

#include "model/state.h"

#include <cstdint>
#include <string>

namespace pel {

// Whether a start also makes the function the one a cancel returns to.
enum class AsBase { No, Yes };

inline void startFunction(CommandState& c, const std::string& name, int16_t step, AsBase asBase = AsBase::No) {
    c.step = step;
    c.currentFunction = name;
    c.anchorGiven = false;
    if (asBase == AsBase::Yes) c.baseFunction = name;
}

// Another function takes over within the step under way: the step stays.
inline void handOverTo(CommandState& c, const std::string& name) { c.currentFunction = name; }

inline void returnToBaseFunction(CommandState& c) {
    c.currentFunction = c.baseFunction;
    c.anchorGiven = false;
}

// How far off the anchor a cancel leaves the cursor, in both directions.
inline constexpr float CursorOffAnchor = 200;
// Leaves the cursor off the anchor, so that the next press, even a first one
// at the drawing's origin, is never taken for a second press on the same
// point.
inline void moveCursorOffAnchor(CommandState& c) {
    c.cursorX = c.anchorX + CursorOffAnchor;
    c.cursorY = c.anchorY + CursorOffAnchor;
}

// The current function's record, whose rules the dispatch and the snaps
// follow; with no function running, or one without a record, the rules'
// defaults.
inline const FunctionRecord& currentRecord(const AppState& s) {
    return recordOrDefaults(s.routines, s.cmd.currentFunction);
}

// Whether the running function draws the selection itself at this step, so
// that a repaint leaves the selected rows out.
inline bool selectionShownElsewhere(const AppState& s) {
    return currentRecord(s).selection.shownElsewhereAt.has(s.cmd.step);
}

// The running function is left for a cancel or for another function: what it
// holds unfinished is kept, as its record says.
inline void leaveCurrentFunction(AppState& s) { call(currentRecord(s).leaving, s); }

// A function started from a menu, a box or a button while another may be
// running: the running one is left first, keeping what it holds unfinished.
inline void startFunctionInstead(AppState& s, const std::string& name, int16_t step, AsBase asBase = AsBase::No) {
    leaveCurrentFunction(s);
    startFunction(s.cmd, name, step, asBase);
}

// Leaving the function that edits a picked text in the entry box (a cancel,
// another function's button): the pick names nothing any more, so that the
// next redraw shows the stored text, which it leaves out while it is edited.
// True when there was a pick to let go, and the picture lacks its text.
inline bool letGoOfEditedPick(AppState& s) {
    if (!currentRecord(s).typing.editsPickedText || s.cmd.pickedIndex == -1) return false;
    s.cmd.pickedIndex = -1;
    return true;
}

// Whether the current function's text is being typed in the entry box as the
// focus comes back to the program after a zoom, a command or an input box.
inline bool typesTextOnReturn(const AppState& s, FocusReturn when) {
    return currentRecord(s).typing.after(when, s.cmd.step, s.ui.entry.empty());
}

} // namespace pel
