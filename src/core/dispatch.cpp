// The drawing area's presses, moves and keys: ortho, the parked snap, the click
// and preview chains of the current function, and the cancel.
#include "core/dispatch.h"

#include "core/entry.h"
#include "core/entry_grammar.h"
#include "core/ortho.h"
#include "core/status.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "display/view.h"
#include "display/zoom.h"
#include "model/bounds.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "model/one_shot_snaps.h"
#include "model/state.h"

#include <algorithm>
#include <cstddef>

namespace pel {

namespace {

bool windowMode(const AppState& s) { return s.cmd.zoomWindow || currentRecord(s).selection.windowCorners; }

bool orthoOff(const AppState& s) { return !s.cmd.ortho; }

// A name the table does not know is squared like any ordinary function.
bool squaresOnPress(const AppState& s) {
    const FunctionRecord* f = functionRecord(s.routines, s.cmd.currentFunction);
    if (f && f->ortho.always) return true;
    if (orthoOff(s)) return false;
    return !f || (f->ortho.onPress && !f->ortho.pressNotSquaredAt.has(s.cmd.step));
}

bool squaresOnMove(const AppState& s) {
    const FunctionRecord* f = functionRecord(s.routines, s.cmd.currentFunction);
    if (f && f->ortho.always) return true;
    if (orthoOff(s)) return false;
    return !f || (f->ortho.onMove && !f->ortho.moveNotSquaredAt.has(s.cmd.step));
}

void restorePicture(AppState& s) {
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
}

// The parked one-shot snap of a press; it is used up whether or not it ran.
void runParkedSnap(AppState& s) {
    if (const OneShotSnap* snap = snapOfCode(s.ui.parkedSnapCode)) call(snapRoutine(s.routines, *snap), s);
    s.ui.parkedSnapCaption.clear();
    s.ui.parkedSnapCode.clear();
}

void startTyping(AppState& s, int keyAscii) {
    // The boxes hold UTF-8; a character above 127 takes two bytes.
    if (keyAscii < 128) {
        s.ui.entry = std::string(1, static_cast<char>(keyAscii));
    } else {
        s.ui.entry = {static_cast<char>(0xC0 | (keyAscii >> 6)), static_cast<char>(0x80 | (keyAscii & 0x3F))};
    }
    s.ui.entryCaretCharacters = 1;
    s.ui.focus = Focus::Entry;
    // A key the drawing area passes on is typed like any other.
    keepTypedEntry(s);
}

void panView(AppState& s, int keyCode) {
    Surface& pic = *s.platform.pic1;
    ScaleRect r = pic.scale();
    switch (keyCode) {
    case Key::Left: r.left = static_cast<float>(r.left - 0.1 * r.width); break;
    case Key::Right: r.left = static_cast<float>(r.left + 0.1 * r.width); break;
    case Key::Up: r.top = static_cast<float>(r.top - 0.1 * r.height); break;
    case Key::Down: r.top = static_cast<float>(r.top + 0.1 * r.height); break;
    default: return;
    }
    pic.setScale(r);
    updateViewBox(s);
    redrawAll(s);
}

} // namespace

std::span<const char* const> dispatchOrder() { return fn::All; }

void runClickChain(AppState& s) {
    for (const char* name : fn::All)
        if (s.cmd.currentFunction == name) call(clickOf(s.routines, name), s);
}

void runPreviewChain(AppState& s) {
    for (const char* name : fn::All) {
        if (s.cmd.currentFunction != name) continue;
        const FunctionRecord* f = functionRecord(s.routines, name);
        if (f && f->previewAt.has(s.cmd.step)) call(f->preview, s);
    }
}

void drawPreviewAgain(AppState& s) {
    if (windowMode(s) || s.cmd.step == 0) return;
    previewPen(s);
    runPreviewChain(s);
}

void drawWindowRectangleAgain(AppState& s) {
    if (!windowMode(s) || s.cmd.windowClickCount == 0) return;
    previewPen(s);
    call(s.routines.windowCornerPreview, s);
}

void cancelCurrentFunction(AppState& s, CancelTrigger trigger) {
    CommandState& c = s.cmd;
    const bool samePoint = trigger == CancelTrigger::SamePointFinish;
    leaveCurrentFunction(s);
    const bool editedPick = letGoOfEditedPick(s);
    s.ui.text1.clear();
    s.ui.entry.clear();
    s.ui.entryTyped.clear();
    c.cursorAngle = 0;
    setZoomWindow(s, false);
    setBlankLine(s, false);
    s.ui.parkedSnapCode.clear();
    moveCursorOffAnchor(c);
    c.step = 0;
    c.windowClickCount = 0;
    s.boundary.edgeCount = 0;
    c.pointSnapped = 0;
    previewPen(s);
    returnToBaseFunction(c);
    // Text Edit resumed after a function chosen from a menu has no text in
    // the box any more: its pick goes too.
    const bool resumedPick = letGoOfEditedPick(s);
    if (samePoint) restorePicture(s);
    s.settings.orthoAngle = s.settings.defaultOrthoAngle;
    setOrtho(s, s.settings.orthoChosen);
    stepDone(s);

    // The function resumed decides what becomes of its own selection.
    const OwnSelection own = currentRecord(s).selection.own;
    const bool dropSelection =
        own == OwnSelection::Held || (own == OwnSelection::HeldUnlessFinished && !samePoint) || c.editHoldsSelection;
    if (dropSelection) {
        deselectAll(s);
        redrawAll(s);
        c.editHoldsSelection = false;
        s.ui.focus = Focus::Pic1;
        return;
    }
    if (editedPick || resumedPick) redrawAll(s);
    else if (!samePoint) restorePicture(s);
    // Back at step 0, a function whose text is typed first (the leader's)
    // keeps the entry box for it after an Esc.
    const bool typesFirst = currentRecord(s).typing.at.has(c.step);
    switch (trigger) {
    case CancelTrigger::SamePointFinish:
    case CancelTrigger::QuitCurrentFunction: s.ui.focus = Focus::Pic1; break;
    case CancelTrigger::EscInDrawingArea:
        if (typesFirst) s.ui.focus = Focus::Entry;
        break;
    case CancelTrigger::EscInEntryBox: s.ui.focus = typesFirst ? Focus::Entry : Focus::Pic1; break;
    case CancelTrigger::EscOnWindow: break;
    }
}

void quitCurrentFunction(AppState& s) { cancelCurrentFunction(s, CancelTrigger::QuitCurrentFunction); }

namespace {

// What every press does first: the entry box empties (not while a text is
// typed into it) and the filter window closes. False when closing it ended
// the edit it served (Change Properties): the press was only that.
bool startPress(AppState& s, float x, float y) {
    s.cmd.pointerX = x;
    s.cmd.pointerY = y;
    if (!currentRecord(s).typing.keepsEntryText) s.ui.entry.clear();
    if (s.ui.filter.visible && s.routines.events.filterDialogClosed) return !s.routines.events.filterDialogClosed(s);
    s.ui.filter.visible = false;
    s.platform.host->hideFilterDialog();
    return true;
}

// The right button gives a text being typed the caret, or pops up the Edits
// menu, and nothing more.
void rightPress(AppState& s) {
    if (currentRecord(s).typing.at.has(s.cmd.step)) focusEntryAtEnd(s);
    else if (!currentRecord(s).typing.keepsEntryText) s.platform.host->popupEditsMenu();
}

// A window corner beyond the coordinate bound (the view zoomed out past it)
// is taken at the bound: the window then holds all of the drawing that the
// user framed, as no drawing reaches beyond the bound.
float cornerWithinBound(float v) {
    return static_cast<float>(std::clamp(static_cast<double>(v), -CoordinateBound, CoordinateBound));
}

// The first press of a window gives its first corner, the second its other
// corner and finishes it.
void takeWindowCorner(AppState& s, float x, float y) {
    CommandState& c = s.cmd;
    c.windowClickCount += 1;
    if (c.windowClickCount == 1) {
        c.windowCornerX1 = cornerWithinBound(x);
        c.windowCornerY1 = cornerWithinBound(y);
    } else if (c.windowClickCount == 2) {
        c.windowCornerX2 = cornerWithinBound(x);
        c.windowCornerY2 = cornerWithinBound(y);
        call(s.routines.windowCornerClick, s);
    }
}

// The press's point: the anchor at step 1, the cursor later. Only the left
// button advances; the middle one gives the point of the same step again.
void takePressPoint(AppState& s, int button, float x, float y) {
    CommandState& c = s.cmd;
    if (button == Button::Left) c.step += 1;
    if (c.step == 1) {
        c.anchorX = x;
        c.anchorY = y;
        c.anchorGiven = true;
    } else if (c.step > 1) {
        c.cursorX = x;
        c.cursorY = y;
    }
    c.clickX = x;
    c.clickY = y;
}

// A press is squared with the sector of the last classified move. Squared
// far from the anchor, the point can leave the bound that the press itself
// kept: then the press gives no point, and false.
bool squarePress(AppState& s, int button) {
    CommandState& c = s.cmd;
    if (c.step < 2 || !squaresOnPress(s)) return true;
    const PointF p = orthoSquare(s, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY});
    if (!withinBound(p.x) || !withinBound(p.y)) {
        if (button == Button::Left) c.step -= 1;
        return false;
    }
    c.cursorX = p.x;
    c.cursorY = p.y;
    return true;
}

// A second press on the point the function has reached ends it. Only a
// press that gives a later point (not the anchor itself) can be one, and only
// onto an anchor given in this function: a function whose first point
// follows typing still holds the point where the function before it ended.
bool pressOnAnchor(const AppState& s) {
    const CommandState& c = s.cmd;
    if (!currentRecord(s).samePointFinishes || c.step < 2 || !c.anchorGiven) return false;
    return c.cursorX == c.anchorX && c.cursorY == c.anchorY;
}

} // namespace

