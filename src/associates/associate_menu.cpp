// The Associates menu's commands (Open, Place, Save, Remove, Scale) and the
// associate rotation box assrot.
#include "associates/associate_menu.h"

#include "associates/associate_list.h"
#include "associates/member_geometry.h"
#include "core/boxes.h"
#include "core/status.h"
#include "files/file_dialogs.h"
#include "files/file_menu.h"
#include "files/file_result.h"
#include "files/library_files.h"
#include "files/selection_list.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/state.h"
#include "model/typed_number.h"

#include <optional>

namespace pel {

namespace {

// The scale factors any placement may use.
constexpr double ScaleLimit = 36;

void message(AppState& s, const std::string& text) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
}

bool nameHeldByAnyRow(const AppState& s, const std::string& name) {
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].associateName == name) return true;
    return false;
}

// Place, Save and Remove list the names in their own mode of the list.
void listInMode(AppState& s, const char* mode) {
    leaveCurrentFunction(s);
    s.cmd.step = 0;
    fillAssociateNames(s, mode);
    s.ui.focus = Focus::List1;
}

enum class ScaleAnswer { Kept, Taken, Refused };

// One factor asked for by name ("X" or "Y"); a refusal ends the command.
ScaleAnswer askFactor(AppState& s, const char* axis, float& factor) {
    const std::string current = shownWithSeparator(formatPattern(factor, "#.000"), s.settings.commaMetric);
    const std::string prompt =
        std::string("Current ") + axis + " Scale is: " + current + "\n\r" + "Enter New " + axis + " Scale.";
    const std::optional<std::string> answer = s.platform.dialogs->inputBox(prompt, "Associate Scale", "");
    if (!answer || answer->empty()) return ScaleAnswer::Kept;
    std::string cleaned;
    for (char ch : *answer) {
        if (ch == ',') ch = '.';
        if (!(ch >= '0' && ch <= '9') && ch != '-' && ch != '.') {
            message(s, ScaleInvalidCharacterMessage);
            return ScaleAnswer::Refused;
        }
        cleaned += ch;
    }
    // Digits too many for any number are beyond the range too.
    if (decimalOutOfRange(cleaned)) {
        message(s, ScaleOutOfRangeMessage);
        return ScaleAnswer::Refused;
    }
    const std::optional<double> v = readDecimal(cleaned);
    if (!v) return ScaleAnswer::Kept;
    // A factor of 0 (or one too small for a single) would place every copy
    // as a point of no size.
    if (*v > ScaleLimit || *v < -ScaleLimit || static_cast<float>(*v) == 0) {
        message(s, ScaleOutOfRangeMessage);
        return ScaleAnswer::Refused;
    }
    factor = static_cast<float>(*v);
    return ScaleAnswer::Taken;
}

} // namespace

std::string associateNameOfFile(const std::string& path) {
    const std::string title = fileTitleOf(path);
    return title.size() > 4 ? title.substr(0, title.size() - 4) : title;
}

void openAssociate(AppState& s) {
    const std::optional<std::string> path =
        chooseLibraryFile(s, "Open Associate", &FolderSettings::associateFolder, AssociateFilter);
    if (!path) return;
    const std::string name = associateNameOfFile(*path);
    if (name.empty() || name == NoName) {
        message(s, "The file " + fileTitleOf(*path) + " gives no name an associate can have. Nothing was loaded.");
        return;
    }
    if (nameHeldByAnyRow(s, name)) {
        message(s, AlreadyLoadedMessage);
        return;
    }
    {
        WaitCursor wait(s, true);
        if (!readAssociateFile(s, *path, name)) return;
    }
    listAssociateNames(s);
    startFunctionInstead(s, fn::PlaceAssociate, 1, AsBase::Yes);
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    takeUpBaseFunction(s);
    s.currentAssociateName = name;
}

void placeAssociateMenu(AppState& s) {
    if (!associatesLoaded(s)) {
        s.ui.entry = NoAssociateLoadedMessage;
        s.ui.focus = Focus::Pic1;
        return;
    }
    listInMode(s, "Select Associate");
}

void saveAssociateMenu(AppState& s) {
    if (associatesLoaded(s)) listInMode(s, "Save Associate");
}

void removeAssociateMenu(AppState& s) {
    if (associatesLoaded(s)) listInMode(s, "Remove Associate");
}

void askAssociateScale(AppState& s) {
    if (askFactor(s, "X", s.settings.associateScaleX) == ScaleAnswer::Refused) return;
    askFactor(s, "Y", s.settings.associateScaleY);
    // Said as the scale is set, not only after a copy lacks them.
    if (mirrorsCopies(s.settings.associateScaleX, s.settings.associateScaleY))
        s.ui.entry = mirroredCopyMessage(s.currentAssociateName == NoName ? "" : s.currentAssociateName);
}

void associateRotationBoxClick(AppState& s) { s.ui.assrot.clear(); }

void associateRotationBoxKeyPress(AppState& s, int& keyAscii) {
    if (filterNumberKey(keyAscii)) return;
    keyAscii = 0;
    s.ui.focus = Focus::Pic1;
    if (const std::optional<double> entered = enteredBoxNumber(s.ui.assrot))
        if (const std::optional<double> degrees = boxTurnDegrees(*entered))
            s.settings.associateRotation = *degrees / DegreesPerRadian;
    // The box shows the rotation in force again as it loses the keyboard.
    associateRotationBoxLostFocus(s);
}

void associateRotationBoxLostFocus(AppState& s) {
    s.ui.assrot =
        shownWithSeparator(boxAngleText(s.settings.associateRotation * DegreesPerRadian), s.settings.commaMetric);
}

} // namespace pel
