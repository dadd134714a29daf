// The record of every function, and the other routines the command core calls
// across subsystems. Each subsystem fills its own entries (src/wiring); an
// entry left empty is a routine whose subsystem was not installed (a test may
// install only some), and its caller then behaves as if the name matched
// nothing.
#pragma once

#include "model/formatted_length.h"
#include "model/function_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel {

struct AppState;
// A command that may be refused or cancelled: true when it was carried out.
using Command = bool (*)(AppState&);

// Key codes as the handlers receive them.
namespace Key {
inline constexpr int Backspace = 8, Enter = 13, Shift = 16, Ctrl = 17, Esc = 27;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, F1 = 112;
} // namespace Key

// Mouse buttons as the handlers receive them.
namespace Button {
inline constexpr int Left = 1, Right = 2, Middle = 4;
} // namespace Button

// How the entry box's text changed: the box edited itself as the user typed
// (a key, a paste, a cut), or the program put a text into it.
enum class EntryChange : uint8_t { Typed, Assigned };

// The events of the main window's controls that reach the command core. The
// window calls each that is set and then shows the state. Key characters are
// passed by reference: a handler may replace one (0 swallows it).
struct EventHandlers {
    void (*pic1MouseDown)(AppState&, int button, int shift, float x, float y) = nullptr;
    void (*pic1MouseMove)(AppState&, int button, int shift, float x, float y) = nullptr;
    void (*pic1KeyDown)(AppState&, int keyCode, int shift) = nullptr;
    void (*pic1KeyPress)(AppState&, int& keyAscii) = nullptr;
    void (*pic1KeyUp)(AppState&, int keyCode, int shift) = nullptr;
    void (*formKeyPress)(AppState&, int& keyAscii) = nullptr;
    // The entry box: the window keeps ui.entry and ui.entryCaretCharacters up to date
    // before each call and shows them again after it.
    void (*entryKeyDown)(AppState&, int keyCode, int shift) = nullptr;
    void (*entryKeyPress)(AppState&, int& keyAscii) = nullptr;
    void (*entryGotFocus)(AppState&) = nullptr;
    // After every change of the entry box's text, typed or assigned.
    void (*entryChange)(AppState&, EntryChange) = nullptr;
    // The setting boxes (angle, textrot, assrot, hatrot, snapper) and Combo3,
    // by control name. The command core installs these three as a dispatcher
    // over `Routines::boxes`: a subsystem registers its box there, not here.
    void (*boxKeyPress)(AppState&, const std::string& box, int& keyAscii) = nullptr;
    void (*boxClick)(AppState&, const std::string& box) = nullptr;
    void (*boxLostFocus)(AppState&, const std::string& box) = nullptr;
    // A click on a row of the selection list.
    void (*list1Click)(AppState&, int index) = nullptr;
    // A click on a row of the filter dialog's layer list.
    void (*filterList1Click)(AppState&, int index) = nullptr;
    // The filter dialog closed neither by Accept nor by Cancel: by its
    // window's close button or by a press in the drawing area. True when that
    // ended an edit: the press then does nothing more.
    bool (*filterDialogClosed)(AppState&) = nullptr;
};

struct Routines {
    // Every function by its display name: its record, registered once by the
    // subsystem that runs it (model/function_record.h).
    std::map<std::string, FunctionRecord, std::less<>> functions;
    // The command of the panel button of the function named (null for a
    // name that is none), provided by the command core before the subsystems
    // register their functions.
    Routine (*functionButtonCommand)(std::string_view function) = nullptr;

    // Geometry construction.
    // "m" in the text rotation box: the rotation taken from a picked line.
    Routine startTextRotationMatch = nullptr;

    // Snapping and selection.
    // The routine of each one-shot snap at its place in the snap table
    // (`OneShotSnaps`, model/one_shot_snaps.h), filled by the snap subsystem
    // and read through `snapRoutine`; its length is the table's, so a new snap
    // leaves this header alone.
    std::vector<Routine> snaps;
    Routine pickObject = nullptr;
    Routine windowCornerClick = nullptr, windowCornerPreview = nullptr;

