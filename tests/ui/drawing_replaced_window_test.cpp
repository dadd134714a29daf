// What the real main window keeps when a drawing is to be closed or
// replaced, by control names: the unsaved-changes question of Close, Open
// Drawing and Open DXF left by Esc or its close button keeps the drawing and
// the running function.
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
