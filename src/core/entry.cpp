// The entry box's keys: typed distances and points, and the hand-off of each key
// to the branch of the current function and step that takes it.
#include "core/entry.h"

#include "core/dispatch.h"
#include "core/entry_grammar.h"
#include "core/entry_values.h"
#include "core/ortho.h"
#include "core/status.h"
#include "model/bounds.h"
#include "model/current_function.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// A typed point for a function that has no routine for it would raise the
// step, and the next press would then commit through a point never shown.
bool takesTypedPoint(const AppState& s, const std::string& function) {
    const FunctionRecord* f = functionRecord(s.routines, function);
    return f && f->typed.nextPoint && f->click;
}

bool pointWithinBound(PointF p) { return withinBound(p.x) && withinBound(p.y); }

// The functions a typed distance gives a point to, in the order of the press
// dispatch; each test reads the current function afresh.
void runDistanceRoutines(AppState& s) {
    for (const char* name : dispatchOrder()) {
        if (s.cmd.currentFunction != name) continue;
        const FunctionRecord* f = functionRecord(s.routines, name);
        if (f && f->typed.nextPoint) call(f->click, s);
    }
}

// The point at `length` from the anchor: along the ortho sector of the last
// move while ortho is on, else toward the cursor.
// False when the cursor sits on the anchor, which gives no direction.
bool typedPoint(const AppState& s, double length, PointF& p) {
    const PointF a{s.cmd.anchorX, s.cmd.anchorY};
    if (s.cmd.ortho) {
        p = orthoProject(s, a, length);
        return true;
    }
    const double dx = static_cast<double>(s.cmd.cursorX) - a.x;
    const double dy = static_cast<double>(a.y) - s.cmd.cursorY;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r == 0) return false;
    p = {static_cast<float>(a.x + length * dx / r), static_cast<float>(a.y - length * dy / r)};
    return true;
}

} // namespace

// Blank Line squares its typed move whatever the Ortho button shows.
void takeBlankMove(AppState& s, const TypedLength& typed) {
    if (typed.reading != LengthReading::Read) return;
    const double length = typed.drawingUnits;
    if (!s.routines.blankLineClick) {
        ignoreEntry(s);
        return;
    }
    CommandState& c = s.cmd;
    const PointF to = orthoProject(s, {c.anchorX, c.anchorY}, length);
    if (!pointWithinBound(to)) return; // refused like an unreadable entry
    clearEntry(s);
    c.cursorX = to.x;
    c.cursorY = to.y;
    c.step += 1;
    s.routines.blankLineClick(s);
    s.ui.focus = Focus::Pic1;
}

