// The Text menu and the text rotation box: the settings new text takes.
#pragma once

#include <string>

namespace pel {

struct AppState;
struct Routines;

// Justification codes as stored in a text row and in the settings.
void chooseJustification(AppState& s, int16_t code);
void toggleUnderline(AppState& s);
void changeFont(AppState& s);
void askTextSize(AppState& s);

void textRotationBoxClick(AppState& s);
void textRotationBoxKeyPress(AppState& s, int& keyAscii);
void textRotationBoxLostFocus(AppState& s);

void installTextMenu(Routines& r);

} // namespace pel
