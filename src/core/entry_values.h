// The branches of the entry box's key handler that take a value instead of a
// point, and the little the two halves of the box share.
#pragma once

#include <string>

namespace pel {

struct AppState;
struct TypedLength;

inline constexpr const char* NameExistsMessage = "Name already exists!";
// An edit whose copies, or whose typed value, would lie beyond the coordinate
// bound changes nothing and says so.
inline constexpr const char* EditBeyondBoundMessage =
    "The edit would carry objects beyond the drawing's limits. Nothing was changed.";
// Enter in the box: true, and the key swallowed, when `key` is Enter.
bool takeEnter(int& key);
// Empties the box.
void clearEntry(AppState& s);
// An entry that changes nothing: the box is cleared, the status refreshed
// and the focus goes back to the drawing area.
void ignoreEntry(AppState& s);

// One branch per kind of value; each filters the key and acts on Enter. The
// typed texts of Place Text, Text Edit and Leader are their subsystems' own.
void copyRepeatKey(AppState& s, int& key);
void polygonSidesKey(AppState& s, int& key);
// The name of a new multiple-line style, hatch pattern or associate.
void multiLineNameKey(AppState& s, int& key);
void hatchNameKey(AppState& s, int& key);
void associateNameKey(AppState& s, int& key);
// The angle, then the count; 3pt. Radial Copy's three points give the angle.
void radialCopyKey(AppState& s, int& key);
void threePointRadialCopyKey(AppState& s, int& key);
// The angle 3pt. Radial Copy measured, held for the count typed next.
void holdRadialCopyAngle(AppState& s, double degrees);
void rotateKey(AppState& s, int& key);
void scaleKey(AppState& s, int& key);

// Lengths typed through the distance keys that are values, not points, as
// they were read.
void takeFilletRadius(AppState& s, const TypedLength& typed);
void takeConcentricOffset(AppState& s, const TypedLength& typed);

// Text Edit acts only on the row it picked, while that row is a live text,
// dimension or leader.
bool textEditPickIsLive(const AppState& s);

} // namespace pel
