// One record per function of the program: what the command core needs to
// know of it to run it. Each subsystem declares the records of its functions
// beside their click routines and registers each once. Every rule that sets a
// function apart is a field here, read in one place, and the rules stand in
// groups, one per question they answer; the command core keeps no names of
// its own, only the order of the functions (fn::All).
#pragma once

#include "model/routine.h"

#include <compare>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace pel {

struct AppState;
struct Routines;
struct TypedLength;
// A key pressed in the entry box, filtered or acted on; 0 swallows it.
using KeyRoutine = void (*)(AppState&, int& key);
// A length typed in the entry box and ended with Enter, as it was read.
using LengthRoutine = void (*)(AppState&, const TypedLength&);
// A routine given the text typed into the entry box so far.
using TypedTextRoutine = void (*)(AppState&, const std::string& typed);

// The prompt of one step (or of every step, or of every step above one).
struct StepPrompt {
    enum Range { Exact, Any, Above };
    int step;
    Range range;
    const char* text;
};

// The panel button that starts the function.
struct ButtonFace {
    const char* control;
    const char* caption;
    const char* toolTip;
};

// How Blank Line hands its last reference point back to the function.
enum class BlankReentry {
    None,         // the function takes no point from it
    Point,        // as the point of the next step
    SnappedPoint, // as a snapped point of the next step
    TextLine,     // as the place of the next line, at step 4
};

