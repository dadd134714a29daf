#include "core/dispatch.h"

#include "core/ortho.h"
#include "core/status.h"
#include "display/redraw.h"
#include "display/view.h"
#include "model/bounds.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/state.h"

#include <cstddef>

namespace pel {

namespace {

// Every function by its display name, in the order the press handler tests
// them: the click chain is the first 42, the move's preview chain is every
// entry that has a preview. A subsystem not built yet leaves its routines
// null and its names still stand here, so one press may run a routine that
// switches the current function and then the routine of the new name.
struct FunctionEntry {
    const char* name;
    Routine Routines::*click;
    Routine Routines::*preview;
    bool orthoOnPress; // squared while the Ortho button is not "Ortho/Off"
    bool orthoOnMove;
};

constexpr int ClickChainLength = 42;

const FunctionEntry Functions[] = {
    {fn::TangentLine, &Routines::tangentLineClick, nullptr, false, true},
    {fn::Intersection, &Routines::intersectionTrimClick, &Routines::intersectionTrimPreview, false, false},
    {fn::InsertText, &Routines::insertTextClick, &Routines::insertTextPreview, false, false},
    {fn::Line, &Routines::lineClick, &Routines::linePreview, true, true},
    {fn::MeasureDistance, &Routines::lineClick, &Routines::linePreview, true, true},
    {fn::TwoPointCircle, &Routines::twoPointCircleClick, &Routines::twoPointCirclePreview, true, true},
    {fn::ThreePointCircle, &Routines::threePointCircleClick, &Routines::threePointCirclePreview, false, false},
    {fn::TwoPointArc, &Routines::twoPointArcClick, &Routines::twoPointArcPreview, true, true},
    {fn::ThreePointArc, &Routines::threePointArcClick, &Routines::threePointArcPreview, false, false},
    {fn::Ellipse, &Routines::ellipseClick, &Routines::ellipsePreview, true, true},
    {fn::Curve, &Routines::curveClick, &Routines::curvePreview, false, false},
    {fn::Point, &Routines::pointClick, nullptr, false, true},
    {fn::OrthoAngleMatch, &Routines::angleMatchClick, &Routines::angleMatchPreview, false, false},
    {fn::TextRotationMatch, &Routines::angleMatchClick, &Routines::angleMatchPreview, false, false},
    {fn::Polygon, &Routines::polygonClick, &Routines::polygonPreview, true, true},
    {fn::MultipleLines, &Routines::multipleLinesClick, &Routines::multipleLinesPreview, true, true},
    {fn::CreateMultipleLines, &Routines::createMultipleLinesClick, nullptr, false, true},
    {fn::OrthoDimension, &Routines::orthoDimensionClick, &Routines::orthoDimensionPreview, true, true},
    {fn::PlaceText, &Routines::placeTextClick, &Routines::placeTextPreview, false, false},
    {fn::RadialDimension, &Routines::radialDimensionClick, &Routines::radialDimensionPreview, false, false},
    {fn::Leader, &Routines::leaderClick, &Routines::leaderPreview, false, false},
    {fn::AngularDimension, &Routines::angularDimensionClick, &Routines::angularDimensionPreview, false, false},
    {fn::TextEdit, &Routines::textEditClick, nullptr, false, true},
    {fn::CreateHatch, &Routines::createHatchPoint, nullptr, false, true},
    {fn::PlaceHatch, &Routines::placeHatchPoint, &Routines::previewHatchBoundary, true, true},
    {fn::PlaceAssociate, &Routines::placeAssociateClick, &Routines::placeAssociatePreview, false, false},
    {fn::CreateAssociate, &Routines::createAssociateClick, nullptr, false, true},
    {fn::Copy, &Routines::copyMoveClick, &Routines::copyMovePreview, true, true},
    {fn::Move, &Routines::copyMoveClick, &Routines::copyMovePreview, true, true},
    {fn::Break, &Routines::breakObjects, nullptr, false, true},
    {fn::Trim, &Routines::trimObjects, nullptr, false, true},
    {fn::Stretch, &Routines::stretchClick, &Routines::stretchPreview, true, true},
    {fn::MirrorCopy, &Routines::mirrorCopy, &Routines::mirrorPreview, true, true},
    {fn::RadialCopy, &Routines::rotateRadialCopyClick, nullptr, false, true},
    {fn::Rotate, &Routines::rotateRadialCopyClick, nullptr, false, true},
    {fn::Scale, &Routines::scaleClick, nullptr, false, true},
    {fn::Fillet, &Routines::filletObjects, nullptr, false, true},
    {fn::MeasureArea, &Routines::measureAreaPoint, &Routines::previewAreaBoundary, false, false},
    {fn::MoveDimensionText, &Routines::moveDimTextClick, &Routines::moveDimTextPreview, false, false},
    {fn::ThreePointRotate, &Routines::threePointAngle, nullptr, false, true},
    {fn::ThreePointRadialCopy, &Routines::threePointAngle, nullptr, false, true},
    {fn::MeasureAngle, &Routines::threePointAngle, nullptr, false, true},
    // Not in the click chain: their presses stop earlier, or take no point.
    {fn::ObjectSelect, nullptr, nullptr, false, true},
    {fn::WindowSelect, nullptr, nullptr, false, false},
    {fn::WindowSelectFiltered, nullptr, nullptr, false, false},
    {fn::BlankLine, nullptr, nullptr, false, false},
    {fn::ConcentricCopy, nullptr, nullptr, true, true},
    {fn::Change, nullptr, nullptr, true, true},
};
static_assert(sizeof Functions / sizeof Functions[0] == 48);

const FunctionEntry* entryFor(const std::string& name) {
    for (const FunctionEntry& f : Functions)
        if (name == f.name) return &f;
    return nullptr;
}

bool windowMode(const AppState& s) {
    return s.ui.snaplab == "Zoom Window is on:" || s.cmd.currentFunction == fn::WindowSelect ||
           s.cmd.currentFunction == fn::WindowSelectFiltered;
}

bool orthoOff(const AppState& s) { return s.ui.command8 == "Ortho/Off"; }

// A name the table does not know is squared like any ordinary function.
bool squaresOnPress(const AppState& s) {
    const CommandState& c = s.cmd;
    if (c.currentFunction == fn::OrthoDimension) return true;
    if (orthoOff(s)) return false;
    if (c.currentFunction == fn::Stretch && c.step == 3) return false;
    const FunctionEntry* f = entryFor(c.currentFunction);
    return !f || f->orthoOnPress;
}

bool squaresOnMove(const AppState& s) {
    const CommandState& c = s.cmd;
    if (c.currentFunction == fn::OrthoDimension) return true;
    if (orthoOff(s)) return false;
    if (c.currentFunction == fn::Stretch && (c.step == 1 || c.step == 2)) return false;
    const FunctionEntry* f = entryFor(c.currentFunction);
    return !f || f->orthoOnMove;
}

void setPreviewPen(AppState& s) {
    s.platform.pic1->setForeColor(Colour::White);
    s.platform.pic1->setDrawStyle(PenStyle::Dot);
}

void restorePicture(AppState& s) {
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
}

// The parked one-shot snap of a press; it is used up whether or not it ran.
void runParkedSnap(AppState& s) {
    struct Snap {
        const char* code;
        Routine Routines::*routine;
    };
    static constexpr Snap Snaps[] = {
        {"sp", &Routines::snapPoint},         {"so", &Routines::snapObject},
        {"si", &Routines::snapIntersection},  {"sf", &Routines::snapPercentage},
        {"sn", &Routines::snapPerpendicular}, {"st", &Routines::snapTangent},
        {"sm", &Routines::snapMidpoint},
    };
    for (const Snap& snap : Snaps) {
        if (s.ui.snapbox == snap.code) {
            call(s.routines.*snap.routine, s);
            break;
        }
    }
    s.ui.snaplab.clear();
    s.ui.snapbox.clear();
}

void startTyping(AppState& s, int keyAscii) {
    // The boxes hold UTF-8; a character above 127 takes two bytes.
    if (keyAscii < 128) {
        s.ui.entry = std::string(1, static_cast<char>(keyAscii));
    } else {
        s.ui.entry = {static_cast<char>(0xC0 | (keyAscii >> 6)), static_cast<char>(0x80 | (keyAscii & 0x3F))};
    }
    s.ui.entryCaret = 1;
    s.ui.focus = Focus::Entry;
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

std::vector<std::string> functionTableNames() {
    std::vector<std::string> names;
    for (const FunctionEntry& f : Functions) names.emplace_back(f.name);
    return names;
}

Routine clickRoutineFor(const AppState& s, const std::string& functionName) {
    const FunctionEntry* f = entryFor(functionName);
    return f && f->click ? s.routines.*(f->click) : nullptr;
}

void runClickChain(AppState& s) {
    for (int i = 0; i < ClickChainLength; ++i) {
        const FunctionEntry& f = Functions[i];
        if (s.cmd.currentFunction == f.name) call(s.routines.*(f.click), s);
    }
}

void runPreviewChain(AppState& s) {
    for (const FunctionEntry& f : Functions) {
        if (!f.preview || s.cmd.currentFunction != f.name) continue;
        // Ortho Dimension shows its rubber dimension only while the offset
        // point is asked.
        if (s.cmd.currentFunction == fn::OrthoDimension && s.cmd.step != 2) continue;
        call(s.routines.*(f.preview), s);
    }
}

void cancelCurrentFunction(AppState& s, CancelTrigger trigger) {
    CommandState& c = s.cmd;
    const bool samePoint = trigger == CancelTrigger::SamePointFinish;
    s.ui.text1.clear();
    s.ui.entry.clear();
    s.work.workX[1] = samePoint ? c.clickX : 0;
    s.work.workY[1] = samePoint ? c.clickY : 0;
    c.cursorAngle = 0;
    s.ui.snaplab.clear();
    s.ui.command9 = "Blank/Off";
    s.ui.snapbox.clear();
    // Far from the anchor, so the next first press is never taken for a
    // press on the same point.
    c.cursorX = c.anchorX + 200;
    c.cursorY = c.anchorY + 200;
    c.step = 0;
    c.windowClickCount = 0;
    s.boundary.edgeCount = 0;
    c.pointSnapped = 0;
    setPreviewPen(s);
    returnToBaseFunction(c);
    if (samePoint) restorePicture(s);
    s.settings.orthoAngle = s.settings.defaultOrthoAngle;
    s.ui.command8 = s.settings.orthoCaption;
    refreshStatus(s);

    const bool dropSelection = c.currentFunction == fn::TextEdit ||
                               (c.currentFunction == fn::Intersection && !samePoint) || c.editActive == 1;
    if (dropSelection) {
        deselectAll(s);
        redrawAll(s);
        c.editActive = 0;
        s.ui.focus = Focus::Pic1;
        return;
    }
    if (!samePoint) restorePicture(s);
    const bool leader = c.currentFunction == fn::Leader;
    switch (trigger) {
    case CancelTrigger::SamePointFinish:
    case CancelTrigger::QuitCurrentFunction: s.ui.focus = Focus::Pic1; break;
    case CancelTrigger::EscInDrawingArea:
        if (leader) s.ui.focus = Focus::Entry;
        break;
    case CancelTrigger::EscInEntryBox: s.ui.focus = leader ? Focus::Entry : Focus::Pic1; break;
    case CancelTrigger::EscOnWindow: break;
    }
}

void quitCurrentFunction(AppState& s) { cancelCurrentFunction(s, CancelTrigger::QuitCurrentFunction); }

void pic1MouseDown(AppState& s, int button, int /*shift*/, float x, float y) {
    CommandState& c = s.cmd;
    c.pointerX = x;
    c.pointerY = y;
    // These functions keep the text being typed in the entry box.
    if (c.currentFunction != fn::PlaceText && c.currentFunction != fn::Leader && c.currentFunction != fn::TextEdit)
        s.ui.entry.clear();
    s.ui.filter.visible = false;
    s.platform.host->hideFilterDialog();

    if (button == Button::Right) {
        const bool typingHere = ((c.currentFunction == fn::Leader || c.currentFunction == fn::TextEdit) && c.step == 0) ||
                                (c.currentFunction == fn::PlaceText && c.step == 1);
        if (typingHere) {
            focusEntryAtEnd(s);
        } else if (c.currentFunction != fn::Leader && c.currentFunction != fn::TextEdit &&
                   c.currentFunction != fn::PlaceText) {
            s.platform.host->popupEditsMenu();
        }
        return;
    }
    // A press where no drawing can reach (the view zoomed or panned past the
    // coordinate bound) gives no point.
    if (!withinBound(x) || !withinBound(y)) return;

    if (windowMode(s)) {
        c.windowClickCount += 1;
        if (c.windowClickCount == 1) {
            c.windowCornerX1 = x;
            c.windowCornerY1 = y;
        } else if (c.windowClickCount == 2) {
            c.windowCornerX2 = x;
            c.windowCornerY2 = y;
            call(s.routines.windowCornerClick, s);
        }
        return;
    }

    if (c.currentFunction == fn::BlankLine) {
        BlankLineState& b = s.blank;
        if (button == Button::Left) b.blankStep += 1;
        if (b.blankStep == 1) {
            b.fromX = x;
            b.fromY = y;
        } else if (b.blankStep == 2) {
            b.toX = x;
            b.toY = y;
        }
        c.clickX = x;
        c.clickY = y;
        call(s.routines.blankLineClick, s);
        return;
    }

    // Only the left button advances; the middle one gives the point of the
    // same step again.
    if (button == Button::Left) c.step += 1;
    if (c.step == 1) {
        c.anchorX = x;
        c.anchorY = y;
    } else if (c.step > 1) {
        c.cursorX = x;
        c.cursorY = y;
    }
    c.clickX = x;
    c.clickY = y;

    if (c.currentFunction == fn::ObjectSelect) {
        call(s.routines.pickObject, s);
        return;
    }

    // A press is squared with the sector of the last classified move.
    if (c.step >= 2 && squaresOnPress(s)) {
        const PointF p = orthoSquare(s, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY});
        // Squared far from the anchor, the point can leave the bound that the
        // press itself kept: then the press gives no point.
        if (!withinBound(p.x) || !withinBound(p.y)) {
            if (button == Button::Left) c.step -= 1;
            return;
        }
        c.cursorX = p.x;
        c.cursorY = p.y;
    }

    runParkedSnap(s);

    // Create Associate's anchor is whatever an earlier function left there:
    // a reference point on it is a point like any other.
    const bool samePointFinishes = c.currentFunction != fn::PlaceText && c.currentFunction != fn::PlaceAssociate &&
                                   c.currentFunction != fn::CreateAssociate;
    if (samePointFinishes && c.cursorX == c.anchorX && c.cursorY == c.anchorY) {
        cancelCurrentFunction(s, CancelTrigger::SamePointFinish);
        return;
    }

    runClickChain(s);
}

void pic1MouseMove(AppState& s, int /*button*/, int /*shift*/, float x, float y) {
    CommandState& c = s.cmd;
    setPreviewPen(s);
    c.pointerX = x;
    c.pointerY = y;

    if (windowMode(s)) {
        if (c.windowClickCount != 0) {
            c.windowCornerX2 = x;
            c.windowCornerY2 = y;
            call(s.routines.windowCornerPreview, s);
        }
        return;
    }

    if (c.currentFunction == fn::BlankLine) {
        s.blank.toX = x;
        s.blank.toY = y;
        call(s.routines.blankLinePreview, s);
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
    if (keyCode == Key::F1 && (c.currentFunction == fn::PlaceHatch || c.currentFunction == fn::MeasureArea)) {
        // F1 closes the boundary on its first vertex, with no ortho or snap.
        if (c.step != 0) {
            c.cursorX = s.boundary.startX[0];
            c.cursorY = s.boundary.startY[0];
            call(c.currentFunction == fn::PlaceHatch ? s.routines.placeHatchPoint : s.routines.measureAreaPoint, s);
        }
        return;
    }
    switch (keyCode) {
    case Key::Shift:
        s.ui.snapbox = "so";
        s.ui.snaplab = "Snap Object is on:";
        break;
    case Key::Ctrl:
        s.ui.snapbox = "sp";
        s.ui.snaplab = "Snap Point is on:";
        break;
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
    const std::string& f = c.currentFunction;
    if (keyAscii == Key::Esc) {
        cancelCurrentFunction(s, CancelTrigger::EscInDrawingArea);
        return;
    }
    // A control key never starts a typed value: it would end up inside it.
    const bool printable = keyAscii >= 32 && keyAscii < 256;
    if (f == fn::Polygon && c.step == 0) {
        if (keyAscii >= '0' && keyAscii <= '9') startTyping(s, keyAscii);
        else s.ui.focus = Focus::Pic1;
        return;
    }
    if (f == fn::CreateMultipleLines || f == fn::CreateHatch || f == fn::CreateAssociate || f == fn::Fillet) {
        if (printable) startTyping(s, keyAscii);
        return;
    }
    const bool inProgress = f == fn::BlankLine ? s.blank.blankStep != 0 : c.step != 0;
    if (!inProgress) {
        s.ui.focus = Focus::Pic1;
        return;
    }
    if (keyAscii == ',') keyAscii = '.';
    const std::string& u = s.settings.unitsCode;
    const bool footMark = keyAscii == '\'' && (u == "us" || u == "2f" || u == "3i");
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '-' || footMark)
        startTyping(s, keyAscii);
}

void pic1KeyUp(AppState& s, int /*keyCode*/, int /*shift*/) {
    // A snap parked by Shift or Ctrl lasts only while the key is held.
    s.ui.snapbox.clear();
    s.ui.snaplab.clear();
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
}

} // namespace pel
