// No function keeps anything in the work registers from one event to the
// next: every function started from its panel button draws the same with the
// registers scrambled before each event.
#include "core/buttons.h"
#include "support/scrambled_registers.h"

#include <gtest/gtest.h>

#include <string>

namespace pel {
namespace {

TEST(WorkRegisters, NoFunctionKeepsAnythingInThemFromOneEventToTheNext) {
    const struct {
        const char* name;
        const test::Script* script;
    } scripts[] = {{"clicks", &test::Clicks}, {"typed distances", &test::Typed}, {"on a selection", &test::Selected}};
    test::TestApp app;
    for (const FunctionButton& b : functionButtons(app.s.routines)) {
        for (const auto& sc : scripts) {
            SCOPED_TRACE(std::string(b.function ? b.function : b.face.control) + ", " + sc.name);
            test::expectTheSameWithTheRegistersScrambled(*sc.script, b.face.control);
        }
    }
}

} // namespace
} // namespace pel
