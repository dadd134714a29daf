// Presses, moves and keys of the drawing area, the cancel block, and the
// chains that hand a step to the current function's routines.
#pragma once

#include "model/routines.h"

#include <span>

namespace pel {

struct AppState;

// What started a cancel; the endings differ slightly.
enum class CancelTrigger { SamePointFinish, EscInDrawingArea, EscInEntryBox, EscOnWindow, QuitCurrentFunction };

void cancelCurrentFunction(AppState& s, CancelTrigger trigger);

// Step 12 of a press: the click routines of the current function, testing the
// names in their fixed order and reading currentFunction afresh each time.
void runClickChain(AppState& s);
// The preview routines of the current function, in their fixed order.
void runPreviewChain(AppState& s);

// The picture was drawn again under a running function: its preview, the
// boundary given so far among it, shows at once where the pointer last left
// it, as a move would show it. Nothing while a window's corners are pressed.
void drawPreviewAgain(AppState& s);
// The same for the rubber rectangle of a window whose first corner is given.
void drawWindowRectangleAgain(AppState& s);

// The drawing area's events (installed as the window's event handlers).
void pic1MouseDown(AppState& s, int button, int shift, float x, float y);
void pic1MouseMove(AppState& s, int button, int shift, float x, float y);
void pic1KeyDown(AppState& s, int keyCode, int shift);
void pic1KeyPress(AppState& s, int& keyAscii);
void pic1KeyUp(AppState& s, int keyCode, int shift);
void formKeyPress(AppState& s, int& keyAscii);

// Every function's name in the order the press handler tests them.
std::span<const char* const> dispatchOrder();

// The Edits menu item "Quit Current Function".
void quitCurrentFunction(AppState& s);

// The drawing area's handlers as the window's event handlers.
void installDispatch(Routines& r);

} // namespace pel
