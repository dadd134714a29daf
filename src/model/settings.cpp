// The drawing settings' one computed value: the width factor of exported texts.
#include "model/settings.h"

#include "model/typed_number.h"

namespace pel {

std::optional<float> dxfTextAspectValue(std::string_view text) {
    // Blanks count too: the text goes into a DXF file as it stands.
    for (char c : text)
        if (c == ' ' || c == '\t') return std::nullopt;
    const std::optional<double> v = readDecimal(text);
    if (!v) return std::nullopt;
    const float f = static_cast<float>(*v);
    if (!(f >= DxfTextAspectMin && f <= DxfTextAspectMax)) return std::nullopt;
    return f;
}

} // namespace pel
