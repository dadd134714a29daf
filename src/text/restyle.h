// Change Select Font and Scale Select Font: every selected text, dimension
// and leader replaced by a copy in another font or at another size, in one
// undo step; other selected objects are only deselected.
#pragma once

#include <optional>
#include <string>

namespace pel {

struct AppState;

inline constexpr const char* NoValidEntityMessage = "No valid entity selected!";
inline constexpr const char* ScaleFactorMessage = "Scaling factor must be > 0.25 and < 4!";
inline constexpr const char* RestyleBeyondBoundMessage =
    "The change would take an object beyond the drawing's limits. Nothing was changed.";

void changeSelectFont(AppState& s);
void scaleSelectFont(AppState& s);

// The factor of an answer to Scale Select Font: its cleaned text (a comma is
// a decimal point), or nothing when a character is neither a digit nor a
// point. The caller reads the number and checks its range.
std::optional<std::string> cleanScaleAnswer(const std::string& answer);

} // namespace pel
