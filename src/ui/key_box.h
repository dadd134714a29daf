// The main window's one-line boxes that hand their keys to the command core.
#pragma once

#include <QLineEdit>
#include <QString>

namespace pel {

class FrmMain;

// A one-line box whose keys go to the command core before the box itself
// sees them: the entry box, the setting boxes and the layer box.
//
// The line edit lays out its whole text again at every change, so a key
// would cost the more the longer the text had grown. Of a long text the
// entry box's line edit holds only the part from a little before the caret
// on; the rest waits before it (`head_`) until a key or the program needs
// the whole. The window reads and writes the box through wholeText and
// wholeCursor.
class KeyBox : public QLineEdit {
    Q_OBJECT
public:
    KeyBox(FrmMain* window, const QString& name);

    QString wholeText() const { return head_ + text(); }
    int wholeSize() const { return static_cast<int>(head_.size() + text().size()); }
    int wholeCursor() const { return static_cast<int>(head_.size()) + cursorPosition(); }
    // The caret counted in characters of the whole text, as the state counts
    // it: a character beyond the basic plane takes two places in the line
    // edit and counts once.
    int wholeCaretCharacters() const;
    // The caret `characters` into the whole text, at most at its end; a caret
    // already there stays as it is, with the selection it ends.
    void setWholeCaretCharacters(int characters);
    // Whether the box's whole text is `whole`.
    bool holds(const QString& whole) const;
    // The program's text, with the caret at its end as setText leaves it.
    void setWholeText(const QString& text);
    void setWholeCursor(int position);
    // Whether the box is taking one typed character now: a character refused
    // at the most the box holds is not a paste cut short.
    bool typingOneCharacter() const { return typingOne_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Whether the key types at the caret or deletes just before it, within
    // the part the line edit holds.
    bool staysInPart(const QKeyEvent* e) const;
    // The whole text back into the line edit.
    void gather();
    // Of a long text typed on, the part well before the caret out of it.
    void shed();

    FrmMain* window_;
    bool sheds_ = false; // the entry box, whose caret the state holds
    // The program is setting the text or the caret, not the user.
    bool programSets_ = false;
    bool typingOne_ = false;
    QString head_;
    int headCharacters_ = 0; // the characters of head_, counted as it grows
};

} // namespace pel
