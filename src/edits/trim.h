// Trim: each selected line and arc cut, or lengthened, to a clicked boundary
// line, circle or arc, keeping the side where it was picked, in one undo
// step.
#pragma once

namespace pel {

struct AppState;

inline constexpr const char* NoValidObjectMessage = "No valid object selected!";

// The click routine of "Trim": the click names the boundary and completes
// the edit.
void trimObjects(AppState& s);

} // namespace pel
