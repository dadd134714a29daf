// Save DXF through the real main window, offscreen, by its controls' names:
// lines and a circle drawn with the mouse, the menu item, the file dialog accepted as it
// proposes, and the window afterwards.
#include "dxf_test_support.h"

#include "qt/qt_surface.h"
#include "support/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pel::test {
namespace {

using Window = MainWindow;

// Once the Save dialog is up: what it shows, then accepted as proposed.
struct SaveDialogSeen {
    // Stays false when no visible file dialog is found, so the tests assert it before they look at
    // the strings or the saved file.
    bool shown = false;
    QString title, proposed, folder;
};

// Call this before triggering the action: the modal dialog holds the caller in its own event loop,
// and the zero timer fires from within that loop. `seen` is kept as a bare pointer, so it must
// live until the timer has run.
void acceptNextSaveDialog(SaveDialogSeen* seen) {
    QTimer::singleShot(0, [seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            if (!dlg || !dlg->isVisible()) continue;
            seen->shown = true;
            seen->title = dlg->windowTitle();
            seen->folder = dlg->directory().absolutePath();
            // The object names are those Qt gives the parts of its own dialog, so this relies on
            // the widget dialog, not a native one. If the field is missing, `proposed` stays
            // empty.
            if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) seen->proposed = name->text();
            auto* buttons = dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (!buttons || !buttons->button(QDialogButtonBox::Save)) {
                ADD_FAILURE() << "the dialog has no Save button";
                // Without this the dialog would stay open and the trigger that opened it would
                // never return.
                dlg->reject();
                return;
            }
            buttons->button(QDialogButtonBox::Save)->click();
            return;
        }
        ADD_FAILURE() << "no file dialog came up";
    });
}

TEST(FrmMainSaveDxf, DrawnLinesSelectedAndSavedAsProposedLeaveTheWindowAsItWas) {
    Window w;
    const std::filesystem::path dir = std::filesystem::path(w.dir.path().toStdString()) / "exports";
    std::filesystem::create_directories(dir);
    w.s.folders.dxfFolder = dir.string();

    w.click("funkli");
    // Three presses make two lines, the second starting where the first ends: (40, 200) to (200,
    // 215), then on to (210, 60). Escape then ends the chain, before the circle's tool is chosen.
    for (QPoint p : {QPoint(40, 200), QPoint(200, 215), QPoint(210, 60)}) {
        w.move(p);
        w.press(p);
    }
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    w.click("funkc2");
    w.move(QPoint(300, 300));
    w.press(QPoint(300, 300));
    w.move(QPoint(340, 300));
    w.press(QPoint(340, 300));
    // Rows count from 1: the lines are 1 and 2, the circle is 3, so the next free index is 4.
    ASSERT_EQ(w.s.objects.nextObjectIndex, 4);
    ASSERT_EQ(w.s.objects[3].kind, Kind::Circle);
    // Selected as a window selection leaves them.
    for (int32_t i = 1; i < 4; ++i) w.s.objects[i].status = Status::Sel;
    w.window.showState();
    const QString caption = w.window.windowTitle();

    auto* saveDxf = w.find<QAction>("fildxf2");
    ASSERT_NE(saveDxf, nullptr);
    ASSERT_TRUE(saveDxf->isEnabled());
    SaveDialogSeen seen;
    acceptNextSaveDialog(&seen);
    saveDxf->trigger();
    // If no dialog opened, the timer is still waiting; running it here reports that while `seen`
    // is still alive.
    QApplication::processEvents();

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("Save DXF File"));
    EXPECT_EQ(seen.proposed, QStringLiteral("untitled.dxf"));
    EXPECT_EQ(seen.folder.toStdString(), dir.string());

    // Binary mode keeps the CR LF pairs as written on platforms that would translate them.
    std::ifstream in(dir / "untitled.dxf", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines = fileLines(bytes); // every line ends in CR LF
    // Guards `lines.size() - 2` below, which would wrap round to a huge index with fewer than two
    // lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "  0");
    EXPECT_EQ(lines.back(), "EOF");
    EXPECT_EQ(ofType(entitiesOf(bytes), "LINE").size(), 2u);
    EXPECT_EQ(ofType(entitiesOf(bytes), "CIRCLE").size(), 1u);

    EXPECT_FALSE(anySelected(w.s));
    EXPECT_EQ(w.window.windowTitle(), caption);
    // The window takes the keyboard back once the dialog has gone.
    EXPECT_EQ(w.window.focusWidget(), w.pic1());

    // The export did not count as a save: leaving still asks.
    QString asked;
    answerNextMessageBox(QMessageBox::Cancel, &asked);
    EXPECT_FALSE(w.window.close());
    EXPECT_EQ(asked, QStringLiteral("Save Changes to untitled.pmd"));
    answerNextMessageBox(QMessageBox::No, nullptr);
    EXPECT_TRUE(w.window.close());
}