namespace {

void distanceEnter(AppState& s) {
    if (s.ui.entry.empty()) {
        ignoreEntry(s);
        return;
    }
    const TypedLength typed = readTypedLength(s.ui.entry, s.settings.unitsCode);
    if (typed.reading == LengthReading::SlashWithoutPoint) {
        // The text stays so the user can put the point in and press Enter again.
        s.platform.dialogs->messageBox(SlashWithoutPointMessage, MsgButtons::Ok, MsgIcon::None, AppTitle);
        return;
    }
    const std::string function = s.cmd.currentFunction;
    if (const LengthRoutine value = currentRecord(s).typed.value) {
        value(s, typed);
        return;
    }
    if (typed.reading != LengthReading::Read) return;
    const double length = typed.drawingUnits;

    if (!takesTypedPoint(s, function)) {
        ignoreEntry(s);
        return;
    }
    // In an empty drawing a point at (or behind) the anchor is a slip. A Line
    // typed as 0 goes on to the Line, which refuses it aloud, as it does in
    // a drawing that holds objects.
    const bool refusedAloud = currentRecord(s).typed.zeroReaches && length == 0;
    if (s.objects.nextObjectIndex == 1 && typed.drawingUnits < ShortestLength && !refusedAloud) {
        ignoreEntry(s);
        return;
    }
    PointF p;
    if (!typedPoint(s, length, p)) {
        ignoreEntry(s);
        return;
    }
    // A point no drawing can hold is refused like an unreadable entry: the
    // box keeps the text and the step stays.
    if (!pointWithinBound(p)) return;
    clearEntry(s);
    s.cmd.cursorX = p.x;
    s.cmd.cursorY = p.y;
    s.cmd.step += 1;
    runDistanceRoutines(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace

void distanceKey(AppState& s, int& key) {
    if (key == Key::Enter) {
        key = 0;
        distanceEnter(s);
        return;
    }
    key = filterDistanceKey(key, s.settings.unitsCode);
}

std::vector<std::string> distanceFunctionNames(const Routines& r) {
    std::vector<std::string> names;
    for (const char* name : dispatchOrder()) {
        const FunctionRecord* f = functionRecord(r, name);
        if (f && f->typed.nextPoint) names.emplace_back(name);
    }
    return names;
}

void clearEntry(AppState& s) {
    s.ui.entry.clear();
    s.ui.entryTyped.clear();
    s.ui.entryCaretCharacters = 0;
}

void ignoreEntry(AppState& s) {
    clearEntry(s);
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void entryKeyPress(AppState& s, int& key) {
    if (key == Key::Esc) {
        cancelCurrentFunction(s, CancelTrigger::EscInEntryBox);
        return;
    }
    // A message gives way to the text typed so far as soon as the user types
    // on: the key, Enter included, acts on that text.
    if (entryShowsMessage(s)) {
        s.ui.entry = s.ui.entryTyped;
        s.ui.entryCaretCharacters = characterCount(s.ui.entry);
        s.ui.entryMessage = false;
    }
    const FunctionRecord& f = currentRecord(s);
    const int step = s.cmd.step;
    if (f.keys.inEntryBox && f.keys.inEntryBoxAt.has(step)) return f.keys.inEntryBox(s, key);
    // Before the first point the box only collects what is typed.
    if (step == 0) return;
    distanceKey(s, key);
}

// A function that shows the box's text in place as it grows types its text
// there (Place Text, Text Edit), and so does one whose text is typed first
// and taken by Enter (the leader's, at step 0).
bool entryTypesText(const AppState& s) {
    const FunctionRecord& f = currentRecord(s);
    return f.typing.entryChanged || (f.typing.keepsEntryText && f.typing.at.has(s.cmd.step));
}

void keepTypedEntry(AppState& s) {
    if (entryTypesText(s)) s.ui.entryTyped = s.ui.entry;
}

bool entryShowsMessage(const AppState& s) {
    return entryTypesText(s) && s.ui.entryMessage && s.ui.entry != s.ui.entryTyped;
}

void entryChange(AppState& s, EntryChange how) {
    const TypingRules& typing = currentRecord(s).typing;
    // An emptied box holds nothing typed, whoever emptied it; a function that
    // shows its text as it grows keeps that text until it clears it itself.
    if (s.ui.entry.empty() && !typing.entryChanged) s.ui.entryTyped.clear();
    if (!entryTypesText(s)) {
        s.ui.entryMessage = false;
        return;
    }
    // Only what the user types is the text being typed: a message the program
    // puts into the box leaves it, and the text drawn, as they were. A text
    // the program puts into the box as typed (putTypedText) is to be typed on.
    if (how == EntryChange::Typed) s.ui.entryTyped = s.ui.entry;
    s.ui.entryMessage = s.ui.entry != s.ui.entryTyped;
    if (typing.entryChanged) typing.entryChanged(s, s.ui.entryTyped);
}

void putTypedText(AppState& s, const std::string& text) {
    s.ui.entry = text;
    s.ui.entryTyped = text;
}

void keepTypedText(AppState& s) {
    // Only a text still being typed in the box goes back to its function: one
    // Enter has taken (the leader's, between its points) stays what it was.
    if (entryShowsMessage(s) || !entryTypesText(s)) return;
    s.ui.entryTyped = s.ui.entry;
    if (const TypedTextRoutine kept = currentRecord(s).typing.typedKept) kept(s, s.ui.entryTyped);
}

void entryClick(AppState& s) {
    // Text Edit lets the caret be placed inside the text being edited.
    if (!currentRecord(s).typing.editsPickedText || s.ui.entry.empty()) s.ui.focus = Focus::Pic1;
}

void putMeasurementsOnClipboard(AppState& s) {
    s.platform.clipboard->clear();
    s.platform.clipboard->setText(s.lastAngleText + "    " + s.lastLengthText);
}

void sayEntryCut(AppState& s) {
    s.platform.dialogs->messageBox(EntryCutMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
}

void installEntry(Routines& r) {
    r.events.entryKeyPress = entryKeyPress;
    r.events.entryChange = entryChange;
    r.commands["entry"] = entryClick;
}

} // namespace pel
