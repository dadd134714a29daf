// The Associates menu: Open, Place, Save, Remove and Scale, and the associate
// rotation box assrot.
#pragma once

#include <string>

namespace pel {

struct AppState;

inline constexpr const char* AlreadyLoadedMessage = "Associate is already loaded!";
inline constexpr const char* NoAssociateLoadedMessage = "No Associate loaded:";
inline constexpr const char* ScaleInvalidCharacterMessage = "Invalid character entered!";
inline constexpr const char* ScaleOutOfRangeMessage = "Value is out of allowable range!";

// The associate a file holds is named after the file: its name without the
// folder, less its last four characters when it has more than four.
std::string associateNameOfFile(const std::string& path);

void openAssociate(AppState& s);
void placeAssociateMenu(AppState& s);
void saveAssociateMenu(AppState& s);
void removeAssociateMenu(AppState& s);
void askAssociateScale(AppState& s);

void associateRotationBoxClick(AppState& s);
void associateRotationBoxKeyPress(AppState& s, int& keyAscii);
void associateRotationBoxLostFocus(AppState& s);

} // namespace pel
