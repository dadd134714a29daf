// The click and preview routines of every function, and the other routines the
// command core calls across subsystems. Each subsystem fills its own entries
// (src/wiring); an entry left empty is a routine whose subsystem is not built,
// and its caller then behaves as if the name matched nothing.
#pragma once

#include <map>
#include <string>

namespace pel {

struct AppState;
using Routine = void (*)(AppState&);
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

// The events of the main window's controls that reach the command core. The
// window calls each that is set and then mirrors the state. Key characters are
// passed by reference: a handler may replace one (0 swallows it).
struct EventHandlers {
    void (*pic1MouseDown)(AppState&, int button, int shift, float x, float y) = nullptr;
    void (*pic1MouseMove)(AppState&, int button, int shift, float x, float y) = nullptr;
    void (*pic1KeyDown)(AppState&, int keyCode, int shift) = nullptr;
    void (*pic1KeyPress)(AppState&, int& keyAscii) = nullptr;
    void (*pic1KeyUp)(AppState&, int keyCode, int shift) = nullptr;
    void (*formKeyPress)(AppState&, int& keyAscii) = nullptr;
    // The entry box: the window keeps ui.entry and ui.entryCaret up to date
    // before each call and shows them again after it.
    void (*entryKeyDown)(AppState&, int keyCode, int shift) = nullptr;
    void (*entryKeyPress)(AppState&, int& keyAscii) = nullptr;
    void (*entryGotFocus)(AppState&) = nullptr;
    // After every change of the entry box's text, typed or assigned.
    void (*entryChange)(AppState&) = nullptr;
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
};

struct Routines {
    // Geometry construction.
    Routine lineClick = nullptr, linePreview = nullptr;
    Routine twoPointCircleClick = nullptr, twoPointCirclePreview = nullptr;
    Routine threePointCircleClick = nullptr, threePointCirclePreview = nullptr;
    Routine twoPointArcClick = nullptr, twoPointArcPreview = nullptr;
    Routine threePointArcClick = nullptr, threePointArcPreview = nullptr;
    Routine ellipseClick = nullptr, ellipsePreview = nullptr;
    Routine curveClick = nullptr, curvePreview = nullptr;
    Routine pointClick = nullptr;
    Routine angleMatchClick = nullptr, angleMatchPreview = nullptr;
    // "m" in the text rotation box: the rotation taken from a picked line.
    Routine startTextRotationMatch = nullptr;
    Routine polygonClick = nullptr, polygonPreview = nullptr;
    Routine multipleLinesClick = nullptr, multipleLinesPreview = nullptr;
    Routine createMultipleLinesClick = nullptr;
    Routine tangentLineClick = nullptr;
    // One pixel at work pair 1 in the pen colour: the point of the previews.
    Routine drawWorkPoint = nullptr;

    // Snapping and selection.
    Routine snapPoint = nullptr, snapObject = nullptr, snapIntersection = nullptr, snapPercentage = nullptr;
    Routine snapPerpendicular = nullptr, snapTangent = nullptr, snapMidpoint = nullptr;
    Routine pickObject = nullptr;
    Routine windowCornerClick = nullptr, windowCornerPreview = nullptr;

    // Blank Line (command core).
    Routine blankLineClick = nullptr, blankLinePreview = nullptr;

    // Transform edits.
    Routine copyMoveClick = nullptr, copyMovePreview = nullptr;
    Routine mirrorCopy = nullptr, mirrorPreview = nullptr;
    Routine rotateRadialCopy = nullptr;
    // The clicks of Rotate and Radial Copy: only the centre is a point; a
    // click while the angle or count is awaited is not a value.
    Routine rotateRadialCopyClick = nullptr;
    Routine scaleObjects = nullptr;
    // The clicks of Scale: only the reference point is a point; a click while
    // a factor is awaited is not a value.
    Routine scaleClick = nullptr;
    Routine threePointAngle = nullptr;
    Routine concentricCopy = nullptr;

    // Cutting and point edits.
    Routine breakObjects = nullptr, trimObjects = nullptr, filletObjects = nullptr;
    Routine stretchClick = nullptr, stretchPreview = nullptr;
    Routine moveDimTextClick = nullptr, moveDimTextPreview = nullptr;
    Routine intersectionTrimClick = nullptr, intersectionTrimPreview = nullptr;

    // Text.
    Routine placeTextClick = nullptr, placeTextPreview = nullptr;
    Routine textEditClick = nullptr;
    Routine insertTextClick = nullptr, insertTextPreview = nullptr;
    Routine drawPendingText = nullptr, drawEditedText = nullptr;
    Routine advanceTextLine = nullptr;

    // Dimensions and measurement.
    Routine orthoDimensionClick = nullptr, orthoDimensionPreview = nullptr;
    Routine radialDimensionClick = nullptr, radialDimensionPreview = nullptr;
    Routine leaderClick = nullptr, leaderPreview = nullptr;
    Routine angularDimensionClick = nullptr, angularDimensionPreview = nullptr;
    Routine drawPendingDimensionText = nullptr;
    // Formats workLength in the current number style into Text1; for "Measure
    // Distance" it also shows "Distance = " and the text in the entry box.
    Routine formatLength = nullptr;

    // Hatching and area.
    Routine placeHatchPoint = nullptr, previewHatchBoundary = nullptr;
    Routine measureAreaPoint = nullptr, previewAreaBoundary = nullptr;
    Routine createHatchPoint = nullptr;

    // Associates.
    Routine placeAssociateClick = nullptr, placeAssociatePreview = nullptr;
    Routine createAssociateClick = nullptr;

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
    // with no handler here belongs to a part of the program not yet built and
    // is shown disabled.
    std::map<std::string, Routine> commands;

    EventHandlers events;
};

// Calls a routine when its subsystem has provided it.
inline void call(Routine r, AppState& s) {
    if (r) r(s);
}

} // namespace pel


