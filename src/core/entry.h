// The entry box `entry`: everything typed while a function runs. Its key
// handler hands each key to one branch by the current function and step: a
// typed distance that becomes a point (entry.cpp), or a value the function
// asks for (entry_values.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pel {

struct AppState;
struct Routines;
struct TypedLength;
enum class EntryChange : uint8_t;

// The four handlers of the box. Key characters arrive by reference: a branch
// may discard one (0) or replace it (a comma becomes the point).
void entryKeyPress(AppState& s, int& keyAscii);
// After every change of the box's text, typed or assigned.
void entryChange(AppState& s, EntryChange how);

// Whether the box takes a text being typed: shown in the drawing as it grows
// (Place Text, Text Edit), or until Enter takes it (the leader's text).
bool entryTypesText(const AppState& s);
// The box's text is what the user typed (a key the drawing area passed on):
// the text being typed, where the box takes one.
void keepTypedEntry(AppState& s);
// Whether the box shows a text the program put there (a message) in place of
// the text being typed, which is kept meanwhile.
bool entryShowsMessage(const AppState& s);
// The program puts a text into the box to be typed on, as if typed.
void putTypedText(AppState& s, const std::string& text);
// The box's text becomes the text typed so far again (after a size is asked
// for), unless a message shows there, and is handed to the function that
// types its text there (its `typedKept`).
void keepTypedText(AppState& s);
void entryClick(AppState& s);

// The last angle and the last length, four spaces apart, ready to be pasted
// into a text line. Written when a measurement is taken, never when the entry
// box gets the focus: a text copied elsewhere must still paste into the box.
void putMeasurementsOnClipboard(AppState& s);

// The box holds as many characters as a text of the drawing (a name field
// of a drawing file holds 65,535 bytes, one a character); what is pasted or
// dropped beyond that is cut, and the box says so.
inline constexpr int EntryMostCharacters = 65535;
inline constexpr const char* EntryCutMessage =
    "The entry box holds at most 65,535 characters, as many as a text can hold: what was pasted was cut there.";
void sayEntryCut(AppState& s);

void installEntry(Routines& r);

// A length being typed: its keys filtered, and on Enter the length read and
// given to the function, as a value or as its next point.
void distanceKey(AppState& s, int& key);
// Blank Line's typed move: the reference point moves by the length along the
// ortho direction.
void takeBlankMove(AppState& s, const TypedLength& typed);

// The functions a typed distance gives a point to, in the order tried.
std::vector<std::string> distanceFunctionNames(const Routines& r);

} // namespace pel
