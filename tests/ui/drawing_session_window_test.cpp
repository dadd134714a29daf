// A whole session in the real main window, by control names: a line, a circle
// and a polygon drawn with their buttons, the circle selected by a window and
// copied, the line turned round by 3pt. Radial Copy, trimmed to the circle,
// and the trim undone and made again. Every action is one undo step, and the
// picture always shows the drawing as a full repaint would.
#include "display/redraw.h"
#include "geometry/line.h"
#include "support/main_window.h"

#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Session : test::MainWindow {
    int32_t rows() const { return s.objects.nextObjectIndex - 1; }
    int32_t steps() const { return s.undo.undoGroup; }
    void typeInEntry(const char* text) {
        auto* entry = find<QLineEdit>("entry");
        QTest::keyClicks(entry, QString::fromLatin1(text));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // The picture the user sees is the drawing as a full repaint draws it.
    void expectPictureOfTheRows(const char* when) {
        const QImage shown = desktop.pic1.image();
        redrawAll(s);
        EXPECT_TRUE(desktop.pic1.image() == shown) << when;
    }
    int count(Status st) const {
        int n = 0;
        for (int32_t i = 1; i <= rows(); ++i) n += s.objects[i].status == st;
        return n;
    }
};

} // namespace

TEST(DrawingSessionWindow, DrawSelectCopyTurnTrimUndoAndRedo) {
    Session w;
    AppState& s = w.s;
    const int32_t start = w.steps();
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");

    w.click("funkli");
    w.press(QPoint(250, 310));
    w.move(QPoint(420, 310));
    w.press(QPoint(420, 310));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    w.click("funkc2");
    w.press(QPoint(400, 300));
    w.move(QPoint(460, 300));
    w.press(QPoint(460, 300));
    w.click("funkpo");
    w.press(QPoint(650, 150));
    w.move(QPoint(650, 100));
    w.press(QPoint(650, 100));
    ASSERT_EQ(w.rows(), 2 + s.settings.polygonSides);
    EXPECT_EQ(s.objects[1].kind, Kind::Line);
    EXPECT_EQ(s.objects[2].kind, Kind::Circle);
    for (int32_t i = 3; i <= w.rows(); ++i) EXPECT_EQ(s.objects[i].kind, Kind::Line) << i;
    EXPECT_EQ(w.steps() - start, w.rows()) << "the line, the circle and each side are a step each";
    w.expectPictureOfTheRows("drawn");

    // The circle alone lies wholly inside the window.
    w.click("funkws");
    w.press(QPoint(330, 230));
    w.press(QPoint(480, 380));
    EXPECT_EQ(s.objects[2].status, Status::Sel);
    EXPECT_EQ(w.count(Status::Sel), 1);
    w.chooseFromEditsMenu("editscopy");
    w.press(QPoint(400, 300));
    w.move(QPoint(400, 450));
    w.press(QPoint(400, 450));
    const int32_t drawn = 2 + s.settings.polygonSides;
    ASSERT_EQ(w.rows(), drawn + 1);
    EXPECT_EQ(s.objects[w.rows()].kind, Kind::Circle);
    EXPECT_EQ(s.objects[w.rows()].radius, s.objects[2].radius);
    EXPECT_EQ(w.steps() - start, drawn + 1);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    EXPECT_EQ(w.count(Status::Sel), 0);

    // The line turned a quarter turn about its start: one copy.
    w.click("funkos");
    w.press(QPoint(300, 311));
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    w.chooseFromEditsMenu("edits3ptradialcopy");
    w.press(QPoint(250, 310));
    w.press(QPoint(420, 310));
    w.press(QPoint(250, 150));
    w.typeInEntry("2");
    ASSERT_EQ(w.rows(), drawn + 2);
    const DrawingObject& turned = s.objects[w.rows()];
    EXPECT_EQ(turned.kind, Kind::Line);
    EXPECT_NEAR(turned.x2, turned.x1, 1e-3 * std::abs(s.objects[1].x2 - s.objects[1].x1)) << "now upright";
    EXPECT_EQ(w.steps() - start, drawn + 2);
    w.expectPictureOfTheRows("copied and turned");

    // The line trimmed to the circle it runs into.
    w.click("funkos");
    w.press(QPoint(300, 311));
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    w.chooseFromEditsMenu("editstrim");
    w.press(QPoint(341, 306));
    ASSERT_EQ(w.rows(), drawn + 3);
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.objects[w.rows()].status, Status::On);
    EXPECT_EQ(w.steps() - start, drawn + 3);
    w.expectPictureOfTheRows("trimmed");
    const QImage trimmed = w.desktop.pic1.image();

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[1].status, Status::On) << "one Undo takes back the trim";
    EXPECT_EQ(s.objects[drawn + 3].status, Status::Out);
    EXPECT_EQ(s.objects[drawn + 2].status, Status::On) << "and nothing before it";
    w.expectPictureOfTheRows("undone");
    EXPECT_FALSE(w.desktop.pic1.image() == trimmed);

    w.find<QAction>("redu")->trigger();
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.objects[drawn + 3].status, Status::On);
    EXPECT_TRUE(w.desktop.pic1.image() == trimmed) << "the trimmed picture again";
}

// A Line typed as 0 stores nothing and says so in the entry box; Undo and
// Redo pressed past their ends change nothing; and the drawing saved, opened
// and saved again gives the same file, byte for byte.
TEST(DrawingSessionWindow, ALineTypedAsZeroIsRefusedAndTheDrawingSavesAsItOpens) {
    Session w;
    AppState& s = w.s;
    w.click("funkli");
    w.press(QPoint(250, 310));
    w.move(QPoint(420, 310));
    w.typeInEntry("5");
    ASSERT_EQ(w.rows(), 1);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);

    w.click("funkli");
    w.press(QPoint(300, 200));
    w.move(QPoint(420, 200));
    for (const char* zero : {"0", "-0"}) {
        w.find<QLineEdit>("entry")->clear();
        w.typeInEntry(zero);
        EXPECT_EQ(w.rows(), 1) << zero;
        EXPECT_EQ(w.find<QLineEdit>("entry")->text(), QString::fromLatin1(LineOfNoLengthMessage)) << zero;
        EXPECT_TRUE(w.caption().endsWith("Line(Enter ending point of line:)")) << w.caption().toStdString();
    }
    QTest::keyClick(w.pic1(), Qt::Key_Escape);

    // One step to take back: the presses beyond it use no group number.
    const int32_t steps = w.steps();
    for (int i = 0; i < 3; ++i) w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[1].status, Status::Out);
    for (int i = 0; i < 3; ++i) w.find<QAction>("redu")->trigger();
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(w.steps(), steps + 2);

    const QString first = w.dir.filePath(QStringLiteral("first.pmd")),
                  second = w.dir.filePath(QStringLiteral("second.pmd"));
    test::answerNextFileDialog(first);
    w.choose("fil7");
    test::answerNextFileDialog(first);
    w.choose("fil4");
    ASSERT_EQ(w.rows(), 1);
    test::answerNextFileDialog(second);
    w.choose("fil7");
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray saved = a.readAll();
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved == b.readAll()) << "the second save differs from the first";
}
