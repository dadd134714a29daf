// The entry box's branches that take a value rather than a point (counts,
// factors, angles, names), and the little the two halves of the box share.
#include "core/entry_values.h"

#include "core/dispatch.h"
#include "core/entry_grammar.h"
#include "core/function_memory.h"
#include "core/status.h"
#include "model/current_function.h"
#include "model/object_table.h"
#include "model/state.h"
#include "model/typed_number.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace pel {

namespace {

// Angles of Rotate and Radial Copy stay within one turn either way.
double limitTurn(double degrees) { return std::clamp(degrees, -360.0, 360.0); }

// The decimal in the box, or nothing when the box is empty or holds no number:
// then the box keeps its text and nothing acts on an older value.
std::optional<double> boxDecimal(const AppState& s) {
    if (s.ui.entry.empty()) return std::nullopt;
    return readDecimal(s.ui.entry);
}

// A scale factor: one that would carry a drawing beyond the coordinate bound
// (or past what single precision holds) is not taken.
std::optional<double> boxFactor(const AppState& s) {
    if (s.ui.entry.empty()) return std::nullopt;
    return readBoundedDecimal(s.ui.entry);
}

int32_t selectedRows(const AppState& s) {
    int32_t n = 0;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) n += s.objects[i].status == Status::Sel;
    return n;
}

// A library a name is typed for: whether a name is taken in it, and where the
// new name goes.
struct Library {
    bool (*inUse)(const AppState&, const std::string&);
    void (*take)(AppState&, const std::string&);
};

bool multiLineNameInUse(const AppState& s, const std::string& name) {
    for (int32_t i = 0; i < s.multiLines.multiLineElementCount; ++i)
        if (s.multiLines.rows[static_cast<size_t>(i)].styleName == name) return true;
    return false;
}
bool hatchNameInUse(const AppState& s, const std::string& name) {
    for (int32_t i = 0; i < s.hatch.hatchElementCount; ++i)
        if (s.hatch.rows[static_cast<size_t>(i)].hatchName == name) return true;
    return false;
}
bool associateNameInUse(const AppState& s, const std::string& name) {
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].associateName == name) return true;
    return false;
}
void takeMultiLineName(AppState& s, const std::string& name) { s.multiLines.currentMultiLineName = name; }
void takeHatchName(AppState& s, const std::string& name) { s.hatch.currentHatchName = name; }
void takeAssociateName(AppState& s, const std::string& name) { s.currentAssociateName = name; }

