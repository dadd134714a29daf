// Set DXF Text Aspect: the width factor every exported text carries, asked for,
// checked and kept.
#include "dxf/dxf_text_aspect.h"

#include "core/size_dialog.h"
#include "model/numbers.h"
#include "model/state.h"

namespace pel {

void setDxfTextAspect(AppState& s) {
    std::string& aspect = s.settings.dxfTextAspect;
    const std::optional<std::string> answer = s.platform.dialogs->inputBox(
        "Existing Aspect Ratio is " + aspect + ". Enter new Aspect Ratio.", "DXF Text Aspect Ratio", aspect);
    if (!answer || answer->empty()) return;
    // The answer is read with a full stop, like every number of a DXF file;
    // blanks around it are the typist's, not part of the value.
    const size_t b = answer->find_first_not_of(" \t"), e = answer->find_last_not_of(" \t");
    if (b == std::string::npos) return;
    const std::optional<float> v = dxfTextAspectValue(std::string_view(*answer).substr(b, e - b + 1));
    if (!v) {
        // Refused aloud, as the other dialogs that ask for a size refuse.
        s.platform.dialogs->messageBox(OutOfRangeMessage, MsgButtons::Ok, MsgIcon::None, AppTitle);
        return;
    }
    aspect = formatPattern(*v, "0.00");
}

void installDxfTextAspect(Routines& r) { r.commands["setdxftextaspect"] = setDxfTextAspect; }

} // namespace pel
