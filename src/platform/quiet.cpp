// Quiet stand-ins for the platform services: they keep what a caller can read back
// and otherwise do nothing.
#include "platform/quiet.h"

namespace pel {

QuietSurface::QuietSurface(int pixelWidth, int pixelHeight)
    : width_(pixelWidth),
      height_(pixelHeight), scale_{0, 0, static_cast<float>(pixelWidth * 15), static_cast<float>(pixelHeight * 15)} {}

void QuietSurface::resizePixels(int w, int h) {
    // The view keeps its top-left corner and its units per pixel, so a resize
    // shows more or less of the drawing without distorting it.
    if (width_ > 0) scale_.width = scale_.width * static_cast<float>(w) / static_cast<float>(width_);
    if (height_ > 0) scale_.height = scale_.height * static_cast<float>(h) / static_cast<float>(height_);
    width_ = w;
    height_ = h;
}

void QuietSurface::setScaleModePixels() { scale_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

float QuietSurface::textWidth(const std::string& text) const {
    // A fixed advance keeps widths proportional to the scale, which is all a
    // caller without a real font can rely on.
    if (width_ == 0) return 0;
    const double pixels = 0.6 * fontSize_ * static_cast<double>(text.size());
    return static_cast<float>(pixels * scale_.width / width_);
}

float QuietSurface::widestCharacter() const { return textWidth("m"); }

MsgResult QuietDialogs::messageBox(const std::string&, MsgButtons buttons, MsgIcon, const std::string&) {
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

std::string MemorySettingsStore::get(const std::string& app, const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    auto it = values.find({app, section, key});
    return it == values.end() ? defaultValue : it->second;
}

void MemorySettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                               const std::string& value) {
    values[{app, section, key}] = value;
}

Platform::Platform()
    : quietSurface_(std::make_unique<QuietSurface>()), quietStore_(std::make_unique<MemorySettingsStore>()) {
    // The dialogs, printer and host keep nothing, so one shared stand-in serves
    // every state; the clipboard's text is never read back by the program.
    static QuietDialogs dialogsInstance;
    static QuietPrinter printerInstance;
    static QuietWindowHost hostInstance;
    static QuietClipboard clipboardInstance;
    pic1 = quietSurface_.get();
    store = quietStore_.get();
    dialogs = &dialogsInstance;
    printer = &printerInstance;
    host = &hostInstance;
    clipboard = &clipboardInstance;
}

Platform::~Platform() = default;
Platform::Platform(Platform&&) noexcept = default;
Platform& Platform::operator=(Platform&&) noexcept = default;

} // namespace pel
