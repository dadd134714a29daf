// Match Selected Properties: the selected objects' colour, line style, layer,
// text, arrow and font settings become the current ones.
#pragma once

namespace pel {

struct AppState;
struct Routines;

// The speca12 menu item. Selected rows are taken in row order, each
// overwriting what an earlier one gave, so the most recently created object
// decides; then everything is deselected and every display of the settings
// follows. A value no setting can hold (a justification outside 0..2, an
// arrow style outside 1..3, a size that is not above 0, a layer row not in
// use, a colour that is no pen, a line style outside 0..4, an empty font
// name) leaves that setting as it was.
void matchSelectedProperties(AppState& s);

void installMatchProperties(Routines& r);

} // namespace pel
