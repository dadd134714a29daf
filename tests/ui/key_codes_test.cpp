// How Qt's keys reach the handlers: by code only the keys the handlers know by
// code, so that no other key folds onto one of them; as a character only what
// the drawing's code page holds.
#include "model/routines.h"
#include "ui/key_codes.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace pel;

TEST(KeyCodes, OnlyTheKeysTheHandlersKnowPassByCode) {
    struct Case {
        int qtKey;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Escape, Key::Esc},
        {Qt::Key_F1, Key::F1},
        {Qt::Key_Shift, Key::Shift},
        {Qt::Key_Control, Key::Ctrl},
        {Qt::Key_Left, Key::Left},
        {Qt::Key_Up, Key::Up},
        {Qt::Key_Right, Key::Right},
        {Qt::Key_Down, Key::Down},
        {Qt::Key_Return, Key::Enter},
        {Qt::Key_Enter, Key::Enter},
        {Qt::Key_Backspace, Key::Backspace},
        {Qt::Key_Delete, Key::Delete},
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_0, '0'},
        {Qt::Key_9, '9'},
        // Keys whose Qt codes, cut to 16 bits, would read as Right, Shift,
        // Left or Ctrl.
        {Qt::Key_Apostrophe, NoKeyCode},
        {Qt::Key_Home, NoKeyCode},
        {Qt::Key_NumLock, NoKeyCode},
        {Qt::Key_Alt, NoKeyCode},
        {Qt::Key_F2, NoKeyCode},
        {Qt::Key_Comma, NoKeyCode},
        {Qt::Key_Space, NoKeyCode},
    };
    for (const Case& c : cases) EXPECT_EQ(programKeyCode(c.qtKey), c.code) << std::hex << c.qtKey;
}

TEST(KeyCodes, AKeyTypesItsCharacterInTheDrawingsCodePageOrNothing) {
    struct Case {
        int qtKey;
        const char16_t* text;
        int ascii;
    };
    const Case cases[] = {
        {Qt::Key_Escape, u"\x1b", Key::Esc},
        {Qt::Key_Return, u"\r", Key::Enter},
        {Qt::Key_Enter, u"\r", Key::Enter},
        {Qt::Key_Backspace, u"\b", Key::Backspace},
        {Qt::Key_A, u"a", 'a'},
        {Qt::Key_A, u"A", 'A'},
        {Qt::Key_Comma, u",", ','},
        {Qt::Key_Eacute, u"\u00E9", 0xE9},
        {0, u"\u20AC", 0x80}, // the euro sign, at its place in the code page
        {0, u"\u201C", 0x93}, // a typographic quote
        {0, u"\u0665", Untypable},
        {0, u"\U0001F600", Untypable},
        {Qt::Key_V, u"\x16", 0}, // Ctrl+V: the box's shortcut, no character
        {Qt::Key_Delete, u"\x7f", 0},
        {Qt::Key_Shift, u"", 0},
        {Qt::Key_F1, u"", 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QKeyEvent e(QEvent::KeyPress, c.qtKey, Qt::NoModifier, text);
        EXPECT_EQ(keyAscii(&e), c.ascii) << text.toStdString();
    }
}

TEST(KeyCodes, ShiftCtrlAndAltAddUpAndNoOtherModifierCounts) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        int shift;
    };
    const Case cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
        {Qt::MetaModifier | Qt::KeypadModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(shiftState(c.modifiers), c.shift) << c.modifiers.toInt();
}
