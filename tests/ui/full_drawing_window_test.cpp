// A drawing at the table's size in the real main window: opened from a file, zoomed, panned,
// a line drawn, undone and redone, zoomed to all; after each step the window
// shows the picture that painting in one pass, shaping every text anew, gives.
#include "display/redraw.h"
#include "files/drawing_file.h"
#include "model/object_table.h"
#include "support/main_window.h"
#include "support/scripted.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

using namespace pel;

namespace {

// A drawing one object short of the table's 79,900 (room for the line drawn
// last): lines in every style, circles, points and texts turned and plain,
// saved as a user's drawing.
std::string saveFullDrawing(const QTemporaryDir& dir) {
    test::TestApp app;
    AppState& s = app.s;
    std::mt19937 rng(9);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const int32_t pens[] = {Colour::Blue, Colour::Green, Colour::Aqua, Colour::Red, Colour::Yellow, Colour::White};
    for (int32_t i = 0; i < ObjectTable::MaxObjects - 1; ++i) {
        DrawingObject& o = newRow(s);
        o.status = Status::On;
        o.layer = 1;
        o.colour = pens[rng() % 6];
        o.lineStyle = static_cast<int16_t>(i % 5);
        const float x = uni(0, 20000), y = uni(0, 12000);
        switch (i % 5) {
        case 0:
        case 1: o.kind = Kind::Line, o.x1 = x, o.y1 = y, o.x2 = x + uni(-400, 400), o.y2 = y + uni(-400, 400); break;
        case 2: o.kind = Kind::Circle, o.x1 = x, o.y1 = y, o.radius = uni(20, 300); break;
        case 3: o.kind = Kind::Point, o.x1 = x, o.y1 = y; break;
        default:
            o.kind = Kind::Text, o.x1 = x, o.y1 = y, o.x2 = 96, o.radius = 500, o.fontName = "Arial";
            o.text = "Room " + std::to_string(i % 400);
            o.startAngle = i % 3 ? 0 : 30;
            break;
        }
        commitNewRow(s);
    }
    const std::string path = dir.filePath(QStringLiteral("full.pmd")).toStdString();
    EXPECT_TRUE(writeDrawing(s, path));
    return path;
}

// The picture the window shows against the same repaint painted in one pass.
void expectOnePassPicture(test::MainWindow& w, const char* step) {
    QtSurface& pic = w.desktop.pic1;
    const QImage shown = pic.image();
    EXPECT_EQ(w.pic1()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown) << step;
    const int bands = pic.paintBands();
    pic.setPaintBands(1);
    pic.setReuseTextLayouts(false);
    redrawAll(w.s);
    EXPECT_TRUE(pic.image() == shown) << step;
    pic.setPaintBands(bands);
    pic.setReuseTextLayouts(true);
    redrawAll(w.s);
}

} // namespace

TEST(FullDrawingWindow, OpenZoomPanAndUndoShowThePictureOfOnePass) {
    QTemporaryDir dir;
    const std::string path = saveFullDrawing(dir);
    test::ScriptedDialogs dialogs; // outlives the window that answers through it
    test::MainWindow w;
    w.desktop.pic1.setPaintBands(4); // bands also where the machine has fewer cores
    w.s.platform.dialogs = &dialogs;
    dialogs.openAnswers.push_back(path);
    const ScaleRect shownBefore = w.desktop.pic1.scale();
    w.find<QAction>("fil4")->trigger();
    ASSERT_EQ(w.s.objects.nextObjectIndex, ObjectTable::MaxObjects);
    expectOnePassPicture(w, "open");
    {
        // The window measured the texts together; the view they fit is the
        // one a surface measuring each text alone fits.
        test::TestApp alone;
        QtSurface pic(w.desktop.pic1.pixelWidth(), w.desktop.pic1.pixelHeight());
        pic.setPaintBands(1);
        pic.setScale(shownBefore);
        alone.s.platform.pic1 = &pic;
        ASSERT_EQ(readDrawing(alone.s, path).outcome, FileOutcome::Done);
        EXPECT_EQ(w.desktop.pic1.scale(), pic.scale());
    }

    w.click("Command44"); // ZMO
    expectOnePassPicture(w, "zoom out");
    w.click("Command42"); // ZMA
    expectOnePassPicture(w, "zoom all");
    const ScaleRect before = w.desktop.pic1.scale();
    QTest::keyClick(w.pic1(), Qt::Key_Left);
    EXPECT_LT(w.desktop.pic1.scale().left, before.left) << "panned";
    expectOnePassPicture(w, "pan");

    w.click("funkli");
    w.press(QPoint(100, 100));
    w.move(QPoint(300, 200));
    w.press(QPoint(300, 200));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    const int parts = w.desktop.pic1.partsRepainted();
    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(w.s.objects[ObjectTable::MaxObjects].status, Status::Out);
    expectOnePassPicture(w, "undo");
    w.find<QAction>("redu")->trigger();
    EXPECT_EQ(w.s.objects[ObjectTable::MaxObjects].status, Status::On);
    expectOnePassPicture(w, "redo");
    // Each repainted only what the line can reach.
    EXPECT_EQ(w.desktop.pic1.partsRepainted(), parts + 2);
    w.click("Command42"); // ZMA
    expectOnePassPicture(w, "zoom all after the undo");
}
