// The hatch library as the user manages it: the pattern names in the selection
// list and the Hatch menu's Place, Scale, Open, Save and Remove.
#include "hatch/hatch_menu.h"

#include "core/boxes.h"
#include "core/size_dialog.h"
#include "core/status.h"
#include "files/file_dialogs.h"
#include "files/file_menu.h"
#include "files/file_result.h"
#include "files/library_files.h"
#include "files/selection_list.h"
#include "hatch/create_hatch.h"
#include "hatch/explode.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/state.h"
#include "model/typed_number.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace pel {

namespace {

constexpr double MinHatchScale = 0.1, MaxHatchScale = 64;

int32_t rowsInUse(const AppState& s) { return std::min(s.hatch.hatchElementCount, HatchLibrary::Rows); }

bool holdsLivePattern(const AppState& s) {
    for (int32_t i = 0; i < rowsInUse(s); ++i)
        if (s.hatch.rows[static_cast<size_t>(i)].hatchName != NoName) return true;
    return false;
}

// Place, Save and Remove: the names listed in their mode, or nothing to list.
// Only Place says so; the other two then do nothing.
void listForChoice(AppState& s, const char* mode) {
    const bool place = std::string_view(mode) == SelectHatchMode;
    if (s.hatch.hatchElementCount > 0) {
        leaveCurrentFunction(s);
        s.cmd.step = 0;
        if (holdsLivePattern(s)) {
            listHatches(s, mode);
            s.ui.focus = Focus::List1;
            return;
        }
    }
    if (place) {
        s.ui.entry = NoHatchLoadedMessage;
        s.ui.focus = Focus::Pic1;
    }
}

void message(AppState& s, const char* text) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::None, AppTitle);
}

bool scaleCharacter(char c) { return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '.' || c == 8; }

// A comma is a decimal point like the point itself, whatever the machine's
// locale: "1,5" is one and a half, never fifteen.
std::optional<double> readScale(std::string reply) {
    for (char& c : reply)
        if (c == ',') c = '.';
    return readDecimal(reply);
}

} // namespace

std::string hatchScaleOutOfRangeMessage(int16_t commaMetric) {
    return "Value is out of range! The Hatch Scale runs from " + shownWithSeparator("0.1", commaMetric) + " to 64.";
}

void listHatches(AppState& s, const char* mode) {
    HatchLibrary& lib = s.hatch;
    listLibraryNames(s.ui, mode, lib.rows, lib.hatchElementCount, &HatchElement::hatchName, lib.currentHatchName);
}

void listHatchNames(AppState& s) {
    if (s.hatch.hatchElementCount == 0) return;
    leaveCurrentFunction(s);
    s.cmd.step = 0;
    listHatches(s, SelectHatchMode);
}

void placeHatch(AppState& s) { listForChoice(s, SelectHatchMode); }
void saveHatch(AppState& s) { listForChoice(s, SaveHatchMode); }
void removeHatch(AppState& s) { listForChoice(s, RemoveHatchMode); }

void askHatchScale(AppState& s) {
    const std::string shown = shownWithSeparator(formatPattern(s.settings.hatchScale, "#.000"), s.settings.commaMetric);
    const std::string prompt = "Current Hatch Scale is " + shown + ":\n\rEnter a new Hatch Scale.";
    const std::optional<std::string> reply = s.platform.dialogs->inputBox(prompt, "Hatch Scale", "");
    if (reply && !reply->empty()) {
        for (char c : *reply) {
            if (!scaleCharacter(c)) {
                message(s, InvalidCharacterMessage);
                return;
            }
        }
        // A reply that does not read is no scale at all, like one out of range.
        const std::optional<double> v = readScale(*reply);
        if (!v || *v > MaxHatchScale || *v < MinHatchScale)
            message(s, hatchScaleOutOfRangeMessage(s.settings.commaMetric).c_str());
        else s.settings.hatchScale = static_cast<float>(*v);
    }
    returnFocusAfterInputBox(s);
}

void openHatch(AppState& s) {
    const std::optional<std::string> path =
        chooseLibraryFile(s, "Open Hatch", &FolderSettings::hatchFolder, HatchFilter);
    if (!path) return;
    const std::string title = fileTitleOf(*path);
    FileResult read;
    {
        WaitCursor wait(s, true);
        read = readHatchFile(s, *path);
    }
    // A file already loaded starts the current function over; any other
    // refusal has been told and changes nothing more.
    if (read.outcome == FileOutcome::AlreadyLoaded) {
        leaveCurrentFunction(s);
        s.cmd.step = 0;
        s.boundary.edgeCount = 0;
    }
    if (!read) return;
    listHatchNames(s);
    s.boundary.edgeCount = 0;
    // The pattern placed is the one named after the file, whatever names
    // its records carry.
    s.hatch.currentHatchName = title.substr(0, title.find('.'));
    startFunctionInstead(s, fn::PlaceHatch, 0, AsBase::Yes);
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    takeUpBaseFunction(s);
    s.ui.entry = PressF1Message;
    s.ui.focus = Focus::Pic1;
}

void hatchRotationBoxClick(AppState& s) { s.ui.hatrot.clear(); }

void hatchRotationBoxKeyPress(AppState& s, int& keyAscii) {
    if (filterNumberKey(keyAscii)) return;
    keyAscii = 0;
    s.ui.focus = Focus::Pic1;
    const std::optional<double> typed = enteredBoxNumber(s.ui.hatrot);
    if (!typed) return;
    // The box shows the angle as typed; the rotation is its turn from 360.
    if (const std::optional<double> degrees = boxTurnDegrees(*typed)) {
        s.settings.hatchRotation = *degrees / DegreesPerRadian;
        s.ui.hatrot = boxAngleText(*typed);
    }
}

void hatchRotationBoxLostFocus(AppState& s) {
    s.ui.hatrot = shownWithSeparator(boxAngleText(s.settings.hatchRotation * DegreesPerRadian), s.settings.commaMetric);
}

void installHatchLibrary(Routines& r) {
    registerFunction(r, CreateHatchFunction);
    r.commands["ht3"] = placeHatch;
    r.commands["ht10"] = askHatchScale;
    r.commands["ht5"] = createHatch;
    r.commands["ht8"] = openHatch;
    r.commands["ht7"] = saveHatch;
    r.commands["ht11"] = removeHatch;
    r.commands["ht22"] = explodeSelected;
    r.boxes["hatrot"] = {hatchRotationBoxClick, hatchRotationBoxKeyPress, hatchRotationBoxLostFocus};
}

} // namespace pel
