// The DXF text aspect as the setting keeps it between runs.
#pragma once

#include "model/settings.h"

#include <cstddef>
#include <string_view>

namespace pel {

// An aspect kept as the setting: one dxfTextAspectValue reads, in no more
// characters than a value of two decimals needs with room to spare. The
// dialog keeps two decimals; a longer text (a settings file edited by hand)
// would go into every exported text as a line no DXF reader takes.
inline constexpr size_t DxfTextAspectMostCharacters = 16;
inline bool usableDxfTextAspect(std::string_view text) {
    return text.size() <= DxfTextAspectMostCharacters && dxfTextAspectValue(text).has_value();
}

} // namespace pel
