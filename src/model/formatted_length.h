// A length or an area as the current number style writes it: what the length
// formatter gives every subsystem that shows one.
#pragma once

#include <string>

namespace pel {

struct FormattedLength {
    std::string text;
    // The parts, as the hidden boxes dime1 to dime3 hold them.
    std::string dime1 = "0", dime2 = "0", dime3 = "0";
    // The length converted: in inches, feet, metres ... and rounded, as the
    // style writes it; unchanged (doubled for a diameter) in "us".
    double value = 0;
};

} // namespace pel
