// The one-line boxes that hand their keys to the command core, holding a long text
// in part and keeping the caret the user places.
#include "ui/key_box.h"

#include "ui/frmMain.h"
#include "ui/window_style.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace pel {

namespace {

// The boxes hold texts in the drawing file's code page, which shaping leaves
// as they are. Laid out without it, a box's text costs little per character,
// so a key typed after a long text costs about what one after a short text
// does. Whatever font a box is given keeps the other attributes it has.
void layOutUnshaped(QWidget* w) {
    if (w->font().styleStrategy() & QFont::PreferNoShaping) return;
    QFont f = w->font();
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(f.styleStrategy() | QFont::PreferNoShaping));
    w->setFont(f);
}

} // namespace

KeyBox::KeyBox(FrmMain* window, const QString& name)
    : QLineEdit(window), window_(window), sheds_(name == QLatin1String("entry")) {
    setObjectName(name);
    setStyleSheet(boxStyle());
    layOutUnshaped(this);
    if (!sheds_) return;
    // The caret the user places, by a key, a click, a drag or a menu of the
    // box, is the state's at once, so that showing the state leaves it there.
    auto placed = [this] {
        if (!programSets_) window_->entryCaretPlaced(this);
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, placed);
    connect(this, &QLineEdit::selectionChanged, this, placed);
}

void KeyBox::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) layOutUnshaped(this);
}

bool KeyBox::holds(const QString& whole) const {
    const qsizetype part = head_.size();
    return whole.size() == part + text().size() && QStringView(whole).left(part) == head_ &&
           QStringView(whole).mid(part) == text();
}

void KeyBox::setWholeText(const QString& text) {
    if (holds(text)) return;
    const QScopedValueRollback<bool> program(programSets_, true);
    head_.clear();
    headCharacters_ = 0;
    setText(text);
}

void KeyBox::setWholeCursor(int position) {
    const QScopedValueRollback<bool> program(programSets_, true);
    if (position < head_.size()) gather();
    setCursorPosition(position - static_cast<int>(head_.size()));
}

namespace {

// A low surrogate after a high one ends a character that began before it.
bool continuesCharacter(QStringView units, qsizetype i) {
    return i > 0 && units[i].isLowSurrogate() && units[i - 1].isHighSurrogate();
}

int charactersIn(QStringView units) {
    int n = 0;
    for (qsizetype i = 0; i < units.size(); ++i)
        if (!continuesCharacter(units, i)) ++n;
    return n;
}

} // namespace

int KeyBox::wholeCaretCharacters() const {
    return headCharacters_ + charactersIn(QStringView(text()).left(cursorPosition()));
}

void KeyBox::setWholeCaretCharacters(int characters) {
    if (characters == wholeCaretCharacters()) return;
    // A text has no more characters than places: at or past that, the end.
    if (characters >= wholeSize()) {
        setWholeCursor(wholeSize());
        return;
    }
    const QString whole = wholeText();
    qsizetype place = 0;
    for (int n = 0; place < whole.size(); ++place) {
        if (continuesCharacter(whole, place)) continue;
        if (n++ == characters) break;
    }
    setWholeCursor(static_cast<int>(place));
}

namespace {

bool typesCharacter(const QKeyEvent* e) {
    const QString t = e->text();
    return !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && t.size() == 1 && t.at(0).isPrint();
}

} // namespace

bool KeyBox::staysInPart(const QKeyEvent* e) const {
    if (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true; // the command core takes the whole text
    case Qt::Key_Backspace: return hasSelectedText() ? selectionStart() > 0 : cursorPosition() > 0;
    default: return typesCharacter(e);
    }
}

void KeyBox::gather() {
    if (head_.isEmpty()) return;
    const QSignalBlocker quiet(this);
    const int shift = static_cast<int>(head_.size());
    const int caret = cursorPosition() + shift;
    const int start = hasSelectedText() ? selectionStart() + shift : -1;
    const int length = static_cast<int>(selectedText().size());
    setText(head_ + text());
    head_.clear();
    headCharacters_ = 0;
    if (start < 0) setCursorPosition(caret);
    else if (caret == start) setSelection(start + length, -length);
    else setSelection(start, length);
}

void KeyBox::shed() {
    // Kept before the caret: more characters than any box shows.
    constexpr int LongText = 1000, Kept = 500;
    if (!sheds_ || hasSelectedText() || text().size() <= LongText) return;
    const int cut = cursorPosition() - Kept;
    if (cut <= 0) return;
    const QSignalBlocker quiet(this);
    const QString held = text();
    head_ += held.left(cut);
    headCharacters_ += charactersIn(QStringView(held).left(cut));
    setText(held.mid(cut));
    // The line edit scrolls its text only as it paints: painted once with the
    // caret at the start, it shows the caret where it was, at the right edge.
    setCursorPosition(0);
    repaint();
    setCursorPosition(Kept);
}

void KeyBox::keyPressEvent(QKeyEvent* e) {
    const QScopedValueRollback<bool> typing(typingOne_, typesCharacter(e));
    if (!head_.isEmpty() && !staysInPart(e)) gather();
    // A line edit takes no more than maxLength characters: nor does the
    // whole text.
    const bool full =
        !head_.isEmpty() && !hasSelectedText() && typesCharacter(e) && head_.size() + text().size() >= maxLength();
    if (!window_->boxKey(this, e) && !full) QLineEdit::keyPressEvent(e);
    window_->showState();
    shed();
}

void KeyBox::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    window_->boxClicked(this);
}

void KeyBox::contextMenuEvent(QContextMenuEvent* e) {
    gather(); // its commands (Select All, Copy) act on the whole text
    QLineEdit::contextMenuEvent(e);
}

void KeyBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    window_->boxFocusIn(this);
}

void KeyBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    window_->boxFocusOut(this);
}

} // namespace pel