    // Blank Line (command core).
    Routine blankLineClick = nullptr;
    // The running function's preview drawn again over a repaint (command core).
    Routine drawPreviewAgain = nullptr;

    // The work of the edits once their values are typed: the selection
    // turned by `degrees` (Rotate, `copies` unread) or `copies` copies spread
    // over them (the radial copies); scaled by its two factors; copied
    // `distance` further out.
    void (*rotateRadialCopy)(AppState&, double degrees, int32_t copies) = nullptr;
    void (*scaleObjects)(AppState&, float factorX, float factorY) = nullptr;
    void (*concentricCopy)(AppState&, double distance) = nullptr;

    // Text.
    // Place Text's line and Text Edit's text as typed so far, drawn again
    // over a new view (the zoom's redraw, by the running function's record).
    Routine drawPendingText = nullptr;
    Routine drawEditedText = nullptr;

    // Dimensions and measurement.
    // The leader's text, typed before its points, drawn again over a new view
    // at its arrow tip (the zoom's redraw, by Leader's record).
    Routine drawPendingLeaderText = nullptr;
    // A length, an area or a radius in the current number style.
    FormattedLength (*formatLength)(const AppState&, double length, LengthKind) = nullptr;
    // A measuring function's read-out of what it measured, shown and kept as
    // the running function's `measure` rules say.
    void (*readOutMeasure)(AppState&, double measured) = nullptr;

    // Hatching.
    // A pattern removed from the hatch library, by its name: a Place Hatch
    // that places it can place nothing more.
    void (*hatchRemoved)(AppState&, const std::string& name) = nullptr;

    // Files and settings.
    Routine loadSettings = nullptr, saveSettings = nullptr;
    // Save Drawing with its dialog, as the File menu runs it: true only when
    // the drawing was written and is now saved.
    Command saveDrawing = nullptr;

    // The handlers of each setting box by control name ("angle", "textrot",
    // "assrot", "hatrot", "snapper", "Combo3"); a box without an entry ignores
    // its events.
    struct BoxHandlers {
        void (*click)(AppState&) = nullptr;
        void (*keyPress)(AppState&, int& keyAscii) = nullptr;
        void (*lostFocus)(AppState&) = nullptr;
    };
    std::map<std::string, BoxHandlers> boxes;

    // Click handlers of menu items and buttons by control name. A control
    // with no handler here has no command to run and is shown disabled.
    std::map<std::string, Routine> commands;

    EventHandlers events;
};

// One plain routine per entry of a table of N, for the commands of a row of
// controls: the routine of entry I runs `run(s, I)`.
template <void (*run)(AppState&, size_t), size_t N>
constexpr std::array<Routine, N> routinesByIndex() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return std::array<Routine, N>{+[](AppState& s) { run(s, I); }...};
    }
    (std::make_index_sequence<N>());
}

// Calls a routine when its subsystem has provided it.
inline void call(Routine r, AppState& s) {
    if (r) r(s);
}

// A function's record joins the table, and its panel button, if it has one,
// gets the button's command: the one registration of a function.
inline void registerFunction(Routines& r, const FunctionRecord& f) {
    r.functions.insert_or_assign(f.name, f);
    if (f.button.face && r.functionButtonCommand) r.commands[f.button.face->control] = r.functionButtonCommand(f.name);
}

// The record registered under `name`, or null.
inline const FunctionRecord* functionRecord(const Routines& r, std::string_view name) {
    auto it = r.functions.find(name);
    return it == r.functions.end() ? nullptr : &it->second;
}

// The record registered under `name`, or the rules' defaults for a name
// without one.
inline const FunctionRecord& recordOrDefaults(const Routines& r, std::string_view name) {
    static const FunctionRecord Defaults{};
    const FunctionRecord* f = functionRecord(r, name);
    return f ? *f : Defaults;
}

// The click routine of the function `name`; null for a name with none.
inline Routine clickOf(const Routines& r, std::string_view name) {
    const FunctionRecord* f = functionRecord(r, name);
    return f ? f->click : nullptr;
}

} // namespace pel
