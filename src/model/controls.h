// What the windows show and what the procedures read back from them: texts of
// boxes, captions, list rows, menu marks and the keyboard focus. The Qt
// windows show this after every event; the tests read it directly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pel {

// Where the keyboard focus is meant to be.
enum class Focus { None, Pic1, Entry, List1, Combo3, FilterList, HelpTopics };

struct MenuItemState {
    bool checked = false;
    bool enabled = true;
    std::string caption; // empty: the caption of the window's design
};

struct FilterDialogControls {
    std::string caption;
    std::vector<std::string> list1;
    std::string text1, text2, text3, text4; // layer, object, colour and style settings
    std::string text5;                      // hidden: the layer row chosen in the list
    int32_t text3Colour = 0;
    bool visible = false;
};

// The help window holds nothing of the drawing: only what its two controls
// show, kept while it is hidden and dropped when it is unloaded.
struct HelpWindowControls {
    bool loaded = false;
    bool visible = false;
    std::string combo1;                   // the topic list's own text field
    std::vector<std::string> combo1Items; // the topics, in the order added
    std::string text1;                    // the text box, lines ending CR LF
};

// The characters of a UTF-8 text: the unit the entry box's caret counts in.
inline int32_t characterCount(const std::string& text) {
    int32_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

struct Controls {
    std::string caption; // frmMain's caption

    std::string entry; // the entry box
    // Where its caret stands, counted in characters of the text (not the
    // bytes of their UTF-8 form, nor the window's UTF-16 units).
    int32_t entryCaretCharacters = 0;
    // While a text is typed (Place Text, Text Edit, the leader's): the box
    // shows a text the program put there, not the text being typed, which
    // entryTyped keeps.
    bool entryMessage = false;
    // What the user typed into the box, which a message there hides until the
    // next key: gone once the box is emptied, or for a function that shows its
    // text as it grows (Place Text, Text Edit), once it clears the box.
    std::string entryTyped;

    // Hidden work boxes of the main window.
    std::string text1, text2, text3, calc, calc2, dime1, dime2, dime3;
    // The hidden box `snapbox`: the code of the parked one-shot snap
    // (model/one_shot_snaps.h), empty while none is parked.
    std::string parkedSnapCode;

    // The label `snaplab`: the parked snap's caption, or "Zoom Window is on:"
    // while Zoom Window waits (made from `CommandState::zoomWindow` in
    // model/modes.h).
    std::string parkedSnapCaption;
    std::string memy; // the memory gauge

    // The captions of the Ortho button `Command8` and the Blank button
    // `Command9`, made from the modes they show (model/modes.h).
    std::string orthoCaption;
    std::string blankLineCaption;

    // Setting boxes.
    std::string angle, textrot, assrot, hatrot, snapper;
    std::string label17 = "Text"; // the caption above textrot

    // Line colour and style box: its text, text colour and font.
    std::string setts;
    int32_t settsColour = 0;
    std::string settsFontName;

    std::string combo3;             // the working layer's row text
    std::string label3;             // the selection list's mode
    std::vector<std::string> list1; // the selection list
    int32_t list1Index = -1;

    Focus focus = Focus::None;

    // Menu items by control name: check marks and whether they can be used.
    std::map<std::string, MenuItemState> menu;

    FilterDialogControls filter;
    HelpWindowControls help;

    bool checked(const std::string& name) const {
        auto it = menu.find(name);
        return it != menu.end() && it->second.checked;
    }
    void setChecked(const std::string& name, bool on) { menu[name].checked = on; }
    // A caption the program has set, or `design` when it has set none.
    std::string captionOr(const std::string& name, const std::string& design) const {
        auto it = menu.find(name);
        return it == menu.end() || it->second.caption.empty() ? design : it->second.caption;
    }
};

} // namespace pel
