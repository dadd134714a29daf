// Stretch and Move Dimension Text in the real main window, by control names:
// one end of a drawn line stretched by a typed distance and undone, then the
// text of an opened drawing's ortho dimension slid along its line and undone.
#include "edits/function_memory.h"
#include "files/drawing_file.h"
#include "model/object_table.h"
#include "support/main_window.h"
#include "support/scripted.h"
#include "support/undo_step.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pel;

namespace {

// The pixel of the drawing area that shows a drawing point.
QPoint pixelOf(test::MainWindow& w, float x, float y) {
    const ScaleRect r = w.desktop.pic1.scale();
    return {static_cast<int>(std::lround((x - r.left) / r.width * w.desktop.pic1.pixelWidth())),
            static_cast<int>(std::lround((y - r.top) / r.height * w.desktop.pic1.pixelHeight()))};
}

// A drawing of one ortho dimension, 1440 long, written by the program itself.
void writeDimensionDrawing(const std::string& path) {
    test::TestApp app;
    DrawingObject& d = newRow(app.s);
    d.kind = Kind::OrthoDimension;
    d.x1 = 0, d.y1 = 0, d.x2 = 1440, d.y2 = 0;
    d.x3 = 1440, d.y3 = -200, d.x4 = 0, d.y4 = -200;
    d.x5 = 600, d.y5 = -290;
    d.arrowStyle = 1, d.arrowSize = 48, d.endAngle = 48;
    d.text = "10'-0\"", d.fontName = "Arial";
    d.colour = Colour::Aqua, d.layer = 1, d.status = Status::On;
    commitNewRow(app.s);
    closeUndoStep(app.s);
    ASSERT_TRUE(writeDrawing(app.s, path).ok());
}

} // namespace

TEST(StretchWindow, StretchOneEndByATypedDistanceThenSlideADimensionText) {
    test::MainWindow w;
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");

    w.click("funkli");
    w.press(QPoint(100, 200)), w.move(QPoint(300, 200)), w.press(QPoint(300, 200));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject line = w.s.objects[1];

    w.click("funkos");
    w.press(QPoint(200, 201));
    ASSERT_EQ(w.s.objects[1].status, Status::Sel);

    w.press(QPoint(400, 400), Qt::RightButton);
    QMenu* edits = w.window.editsMenu();
    ASSERT_TRUE(edits->isVisible());
    auto* stretch = w.find<QAction>("editsstretch");
    ASSERT_TRUE(stretch->isEnabled());
    stretch->trigger();
    edits->hide();
    EXPECT_TRUE(w.caption().endsWith("Stretch(Place window around points to be moved:)")) << w.caption().toStdString();

    // A window round the line's end, a base point, and one foot to the right typed.
    w.press(QPoint(280, 180));
    w.move(QPoint(320, 220));
    w.press(QPoint(320, 220));
    w.press(QPoint(500, 500));
    w.move(QPoint(600, 500));
    auto* entry = w.find<QLineEdit>("entry");
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("1'"));
    QTest::keyClick(entry, Qt::Key_Return);

    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    const DrawingObject& copy = w.s.objects[2];
    EXPECT_EQ(w.s.objects[1].status, Status::Out);
    EXPECT_EQ(copy.status, Status::On);
    EXPECT_EQ(copy.x1, line.x1);
    EXPECT_EQ(copy.y1, line.y1);
    EXPECT_EQ(copy.x2, line.x2 + 144) << "only that end moved";
    EXPECT_EQ(copy.y2, line.y2);
    EXPECT_TRUE(w.caption().contains("Current Function: Object Select")) << w.caption().toStdString();

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(w.s.objects[1].status, Status::On);
    EXPECT_EQ(w.s.objects[2].status, Status::Out);

    // A small drawing with an ortho dimension, opened without saving this one.
    const std::string path = w.dir.filePath(QStringLiteral("dimension.pmd")).toStdString();
    writeDimensionDrawing(path);
    QTimer::singleShot(0, [path] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the save question";
        test::answerNextFileDialog(QString::fromStdString(path));
        box->button(QMessageBox::No)->click();
    });
    w.choose("fil4");
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject dimension = w.s.objects[1];
    ASSERT_EQ(dimension.kind, Kind::OrthoDimension);

    w.choose("dim11");
    EXPECT_TRUE(w.caption().endsWith("Move Dimension Text(Click near text:)")) << w.caption().toStdString();
    w.press(pixelOf(w, 605, -285));
    EXPECT_TRUE(w.caption().endsWith("(Enter new text location:)"));
    const QImage before = w.desktop.pic1.image();
    w.move(pixelOf(w, 1000, -250));
    EXPECT_NE(w.desktop.pic1.image(), before) << "the text follows";
    EXPECT_GT(editMemory(w.s).moveDimText.text.x, 900) << "toward the second end";
    w.press(pixelOf(w, 1000, -250));

    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    const DrawingObject& moved = w.s.objects[2];
    EXPECT_EQ(w.s.objects[1].status, Status::Out);
    EXPECT_EQ(moved.kind, Kind::OrthoDimension);
    EXPECT_EQ(moved.y5, dimension.y5) << "along its horizontal line";
    EXPECT_GT(moved.x5, 900);
    EXPECT_EQ(moved.text, dimension.text);
    EXPECT_EQ(w.s.cmd.step, 0);

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(w.s.objects[1].status, Status::On);
    EXPECT_EQ(w.s.objects[2].status, Status::Out);
}
