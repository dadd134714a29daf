// How the keys of Qt's events reach the program's handlers: the key code of
// the key-down and key-up handlers, the character of the key-press handlers,
// and the state of Shift, Ctrl and Alt.
#pragma once

#include <Qt>

class QKeyEvent;

namespace pel {

// The program's key code (`Key::`) a Qt key stands for in the key-down and
// key-up handlers; NoKeyCode for a key they do not know by code.
int programKeyCode(int qtKey);
inline constexpr int NoKeyCode = 0;

// The character a key types, as the key-press handlers take it: 0 for none,
// Untypable for one no box takes.
int keyAscii(const QKeyEvent* e);
inline constexpr int Untypable = -1;

// Shift, Ctrl and Alt as the handlers take them: 1, 2 and 4 added.
int shiftState(Qt::KeyboardModifiers m);

} // namespace pel
