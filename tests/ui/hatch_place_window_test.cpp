// Place Hatch and Measure Area in the real main window, by control names: a
// one-line pattern opened from its file, a rectangle clicked and closed with
// F1, the hatch undone as one, and an area measured without touching the
// drawing.
#include "display/view.h"
#include "files/library_files.h"
#include "support/main_window.h"
#include "support/scripted.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Window : test::MainWindow {
    // One drawing unit to the pixel, so clicks land on whole units.
    Window() { assignScale(s, 0, 0, desktop.pic1.pixelWidth(), desktop.pic1.pixelHeight()), window.showState(); }
    QString entry() { return find<QLineEdit>("entry")->text(); }
    // The pointer moves to the point, then presses.
    void click(QPoint px) { move(px), press(px); }
    void corners(QPoint a, QPoint b) {
        click(a);
        click({b.x(), a.y()});
        click(b);
        click({a.x(), b.y()});
        QTest::keyClick(pic1(), Qt::Key_F1);
    }
};

// A pattern file of one level line 10 long, repeating every 10 units.
void writeOneLinePattern(const std::string& path) {
    test::TestApp app;
    HatchElement& e = app.s.hatch.rows[0];
    e.kind = Kind::Line;
    e.x2 = 10;
    e.repeatX = e.repeatY = 10;
    e.hatchName = "oneline";
    app.s.hatch.hatchElementCount = 1;
    app.s.hatch.currentHatchName = "oneline";
    ASSERT_TRUE(writeHatchFile(app.s, path).ok());
}

} // namespace

TEST(HatchPlaceWindow, OpenAPatternFillARectangleUndoItAndMeasureASquare) {
    Window w;
    AppState& s = w.s;
    const QString path = w.dir.filePath(QStringLiteral("oneline.pmh"));
    writeOneLinePattern(path.toStdString());

    test::answerNextFileDialog(path);
    w.choose("ht8");
    ASSERT_EQ(s.cmd.currentFunction, "Place Hatch");
    EXPECT_EQ(w.entry(), "Press F1 to finish.");

    w.corners({100, 100}, {200, 160});
    const int32_t rows = s.objects.nextObjectIndex - 1;
    ASSERT_GT(rows, 0);
    EXPECT_EQ(s.objects[1].text, "Beginhatch");
    EXPECT_EQ(s.objects[rows].text, "Endhatch");
    for (int32_t i = 1; i <= rows; ++i) {
        const DrawingObject& o = s.objects[i];
        EXPECT_EQ(o.kind, Kind::Line);
        if (i > 1 && i < rows) {
            EXPECT_EQ(o.text, "Hatch");
        }
        EXPECT_EQ(o.y1, o.y2);
        EXPECT_TRUE(o.y1 > 100 && o.y1 < 160 && o.x1 >= 100 && o.x2 <= 200) << o.x1 << "," << o.y1;
    }
    EXPECT_TRUE(w.window.windowTitle().endsWith("Current Function: Place Hatch(Select hatch from list:)"))
        << w.window.windowTitle().toStdString();

    w.choose("undu");
    for (int32_t i = 1; i <= rows; ++i) EXPECT_EQ(s.objects[i].status, Status::Out) << i;
    const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;

    w.choose("ut4");
    EXPECT_EQ(w.entry(), "Press F1 to finish.");
    w.corners({300, 300}, {444, 444});
    EXPECT_EQ(w.entry(), "Area = 1' Square");
    EXPECT_EQ(s.objects.nextObjectIndex - 1, rows) << "measuring adds nothing";
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(s.undo.undoGroup, group);
    EXPECT_EQ(s.cmd.currentFunction, "Place Hatch") << "back to the base function";
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}
