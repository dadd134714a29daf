// What the real main window keeps and forgets when a drawing is closed or
// replaced, by control names: the unsaved-changes question of Close, Open
// Drawing and Open DXF left by Esc or its close button keeps the drawing and
// the running function; a point picked on a line is not taken for the same
// line of the same file opened again.
#include "core/startup.h"
#include "model/kinds/line.h"
#include "support/main_window.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace pel;

// Only No throws the drawing away: Esc and the close button answer neither
// Yes nor No, and the command changes nothing and opens nothing.
TEST(DrawingReplacedWindow, EscOrTheCloseButtonOnTheSaveQuestionKeepsTheDrawingAndTheFunction) {
    test::MainWindow w;
    AppState& s = w.s;
    s.folders.drawingFolder = s.folders.dxfFolder = w.dir.path().toStdString();
    w.click("funkli");
    w.press({200, 300});
    w.move({400, 300});
    w.press({400, 300}); // the line goes on from here
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    const DrawingObject line = s.objects[1];
    const CommandState running = s.cmd;
    const QString caption = w.caption();

    struct Case {
        const char* item;
        bool byEsc;
    };
    const Case cases[] = {{"fil5", true},  {"fil5", false},   {"fil4", true},
                          {"fil4", false}, {"fildxf1", true}, {"fildxf1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.byEsc ? " Esc" : " close button"));
        // A file dialog coming up after it would fail the test, unanswered.
        QString asked;
        test::onNextDialog<QMessageBox>([&asked, &c](QMessageBox* box) {
            asked = box->text();
            if (c.byEsc) QTest::keyClick(box, Qt::Key_Escape);
            else box->close(); // as the frame's close button asks it
        });
        w.choose(c.item);
        QApplication::processEvents();
        EXPECT_EQ(asked, QStringLiteral("Save Changes to untitled.pmd"));
        ASSERT_EQ(s.objects.nextObjectIndex, 2);
        const LineFields now{std::as_const(s.objects[1])}, before{line};
        EXPECT_EQ(now.start().x, before.start().x);
        EXPECT_EQ(now.start().y, before.start().y);
        EXPECT_EQ(now.end().x, before.end().x);
        EXPECT_EQ(now.end().y, before.end().y);
        EXPECT_EQ(s.objects[1].status, Status::On);
        EXPECT_TRUE(hasUnsavedChanges(s));
        EXPECT_EQ(s.file.drawingName, "untitled.pmd");
        EXPECT_EQ(s.cmd.currentFunction, running.currentFunction);
        EXPECT_EQ(s.cmd.step, running.step);
        EXPECT_EQ(s.cmd.anchorX, running.anchorX);
        EXPECT_EQ(s.cmd.anchorY, running.anchorY);
        EXPECT_EQ(w.caption(), caption);
    }

    // No, and only No, lets Close go on without the line.
    test::answerNextMessageBox(QMessageBox::No, nullptr);
    w.choose("fil5");
    EXPECT_EQ(s.objects.nextObjectIndex, 1);
}

// A line picked, its file opened again, the same line selected by a window
// and trimmed: nothing of this drawing shows which side to keep, so Trim
// refuses as it does for a line that was never picked.
TEST(DrawingReplacedWindow, APointPickedBeforeTheFileIsOpenedAgainTellsTrimNothing) {
    test::MainWindow w;
    AppState& s = w.s;
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");
    w.click("funkli");
    w.press({100, 300});
    w.move({500, 300});
    w.press({500, 300});
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    w.press({300, 200});
    w.move({300, 400});
    w.press({300, 400});
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 3);

    const QString file = w.dir.filePath(QStringLiteral("cross.pmd"));
    s.folders.drawingFolder = w.dir.path().toStdString();
    test::answerNextFileDialog(file);
    w.choose("fil7");
    ASSERT_EQ(s.file.drawingName, "cross.pmd");

    w.click("funkos");
    w.press({150, 300}); // the left end of the long line
    ASSERT_EQ(s.objects[1].status, Status::Sel);

    test::answerNextFileDialog(file);
    w.choose("fil4");
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    ASSERT_EQ(s.objects[1].status, Status::On);

    // The view now frames the drawing: the lines' pixels follow from it.
    const auto pixel = [&w](PointF p) {
        const ScaleRect r = w.desktop.pic1.scale();
        return QPoint(static_cast<int>((p.x - r.left) * w.desktop.pic1.pixelWidth() / r.width + 0.5f),
                      static_cast<int>((p.y - r.top) * w.desktop.pic1.pixelHeight() / r.height + 0.5f));
    };
    const LineFields long_{s.objects[1]}, cross{s.objects[2]};
    const QPoint a = pixel(long_.start()), b = pixel(long_.end());
    w.click("funkws");
    w.press({std::min(a.x(), b.x()) - 10, a.y() - 10});
    w.press({std::max(a.x(), b.x()) + 10, a.y() + 10});
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    ASSERT_EQ(s.objects[2].status, Status::On);

    w.chooseFromEditsMenu("editstrim");
    const QPoint c = pixel(cross.start()), d = pixel(cross.end());
    w.press({(3 * c.x() + d.x()) / 4, (3 * c.y() + d.y()) / 4}); // on the crossing line
    EXPECT_EQ(w.find<QLineEdit>("entry")->text(), QStringLiteral("No valid object selected!"));
    EXPECT_EQ(s.objects.nextObjectIndex, 3) << "nothing cut";
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[2].status, Status::On);
}
