// Associates in the real main window, by control names: two lines made into
// an associate and saved, then in a new start of the program scaled, turned,
// opened, previewed, placed, undone and refused when opened again.
#include "support/main_window.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace pel;

namespace {

// Works through the controls a user would reach, so focus matters: type and enter send their keys
// to whichever widget holds it at that moment.
struct AssociateUser : test::MainWindow {
    void trigger(const char* item) {
        auto* a = find<QAction>(item);
        // A failed ASSERT leaves only this helper, not the test that called it, so the steps after
        // it still run.
        ASSERT_TRUE(a && a->isEnabled()) << item;
        a->trigger();
        QApplication::processEvents();
    }
    // Keys where the keyboard is, as a user types them.
    void type(const QString& text) {
        // The focus widget is looked up again for each press and release, because a key may move
        // the focus or close the box it was typed into.
        for (QChar ch : text) {
            QTest::keyPress(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyRelease(QApplication::focusWidget(), ch.toLatin1());
        }
    }
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    void clickRow(const QString& text) {
        auto* list = find<QListWidget>("List1");
        const auto items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        // An item view takes its mouse events on the viewport, and visualItemRect is given in
        // viewport coordinates, so the click must go there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
    // White pixels of the drawing area within a box around px.
    int whiteNear(QPoint px, int half = 6) {
        // In RGB32 the top byte carries no colour, so it is masked off before comparing with
        // white. The default box is 13 by 13 pixels, and the parts outside the image are skipped.
        const QImage img = desktop.pic1.image().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = px.y() - half; y <= px.y() + half; ++y)
            for (int x = px.x() - half; x <= px.x() + half; ++x)
                if (img.valid(x, y) && (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++n;
        return n;
    }
};

} // namespace

TEST(AssociatesWindow, CreateSaveThenScaleTurnOpenPreviewPlaceUndoAndRefuseASecondOpen) {
    // Declared outside the block below, because the folder is deleted with this object and the
    // file has to outlive the first window.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("door.pma"));
    QPointF ref;
    {
        AssociateUser w;
        w.click("Command8"); // Ortho off: the lines go where pressed
        w.click("funkli");
        w.press({200, 200});
        w.press({300, 200});
        w.press({300, 150});
        QTest::keyClick(w.pic1(), Qt::Key_Escape);
        // Rows count from 1, so two lines leave 3 as the next index.
        ASSERT_EQ(w.s.objects.nextObjectIndex, 3);

        // The window has to enclose both lines, which span 200 to 300 across and 150 to 200 down.
        w.click("funkws");
        w.press({180, 130});
        w.press({320, 220});
        ASSERT_EQ(w.s.objects[1].status, Status::Sel);
        ASSERT_EQ(w.s.objects[2].status, Status::Sel);

        w.trigger("ass7");
        w.type(QStringLiteral("door"));
        w.enter();
        EXPECT_TRUE(w.caption().endsWith("(Enter associate reference point:)")) << w.caption().toStdString();
        w.press({200, 200});
        ref = w.units({200, 200});
        // Making the associate adds two rows, 3 and 4, behind the two lines drawn.
        ASSERT_EQ(w.s.objects.nextObjectIndex, 5);
        EXPECT_EQ(w.find<QListWidget>("List1")->item(0)->text(), "door");

        w.trigger("ass9");
        // Set up before the click that brings up the file dialog, since a modal dialog would
        // otherwise wait for an answer.
        test::answerNextFileDialog(file);
        w.clickRow(QStringLiteral("door"));
        ASSERT_TRUE(QFile::exists(file));
    }

    // The program started again.
    AssociateUser w;
    w.click("Command8");
    test::onNextDialog<QInputDialog>([](QInputDialog* x) {
        EXPECT_EQ(x->windowTitle(), "Associate Scale");
        EXPECT_TRUE(x->labelText().startsWith("Current X Scale is: 1"));
        // The answer for the Y scale is set up inside the one for X, before X is accepted, so that
        // it is ready when the second box follows.
        test::onNextDialog<QInputDialog>([](QInputDialog* y) {
            y->setTextValue(QStringLiteral("2"));
            y->accept();
        });
        x->setTextValue(QStringLiteral("2"));
        x->accept();
    });
    w.trigger("ass5");
    EXPECT_EQ(w.s.settings.associateScaleX, 2);
    EXPECT_EQ(w.s.settings.associateScaleY, 2);

    auto* assrot = w.find<QLineEdit>("assrot");
    EXPECT_EQ(assrot->text(), "000.000");
    QTest::mouseClick(assrot, Qt::LeftButton);
    QTest::keyClicks(assrot, QStringLiteral("90"));
    QTest::keyClick(assrot, Qt::Key_Return);
    EXPECT_EQ(assrot->text(), "090.000");
    EXPECT_EQ(w.s.ui.focus, Focus::Pic1);

    test::answerNextFileDialog(file);
    w.trigger("ass10");
    // Opening fills rows 1 and 2, so this is also the index the first placed row will get.
    const int32_t loaded = w.s.objects.nextObjectIndex;
    ASSERT_EQ(loaded, 3) << "two template rows";
    EXPECT_TRUE(w.caption().endsWith("(Enter location of associate:)")) << w.caption().toStdString();

    // The first line ran 100 pixels right of the reference point: doubled
    // and turned a quarter counter-clockwise it runs 200 pixels upward.
    const QPoint at(400, 400), elsewhere(600, 450);
    // Visiting the other point first gives the move to the target an old preview to erase. From
    // (400, 400) the turned line runs up to (400, 200) and is sampled halfway, at (400, 300); from
    // (600, 450) the halfway point is (600, 350).
    w.move(elsewhere);
    w.move(at);
    EXPECT_GT(w.whiteNear({400, 300}), 0) << "the preview at the cursor";
    EXPECT_EQ(w.whiteNear({600, 350}), 0) << "the earlier preview is gone";
    w.move(elsewhere);
    EXPECT_GT(w.whiteNear({600, 350}), 0) << "the preview follows the mouse";
    w.move(at);

    w.press(at);
    ASSERT_EQ(w.s.objects.nextObjectIndex, loaded + 2);
    const QPointF c = w.units(at);
    const DrawingObject& first = w.s.objects[loaded];
    // The width of one pixel in drawing units turns the expected 200 pixels into a length. It also
    // sets the tolerance of the far end, a hundredth of a pixel, as that end has gone through
    // scaling and turning.
    const double unitsPerPixel = c.x() - w.units({399, 400}).x();
    EXPECT_EQ(first.kind, Kind::Line);
    EXPECT_EQ(first.layer, w.s.settings.workingLayer);
    EXPECT_EQ(first.status, Status::On);
    EXPECT_NEAR(first.x1, c.x(), 1e-3);
    EXPECT_NEAR(first.y1, c.y(), 1e-3);
    EXPECT_NEAR(first.x2, c.x(), std::fabs(unitsPerPixel) * 0.01);
    EXPECT_NEAR(first.y2, c.y() - 2 * 100 * unitsPerPixel, std::fabs(unitsPerPixel) * 0.01) << "upward, twice as long";
    EXPECT_EQ(w.s.objects[loaded + 1].status, Status::On);

    w.trigger("undu");
    // Undo marks both placed rows Out in one step and leaves them in the table, so the next index
    // does not go back.
    EXPECT_EQ(w.s.objects[loaded].status, Status::Out);
    EXPECT_EQ(w.s.objects[loaded + 1].status, Status::Out);

    QString seen;
    // The timer fires once the file dialog runs its event loop. The answer to the message box is
    // set up there, before accepting, because the refusal comes up as a result of the accept.
    QTimer::singleShot(0, [&file, &seen] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            test::answerNextMessageBox(QMessageBox::Ok, &seen);
            d->selectFile(file);
            // accept is protected in QFileDialog but public in QDialog; being virtual, the call
            // through the base still runs the file dialog's own version.
            static_cast<QDialog*>(d)->accept();
            return;
        }
        ADD_FAILURE() << "no file dialog came up";
    });
    w.trigger("ass10");
    EXPECT_EQ(seen, "Associate is already loaded!");
    // The refused open adds no rows, and undoing the placed copy has not made the associate count
    // as unloaded.
    EXPECT_EQ(w.s.objects.nextObjectIndex, loaded + 2);
}
