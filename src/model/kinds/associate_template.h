// A template row of an associate (kinds 11 to 20): one member of a
// definition, kept "out" and never drawn. Its kind is the member's drawn kind
// plus 10, and every field means what it means for that kind, the points
// relative to the definition's reference point; so the drawn kind's header
// reads it too.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

inline constexpr int16_t TemplateKindOffset = Kind::AssociateTemplateFirst - Kind::Line;

constexpr int16_t templateKindOf(int16_t drawnKind) { return static_cast<int16_t>(drawnKind + TemplateKindOffset); }
constexpr int16_t drawnKindOf(int16_t templateKind) { return static_cast<int16_t>(templateKind - TemplateKindOffset); }

template <class Row>
struct AssociateTemplateFields {
    Row& row;
    explicit AssociateTemplateFields(Row& r) : row(r) {}

    int16_t drawnKind() const { return drawnKindOf(row.kind); }
    auto& associateName() const { return row.associateName; }
};

} // namespace pel
