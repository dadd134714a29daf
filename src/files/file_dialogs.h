// What the file commands do around their dialogs: the request a drawing
// dialog shows and the name a save offers.
#pragma once

#include "model/settings.h"
#include "platform/dialogs.h"

#include <optional>
#include <string>

namespace pel {

struct AppState;

// The file dialogs of drawings all start in the drawing folder; a save asks
// before it overwrites a file.
FileRequest drawingDialog(const AppState& s, const char* title, const std::string& fileName, bool save);

// A name the user gave to a layer, pattern, style or associate, offered as
// the file name with its extension. The name goes through safeFileName, so
// it can never steer the file into another folder; a name with nothing left
// offers no name at all.
std::string offeredFileName(const std::string& name, const char* extension);

// The open dialog of a library file (a pattern or a style), starting in its
// remembered folder: the chosen path, whose folder is remembered from now on,
// or nothing when the user cancels. Either way the drawing area takes the
// keyboard back.
std::optional<std::string> chooseLibraryFile(AppState& s, const char* title, std::string FolderSettings::*folder,
                                             const char* filter);

} // namespace pel