void libraryNameKey(AppState& s, int& key, const Library& library) {
    if (!takeEnter(key)) return;
    const std::string name = s.ui.entry;
    // Enter on the message itself is not a name the user typed.
    if (name.empty() || name == NameExistsMessage) return;
    // "??????" stands for no name at all.
    if (name == NoName || library.inUse(s, name)) {
        s.ui.entry = NameExistsMessage;
        s.ui.entryCaretCharacters = characterCount(s.ui.entry);
        s.ui.focus = Focus::Entry;
        return;
    }
    library.take(s, name);
    clearEntry(s);
    s.cmd.step = 1;
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace

bool takeEnter(int& key) {
    if (key != Key::Enter) return false;
    key = 0;
    return true;
}

bool textEditPickIsLive(const AppState& s) {
    const int32_t i = s.cmd.pickedIndex;
    if (i < 1 || i >= s.objects.nextObjectIndex) return false;
    const DrawingObject& o = s.objects[i];
    return o.visible() && o.kind >= Kind::Text && o.kind <= Kind::AngularDimension;
}

void copyRepeatKey(AppState& s, int& key) {
    if (!takeEnter(key)) {
        key = filterDigitsKey(key);
        return;
    }
    // A count that does not fit 16 bits does not read and makes no copy.
    const std::optional<double> n = s.ui.entry.empty() ? std::nullopt : readWhole(s.ui.entry);
    if (!n || *n > std::numeric_limits<int16_t>::max()) return;
    // Copy's record routes the box's keys here: its own click makes each copy.
    const Routine copy = currentRecord(s).click;
    if (!copy) return;
    const int32_t count = static_cast<int32_t>(*n);
    // All the copies fit, or none is made; each copy is an action of its
    // own and asks for its undo records itself.
    if (!UndoGroup(s).reserve(static_cast<int64_t>(count) * selectedRows(s), 0)) return;
    for (int32_t i = 0; i < count; ++i) {
        // Every step from the third on adds one more displacement, so the
        // step need not climb past what it can hold.
        if (s.cmd.step < std::numeric_limits<int16_t>::max()) s.cmd.step += 1;
        copy(s);
    }
    deselectAll(s);
    cancelCurrentFunction(s, CancelTrigger::EscInEntryBox);
}

void polygonSidesKey(AppState& s, int& key) {
    if (!takeEnter(key)) {
        key = filterDigitsKey(key);
        return;
    }
    const std::optional<double> n = s.ui.entry.empty() ? std::nullopt : readWhole(s.ui.entry);
    if (n && *n >= 3 && *n <= 64) s.settings.polygonSides = static_cast<int16_t>(*n);
    ignoreEntry(s);
}

void multiLineNameKey(AppState& s, int& key) { libraryNameKey(s, key, {multiLineNameInUse, takeMultiLineName}); }
void hatchNameKey(AppState& s, int& key) { libraryNameKey(s, key, {hatchNameInUse, takeHatchName}); }
void associateNameKey(AppState& s, int& key) { libraryNameKey(s, key, {associateNameInUse, takeAssociateName}); }

namespace {

void angleAndCountKey(AppState& s, int& key, bool threePoint) {
    const bool angleStep = !threePoint && s.cmd.step == 1;
    // 3pt. Radial Copy takes its count only once its three points gave the
    // angle: before that there is no angle to repeat.
    const bool countStep = s.cmd.step == 2 && (!threePoint || s.cmd.countAwaited == 1);
    if (!angleStep && !countStep) return; // the box only collects what is typed
    if (!takeEnter(key)) {
        key = filterNumericKey(key);
        return;
    }
    RadialCopyState& radialCopy = coreMemory(s).radialCopy;
    if (angleStep) {
        const std::optional<double> degrees = boxDecimal(s);
        if (!degrees) return;
        radialCopy.degrees = limitTurn(*degrees);
        s.cmd.step += 1;
        stepDone(s);
        clearEntry(s);
        s.ui.focus = Focus::Entry; // the count is typed next
        return;
    }
    const auto radial = s.routines.rotateRadialCopy;
    if (!radial) return;
    // The count the user left empty is 2. Written as one character, not as
    // the literal "2": GCC 12 at -O2 warns falsely (-Wrestrict) about the
    // copy of a short literal into a string (its bug 105651).
    if (s.ui.entry.empty()) s.ui.entry.assign(1, '2');
    const std::optional<double> count = readWhole(s.ui.entry);
    if (!count) return;
    const auto copies = static_cast<int32_t>(std::clamp(*count, 2.0, 64.0));
    // The measured angle lies between each copy and the next.
    const double degrees = limitTurn(threePoint ? radialCopy.degrees * (copies - 1) : radialCopy.degrees);
    s.cmd.step += 1;
    clearEntry(s);
    s.cmd.editHoldsSelection = false;
    radial(s, degrees, copies);
}

} // namespace

void radialCopyKey(AppState& s, int& key) { angleAndCountKey(s, key, false); }
void threePointRadialCopyKey(AppState& s, int& key) { angleAndCountKey(s, key, true); }
void holdRadialCopyAngle(AppState& s, double degrees) { coreMemory(s).radialCopy.degrees = degrees; }

void rotateKey(AppState& s, int& key) {
    if (!takeEnter(key)) {
        key = filterNumericKey(key);
        return;
    }
    // Without a centre there is nothing to rotate about: the angle waits in
    // the box for the centre click.
    if (s.cmd.step == 0) return;
    const std::optional<double> degrees = boxDecimal(s);
    const auto rotate = s.routines.rotateRadialCopy;
    if (!degrees || !rotate) return;
    s.cmd.step = 3; // the step at which the rotation is made
    clearEntry(s);
    s.cmd.editHoldsSelection = false;
    rotate(s, limitTurn(*degrees), 1);
}

void scaleKey(AppState& s, int& key) {
    const int step = s.cmd.step;
    if (step != 1 && step != 2) return; // the box only collects what is typed
    if (!takeEnter(key)) {
        key = filterNumericKey(key);
        return;
    }
    const std::optional<double> factor = boxFactor(s);
    if (!factor) return;
    if (step == 1) {
        coreMemory(s).scale.factorX = static_cast<float>(*factor);
        s.cmd.step += 1;
        stepDone(s);
        clearEntry(s);
        s.ui.focus = Focus::Entry; // the Y factor is typed next
        return;
    }
    const auto scale = s.routines.scaleObjects;
    if (!scale) return;
    s.cmd.step += 1;
    clearEntry(s);
    s.cmd.editHoldsSelection = false;
    scale(s, coreMemory(s).scale.factorX, static_cast<float>(*factor));
}

void takeFilletRadius(AppState& s, const TypedLength& typed) {
    if (typed.reading != LengthReading::Read) return;
    const float length = typed.drawingUnits;
    // No arc has a radius of zero or less: the box keeps the text and the
    // radius stays, as for any value that is no length.
    if (!(length > 0)) return;
    clearEntry(s);
    s.settings.filletRadius = length;
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void takeConcentricOffset(AppState& s, const TypedLength& typed) {
    if (typed.reading == LengthReading::BeyondBound) {
        // No copy could be stored at such a distance; the text stays to be mended.
        s.platform.dialogs->messageBox(EditBeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        return;
    }
    if (typed.reading != LengthReading::Read) return;
    const double length = typed.drawingUnits;
    const auto concentric = s.routines.concentricCopy;
    if (!concentric) {
        ignoreEntry(s);
        return;
    }
    clearEntry(s);
    concentric(s, length);
}

} // namespace pel
