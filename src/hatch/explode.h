// Explode Selected: the selected members of placed hatches become plain
// objects, as one edit that a single Undo takes back. A member is a selected
// line, circle, arc or point whose text is not the empty value.
#pragma once

namespace pel {

struct AppState;

void explodeSelected(AppState& s); // ht22

} // namespace pel
