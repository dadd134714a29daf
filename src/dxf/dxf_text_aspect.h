// Set DXF Text Aspect: the width factor every exported text carries.
#pragma once

namespace pel {

struct AppState;
struct Routines;

// Asks for a new aspect; an empty answer or a cancel changes nothing, and a
// text that is not a number from 0.5 to 3 changes nothing and says so.
void setDxfTextAspect(AppState& s);

void installDxfTextAspect(Routines& r);

} // namespace pel
