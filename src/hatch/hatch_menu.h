// The hatch library as the user manages it: the pattern names in the
// selection list, the Hatch menu's Place, Scale, Open, Save and Remove, and
// the hatch rotation box. Create and Explode Selected have files of their own.
#pragma once

#include <cstdint>
#include <string>

namespace pel {

struct AppState;
struct Routines;

inline constexpr const char* SelectHatchMode = "Select Hatch";
inline constexpr const char* SaveHatchMode = "Save Hatch";
inline constexpr const char* RemoveHatchMode = "Remove Hatch";
inline constexpr const char* NoHatchLoadedMessage = "No Hatch loaded:";
inline constexpr const char* PressF1Message = "Press F1 to finish.";

// Lists each live pattern once, in the order its rows were appended, with
// `mode` as the list's caption. The last name listed becomes the current one
// ("??????" when none is).
void listHatches(AppState& s, const char* mode);
// With rows in the library: the step starts over and the names are listed in
// the mode "Select Hatch". An empty library changes nothing.
void listHatchNames(AppState& s);

// Said of a Hatch Scale outside the scales a placement takes: the range, with
// the decimal mark the scale's prompt shows.
std::string hatchScaleOutOfRangeMessage(int16_t commaMetric);

void placeHatch(AppState& s);    // ht3: the names to place from
void askHatchScale(AppState& s); // ht10
void openHatch(AppState& s);     // ht8
void saveHatch(AppState& s);     // ht7: the names to save from
void removeHatch(AppState& s);   // ht11: the names to remove from

// The hatch rotation box, in degrees as typed and shown.
void hatchRotationBoxClick(AppState& s);
void hatchRotationBoxKeyPress(AppState& s, int& keyAscii);
void hatchRotationBoxLostFocus(AppState& s);

// The Hatch menu, the rotation box and the clicks of Create Hatch.
void installHatchLibrary(Routines& r);

} // namespace pel
