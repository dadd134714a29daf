// Blank Line: the reference point moved without drawing, its snaps and keys, and
// the hand-back of the point to the function it interrupted.
#include "core/blank_line.h"

#include "core/dispatch.h"
#include "core/entry.h"
#include "core/ortho.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/modes.h"
#include "model/one_shot_snaps.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

void restorePicture(AppState& s) {
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
}

// The record of a function the re-entry hands its point to; null for the
// others.
const FunctionRecord* reentryRecord(const Routines& r, const char* name) {
    const FunctionRecord* f = functionRecord(r, name);
    return f && f->blankReentry != BlankReentry::None ? f : nullptr;
}

// Before its reference point every key goes into the box as typed.
void blankLineKey(AppState& s, int& key) {
    if (s.cmd.step != 0) distanceKey(s, key);
}

void turnOn(AppState& s) {
    CommandState& c = s.cmd;
    BlankLineState& b = s.blank;
    restorePicture(s);
    // A status refresh turns the mode off while Blank Line still runs; a click
    // then must not make Blank Line the function to return to.
    if (c.currentFunction != fn::BlankLine) {
        b.savedFunction = c.currentFunction;
        b.saved = c.points();
    }
    startFunction(c, fn::BlankLine, 0);
    s.ui.focus = Focus::Pic1;
}

// The interrupted function takes over again, at its step and points.
void resumeInterrupted(AppState& s) {
    CommandState& c = s.cmd;
    const BlankLineState& b = s.blank;
    startFunction(c, b.savedFunction, b.saved.step);
    c.points() = b.saved;
}

// Left for a cancel or for another function: the interrupted function takes
// over again at its step and points and is left in turn, so that it keeps
// what it holds unfinished.
void leaveBlankLine(AppState& s) {
    setBlankLine(s, false);
    resumeInterrupted(s);
    leaveCurrentFunction(s);
}

// An Undo while Blank Line runs reaches the interrupted function too: at its
// own step and points it lets go of what it built on the rows taken back,
// and keeps what it holds then for its return.
void undoUnderBlankLine(AppState& s) {
    const FunctionRecord* f = functionRecord(s.routines, s.blank.savedFunction);
    if (!f || !f->afterUndo) return;
    CommandState& c = s.cmd;
    const PointState blank = c.points();
    c.points() = s.blank.saved;
    f->afterUndo(s);
    s.blank.saved = c.points();
    c.points() = blank;
}

// Hands the last reference point to the interrupted function as its next
// point.
void turnOff(AppState& s) {
    CommandState& c = s.cmd;
    restorePicture(s);
    if (c.currentFunction != fn::BlankLine) {
        // The mode was already ended by another starter: nothing to hand back.
        s.ui.focus = Focus::Pic1;
        return;
    }
    const bool given = c.step != 0;
    const PointF from{c.anchorX, c.anchorY};
    resumeInterrupted(s);
    if (!given) {
        // No reference point was given: the function carries on as it was,
        // rather than receiving a point the user never chose.
        s.ui.focus = Focus::Pic1;
        return;
    }
    c.step += 1;
    if (c.step == 1) {
        c.anchorX = from.x;
        c.anchorY = from.y;
        c.anchorGiven = true;
    } else if (c.step > 1) {
        c.cursorX = from.x;
        c.cursorY = from.y;
    }
    c.clickX = from.x;
    c.clickY = from.y;
    // The functions in their order, as they take the point; each test reads
    // the current function afresh.
    for (const char* name : fn::All) {
        if (c.currentFunction != name) continue;
        const FunctionRecord* f = reentryRecord(s.routines, name);
        if (!f) continue;
        if (f->blankReentry == BlankReentry::SnappedPoint) c.pointSnapped = 1;
        if (f->blankReentry == BlankReentry::TextLine) {
            c.step = 4;
            call(f->click, s);
            return;
        }
        call(f->click, s);
    }
    s.ui.focus = Focus::Pic1;
}

// The parked snap of a blank click; those that work from a function's first
// point never apply.
void runBlankSnap(AppState& s) {
    const OneShotSnap* snap = snapOfCode(s.ui.parkedSnapCode);
    if (snap && snap->worksInBlankLine) call(snapRoutine(s.routines, *snap), s);
}

} // namespace

std::vector<std::string> blankLineReentryOrder(const Routines& r) {
    std::vector<std::string> names;
    for (const char* name : fn::All)
        if (reentryRecord(r, name)) names.emplace_back(name);
    return names;
}

void blankButtonClick(AppState& s) {
    setBlankLine(s, !s.cmd.blankLine);
    if (s.cmd.blankLine) turnOn(s);
    else turnOff(s);
}

void blankLineClick(AppState& s) {
    CommandState& c = s.cmd;
    const bool move = c.step == 2;
    if (move) {
        // Squared whatever the Ortho button shows.
        const PointF to = orthoSquare(s, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY});
        c.cursorX = to.x;
        c.cursorY = to.y;
    }
    runBlankSnap(s);
    s.ui.parkedSnapCode.clear();
    s.ui.parkedSnapCaption.clear();
    if (move) {
        c.anchorX = c.cursorX;
        c.anchorY = c.cursorY;
        c.step = 1;
    }
}

void blankLinePreview(AppState& s) {
    const CommandState& c = s.cmd;
    if (c.step == 0) return;
    s.platform.pic1->restoreFromBacking();
    s.platform.pic1->line(c.anchorX, c.anchorY, c.cursorX, c.cursorY);
}

void installBlankLine(Routines& r) {
    registerFunction(r, BlankLineFunction);
    r.blankLineClick = blankLineClick;
    r.commands["Command9"] = blankButtonClick;
}

// The record of the function this file runs.
const FunctionRecord BlankLineFunction{
    .name = fn::BlankLine,
    .preview = blankLinePreview,
    // The reference point moves squared whatever the Ortho button shows.
    .ortho = {.onMove = false, .always = true},
    .leaving = leaveBlankLine,
    .afterUndo = undoUnderBlankLine,
    .keys = {.inEntryBox = blankLineKey},
    .typed = {.value = takeBlankMove},
    .snaps = {.anchorIsFirstPoint = false},
};

} // namespace pel
