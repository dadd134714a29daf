// The File menu's drawing commands: Open Drawing, Close, Save Drawing, Save
// Selected and Exit, with the question that guards unsaved work.
#pragma once

namespace pel {

struct AppState;
struct Routines;
class WindowHost;

// The hourglass for as long as a file is read or written (when `show`).
class WaitCursor {
public:
    WaitCursor(AppState& s, bool show);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    WindowHost* host_;
};

inline constexpr const char* DrawingFilter = "Pelmora Drawing (*.pmd)|*.pmd";
inline constexpr const char* UntitledName = "untitled.pmd";

void openDrawing(AppState& s);  // fil4
void closeDrawing(AppState& s); // fil5
void saveDrawing(AppState& s);  // fil7
void saveSelected(AppState& s); // fil9
void exitProgram(AppState& s);  // fil14

// The save offered after "Yes" to the unsaved-changes question: the Save
// Drawing dialog in the drawing folder with the drawing's name, then a full
// save. True only when the drawing was written; a cancelled dialog or a
// failed write leaves the drawing unsaved and the caller must not go on.
bool saveBeforeLeaving(AppState& s);

// The question before a command replaces the drawing ("Save Changes to ",
// Yes or No): true when it may go on. Only a drawing that was really written,
// or the user's "No", lets it; the question left by Esc or its close button,
// and a cancelled or failed save, keep the drawing and its work.
bool mayReplaceDrawing(AppState& s);

// Registers the File menu, the user settings, the colour, line style and
// number display menus, the layer commands, the selection list and Match
// Selected Properties.
void installFileMenu(Routines& r);

} // namespace pel
