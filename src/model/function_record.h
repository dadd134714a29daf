// One record per function of the program: what the command core needs to
// know of it to run it. Each subsystem declares the records of its functions
// beside their click routines and registers each once; the core keeps only
// the orders in which it tests the names.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

namespace pel {

struct AppState;
using Routine = void (*)(AppState&);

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

struct FunctionRecord {
    const char* name = nullptr;
    Routine click = nullptr;
    // Run by a move at these steps.
    Routine preview = nullptr;
    Steps previewAt = EveryStep;
    // Squared for ortho while the Ortho button is not "Ortho/Off", except at
    // the steps given.
    bool orthoOnPress = false;
    Steps pressNotSquaredAt = {};
    bool orthoOnMove = true;
    Steps moveNotSquaredAt = {};
    // Every press and move is squared, also while the button reads
    // "Ortho/Off".
    bool orthoAlways = false;
    std::span<const StepPrompt> prompts = {};
    // A prompt that depends on a setting: writes stepPrompt (and Text1).
    Routine computedPrompt = nullptr;
    // A typed distance becomes the function's next point.
    bool typedDistance = false;
    BlankReentry blankReentry = BlankReentry::None;
    const ButtonFace* button = nullptr;

    // The text typed for the function lives in the entry box: a press leaves
    // the box as it is, and a right press pops up no menu.
    bool keepsEntryText = false;
    // The steps at which that text is being typed: a right press and the end
    // of a zoom give the entry box the focus, caret at its end.
    Steps typesTextAt = {};
    // The keys pressed in the drawing area that start typing in the entry
    // box: only a digit at these steps (a count is asked first); else any
    // printable character where the flag is set (a name or a radius is
    // asked); otherwise, once the function is under way, the characters of
    // a number.
    Steps onlyDigitsTypeAt = {};
    bool anyKeyStartsTyping = false;
    // A press on the anchor itself ends the function through the cancel.
    // Without it, such a press is a point like any other.
    bool samePointFinishes = true;
    // F1 closes the boundary being clicked on its first vertex.
    bool f1ClosesBoundary = false;

    // The snaps at a later point. The object snap takes the nearest point on
    // the object at these steps (at step 1 always), elsewhere the crossing
    // with the line from the anchor.
    Steps objectSnapNearestAt = {};
    // The point and midpoint snaps keep the point found at these steps,
    // elsewhere they bring it onto the ortho line.
    Steps pointSnapKeptAt = {};
    Steps midpointSnapKeptAt = {};
};

} // namespace pel