void pic1MouseDown(AppState& s, int button, int /*shift*/, float x, float y) {
    CommandState& c = s.cmd;
    if (!startPress(s, x, y)) return;
    if (button == Button::Right) return rightPress(s);
    if (windowMode(s)) return takeWindowCorner(s, x, y);
    // A press where no drawing can reach (the view zoomed or panned past the
    // coordinate bound) gives no point.
    if (!withinBound(x) || !withinBound(y)) return;
    takePressPoint(s, button, x, y);
    // Blank Line squares and snaps its reference point itself.
    if (c.currentFunction == fn::BlankLine) return call(s.routines.blankLineClick, s);
    if (const Routine instead = currentRecord(s).selection.pressInstead) return instead(s);
    if (!squarePress(s, button)) return;

    runParkedSnap(s);

    if (pressOnAnchor(s)) {
        // The press gives no point: the function ends at the step it was at.
        if (button == Button::Left) c.step -= 1;
        cancelCurrentFunction(s, CancelTrigger::SamePointFinish);
        return;
    }

    runClickChain(s);
}

void pic1MouseMove(AppState& s, int /*button*/, int /*shift*/, float x, float y) {
    CommandState& c = s.cmd;
    previewPen(s);
    c.pointerX = x;
    c.pointerY = y;

    if (windowMode(s)) {
        if (c.windowClickCount != 0) {
            c.windowCornerX2 = cornerWithinBound(x);
            c.windowCornerY2 = cornerWithinBound(y);
            call(s.routines.windowCornerPreview, s);
        }
        return;
    }

    if (c.step == 0) return;
    c.cursorX = x;
    c.cursorY = y;
    if (squaresOnMove(s)) {
        directionAngle(s, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY});
        orthoClassify(s);
        const PointF p = orthoSquare(s, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY});
        c.cursorX = p.x;
        c.cursorY = p.y;
    }
    runPreviewChain(s);
}

