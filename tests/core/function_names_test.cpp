// The function tables of the command core key on display names, compared
// exactly: a misspelt name in any of them would match nothing and silently do
// nothing. Each is checked against the 48 names of the function table.
#include "core/blank_line.h"
#include "core/dispatch.h"
#include "core/entry.h"
#include "core/layout.h"
#include "core/status.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace pel;

namespace {

// In the order the press handler tests them; the first 42 are its click chain.
const std::vector<std::string> FunctionNames = {
    "Tangent Line", "Intersection", "Insert Text", "Line", "Measure Distance", "2pt. Circle", "3pt. Circle",
    "2pt. Arc", "3pt. Arc", "Ellipse", "Curve", "Point", "Ortho Angle Match", "Text Rotation Match", "Polygon",
    "Multiple Lines", "Create Multiple Lines", "Ortho Dimension", "Place Text", "Radial Dimension", "Leader",
    "Angular Dimension", "Text Edit", "Create Hatch", "Place Hatch", "Place Associate", "Create Associate", "Copy",
    "Move", "Break", "Trim", "Stretch", "Mirror Copy", "Radial Copy", "Rotate", "Scale", "Fillet", "Measure Area",
    "Move Dimension Text", "3pt. Rotate", "3pt. Radial Copy", "Measure Angle", "Object Select", "Window Select",
    "Window Select Filtered", "Blank Line", "Concentric Copy", "Change",
};

// Names that stand beside the functions in some tables but are never made
// current.
const std::set<std::string> DocumentedExtras = {"Arrow Size", "Hatch Scale", "Text Size"};

} // namespace

TEST(FunctionNames, TheDispatchTableHoldsTheFortyEightNamesInTheirOrder) {
    ASSERT_EQ(FunctionNames.size(), 48u);
    EXPECT_EQ(functionTableNames(), FunctionNames);
}

TEST(FunctionNames, EveryOtherTableNamesOnlyFunctions) {
    std::vector<std::string> buttons;
    for (const FunctionButton& b : FunctionButtons) buttons.emplace_back(b.function);
    const struct {
        const char* table;
        std::vector<std::string> names;
    } tables[] = {
        {"prompt table", promptTableNames()},
        {"distance functions", distanceFunctionNames()},
        {"Blank Line re-entry order", blankLineReentryOrder()},
        {"function buttons", buttons},
    };
    const std::set<std::string> known(FunctionNames.begin(), FunctionNames.end());
    for (const auto& t : tables) {
        EXPECT_FALSE(t.names.empty()) << t.table;
        for (const std::string& n : t.names)
            EXPECT_TRUE(known.count(n) || DocumentedExtras.count(n)) << "\"" << n << "\" in the " << t.table;
    }
}