TEST(FrmMainSaveDxf, ManySelectedTextsGiveTheFileOfMeasuringEachAlone) {
    Window w;
    auto* pic = dynamic_cast<QtSurface*>(w.s.platform.pic1);
    ASSERT_NE(pic, nullptr);
    pic->setPaintBands(4);
    const std::filesystem::path dir = std::filesystem::path(w.dir.path().toStdString()) / "exports";
    std::filesystem::create_directories(dir);
    w.s.folders.dxfFolder = dir.string();
    // Enough texts for the surface to measure them together; the longest
    // ones set the extents in the header.
    for (int i = 0; i < 400; ++i) {
        // A grid of 20 columns 48 apart and 20 rows 30 apart, with varied sizes, turns, names and
        // fonts. For i = 47: x = 7 * 48 = 336, y = 2 * 30 = 60, 12.0f, no turn, "Room 47" in
        // DejaVu Sans.
        DrawingObject t =
            textRow(static_cast<float>(i % 20 * 48), static_cast<float>(i / 20 * 30), i % 3 ? 12.0f : 9.0f,
                    i % 9 == 0 ? 45 : 0, (i % 4 ? "Room " : "A much longer name ") + std::to_string(i));
        t.fontName = i % 2 ? "DejaVu Sans" : "DejaVu Serif";
        add(w.s, t);
    }
    w.window.showState();

    SaveDialogSeen seen;
    acceptNextSaveDialog(&seen);
    w.find<QAction>("fildxf2")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.shown);
    std::ifstream in(dir / "untitled.dxf", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(ofType(entitiesOf(saved), "TEXT").size(), 400u);

    // The same selection written again, each text measured when asked for.
    EXPECT_FALSE(anySelected(w.s));
    // Saving cleared the selection, so every row is marked again; row 0 is not used.
    for (int32_t i = 1; i < w.s.objects.nextObjectIndex; ++i) w.s.objects[i].status = Status::Sel;
    // The band count is the one setting changed between the two writings, so a differing line
    // points to how the texts were measured.
    pic->setPaintBands(1);
    const std::string alone = dxfFileBytes(w.s);
    const std::vector<std::string> savedLines = fileLines(saved), aloneLines = fileLines(alone);
    // Equal lengths first, so that the loop can index both lists; it then stops at the first
    // difference and counts lines from 1.
    ASSERT_EQ(savedLines.size(), aloneLines.size());
    for (size_t i = 0; i < savedLines.size(); ++i) ASSERT_EQ(savedLines[i], aloneLines[i]) << "line " << i + 1;
    answerNextMessageBox(QMessageBox::No, nullptr);
    EXPECT_TRUE(w.window.close());
}

TEST(FrmMainSaveDxf, WithNothingSelectedTheEntryBoxSaysSoAndNoDialogOpens) {
    Window w;
    // Status::On rather than Status::Sel: the drawing has a row, but none is selected.
    add(w.s, {.x1 = 0, .y1 = 0, .x2 = 120, .y2 = 0, .status = Status::On, .kind = Kind::Line});
    bool dialog = false;
    // Should a dialog open after all, it is dismissed so that the test fails instead of hanging in
    // `trigger()`. With none open, the timer runs in `processEvents()` and leaves `dialog` false.
    QTimer::singleShot(0, [&dialog] {
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(x); d && d->isVisible()) {
                dialog = true;
                d->reject();
            }
    });
    w.find<QAction>("fildxf2")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(w.find<QLineEdit>("entry")->text(), QStringLiteral("Nothing Selected!"));
    answerNextMessageBox(QMessageBox::No, nullptr);
    EXPECT_TRUE(w.window.close());
}

} // namespace
} // namespace pel::test
