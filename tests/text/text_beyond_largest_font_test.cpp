// A text far taller than the largest font the drawing area builds, measured
// on the real surface: its width in drawing units, and so what Place Text
// stores, what Text Edit refuses and what Insert Text File stores, is the
// same at every view.
#include "core/entry_typing.h"
#include "core/layout.h"
#include "core/startup.h"
#include "model/kinds/text.h"
#include "qt/qt_surface.h"
#include "support/scripted.h"
#include "text/text_keys.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace pel;

namespace {

// The program at its start view (15 drawing units to the pixel) on the Qt
// surface.
struct OnTheQtSurface {
    test::TestApp app{false};
    QtSurface pic;
    AppState& s = app.s;
    OnTheQtSurface() {
        s.platform.pic1 = &pic;
        formLoad(s);
        recordViewEdges(s);
    }
    void command(const char* name) { s.routines.commands.at(name)(s); }
    void press(float x, float y) { s.routines.events.pic1MouseDown(s, Button::Left, 0, x, y); }
};

} // namespace

TEST(TextBeyondTheLargestFont, MeasuredAlikeAtEveryView) {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("ab.txt")).toStdString();
    std::ofstream(file, std::ios::binary) << "AB\r\n";
    struct View {
        const char* name;
        int zoomOuts;
    } views[] = {{"the start view", 0}, {"16 presses of Zoom Out", 16}, {"32 presses of Zoom Out", 32}};
    std::vector<float> placed, inserted;
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        OnTheQtSurface t;
        AppState& s = t.s;
        t.app.dialogs.inputAnswers.push_back("20000000"); // inches
        t.command("tk3");
        ASSERT_EQ(s.settings.textSize, 2.4e8f);
        for (int i = 0; i < v.zoomOuts; ++i) t.command("Command44");
        const ScaleRect view = t.pic.scale();
        const float x = view.left + 0.2f * view.width, y = view.top + 0.3f * view.height;

        t.command("funktp");
        t.press(x, y);
        test::enterInBox(s, "AB");
        ASSERT_EQ(s.objects.nextObjectIndex, 2);
        const TextFields ab{s.objects[1]};
        EXPECT_EQ(ab.height(), 2.4e8f);
        placed.push_back(ab.width());

        // Twelve letters at this height reach beyond the bound.
        t.command("funkte");
        t.press(x, y);
        ASSERT_EQ(s.cmd.pickedIndex, 1);
        t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
        test::enterInBox(s, "CDEFGHIJKL");
        ASSERT_EQ(t.app.dialogs.messages.size(), 1u) << "the edit was taken without a word";
        EXPECT_EQ(t.app.dialogs.messages[0].text, TextBeyondBoundMessage);
        EXPECT_EQ(s.objects.nextObjectIndex, 2) << "the edit was kept";
        EXPECT_EQ(TextFields{s.objects[1]}.string(), "AB");

        t.app.dialogs.openAnswers.push_back(file);
        t.command("speca23");
        t.press(x, y + 0.3f * view.height);
        ASSERT_EQ(s.objects.nextObjectIndex, 3);
        inserted.push_back(TextFields{s.objects[2]}.width());
    }
    // About as wide as high, as two capitals are, and the same whichever
    // view measured it (the font engine's rounding apart).
    EXPECT_GT(placed[0], 0.5f * 2.4e8f);
    EXPECT_LT(placed[0], 3.0f * 2.4e8f);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR(placed[i], placed[0], 0.005 * placed[0]) << views[i].name;
        EXPECT_EQ(inserted[i], placed[i]) << views[i].name << ": Insert Text File measures as Place Text does";
    }
}
