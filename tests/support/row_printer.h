// How a failing comparison shows a row: GoogleTest finds these printers by
// the row's type. A drawing row reads by what its kind's fields hold, under
// the names its kind's view gives them (model/kinds), then the fields every
// row has, then any other field that holds something; a hatch or a
// multiple-line element by its own fields.
//
// The test targets include this header in every file ahead of the rest, so
// that every comparison of a row in a test program prints it the same way.
#pragma once

#include <iosfwd>

namespace pel {

struct DrawingObject;
struct HatchElement;
struct MultiLineElement;

void PrintTo(const DrawingObject& row, std::ostream* os);
void PrintTo(const HatchElement& row, std::ostream* os);
void PrintTo(const MultiLineElement& row, std::ostream* os);

} // namespace pel
