// Blank Line: moves a reference point through the drawing without drawing,
// squared to the ortho directions, and hands it to the interrupted function.
#pragma once

#include <string>
#include <vector>

namespace pel {

struct FunctionRecord;

struct AppState;
struct Routines;

// The Blank button `Command9`: turns the mode on, or off with the re-entry.
void blankButtonClick(AppState& s);

// A click or a typed distance while the mode is on.
void blankLineClick(AppState& s);
// The rubber line of the blank move, squared by the move.
void blankLinePreview(AppState& s);

void installBlankLine(Routines& r);

// The functions the re-entry hands its point to, in the order it tests them:
// those whose records say how they take it.
std::vector<std::string> blankLineReentryOrder(const Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord BlankLineFunction;

} // namespace pel
