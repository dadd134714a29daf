// Qt's key events as the program's handlers take them: the key code, the typed
// character and the shift state.
#include "ui/key_codes.h"

#include "files/record_codec.h"
#include "model/routines.h"

#include <QKeyEvent>

#include <string>

namespace pel {

int shiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

int programKeyCode(int k) {
    // Only the keys the handlers know by code are passed on by code. Every
    // other key reaches them as the character it types, if any: a Qt key
    // folded into 16 bits would collide with those codes (the apostrophe is
    // Right, Home is Shift, Num Lock is Left).
    switch (k) {
    case Qt::Key_Escape: return Key::Esc;
    case Qt::Key_F1: return Key::F1;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Ctrl;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Delete: return Key::Delete;
    default:
        // Letters and digits carry their own codes, as the keyboard's.
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
        return NoKeyCode;
    }
}

int keyAscii(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: return Key::Esc;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Backspace: return Key::Backspace;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const char16_t c = t.at(0).unicode();
    if (c < 32 || c == 127) return 0; // an editing shortcut of the box, not a character
    if (t.size() == 1 && (c < 128 || (c >= 160 && c < 256))) return c;
    // The texts are kept in the drawing file's code page: a character it
    // holds (the euro sign, the typographic quotes) types its code there;
    // anything else types nothing at all.
    const std::string bytes = utf8ToCp1252(t.toStdString());
    if (bytes.size() == 1 && bytes[0] != '?') return static_cast<unsigned char>(bytes[0]);
    return Untypable;
}

} // namespace pel
