// What a file routine hands back to its caller, and the message of a failure the
// caller still has to show.
#include "files/file_result.h"

#include "core/status.h"
#include "model/state.h"

namespace pel {

std::string fileTitleOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileResult reportFailure(AppState& s, FileOutcome outcome, const std::string& text, bool warning) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, warning ? MsgIcon::Exclamation : MsgIcon::None, AppTitle);
    FileResult r;
    r.outcome = outcome;
    r.message = text;
    return r;
}

} // namespace pel
