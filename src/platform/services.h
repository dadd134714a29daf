// The small desktop services: the per-user settings store, the clipboard, the
// printer's page, and the host of the windows.
#pragma once

#include <cstdint>
#include <string>

namespace pel {

// Values addressed by application name, section and key; a missing key reads
// as the given default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string get(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultValue = {}) const = 0;
    // Whether the key is held at all, empty or not.
    virtual bool contains(const std::string& app, const std::string& section, const std::string& key) const = 0;
    virtual void save(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
    // Makes what was saved last beyond this run; false, with the reason, when
    // it could not be kept.
    virtual bool flush(std::string& why) { return true; }
    // Why the store could not be read when the program started, or empty. A
    // store that could not be read holds nothing and changes nothing outside.
    virtual std::string problem() const { return {}; }
    // What the store read but will not keep when it is written next, in
    // whole sentences, or empty: said once when the program starts, the store
    // itself still in use.
    virtual std::string notice() const { return {}; }
    // The store as a message names it ("The settings file ..."), or empty.
    virtual std::string where() const { return {}; }
    // Whether a copy saved earlier is kept outside the program, which a
    // failed flush leaves as it was.
    virtual bool hasEarlierCopy() const { return false; }
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const std::string& text) = 0;
};

struct PageInfo {
    bool available = false;
    double scaleWidth = 0, scaleHeight = 0; // the printable area, twips
    int orientation = 0;                    // 1 portrait, 2 landscape
    double paperWidth = 0;                  // the whole sheet's width, twips
};

// One string on the page, placed in device pixels.
struct PrintedText {
    std::string text;
    std::string face;
    double height = 0;      // character height, device pixels
    int32_t escapement = 0; // tenths of a degree, counter-clockwise as seen
    bool underline = false;
    int32_t x = 0, y = 0; // the top-left corner the string turns about
};

// The page the print job draws on. Positions are twips from the top-left
// corner of the printable area, y downward; every device counts 600 pixels to
// the inch, so pen widths and text heights mean the same on paper and in a
// PDF file. Everything is drawn in black.
class Printer {
public:
    static constexpr int DotsPerInch = 600;

    virtual ~Printer() = default;
    virtual PageInfo page() const = 0;
    virtual void setOrientation(int orientation) {}
    // Opens the document of one job; false, with the reason, when no page can
    // be printed (no printer, no file chosen, a file that cannot be written).
    virtual bool beginDocument(std::string& why) {
        why = "No printer is available.";
        return false;
    }
    virtual void setPenWidth(int devicePixels) {}
    virtual void line(float x1, float y1, float x2, float y2) {}
    virtual void point(float x, float y) {}
    virtual void text(const PrintedText& t) {}
    // Sends the page; false, with the reason, when it could not be finished.
    virtual bool endDocument(std::string& why) { return true; }
    // The full path of the file the last document went into, or empty when
    // it went to a printer.
    virtual std::string outputFile() const { return {}; }
};

// What the program asks of the window system beyond its own controls.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Pops up the Edits menu with its right edge at the drawing area's top-right corner.
    virtual void popupEditsMenu() = 0;
    virtual void showFilterDialog() = 0;
    virtual void hideFilterDialog() = 0;
    virtual void showHelpWindow() = 0;
    // Closes the filter dialog and the help window at shutdown.
    virtual void closeAuxiliaryWindows() = 0;
    // Ends the program at once (from inside the closing of the main window).
    virtual void endProgram() = 0;
    // The hourglass over the main window and the drawing area while a file is
    // read or written.
    virtual void setWaitCursor(bool on) {}
};

} // namespace pel
