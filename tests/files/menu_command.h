// A menu item or button by its control name, as the window runs it.
#pragma once

#include "model/state.h"

#include <gtest/gtest.h>

#include <string>

namespace pel::test {

inline void run(AppState& s, const std::string& item) {
    auto it = s.routines.commands.find(item);
    ASSERT_TRUE(it != s.routines.commands.end() && it->second) << item << " is not usable";
    it->second(s);
}

} // namespace pel::test
