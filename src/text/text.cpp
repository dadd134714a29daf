#include "text/text.h"

#include "model/routines.h"
#include "text/pending_text.h"

namespace pel {

void installText(Routines& r) {
    r.drawPendingText = drawPendingText;
    r.drawEditedText = drawEditedText;
}

} // namespace pel