void pic1KeyDown(AppState& s, int keyCode, int /*shift*/) {
    CommandState& c = s.cmd;
    if (keyCode == Key::Esc) {
        cancelCurrentFunction(s, CancelTrigger::EscInDrawingArea);
        return;
    }
    if (keyCode == Key::F1 && currentRecord(s).boundary.clicks) {
        // F1 closes the boundary on its first vertex, with no ortho or snap.
        if (c.step != 0) {
            c.cursorX = s.boundary.startX[0];
            c.cursorY = s.boundary.startY[0];
            call(clickOf(s.routines, c.currentFunction), s);
        }
        return;
    }
    if (const OneShotSnap* snap = snapOfKey(keyCode)) parkSnap(s, *snap);
    switch (keyCode) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: panView(s, keyCode); break;
    default: break;
    }
    s.ui.focus = Focus::Pic1;
}

void pic1KeyPress(AppState& s, int& keyAscii) {
    const CommandState& c = s.cmd;
    if (keyAscii == Key::Esc) {
        cancelCurrentFunction(s, CancelTrigger::EscInDrawingArea);
        return;
    }
    // A control key never starts a typed value: it would end up inside it.
    const bool printable = keyAscii >= 32 && keyAscii < 256;
    if (currentRecord(s).keys.onlyDigitsStartTypingAt.has(c.step)) {
        if (keyAscii >= '0' && keyAscii <= '9') startTyping(s, keyAscii);
        else s.ui.focus = Focus::Pic1;
        return;
    }
    if (currentRecord(s).keys.anyStartsTyping) {
        if (printable) startTyping(s, keyAscii);
        return;
    }
    if (c.step == 0) {
        s.ui.focus = Focus::Pic1;
        return;
    }
    if (keyAscii == ',') keyAscii = '.';
    const std::string& u = s.settings.unitsCode;
    const bool footMark = keyAscii == '\'' && feetAndInchesStyle(u);
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '-' || footMark)
        startTyping(s, keyAscii);
}

void pic1KeyUp(AppState& s, int /*keyCode*/, int /*shift*/) {
    // A snap parked by Shift or Ctrl lasts only while the key is held.
    s.ui.parkedSnapCode.clear();
    setZoomWindow(s, false);
    s.ui.focus = Focus::Pic1;
}

void formKeyPress(AppState& s, int& keyAscii) {
    if (keyAscii == Key::Esc) cancelCurrentFunction(s, CancelTrigger::EscOnWindow);
}

void installDispatch(Routines& r) {
    r.events.pic1MouseDown = pic1MouseDown;
    r.events.pic1MouseMove = pic1MouseMove;
    r.events.pic1KeyDown = pic1KeyDown;
    r.events.pic1KeyPress = pic1KeyPress;
    r.events.pic1KeyUp = pic1KeyUp;
    r.events.formKeyPress = formKeyPress;
    r.commands["quitcurrentfunction"] = quitCurrentFunction;
    r.drawPreviewAgain = drawPreviewAgain;
}

} // namespace pel
