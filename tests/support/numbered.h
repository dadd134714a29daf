// Names made of a prefix and a number, as tests make many of them.
#pragma once

#include <string>

namespace pel::test {

// "L12" from "L" and 12. Appended to the prefix rather than written
// `"L" + std::to_string(12)`: in an optimised build GCC 12 reads the literal
// put before a temporary string as a copy that may overlap itself and warns
// (-Wrestrict), wrongly.
inline std::string numbered(const char* prefix, int n) {
    std::string name = prefix;
    name += std::to_string(n);
    return name;
}

} // namespace pel::test
