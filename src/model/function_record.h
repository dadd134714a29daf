// One record per function of the program: what the command core needs to
// know of it to run it. Each subsystem declares the records of its functions
// beside their click routines and registers each once; the core keeps only
// the orders in which it tests the names.
#pragma once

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

struct FunctionRecord {
    const char* name = nullptr;
    Routine click = nullptr;
    Routine preview = nullptr;
    // Squared for ortho while the Ortho button is not "Ortho/Off".
    bool orthoOnPress = false;
    bool orthoOnMove = true;
    std::span<const StepPrompt> prompts = {};
    // A prompt that depends on a setting: writes stepPrompt (and Text1).
    Routine computedPrompt = nullptr;
    // A typed distance becomes the function's next point.
    bool typedDistance = false;
    BlankReentry blankReentry = BlankReentry::None;
    const ButtonFace* button = nullptr;
};

} // namespace pel