// The steps at which a rule of a function holds: the steps from `first` to
// `last`, both included; none by default.
struct Steps {
    int16_t first = 1;
    int16_t last = 0;
    constexpr bool has(int step) const { return step >= first && step <= last; }
};
inline constexpr Steps EveryStep{std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
constexpr Steps atStep(int16_t step) { return {step, step}; }
constexpr Steps stepsUpTo(int16_t last) { return {std::numeric_limits<int16_t>::min(), last}; }
constexpr Steps stepsFromTo(int16_t first, int16_t last) { return {first, last}; }
constexpr Steps stepsFrom(int16_t first) { return {first, std::numeric_limits<int16_t>::max()}; }

// What gives the focus back after the user turned to something else: a zoom,
// a menu command, or a setting's input box.
enum class FocusReturn { AfterZoom, AfterCommand, AfterInputBox };

// The zooms that draw the pending text again over the picture they redrew.
enum class ZoomRedraw { LastOrOut, All, Window };

// What a cancel and the selection buttons do with a selection the function
// made of its own: a selection that marks what the function works on, not
// one made for the edits.
enum class OwnSelection {
    None,               // the selection stays for the edits
    Held,               // every cancel, and a selection button, drops it
    HeldUnlessFinished, // so do they, but the press on the anchor that finishes the function keeps it
};

// Which presses and moves are squared for ortho. While ortho is on, a press
// or a move is squared where the flag is set, except at the steps given;
// where `always` is set, every press and move is squared, also while ortho
// is off. The defaults differ: a record that sets neither flag squares its
// moves (its preview) but not its presses.
struct OrthoRules {
    bool onPress = false;
    Steps pressNotSquaredAt = {};
    bool onMove = true;
    Steps moveNotSquaredAt = {};
    bool always = false;
};

// The panel's groups of buttons, from the top: the drawing functions', then,
// below a line, the selection's. Each group starts a row of its own.
enum class PanelGroup { Drawing, Selection };

// Where a button stands on the panel: its group and its order in the group,
// four buttons to a row, left to right. The panel's rows, and the controls
// below them, follow from the places of the buttons registered.
struct PanelPlace {
    PanelGroup group = PanelGroup::Drawing;
    int order = 0;
    friend auto operator<=>(const PanelPlace&, const PanelPlace&) = default;
};

// The panel button that starts the function, where it stands, and what it
// does around the start: what it readies before the function starts (after
// the selection buttons' own preamble), and what it does last in place of
// giving the drawing area the focus.
struct ButtonRules {
    const ButtonFace* face = nullptr;
    PanelPlace place = {};
    Routine prepares = nullptr;
    Routine finishes = nullptr;
};

// Whether the function's text is typed in the entry box, and where the focus
// goes when the user comes back to it.
struct TypingRules {
    // The text typed for the function lives in the entry box: a press leaves
    // the box as it is, and a right press pops up no menu.
    bool keepsEntryText = false;
    // The steps at which that text is being typed: a right press and the end
    // of a zoom give the entry box the focus, caret at its end.
    Steps at = {};
    // The focus after a zoom, a menu command or a setting's input box goes to
    // the entry box, caret at its end, where the function's text is being
    // typed; elsewhere to the drawing area. A zoom (and a right press) asks
    // `at`. A menu command also asks at the steps below: Text Edit rests at
    // step 0 with its text in the box, and passes other steps only inside a
    // press, so "every step" and "step 0" differ for it only there. An input
    // box asks for a size while a text may be waiting to be placed: Place
    // Text keeps typing at every step after its first point (a new place for
    // the next line is no reason to leave the box), while Text Edit goes back
    // to the box only with a text in it, as with an empty box there would be
    // nothing to put the caret after.
    Steps afterCommandAt = {};
    Steps afterInputBoxAt = {};
    bool afterInputBoxNeedsText = false;
    // Whether the function's text is being typed when the focus comes back.
    constexpr bool after(FocusReturn when, int step, bool boxEmpty) const {
        switch (when) {
        case FocusReturn::AfterZoom: return at.has(step);
        case FocusReturn::AfterCommand: return afterCommandAt.has(step);
        case FocusReturn::AfterInputBox: return afterInputBoxAt.has(step) && !(afterInputBoxNeedsText && boxEmpty);
        }
        return false;
    }
    // Run after every change of the box's text with the text typed so far,
    // which the function shows in place as it grows. A function with one
    // types its text in the box, and a message the program puts there is not
    // that text.
    TypedTextRoutine entryChanged = nullptr;
    // Given the text typed so far when the box takes it back after a size is
    // asked for; the picture stays as it is.
    TypedTextRoutine typedKept = nullptr;
    // The picked text is edited in the entry box: the function draws it as
    // typed, a redraw leaves the stored one out, and a click into the box
    // while it holds the text leaves the caret there.
    bool editsPickedText = false;
};

// What a key does: one pressed in the drawing area, which may start typing
// in the entry box, and one pressed in the entry box.
struct KeyRules {
    // In the drawing area only a digit starts typing at these steps (a count
    // is asked first); else any printable character where `anyStartsTyping`
    // is set (a name or a radius is asked); otherwise, once the function is
    // under way, the characters of a number.
    Steps onlyDigitsStartTypingAt = {};
    bool anyStartsTyping = false;
    // The keys of the entry box at these steps go to this routine (a count,
    // a name, an angle, a factor or a line of text is typed). At other steps,
    // and in a function without one, the box collects what is typed before
    // the first point and reads a length from it after.
    KeyRoutine inEntryBox = nullptr;
    Steps inEntryBoxAt = EveryStep;
};

// What a length typed in the entry box and ended with Enter is to the
// function.
struct TypedLengthRules {
    // The function's next point, at that distance.
    bool nextPoint = false;
    // A value of the function (a radius, an offset, a move), not its next
    // point: the routine gets the length as read, refused or not.
    LengthRoutine value = nullptr;
    // In an empty drawing a length too short to be meant is ignored; here it
    // still reaches the function, which refuses it aloud.
    bool zeroReaches = false;
};

// What a zoom draws again over the picture it redrew: the text being typed
// or edited, at the steps each zoom draws it. The texts of Place Text and
// Text Edit come back after every zoom, the leader's text only after Zoom
// All and, while it is still being typed, Zoom Window. The routine is the
// table's, where the subsystem that draws the text provides it.
struct ZoomRedrawRules {
    Routine Routines::*pendingText = nullptr;
    Steps afterLastOrOut = EveryStep;
    Steps afterAll = EveryStep;
    Steps afterWindow = EveryStep;
    constexpr Steps after(ZoomRedraw zoom) const {
        switch (zoom) {
        case ZoomRedraw::LastOrOut: return afterLastOrOut;
        case ZoomRedraw::All: return afterAll;
        case ZoomRedraw::Window: return afterWindow;
        }
        return {};
    }
};

// What the selection is to the function, and what its presses select.
struct SelectionRules {
    OwnSelection own = OwnSelection::None;
    // A selection function: its selection is what the user selects, so a
    // change of the base function to it keeps the selection.
    bool selects = false;
    // Its presses give the two corners of a window, not points.
    bool windowCorners = false;
    // Its press runs this routine at once, in place of ortho, the snaps and
    // the click routine.
    Routine pressInstead = nullptr;
    // The steps at which the function draws the selection itself (where it is
    // going, or as it would be cut): every repaint then leaves the selected
    // rows out of the picture, so that they never show twice.
    Steps shownElsewhereAt = {};
};

// The rows a pick may take.
enum class PickedKinds {
    Any,
    TextsDimensionsAndLeaders, // the kinds from texts on: the rows a text is edited in
    RoundObjects,              // circles and arcs, which a tangent touches
};

// What a press near an object picks, and what the pick does with the object
// it found. It toggles the object's selection, marks the point an edit may
// cut at and draws the picture again, where `togglesSelection` is set; a
// function that only measures the object (a radius) leaves it as it is. Then
// it ends at step 0, where `endsAtStepZero` is set; a function that picks
// its objects over several steps keeps its step.
struct PickRules {
    PickedKinds kinds = PickedKinds::Any;
    bool togglesSelection = true;
    bool endsAtStepZero = true;
};

// Whether the function clicks a boundary: F1 closes it on its first vertex,
// and the point snap offers the ends of its edges; where `midpointSnapOffers`
// is set, the midpoint snap offers them too.
struct BoundaryRules {
    bool clicks = false;
    bool midpointSnapOffers = false;
};

// What the snaps do at a later point. The object snap takes the nearest
// point on the object at these steps (at step 1 always), elsewhere the
// crossing with the line from the anchor. The point and midpoint snaps keep
// the point found at these steps, elsewhere they bring it onto the ortho
// line. The perpendicular and the tangent snap end the line being drawn
// square on, or touching, the object near the click at their steps, and
// elsewhere are used up doing nothing.
struct SnapRules {
    // The anchor is a first point the snaps that work from one may take;
    // Blank Line's is a reference point moving on, which they never do.
    bool anchorIsFirstPoint = true;
    Steps objectNearestAt = {};
    Steps pointKeptAt = {};
    Steps midpointKeptAt = {};
    Steps perpendicularAt = {};
    Steps tangentAt = {};
};

// What a formatted length is: a distance, an area (in square units, to two
// places) or a radius (marked " R", or doubled and marked " D", in feet and
// inches).
enum class LengthKind { Distance, Area, Radius };

// How a measuring function reads out what it measured: as a distance or an
// area, the text between `shownBefore` and `shownAfter` in the entry box;
// where `kept` is set, the text is also the last measure, put on the
// clipboard, and the focus goes back to the drawing. The function itself
// says at which step it goes on.
struct MeasureRules {
    LengthKind kind = LengthKind::Distance;
    const char* shownBefore = nullptr;
    const char* shownAfter = "";
    bool kept = false;
};

struct FunctionRecord {
    const char* name = nullptr;
    Routine click = nullptr;
    // Run by a move at these steps.
    Routine preview = nullptr;
    Steps previewAt = EveryStep;
    OrthoRules ortho = {};
    std::span<const StepPrompt> prompts = {};
    // A prompt that depends on a setting: writes stepPrompt (and Text1).
    Routine computedPrompt = nullptr;
    BlankReentry blankReentry = BlankReentry::None;
    // A press on the anchor itself ends the function through the cancel.
    // Without it, such a press is a point like any other.
    bool samePointFinishes = true;
    // Run as the function is left part-way (a cancel, the press that ends
    // it, another function started): it keeps what the user gave so far.
    Routine leaving = nullptr;
    // Run after an Undo took a step back while the function runs: it lets go
    // of what it built on the rows taken back.
    Routine afterUndo = nullptr;
    ButtonRules button = {};
    TypingRules typing = {};
    KeyRules keys = {};
    TypedLengthRules typed = {};
    ZoomRedrawRules zoomRedraw = {};
    SelectionRules selection = {};
    PickRules pick = {};
    BoundaryRules boundary = {};
    SnapRules snaps = {};
    MeasureRules measure = {};
};

} // namespace pel
