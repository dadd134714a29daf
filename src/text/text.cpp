// The text subsystem's entries in the routine table.
#include "text/text.h"

#include "model/routines.h"
#include "text/insert_text.h"
#include "text/pending_text.h"
#include "text/place_text.h"
#include "text/restyle.h"
#include "text/text_menu.h"

namespace pel {

// Fills the routine table with the text drawing routines, function records and menu commands;
// Place Text and Text Edit redraw typed text through these entries, so they must be set before
// typing starts.
void installText(Routines& r) {
    r.drawPendingText = drawPendingText;
    r.drawEditedText = drawEditedText;
    registerFunction(r, InsertTextFunction);
    registerFunction(r, PlaceTextFunction);
    registerFunction(r, TextEditFunction);
    r.commands["speca23"] = insertTextFile;
    r.commands["tk14"] = changeSelectFont;
    r.commands["tk14a"] = scaleSelectFont;
    installTextMenu(r);
}

} // namespace pel
