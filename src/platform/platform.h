// The platform services one run of the program uses. A fresh AppState gets
// quiet stand-ins that draw nothing and answer every question negatively; the
// desktop and the tests plug in their own.
#pragma once

#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/surface.h"

#include <memory>
#include <string>

namespace pel {

struct Platform {
    Surface* pic1;
    Dialogs* dialogs;
    SettingsStore* store;
    Clipboard* clipboard;
    Printer* printer;
    WindowHost* host;
    // Where the file dialogs of a kind whose work folder is not yet set open.
    std::string documentsFolder;
    // The decimal separator of the user's regional settings, for the few
    // read-outs that follow them (the measured angle).
    std::string decimalSeparator = ".";

    Platform();
    ~Platform();
    Platform(Platform&&) noexcept;
    Platform& operator=(Platform&&) noexcept;

private:
    // The stand-ins that keep values (scale, stored settings) belong to one state.
    std::unique_ptr<Surface> quietSurface_;
    std::unique_ptr<SettingsStore> quietStore_;
};

} // namespace pel
