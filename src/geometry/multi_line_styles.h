// The multiple-line styles: their listing in the selection list, the Multiple
// Lines menu and Create Multiple Lines, which turns selected sample lines
// into a new style.
#pragma once

#include <string>

namespace pel {

struct FunctionRecord;

struct AppState;
struct Routines;

inline constexpr const char* SelectMultipleLinesMode = "Select Multiple Lines";
inline constexpr const char* SaveMultipleLinesMode = "Save Multiple Lines";
inline constexpr const char* RemoveMultipleLinesMode = "Remove Multiple Lines";
inline constexpr const char* MultiLineLibraryFullMessage =
    "The multiple-line library is full: it holds at most 1000 lines. The style was not created.";

// Lists each style once, in the order of its first row, with `mode` as the
// list's caption; the last style listed becomes the current one.
void listMultipleLineStyles(AppState& s, const char* mode);
void listMultipleLineNames(AppState& s); // in the mode "Select Multiple Lines"

// The click that gives the reference point of a new style.
void createMultipleLinesClick(AppState& s);

void placeMultipleLines(AppState& s);  // mla1
void createMultipleLines(AppState& s); // ml3
void openMultipleLines(AppState& s);   // ml6
void saveMultipleLines(AppState& s);   // ml5
void removeMultipleLines(AppState& s); // ml9

void installMultiLineStyles(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord CreateMultipleLinesFunction;

} // namespace pel
