// Open DXF through the real main window, offscreen, by its controls' names:
// a file another program writes, with a detail block whose dimension goes
// with each of its copies, a sheet's line and note, an insert of a block the
// file does not define, a block nothing inserts, a polyface of two faces
// sharing an edge, texts placed by their alignments, a closed polyline
// without its SEQEND and a line type named in other letter case; then
// everything selected in a window and saved as DXF for another reader to
// audit.
#include "dxf_support.h"
#include "dxf_test_support.h"
#include "ezdxf_support.h"

#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "support/main_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pel::test {
namespace {

// Answers each modal box as it comes up: a file dialog with `file`, a
// message box with OK, whose text is kept.
class ModalAnswers : public QObject {
public:
    explicit ModalAnswers(QString file) : file_(std::move(file)) { qApp->installEventFilter(this); }
    ~ModalAnswers() override { qApp->removeEventFilter(this); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    QStringList messages;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show) return QObject::eventFilter(watched, e);
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QTimer::singleShot(0, this, [this, b = QPointer<QMessageBox>(box)] {
                if (!b) return;
                messages << b->text();
                b->button(QMessageBox::Ok)->click();
            });
        } else if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            QTimer::singleShot(0, this, [this, d = QPointer<QFileDialog>(dialog)] {
                if (!d) return;
                d->selectFile(file_);
                static_cast<QDialog*>(d.data())->accept(); // the dialog's own checks run
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QString file_;
};

// The drawing's visible lines from (x1, y1) to (x2, y2) either way round,
// in file units.
int linesBetween(const AppState& s, float x1, float y1, float x2, float y2) {
    int n = 0;
    for (const DrawingObject& o : objectRows(s)) {
        if (!o.visible() || o.kind != Kind::Line) continue;
        const LineFields line{o};
        const PointF a{x1 * 12, y1 * -12}, b{x2 * 12, y2 * -12};
        const auto at = [](PointF p, PointF q) { return std::abs(p.x - q.x) < 1e-3f && std::abs(p.y - q.y) < 1e-3f; };
        if ((at(line.start(), a) && at(line.end(), b)) || (at(line.start(), b) && at(line.end(), a))) ++n;
    }
    return n;
}

TEST(FrmMainOpenDxf, AFileAsOtherProgramsWriteItOpensWhereAnotherReaderPlacesItAndSavesClean) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    {
        ModalAnswers answers(w.dir.filePath(QStringLiteral("window_open.dxf")));
        w.choose("fildxf1");
        QApplication::processEvents();
        EXPECT_EQ(answers.messages,
                  QStringList{QStringLiteral(
                      "2 entities of the sheet (paper space) were left out. 1 insert of the block GHOSTQ, which the "
                      "file does not define, was left out. 6 POINT entities were not read. The rest was opened.")});
    }
    EXPECT_TRUE(w.caption().contains(QStringLiteral("Drawing Name: window_open.pmd"))) << w.caption().toStdString();
    // Each copy of the detail with its dimension, the model's dimension, the
    // polyface, the texts, the outline and the dashed line, where ezdxf
    // places them; nothing else shows.
    EXPECT_EQ(unmatched(w.s, readPlaced(dir / "window_open.placed")), std::vector<std::string>{});
    EXPECT_EQ(linesBetween(w.s, 40, 0, 42, 2), 1) << "the edge both faces share";
    EXPECT_EQ(linesBetween(w.s, 50, 50, 51, 51), 0) << "the block nothing inserts";
    EXPECT_EQ(linesBetween(w.s, 0, 0, 297, 0), 0) << "the sheet's frame";
    EXPECT_EQ(linesBetween(w.s, 64, 14, 60, 10), 1) << "the closing side of the outline without its SEQEND";

    // Each text kept by its top: the left one 6 units over (62, 3), not at
    // its stray group 11, the middle one centred both ways on (66, 6), the
    // top one hanging from (62, 8).
    const struct {
        const char* text;
        float justification, x, y;
    } texts[] = {{"Left", 0, 744, -42}, {"Middle", 2, 792, -75}, {"Top", 0, 744, -96}};
    for (const auto& t : texts) {
        const std::vector<DrawingObject> rows = objectRows(w.s);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const DrawingObject& o) {
            return o.kind == Kind::Text && TextFields{o}.string() == t.text;
        });
        ASSERT_NE(row, rows.end()) << t.text;
        const TextFields text{*row};
        EXPECT_EQ(text.justification(), t.justification) << t.text;
        EXPECT_NEAR(text.insertionPoint().x, t.x, 1e-4) << t.text;
        EXPECT_NEAR(text.insertionPoint().y, t.y, 1e-4) << t.text;
    }
    // The line of line type "Dashed" is dashed, and it alone.
    for (const DrawingObject& o : objectRows(w.s)) {
        if (o.kind != Kind::Line) continue;
        const LineFields line{o};
        const bool dashed = line.start().y == 24 && line.end().y == 24 && line.start().x >= 720;
        EXPECT_EQ(o.lineStyle, dashed ? 1 : 0) << line.start().x << ", " << line.start().y;
    }
    EXPECT_EQ(linesBetween(w.s, 60, -2, 66, -2), 1);

    // Everything selected in a window and saved as DXF: another reader's
    // recovering mode and audit find nothing wrong.
    w.click("funkws");
    const QPoint far(w.desktop.pic1.pixelWidth() - 2, w.desktop.pic1.pixelHeight() - 2);
    w.press(QPoint(1, 1));
    w.move(far);
    w.press(far);
    const QString saved = w.dir.filePath(QStringLiteral("again.dxf"));
    {
        ModalAnswers answers(saved);
        w.choose("fildxf2");
        QApplication::processEvents();
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join(QStringLiteral(" | ")).toStdString();
    }
    const std::filesystem::path report = dir / "again.recovered";
    const std::string command = "/usr/bin/python3 '" + std::string(PELMORA_TEST_DATA) + "/../dxf/ezdxf_recover.py' '" +
                                saved.toStdString() + "' > '" + report.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "errors 0");
    std::ifstream written(saved.toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_EQ(ofType(entitiesOf(bytes), "TEXT").size(), 6u) << "the three dimensions' texts and the three texts";
    // Opening and exporting are no edits: leaving asks nothing.
    EXPECT_TRUE(w.window.close());
}

} // namespace
} // namespace pel::test
