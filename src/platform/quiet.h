// Quiet stand-ins for the platform services: they keep the state a caller can
// read back (scale, pen, font) and otherwise do nothing. Every fresh AppState
// starts with them, so procedures never meet a missing service.
#pragma once

#include "platform/platform.h"

#include <map>
#include <tuple>

namespace pel {

class QuietSurface : public Surface {
public:
    // The drawing area's design size; the scale starts as its size in twips
    // (15 to a pixel), which is the first view before any zoom.
    QuietSurface(int pixelWidth = 609, int pixelHeight = 617);

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    // From the default 609 pixels and 9135 units, a resize to 1218 pixels gives 18270 units, still
    // 15 to a pixel. A side that was 0 pixels keeps its scale extent, as there is nothing to
    // divide by.
    void resizePixels(int w, int h);
    ScaleRect scale() const override { return scale_; }
    void setScale(const ScaleRect& r) override { scale_ = r; }
    void setScaleModePixels() override;
    int32_t foreColor() const override { return foreColor_; }
    void setForeColor(int32_t c) override { foreColor_ = c; }
    PenStyle drawStyle() const override { return drawStyle_; }
    void setDrawStyle(PenStyle s) override { drawStyle_ = s; }
    int drawWidth() const override { return drawWidth_; }
    void setDrawWidth(int w) override { drawWidth_ = w; }
    int32_t backColor() const override { return 0; }
    void line(float, float, float, float) override {}
    void circle(float, float, float) override {}
    void arc(float, float, float, double, double) override {}
    void pset(float, float) override {}
    void cls() override {}
    std::string fontName() const override { return fontName_; }
    void setFontName(const std::string& n) override { fontName_ = n; }
    double fontSize() const override { return fontSize_; }
    void setFontSize(double s) override { fontSize_ = s; }
    bool fontUnderline() const override { return underline_; }
    void setFontUnderline(bool on) override { underline_ = on; }
    // Counts bytes, not characters, at 0.6 of the font size each; face and underline play no part.
    // At the starting size and scale, four bytes give 0.6 * 8.25 * 4 = 19.8 pixels, or 297 units.
    float textWidth(const std::string& text) const override;
    // Every byte has the same advance, so measuring one letter gives the bound for all single-byte
    // characters: 74.25 units at the start.
    float widestCharacter() const override;
    // True tells the caller the angle could be represented, so it carries on as if the text were
    // drawn.
    bool drawRotatedText(const std::string&, float, float, double, int32_t) override { return true; }
    void copyToBacking() override {}
    void restoreFromBacking() override {}

protected:
    int width_, height_;
    ScaleRect scale_;
    int32_t foreColor_ = 0;
    PenStyle drawStyle_ = PenStyle::Solid;
    int drawWidth_ = 1;
    std::string fontName_ = "MS Sans Serif";
    double fontSize_ = 8.25;
    bool underline_ = false;
};

// Answers at once like a user who backs out, so callers follow their cancel path without a window
// ever opening.
class QuietDialogs : public Dialogs {
public:
    // A lone Ok button yields Ok, YesNo yields No, and both sets with a Cancel button yield
    // Cancel.
    MsgResult messageBox(const std::string&, MsgButtons buttons, MsgIcon, const std::string&) override;
    // No value means cancelled, which differs from an empty string entered and accepted.
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
    bool printerSetup(const std::string&) override { return false; }
};

// Keeps what is saved in memory for the life of the object.
class MemorySettingsStore : public SettingsStore {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue = {}) const override;
    // Tells a key saved with an empty value from a missing one; get returns an empty string for
    // both when no default is passed.
    bool contains(const std::string& app, const std::string& section, const std::string& key) const override {
        return values.contains({app, section, key});
    }
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    // Keys match exactly, case included, and saving an existing key replaces its value.
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
};

// Platform hands the same instance to every state, so text set through one replaces what another
// set.
class QuietClipboard : public Clipboard {
public:
    void clear() override { text.clear(); }
    void setText(const std::string& t) override { text = t; }
    std::string text;
};

class QuietPrinter : public Printer {
public:
    // The default page has available false and zero sizes; the inherited beginDocument likewise
    // refuses the job with a reason.
    PageInfo page() const override { return {}; }
};

class QuietWindowHost : public WindowHost {
public:
    void popupEditsMenu() override {}
    void showFilterDialog() override {}
    void hideFilterDialog() override {}
    void showHelpWindow() override {}
    void closeAuxiliaryWindows() override {}
    // Returns to the caller, so code after the call still runs here.
    void endProgram() override {}
};

} // namespace pel
