// Place Associate: the click that appends the placed copies of the current
// associate as one undo group, and the preview that shows them under the
// cursor at every mouse move.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

inline constexpr const char* PlaceBeyondBoundMessage =
    "The associate would reach beyond the drawing's limits at this point. Nothing was placed.";

void placeAssociateClick(AppState& s);
void placeAssociatePreview(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord PlaceAssociateFunction;

} // namespace pel
