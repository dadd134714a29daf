// The small desktop services: the per-user settings store, the clipboard, the
// printer's page, and the host of the windows.
#pragma once

#include <string>

namespace pel {

// Values addressed by application name, section and key; a missing key reads
// as the given default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string get(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultValue = {}) const = 0;
    virtual void save(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const std::string& text) = 0;
};

struct PageInfo {
    bool available = false;
    double scaleWidth = 0, scaleHeight = 0; // twips
    int orientation = 0;                    // 1 portrait, 2 landscape
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual PageInfo page() const = 0;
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
    virtual int screenWidthTwips() const = 0;
};

} // namespace pel
