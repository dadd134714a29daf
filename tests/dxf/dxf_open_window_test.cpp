// Open DXF through the real main window, offscreen, by its controls' names:
// a file another program writes, with a detail block whose dimension goes
// with each of its copies, a sheet's line and note, an insert of a block the
// file does not define, a block nothing inserts, a polyface of two faces
// sharing an edge, texts placed by their alignments, a closed polyline
// without its SEQEND and a line type named in other letter case; then
// everything selected in a window and saved as DXF for another reader to
// audit. A slot whose ends are elliptic arcs, picked, moved and saved. A
// file without a LAYER table, its layers hidden and shown; a file that
// freezes its working layer; polylines whose vertices name another layer,
// texts between two points, arcs without their end and texts written
// backward; a file naming many layers in turn, one hidden and shown.
#include "dxf_support.h"
#include "dxf_test_support.h"
#include "ezdxf_support.h"
#include "layers_in_turn.h"

#include "files/file_test_support.h"

#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "support/file_calls.h"
#include "support/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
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

// Everything shown selected in a window and saved as DXF at `saved`; another
// reader's recovering mode and audit find nothing wrong with the file and
// mend nothing in it. What
// Save DXF said is given back.
QStringList saveAllAsDxfAndAudit(MainWindow& w, const QString& saved) {
    w.click("funkws");
    const QPoint far(w.desktop.pic1.pixelWidth() - 2, w.desktop.pic1.pixelHeight() - 2);
    w.press(QPoint(1, 1));
    w.move(far);
    w.press(far);
    QStringList said;
    {
        ModalAnswers answers(saved);
        w.choose("fildxf2");
        QApplication::processEvents();
        said = answers.messages;
    }
    const std::string report = saved.toStdString() + ".recovered";
    const std::string command = "/usr/bin/python3 '" + std::string(PELMORA_TEST_DATA) + "/../dxf/ezdxf_recover.py' '" +
                                saved.toStdString() + "' > '" + report + "'";
    const int ran = std::system(command.c_str());
    EXPECT_EQ(ran, 0) << command;
    std::ifstream in(report);
    std::string errors, fixes;
    std::getline(in, errors);
    std::getline(in, fixes);
    EXPECT_EQ(errors, "errors 0");
    EXPECT_EQ(fixes, "fixes 0");
    return said;
}

// Open DXF through the window on `file`; the messages it shows.
QStringList openDxfInWindow(MainWindow& w, const QString& file) {
    ModalAnswers answers(file);
    w.choose("fildxf1");
    QApplication::processEvents();
    return answers.messages;
}

// A row shown, as saving and opening again must bring it back: its kind,
// layer, text, colour, line style and first two points.
struct Shown {
    int16_t kind;
    std::string layer, text;
    int32_t colour;
    int16_t lineStyle;
    float x1, y1, x2, y2;
};

std::vector<Shown> shownRows(const MainWindow& w) {
    std::vector<Shown> out;
    for (const DrawingObject& o : objectRows(w.s))
        if (o.visible())
            out.push_back({o.kind, w.s.layers.rows[static_cast<size_t>(o.layer)].layerName, o.text, o.colour,
                           o.lineStyle, o.x1, o.y1, o.x2, o.y2});
    return out;
}

// Each row shown before is shown again, one for one, in the same colour and
// line style on the same layer.
void expectShownAgain(const std::vector<Shown>& before, std::vector<Shown> after) {
    ASSERT_EQ(after.size(), before.size());
    const auto close = [](float a, float b) { return std::abs(a - b) <= 1e-3f + 1e-6f * std::abs(a); };
    for (const Shown& b : before) {
        const auto again = std::find_if(after.begin(), after.end(), [&](const Shown& a) {
            return a.kind == b.kind && a.layer == b.layer && a.colour == b.colour && a.lineStyle == b.lineStyle &&
                   (a.kind != Kind::Text || a.text == b.text) && close(a.x1, b.x1) && close(a.y1, b.y1) &&
                   close(a.x2, b.x2) && close(a.y2, b.y2);
        });
        EXPECT_NE(again, after.end()) << "no row again for kind " << b.kind << " at " << b.x1 << ", " << b.y1;
        if (again != after.end()) after.erase(again);
    }
}

// A click on the row of the selection list, as a user makes it.
void clickListRow(MainWindow& w, int row) {
    auto* list = w.find<QListWidget>("List1");
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << row;
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

std::vector<std::string> listRows(MainWindow& w) {
    std::vector<std::string> out;
    auto* list = w.find<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

TEST(FrmMainOpenDxf, AFileAsOtherProgramsWriteItOpensWhereAnotherReaderPlacesItAndSavesClean) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("window_open.dxf"))),
              QStringList{QStringLiteral(
                  "2 entities of the sheet (paper space) were left out. 1 insert of the block GHOSTQ, which the "
                  "file does not define, was left out. 6 POINT entities were not read. The rest was opened.")});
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
    const QString saved = w.dir.filePath(QStringLiteral("again.dxf"));
    EXPECT_EQ(saveAllAsDxfAndAudit(w, saved), QStringList{});
    std::ifstream written(saved.toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_EQ(ofType(entitiesOf(bytes), "TEXT").size(), 6u) << "the three dimensions' texts and the three texts";
    // Opening and exporting are no edits: leaving asks nothing.
    EXPECT_TRUE(w.window.close());
}

// The pixel of the drawing area a point in file units shows at.
QPoint pixelOf(MainWindow& w, double x, double y) {
    const ScaleRect r = w.desktop.pic1.scale();
    return {static_cast<int>(std::lround((12 * x - r.left) / r.width * w.desktop.pic1.pixelWidth())),
            static_cast<int>(std::lround((-12 * y - r.top) / r.height * w.desktop.pic1.pixelHeight()))};
}

// The rows of each hatch run shown, in table order.
std::vector<std::vector<int32_t>> shownRuns(const AppState& s) {
    std::vector<std::vector<int32_t>> runs;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (!o.visible()) continue;
        if (o.text == "Beginhatch") runs.emplace_back();
        if (!runs.empty() && (o.text == "Beginhatch" || o.text == "Hatch" || o.text == "Endhatch"))
            runs.back().push_back(i);
    }
    return runs;
}

// A slot whose ends are half ellipses, each of two quarter arcs: the ends
// open as four runs of lines bulging out of the slot, none of the whole
// ellipses reaching into it. A click on one quarter selects its run whole,
// which moves whole; everything saved as DXF passes another reader's audit
// and opens again as the same rows.
TEST(FrmMainOpenDxf, ASlotOfHalfEllipsesOpensAsItsPartsWhichSelectMoveAndSaveWhole) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir, "ezdxf_ellipse_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("ellipse_slot.dxf"))), QStringList{});
    EXPECT_EQ(linesBetween(w.s, 0, 0, 6, 0), 1);
    EXPECT_EQ(linesBetween(w.s, 0, 2, 6, 2), 1);
    // Each quarter from its start to its end, outside the slot.
    const auto expectQuarters = [&w](const std::vector<std::vector<int32_t>>& runs) {
        ASSERT_EQ(runs.size(), 4u);
        const struct {
            float x1, y1, x2, y2;
        } quarters[] = {{0, 2, -0.5f, 1}, {-0.5f, 1, 0, 0}, {6, 0, 6.5f, 1}, {6.5f, 1, 6, 2}};
        for (size_t q = 0; q < runs.size(); ++q) {
            const LineFields first{w.s.objects[runs[q].front()]}, last{w.s.objects[runs[q].back()]};
            EXPECT_NEAR(first.start().x / 12, quarters[q].x1, 1e-5) << q;
            EXPECT_NEAR(first.start().y / -12, quarters[q].y1, 1e-5) << q;
            EXPECT_NEAR(last.end().x / 12, quarters[q].x2, 1e-5) << q;
            EXPECT_NEAR(last.end().y / -12, quarters[q].y2, 1e-5) << q;
            for (const int32_t r : runs[q]) {
                const float x = LineFields{w.s.objects[r]}.end().x / 12;
                EXPECT_TRUE(q < 2 ? x <= 1e-5f : x >= 6 - 1e-5f) << "row " << r << " bulges out of the slot";
            }
        }
    };
    expectQuarters(shownRuns(w.s));
    const std::vector<Shown> opened = shownRows(w);

    // Saved as DXF and opened again: the same rows, the parts and not the
    // whole ellipses.
    const QString saved = w.dir.filePath(QStringLiteral("slot_again.dxf"));
    EXPECT_EQ(saveAllAsDxfAndAudit(w, saved), QStringList{});
    EXPECT_EQ(openDxfInWindow(w, saved), QStringList{});
    expectShownAgain(opened, shownRows(w));
    const std::vector<std::vector<int32_t>> runs = shownRuns(w.s);
    expectQuarters(runs);
    ASSERT_EQ(runs.size(), 4u);

    // A click near the middle of the upper left quarter selects its run.
    w.click("funkos");
    w.press(pixelOf(w, -0.5 * std::sin(0.7854), 1 + std::cos(0.7854)));
    for (int32_t i = 1; i < w.s.objects.nextObjectIndex; ++i) {
        const bool inRun = std::find(runs[0].begin(), runs[0].end(), i) != runs[0].end();
        EXPECT_EQ(w.s.objects[i].status == Status::Sel, inRun) << i;
    }
    // Moved, the run goes whole, a run still.
    const int32_t before = w.s.objects.nextObjectIndex;
    w.chooseFromEditsMenu("editsmove");
    const QPoint base(300, 300), to(360, 300);
    w.press(base);
    w.move(to);
    w.press(to);
    const float dx = static_cast<float>(w.units(to).x() - w.units(base).x());
    ASSERT_EQ(w.s.objects.nextObjectIndex, before + static_cast<int32_t>(runs[0].size()));
    for (size_t k = 0; k < runs[0].size(); ++k) {
        const DrawingObject &was = w.s.objects[runs[0][k]], &moved = w.s.objects[before + static_cast<int32_t>(k)];
        EXPECT_EQ(was.status, Status::Out);
        EXPECT_EQ(moved.text, was.text);
        EXPECT_NEAR(LineFields{moved}.start().x, LineFields{was}.start().x + dx, 1e-3);
    }
    EXPECT_EQ(shownRuns(w.s).size(), 4u);
}

// A file without a LAYER table whose entities lie on two layers no record
// names: a dimension whose block its group 12 moves, an arc of a whole turn,
// a block holding an invisible line and a line of colour 1. Each row opens
// where ezdxf's drawing add-on draws it, on the layer it draws it on, green
// where no colour is given; saved, audited and opened again, the same rows
// come back on the same layers in the same colours.
TEST(FrmMainOpenDxf, AFileWithoutLayerRecordsOpensItsDimensionsWholeTurnsAndInvisiblesAsEzdxfDrawsThem) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir, "ezdxf_drawn_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("drawn_window.dxf"))),
              QStringList{QStringLiteral(
                  "1 entity of drawn_window.dxf is marked invisible and was left out. The rest was opened.")});
    EXPECT_EQ(listRows(w), (std::vector<std::string>{"Yes:Wk :0", "Yes:On :CUTTING", "Yes:On :ENGRAVING"}));
    const std::vector<Placed> placed = readPlaced(dir / "drawn_window.placed");
    EXPECT_EQ(unmatched(w.s, placed), std::vector<std::string>{});
    EXPECT_EQ(linesBetween(w.s, 0, 1, 10, 1), 1) << "the dimension's line on its points, not at y = 11";
    std::ifstream layersFile(dir / "drawn_window.layers");
    std::vector<std::string> layers;
    for (std::string l; std::getline(layersFile, l);) layers.push_back(l);
    const std::vector<const DrawingObject*> rows = rowsPlaced(w.s, placed);
    ASSERT_EQ(rows.size(), layers.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(placed[i].line);
        ASSERT_NE(rows[i], nullptr);
        EXPECT_EQ(w.s.layers.rows[static_cast<size_t>(rows[i]->layer)].layerName, layers[i]);
        const bool red = placed[i].line == "LINE 0.0 20.0 5.0 20.0";
        EXPECT_EQ(rows[i]->colour, red ? Colour::Blue : Colour::Green) << "the file's 1 is the program's Blue";
    }

    const std::vector<Shown> before = shownRows(w);
    const QString saved = w.dir.filePath(QStringLiteral("again.dxf"));
    saveAllAsDxfAndAudit(w, saved);
    EXPECT_EQ(openDxfInWindow(w, saved), QStringList{});
    EXPECT_EQ(unmatched(w.s, placed), std::vector<std::string>{});
    expectShownAgain(before, shownRows(w));
    EXPECT_TRUE(w.window.close());
}

// A drawing file, then a DXF file of a library of 320 blocks of 1,000 lines
// that nothing inserts followed by 1,000 inserts of a block of two lines,
// then a smaller drawing file, opened through the window: the library takes
// no room from the DXF file's drawing, which opens whole with nothing to
// say, and the rows past each drawing are as a fresh table's.
TEST(FrmMainOpenDxf, ABlockLibraryTakesNoRoomFromTheDrawingAndOpensBetweenDrawingsLeaveNoRowBehind) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    const auto drawing = [&dir](const std::string& name, int count) {
        std::string f = objectRecord(header());
        for (int i = 0; i < count; ++i) f += objectRecord(line(static_cast<float>(i), 0, static_cast<float>(i), 10));
        writeBytes(dir / name, f);
        return QString::fromStdString((dir / name).string());
    };
    const QString large = drawing("large.pmd", 50000), small = drawing("small.pmd", 1000);
    std::string library = dxfText({{0, "SECTION"}, {2, "BLOCKS"}});
    const std::string unitLine = dxfText({{0, "LINE"}, {11, "1"}});
    for (int b = 0; b < 320; ++b) {
        library += dxfText({{0, "BLOCK"}, {2, "PART" + std::to_string(b)}});
        for (int i = 0; i < 1000; ++i) library += unitLine;
        library += dxfText({{0, "ENDBLK"}});
    }
    library += dxfText({{0, "BLOCK"},
                        {2, "SEAT"},
                        {0, "LINE"},
                        {11, "1"},
                        {0, "LINE"},
                        {21, "1"},
                        {0, "ENDBLK"},
                        {0, "ENDSEC"},
                        {0, "SECTION"},
                        {2, "ENTITIES"}});
    for (int i = 0; i < 1000; ++i) library += dxfText({{0, "INSERT"}, {2, "SEAT"}, {10, std::to_string(i * 3)}});
    writeBytes(dir / "library.dxf", library + dxfText({{0, "ENDSEC"}, {0, "EOF"}}));
    const auto rowsPastTheDrawing = [&w] {
        std::vector<int32_t> out;
        for (int32_t i = w.s.objects.nextObjectIndex; i < static_cast<int32_t>(w.s.objects.rows.size()); ++i)
            if (!(w.s.objects[i] == DrawingObject{})) out.push_back(i);
        return out;
    };
    const auto openDrawing = [&w](const QString& file) {
        ModalAnswers answers(file);
        w.choose("fil4");
        QApplication::processEvents();
        return answers.messages;
    };

    EXPECT_EQ(openDrawing(large), QStringList{});
    ASSERT_EQ(w.s.objects.nextObjectIndex, 50001);
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("library.dxf"))), QStringList{});
    EXPECT_TRUE(w.caption().contains(QStringLiteral("Drawing Name: library.pmd"))) << w.caption().toStdString();
    int shownLines = 0;
    for (const DrawingObject& o : objectRows(w.s)) shownLines += o.visible() && o.kind == Kind::Line ? 1 : 0;
    EXPECT_EQ(shownLines, 2000);
    for (const float x : {0.f, 1500.f, 2997.f}) {
        EXPECT_EQ(linesBetween(w.s, x, 0, x + 1, 0), 1) << x;
        EXPECT_EQ(linesBetween(w.s, x, 0, x, 1), 1) << x;
    }
    EXPECT_EQ(rowsPastTheDrawing(), std::vector<int32_t>{});
    EXPECT_EQ(openDrawing(small), QStringList{});
    ASSERT_EQ(w.s.objects.nextObjectIndex, 1001);
    EXPECT_EQ(rowsPastTheDrawing(), std::vector<int32_t>{});
    EXPECT_TRUE(w.window.close());
}

// A block SEAT of `seat` before a library of more than a drawing's worth of
// lines, inserted twice.
std::string seatsBeforeALibrary(const Pairs& seat) {
    std::string text = dxfText(Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "SEAT"}} + seat +
                               Pairs{{0, "ENDBLK"}, {0, "BLOCK"}, {2, "LIBRARY"}});
    const std::string unitLine = dxfText({{0, "LINE"}, {11, "1"}});
    for (int i = 0; i < 80000; ++i) text += unitLine;
    return text + dxfText({{0, "ENDBLK"},
                           {0, "ENDSEC"},
                           {0, "SECTION"},
                           {2, "ENTITIES"},
                           {0, "INSERT"},
                           {2, "SEAT"},
                           {0, "INSERT"},
                           {2, "SEAT"},
                           {10, "5"},
                           {0, "ENDSEC"},
                           {0, "EOF"}});
}

// A plan of one line opened through the window, the drawing that an open
// refused must leave as it was, its name in the caption too.
class PlanOpenBefore {
public:
    explicit PlanOpenBefore(MainWindow& w) : w_(w) {
        writeBytes(std::filesystem::path(w.dir.path().toStdString()) / "plan.dxf",
                   dxfFile(entitiesSection({{0, "LINE"}, {11, "3"}})));
        EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("plan.dxf"))), QStringList{});
        rows_ = objectRows(w.s);
        caption_ = w.caption();
        EXPECT_TRUE(caption_.contains(QStringLiteral("Drawing Name: plan.pmd"))) << caption_.toStdString();
    }
    // Open DXF of seats.dxf through the window with `calls` in force:
    // refused as the file changed while it opened, the drawing as it was.
    void expectRefusedAndKept(FileCalls& calls) const {
        {
            const CallsInForce inForce(calls);
            EXPECT_EQ(
                openDxfInWindow(w_, w_.dir.filePath(QStringLiteral("seats.dxf"))),
                QStringList{QStringLiteral("seats.dxf changed while it was opened. The drawing was left as it was.")});
        }
        EXPECT_EQ(objectRows(w_.s), rows_);
        EXPECT_EQ(w_.caption(), caption_);
    }

private:
    MainWindow& w_;
    std::vector<DrawingObject> rows_;
    QString caption_;
};

// A block before a library of more than a drawing's worth of lines waits
// and is let go with it, and is read again once its inserts come: a program
// that copies another file over this one in place meanwhile makes the open
// refuse, and the drawing open before stays, its name in the caption too.
TEST(FrmMainOpenDxf, AFileRewrittenWhileItOpensIsRefusedAndTheDrawingOpenBeforeStays) {
    MainWindow w;
    const PlanOpenBefore before(w);
    const std::filesystem::path seats = std::filesystem::path(w.dir.path().toStdString()) / "seats.dxf";
    writeBytes(seats, seatsBeforeALibrary({{0, "LINE"}, {11, "1"}, {0, "LINE"}, {21, "1"}}));
    RewrittenWhileRead calls(seats.string(), seatsBeforeALibrary({{0, "CIRCLE"}, {40, "1"}}),
                             RewrittenWhileRead::When::AtFirstSeek);
    before.expectRefusedAndKept(calls);
    EXPECT_TRUE(calls.rewritten);
    // Opened again as it now stands, it opens whole: two circles.
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("seats.dxf"))), QStringList{});
    int circles = 0;
    for (const DrawingObject& o : objectRows(w.s)) circles += o.visible() && o.kind == Kind::Circle ? 1 : 0;
    EXPECT_EQ(circles, 2);
    EXPECT_TRUE(w.window.close());
}

// The same, written into through a mapping of the file by another program
// as the open seeks back to read the block again: the file's size and
// times stay, the block's bytes do not, and the open refuses, the drawing
// open before staying.
TEST(FrmMainOpenDxf, AFileWrittenThroughAMappingWhileItOpensIsRefusedAndTheDrawingStays) {
    MainWindow w;
    const PlanOpenBefore before(w);
    const std::filesystem::path seats = std::filesystem::path(w.dir.path().toStdString()) / "seats.dxf";
    writeBytes(seats, seatsBeforeALibrary({{0, "LINE"}, {11, "1"}}));
    WrittenThroughMapping calls(seats.string(), seatsBeforeALibrary({{0, "LINE"}, {11, "7"}}));
    before.expectRefusedAndKept(calls);
    EXPECT_TRUE(calls.written);
    EXPECT_TRUE(calls.timesKept) << "the size and times show nothing";
    // Opened again as it now stands, the seat at 5 inches reaches to 12.
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("seats.dxf"))), QStringList{});
    EXPECT_EQ(linesBetween(w.s, 5, 0, 12, 0), 1);
    EXPECT_TRUE(w.window.close());
}

// Open DXF of a 1.5 MB file, a block of which is let go with the library after
// it and read again, reads the file once through in 64 KB pieces, a call to
// the system each, and the block's piece again: the library's own room for
// the stream took 8 KB at a time, eight calls for each piece.
TEST(FrmMainOpenDxf, ALargeFileIsReadInPiecesOf64KBOnceThroughAndTheBlockReadAgainOnce) {
    MainWindow w;
    const std::filesystem::path seats = std::filesystem::path(w.dir.path().toStdString()) / "seats.dxf";
    const std::string bytes = seatsBeforeALibrary({{0, "LINE"}, {11, "1"}});
    ASSERT_GT(bytes.size(), 1'500'000u);
    writeBytes(seats, bytes);
    constexpr uint64_t Piece = 1 << 16;
    const uint64_t pieces = (bytes.size() + Piece - 1) / Piece;
    CountingCalls calls;
    {
        const CallsInForce inForce(calls);
        EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("seats.dxf"))), QStringList{});
    }
    // The pieces and the end of the file; going back, the library reads up
    // to the block from where the piece holding it starts, then the block.
    EXPECT_LE(calls.reads, static_cast<int>(pieces) + 4);
    EXPECT_LE(calls.bytesRead, bytes.size() + 2 * Piece);
    // The seat, inserted at 0 and at 5 inches.
    EXPECT_EQ(linesBetween(w.s, 0, 0, 1, 0), 1);
    EXPECT_EQ(linesBetween(w.s, 5, 0, 6, 0), 1);
    EXPECT_TRUE(w.window.close());
}

// A survey's plan, far from the origin with detail in thousandths, opened,
// everything saved as DXF and that opened again: every point comes back
// where the first open put it.
TEST(FrmMainOpenDxf, ASurveysPlanSavedAsDxfAndOpenedAgainKeepsEveryPoint) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir, "ezdxf_survey_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();
    const QStringList told = openDxfInWindow(w, w.dir.filePath(QStringLiteral("survey.dxf")));
    const std::vector<DrawingObject> opened = visibleRows(w.s);
    ASSERT_EQ(opened.size(), 11u) << "3 lines, the outline's 3 sides, a circle and 4 labels";
    // The first point as the open makes it of the file's numbers.
    const LineFields first{opened[0]};
    EXPECT_EQ(first.start().x, static_cast<float>(635660.0) * 12);
    EXPECT_EQ(first.start().y, static_cast<float>(1768911.667) * -12);

    const QString saved = w.dir.filePath(QStringLiteral("survey_again.dxf"));
    EXPECT_EQ(saveAllAsDxfAndAudit(w, saved), QStringList{});
    const QStringList toldAgain = openDxfInWindow(w, saved);
    EXPECT_EQ(toldAgain.size(), told.size());
    const std::vector<DrawingObject> again = visibleRows(w.s);
    ASSERT_EQ(again.size(), opened.size());
    const auto samePoint = [](const auto& a, const auto& b) {
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    };
    for (size_t i = 0; i < again.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(again[i].kind, opened[i].kind);
        switch (opened[i].kind) {
        case Kind::Line:
            samePoint(LineFields{again[i]}.start(), LineFields{opened[i]}.start());
            samePoint(LineFields{again[i]}.end(), LineFields{opened[i]}.end());
            break;
        case Kind::Circle:
            samePoint(CircleFields{again[i]}.centre(), CircleFields{opened[i]}.centre());
            EXPECT_EQ(CircleFields{again[i]}.radius(), CircleFields{opened[i]}.radius());
            break;
        default:
            EXPECT_EQ(TextFields{again[i]}.string(), TextFields{opened[i]}.string());
            samePoint(TextFields{again[i]}.outputPoint(), TextFields{opened[i]}.outputPoint());
            EXPECT_EQ(TextFields{again[i]}.height(), TextFields{opened[i]}.height());
        }
    }
    EXPECT_TRUE(w.window.close());
}

// Blocks without their ENDBLK on both sides of a library of 81,000 lines
// nothing inserts, the library's last block without its ENDBLK too, opened
// through the window: each block ends where the next BLOCK record or the
// ENDSEC begins, whether its members waited or were let go with the
// library's and read again, and each insert draws its block once.
TEST(FrmMainOpenDxf, BlocksWithoutTheirEndBehindALibraryOpenWithTheBlocksDrawn) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    std::string file = dxfText(
        {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "DOOR"}, {0, "LINE"}, {11, "1"}, {0, "CIRCLE"}, {40, "0.5"}});
    const std::string unitLine = dxfText({{0, "LINE"}, {21, "1"}});
    for (int b = 0; b < 81; ++b) {
        if (b > 0) file += dxfText({{0, "ENDBLK"}});
        file += dxfText({{0, "BLOCK"}, {2, "PART" + std::to_string(b)}});
        for (int i = 0; i < 1000; ++i) file += unitLine;
    }
    file += dxfText({{0, "BLOCK"}, {2, "WINDOW"}, {0, "LINE"}, {10, "2"}, {11, "4"}, {0, "ENDSEC"}});
    file += dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
    for (int i = 0; i < 3; ++i)
        file += dxfText({{0, "INSERT"},
                         {2, "DOOR"},
                         {10, std::to_string(i * 10)},
                         {0, "INSERT"},
                         {2, "WINDOW"},
                         {10, std::to_string(i * 10)},
                         {20, "5"}});
    writeBytes(dir / "unended.dxf", file + dxfText({{0, "ENDSEC"}, {0, "EOF"}}));

    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("unended.dxf"))), QStringList{});
    EXPECT_TRUE(w.caption().contains(QStringLiteral("Drawing Name: unended.pmd"))) << w.caption().toStdString();
    int lines = 0, circles = 0;
    for (const DrawingObject& o : objectRows(w.s)) {
        lines += o.visible() && o.kind == Kind::Line ? 1 : 0;
        circles += o.visible() && o.kind == Kind::Circle ? 1 : 0;
    }
    EXPECT_EQ(lines, 6);
    EXPECT_EQ(circles, 3);
    for (const float x : {0.f, 10.f, 20.f}) {
        EXPECT_EQ(linesBetween(w.s, x, 0, x + 1, 0), 1) << x;
        EXPECT_EQ(linesBetween(w.s, x + 2, 5, x + 4, 5), 1) << x;
    }
    EXPECT_TRUE(w.window.close());
}

TEST(FrmMainOpenDxf, LayersColoursLineTypesAndAttributesOpenAsTheFileMeansThemAndSaveClean) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    const QStringList messages = openDxfInWindow(w, w.dir.filePath(QStringLiteral("layers_window.dxf")));
    // The whole closing message: the far line's lost detail, then the
    // layers hidden.
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "1 entity of layers_window.dxf lies so far from the origin that its details are lost: "
                            "the smallest detail kept there is 0.667. Move the drawing nearer the origin in the "
                            "program that wrote it. 2 layers were off or frozen in the file and are hidden: FROZEN, "
                            "OFF.")});
    // The line by layer on WALLS in WALLS' colour 1 and dashed; the door's
    // line and arc "by block" on layer "0", on DOORS and in its colour and
    // line type; the frozen layer's line hidden; the title block's line, its
    // constant text and its visible attribute, not the invisible one; the
    // line at northing 5,600,000: each where ezdxf puts it.
    const std::vector<Placed> placed = readPlaced(dir / "layers_window.placed");
    const std::vector<const DrawingObject*> rows = expectLooks(w.s, placed, readLooks(dir / "layers_window.looks"));
    const auto rowOf = [&](const std::vector<double>& line) {
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i].kind == "LINE" && placed[i].v == line) return rows[i];
        return static_cast<const DrawingObject*>(nullptr);
    };
    const DrawingObject *walls = rowOf({0, 0, 10, 0}), *door = rowOf({2, 0, 2, 0.9}), *frozen = rowOf({0, 2, 10, 2});
    ASSERT_TRUE(walls && door && frozen);
    EXPECT_EQ(std::tie(walls->colour, walls->lineStyle), std::make_tuple(Colour::Blue, int16_t(1)));
    EXPECT_EQ(std::tie(door->colour, door->lineStyle), std::make_tuple(Colour::Green, int16_t(2)));
    EXPECT_EQ(frozen->status, Status::Off);
    EXPECT_EQ(w.s.ui.list1, (std::vector<std::string>{"Yes:Wk :0", "Yes:On :Defpoints", "Yes:On :WALLS",
                                                      "Yes:On :DOORS", "Yes:Off:FROZEN", "Yes:Off:OFF"}));

    // Saved, and opened again: the rows shown come back, in the same colours
    // and line types on the same layers; the hidden ones were not selected.
    const std::vector<Shown> before = shownRows(w);
    std::vector<std::string> texts;
    for (const Shown& o : before)
        if (o.kind == Kind::Text) texts.push_back(o.text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"A-101", "NORTH WORKS"}));
    // The frozen layer's line is in no window selection: the save names its
    // layer (the layer turned off holds nothing).
    const QString saved = w.dir.filePath(QStringLiteral("again.dxf"));
    EXPECT_EQ(
        saveAllAsDxfAndAudit(w, saved),
        QStringList{QStringLiteral("1 object on the hidden layer FROZEN was not selected and is not in the file.")});
    for (const QString& m : openDxfInWindow(w, saved))
        EXPECT_FALSE(m.contains(QStringLiteral("hidden"))) << m.toStdString();
    expectShownAgain(before, shownRows(w));
    EXPECT_TRUE(w.window.close());
}

// A cutting machine's file without a LAYER table: its lines land on the
// layers they name, after "0", which a line naming none and a block's
// members on "0" are on; a layer is hidden and shown as the user's own.
// Saved as DXF, it opens again with the same rows on the same layers.
TEST(FrmMainOpenDxf, AFileWithoutALayerTableOpensOnTheLayersItsEntitiesNameAndSavesClean) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("no_layer_table.dxf"))), QStringList{});
    ASSERT_EQ(listRows(w), (std::vector<std::string>{"Yes:Wk :0", "Yes:On :ENGRAVING", "Yes:On :CUTTING"}));
    // Each line where ezdxf puts it, on the layer ezdxf keeps it on: the
    // engraving line of colour 1 blue, the rest green as their layers give
    // no colour.
    const std::vector<Placed> placed = readPlaced(dir / "no_layer_table.placed");
    const std::vector<Look> looks = readLooks(dir / "no_layer_table.looks");
    EXPECT_EQ(unmatched(w.s, placed), std::vector<std::string>{});
    const std::vector<const DrawingObject*> rows = rowsPlaced(w.s, placed);
    ASSERT_EQ(rows.size(), looks.size());
    std::vector<const DrawingObject*> engraving;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_NE(rows[i], nullptr) << placed[i].line;
        EXPECT_EQ(w.s.layers.rows[static_cast<size_t>(rows[i]->layer)].layerName, looks[i].layer) << placed[i].line;
        EXPECT_EQ(rows[i]->colour, looks[i].colour == 1 ? Colour::Blue : Colour::Green) << placed[i].line;
        if (looks[i].layer == "ENGRAVING") engraving.push_back(rows[i]);
    }
    EXPECT_EQ(engraving.size(), 3u);

    // Layers > Hide/Display on ENGRAVING hides its lines alone, and shows
    // them again.
    const std::vector<Shown> before = shownRows(w);
    w.choose("ly7");
    clickListRow(w, 1);
    EXPECT_EQ(listRows(w)[1], "Yes:Off:ENGRAVING");
    EXPECT_EQ(shownRows(w).size(), before.size() - engraving.size());
    for (const DrawingObject* o : engraving) EXPECT_FALSE(o->visible());
    clickListRow(w, 1);
    EXPECT_EQ(shownRows(w).size(), before.size());

    const QString saved = w.dir.filePath(QStringLiteral("again.dxf"));
    saveAllAsDxfAndAudit(w, saved);
    EXPECT_EQ(openDxfInWindow(w, saved), QStringList{});
    EXPECT_EQ(listRows(w), (std::vector<std::string>{"Yes:Wk :0", "Yes:On :ENGRAVING", "Yes:On :CUTTING"}));
    expectShownAgain(before, shownRows(w));
    EXPECT_TRUE(w.window.close());
}

// A file naming some 60 layers in turn, in every spelling that finds each,
// opened through the window: each row shown on the layer its name finds,
// the list naming every layer once in the order the file brought them; Hide
// on WALLS hides exactly the rows on it, the copies of a block's members on
// "0" inserted on WALLS among them, and Display shows them again.
TEST(FrmMainOpenDxf, AFileNamingManyLayersInTurnOpensEachRowOnItsLayerWhichHidesAlone) {
    MainWindow w;
    const LayersInTurn f = layersInTurnFile();
    writeBytes(std::filesystem::path(w.dir.path().toStdString()) / "layers.dxf", f.bytes);
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("layers.dxf"))),
              QStringList{QStringLiteral("19 characters of layers.dxf are not in the drawing's code page, "
                                         "Windows-1252, and were read as \"?\".")});
    expectEachRowOnItsLayer(w.s, f);
    std::vector<std::string> listed{"Yes:Wk :0"};
    for (size_t l = 1; l < f.layers.size(); ++l) listed.push_back("Yes:On :" + f.layers[l].name);
    ASSERT_EQ(listRows(w), listed);

    // Copies of the rows as they stand when asked for.
    const auto onWalls = [&] {
        std::vector<DrawingObject> rows;
        for (const DrawingObject& o : objectRows(w.s))
            if (const auto it = f.layerAt.find(placeOf(o));
                o.status != Status::Out && it != f.layerAt.end() && f.layers[it->second].name == "WALLS")
                rows.push_back(o);
        return rows;
    };
    const size_t shown = visibleRows(w.s).size(), walls = onWalls().size();
    EXPECT_GT(walls, 3 * 4u) << "every spelling of WALLS in three rounds, and the copies of two blocks";
    w.choose("ly7");
    clickListRow(w, 1);
    EXPECT_EQ(listRows(w)[1], "Yes:Off:WALLS");
    EXPECT_EQ(visibleRows(w.s).size(), shown - walls);
    for (const DrawingObject& o : onWalls()) EXPECT_FALSE(o.visible()) << f.what.at(placeOf(o));
    clickListRow(w, 1);
    EXPECT_EQ(visibleRows(w.s).size(), shown);
    EXPECT_TRUE(w.window.close());
}

// A laser program's closed polyline on LASERWEB whose VERTEX records say
// MY3DLAYER in colour 5, an aligned and a fit text whose group 50 is 0, an
// ARC from 0 without its end angle, a text written backward and a smoothed
// mesh, opened through the window: each row where ezdxf's drawing add-on
// draws it, on its layer and in its colour, and the message names the
// mesh's fitted surface and the backward text. Saved, audited and opened
// again, the same rows come back, the texts where they stood.
TEST(FrmMainOpenDxf, PolylinesOnTheirOwnLayerTextsBetweenPointsAndOpenArcsOpenAsEzdxfDrawsThemAndSaveClean) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("read_window.dxf"))),
              QStringList{QStringLiteral(
                  "1 smoothed mesh of read_window.dxf was drawn by its control mesh: its fitted surface was left "
                  "out. The rest was opened. 1 text of read_window.dxf is written backward or upside down and was "
                  "drawn reading normally, where the file places it.")});
    EXPECT_EQ(listRows(w), (std::vector<std::string>{"Yes:Wk :0", "Yes:On :Defpoints", "Yes:On :LASERWEB"}));
    const std::vector<Placed> placed = readPlaced(dir / "read_window.placed");
    const std::vector<const DrawingObject*> rows = expectLooks(w.s, placed, readLooks(dir / "read_window.looks"));
    ASSERT_EQ(rows.size(), placed.size());
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(rows[i], nullptr) << placed[i].line;
        EXPECT_EQ(std::tie(rows[i]->colour, rows[i]->lineStyle), std::make_tuple(Colour::Blue, int16_t(0)))
            << "the polyline's own colour 1, not its vertices' 5";
    }
    // The aligned and the fit text run down along their points.
    const auto texts = [](const AppState& s) {
        std::vector<std::tuple<std::string, float, float, double>> out;
        for (const DrawingObject& o : objectRows(s))
            if (o.kind == Kind::Text && o.visible()) {
                const TextFields t{o};
                out.emplace_back(t.string(), t.outputPoint().x, t.outputPoint().y, t.angle());
            }
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = texts(w.s);
    ASSERT_EQ(before.size(), 3u);
    for (size_t i : {0u, 2u}) EXPECT_NEAR(std::get<3>(before[i]), 345.96375653, 1e-6) << std::get<0>(before[i]);

    std::vector<Shown> others;
    for (const Shown& o : shownRows(w))
        if (o.kind != Kind::Text) others.push_back(o);
    const QString saved = w.dir.filePath(QStringLiteral("again.dxf"));
    EXPECT_EQ(saveAllAsDxfAndAudit(w, saved), QStringList{});
    EXPECT_EQ(openDxfInWindow(w, saved), QStringList{});
    std::vector<Shown> othersAgain;
    for (const Shown& o : shownRows(w))
        if (o.kind != Kind::Text) othersAgain.push_back(o);
    expectShownAgain(others, othersAgain);
    const auto after = texts(w.s);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(std::get<0>(before[i]));
        EXPECT_EQ(std::get<0>(after[i]), std::get<0>(before[i]));
        EXPECT_NEAR(std::get<1>(after[i]), std::get<1>(before[i]), 1e-3);
        EXPECT_NEAR(std::get<2>(after[i]), std::get<2>(before[i]), 1e-3);
        EXPECT_NEAR(std::get<3>(after[i]), std::get<3>(before[i]), 1e-4);
    }
    EXPECT_TRUE(w.window.close());
}

// A file that freezes its first layer, the working layer, and turns
// another off: the working layer's line is drawn, the other's not, and the
// message says which is which.
TEST(FrmMainOpenDxf, TheWorkingLayerStaysShownWhereTheFileFreezesItAndTheMessageSaysSo) {
    MainWindow w;
    w.s.folders.dxfFolder = w.dir.path().toStdString();
    const QString file = w.dir.filePath(QStringLiteral("frozen_zero.dxf"));
    writeBytes(file.toStdString(),
               dxfFile(Pairs{{0, "SECTION"},
                             {2, "TABLES"},
                             {0, "TABLE"},
                             {2, "LAYER"},
                             {0, "LAYER"},
                             {2, "0"},
                             {70, "1"},
                             {62, "7"},
                             {0, "LAYER"},
                             {2, "DOORS"},
                             {70, "0"},
                             {62, "-2"},
                             {0, "ENDTAB"},
                             {0, "ENDSEC"}} +
                       entitiesSection({{0, "LINE"}, {8, "0"}, {11, "1"}, {0, "LINE"}, {8, "DOORS"}, {21, "1"}})));
    EXPECT_EQ(openDxfInWindow(w, file),
              QStringList{QStringLiteral("1 layer was off or frozen in the file and is hidden: DOORS. The layer 0 "
                                         "was frozen in the file and is shown: it is the working layer.")});
    EXPECT_EQ(listRows(w), (std::vector<std::string>{"Yes:Wk :0", "Yes:Off:DOORS"}));
    EXPECT_EQ(w.find<QLineEdit>("Combo3")->text(), QStringLiteral("Yes:Wk :0"));
    const std::vector<Shown> shown = shownRows(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].layer, "0");
    EXPECT_TRUE(w.window.close());
}

// A plan whose dimension layer is frozen and whose labels layer is off,
// opened, selected whole with a window and saved: the save names both layers
// and how many of their objects the file goes without.
TEST(FrmMainOpenDxf, AWindowSelectionSavedWithoutItsHiddenLayersSaysWhatIsLeftOut) {
    MainWindow w;
    const auto layer = [](const std::string& name, const std::string& flags, const std::string& colour) {
        return test::Pairs{{0, "LAYER"}, {2, name}, {70, flags}, {62, colour}, {6, "CONTINUOUS"}};
    };
    test::Pairs file{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "4"}};
    file = file + layer("0", "0", "7") + layer("WALLS", "0", "1") + layer("BEMASSUNG", "1", "2") +
           layer("LEGENDE-70", "0", "-3") + test::Pairs{{0, "ENDTAB"}, {0, "ENDSEC"}};
    test::Pairs entities;
    const std::pair<const char*, int> lines[] = {{"WALLS", 1}, {"BEMASSUNG", 3}, {"LEGENDE-70", 2}};
    int k = 0;
    for (const auto& [name, count] : lines)
        for (int i = 0; i < count; ++i, ++k) {
            const std::string y = std::to_string(k);
            entities = entities + test::Pairs{{0, "LINE"}, {8, name}, {10, "0"}, {20, y}, {11, "10"}, {21, y}};
        }
    const std::filesystem::path plan = std::filesystem::path(w.dir.path().toStdString()) / "plan.dxf";
    std::ofstream(plan, std::ios::binary) << test::dxfFile(file + test::entitiesSection(entities));

    EXPECT_EQ(openDxfInWindow(w, QString::fromStdString(plan.string())),
              QStringList{QStringLiteral("2 layers were off or frozen in the file and are hidden: BEMASSUNG, "
                                         "LEGENDE-70.")});
    const QString saved = w.dir.filePath(QStringLiteral("sent.dxf"));
    EXPECT_EQ(saveAllAsDxfAndAudit(w, saved),
              QStringList{QStringLiteral("5 objects on the hidden layers BEMASSUNG and LEGENDE-70 were not selected "
                                         "and are not in the file.")});
    std::ifstream written(saved.toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    EXPECT_EQ(ofType(entitiesOf(bytes), "LINE").size(), 1u) << "the wall alone";
    EXPECT_TRUE(w.window.close());
}

// A text of 22,000 "%" pasted into Place Text (the entry box takes 65,535
// characters) saves as a file another reader recovers without an error, and
// Open DXF in a fresh window brings the same text back where it was.
TEST(FrmMainOpenDxf, ATextOfPercentSignsAsLongAsTheBoxTakesSavesAndOpensAgain) {
    struct Row {
        std::string text;
        float x, y, height;
        std::string layer;
        int32_t colour;
    };
    const auto texts = [](const AppState& s) {
        std::vector<Row> out;
        for (const DrawingObject& o : objectRows(s)) {
            if (o.kind != Kind::Text || !o.visible()) continue;
            const TextFields t{o};
            out.push_back({t.string(), t.outputPoint().x, t.outputPoint().y, t.height(),
                           s.layers.rows[static_cast<size_t>(o.layer)].layerName, o.colour});
        }
        return out;
    };
    MainWindow w;
    w.click("funktp");
    w.press(QPoint(200, 300));
    QWidget* entry = w.find("entry");
    ASSERT_TRUE(entry && entry->hasFocus());
    QGuiApplication::clipboard()->setText(QString(22000, QLatin1Char('%')));
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Return);
    QApplication::processEvents();
    const std::vector<Row> before = texts(w.s);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before[0].text, std::string(22000, '%'));

    const QString saved = w.dir.filePath(QStringLiteral("percent.dxf"));
    EXPECT_EQ(saveAllAsDxfAndAudit(w, saved), QStringList{});
    answerNextMessageBox(QMessageBox::No, nullptr);
    EXPECT_TRUE(w.window.close());

    MainWindow again;
    EXPECT_EQ(openDxfInWindow(again, saved), QStringList{});
    const std::vector<Row> after = texts(again.s);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0].text == before[0].text) << after[0].text.size() << " characters";
    EXPECT_NEAR(after[0].x, before[0].x, 1e-3);
    EXPECT_NEAR(after[0].y, before[0].y, 1e-3);
    EXPECT_NEAR(after[0].height, before[0].height, 1e-4);
    EXPECT_EQ(std::tie(after[0].layer, after[0].colour), std::tie(before[0].layer, before[0].colour));
    EXPECT_TRUE(again.window.close());
}

// A library part as other programs keep it, a block whose lines each have a
// colour of their own, opens as a hatch run; two layers are named in the
// layer box, one with a character other readers refuse, the other the name
// that would become, and a line is drawn on each. Saved as DXF, the save
// names the layer written otherwise, another reader recovers the file
// mending nothing, and opened again every row comes back in its colour, on
// its layer under the name the file gave it.
TEST(FrmMainSaveDxf, AnOpenedPartAndLayersOtherReadersRefuseSaveAndOpenAgainAsTheyWere) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir, "ezdxf_saved_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("library_part.dxf"))), QStringList{});
    // Each line of the part in the colour ezdxf's drawing add-on gives it,
    // one run of the hatch.
    std::ifstream colours(dir / "library_part.colours");
    int lines = 0;
    for (float x1, y1, x2, y2; colours >> x1 >> y1 >> x2 >> y2;) {
        int colour = 0;
        colours >> colour;
        ++lines;
        const std::vector<DrawingObject> rows = objectRows(w.s);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const DrawingObject& o) {
            return o.kind == Kind::Line && std::abs(o.x1 - x1 * 12) < 1e-3f && std::abs(o.y1 + y1 * 12) < 1e-3f &&
                   std::abs(o.x2 - x2 * 12) < 1e-3f && std::abs(o.y2 + y2 * 12) < 1e-3f;
        });
        ASSERT_NE(row, rows.end()) << x1 << ", " << y1;
        EXPECT_EQ(row->colour, dxfPenColour(colour)) << x1 << ", " << y1;
        EXPECT_EQ(row->text, lines == 1 ? "Beginhatch" : lines == 6 ? "Endhatch" : "Hatch");
    }
    EXPECT_EQ(lines, 6);

    auto* combo3 = w.find<QLineEdit>("Combo3");
    auto* list = w.find<QListWidget>("List1");
    int y = 60;
    for (const QString& name : {QStringLiteral("walls \"new\""), QStringLiteral("walls _new_")}) {
        w.choose("ly11");
        QTest::keyClicks(combo3, name);
        QTest::keyClick(combo3, Qt::Key_Return);
        clickListRow(w, list->count() - 1);
        w.click("funkli");
        w.press(QPoint(100, y));
        w.press(QPoint(300, y += 40));
        QTest::keyClick(w.pic1(), Qt::Key_Escape);
    }
    std::vector<Shown> before = shownRows(w);
    ASSERT_EQ(before.size(), 6u + 1 + 2) << "the part, its note and the two lines";
    EXPECT_EQ(before.back().layer, "walls _new_");

    const QString saved = w.dir.filePath(QStringLiteral("part_again.dxf"));
    EXPECT_EQ(saveAllAsDxfAndAudit(w, saved),
              QStringList{QStringLiteral(
                  "1 layer was written under another name, as a DXF name holds none of "
                  "<>/\\\":;?*|=` and readers take names alike in any case for one: walls \"new\" as walls "
                  "_new_ (2).")});
    answerNextMessageBox(QMessageBox::No, nullptr);
    EXPECT_TRUE(w.window.close());

    MainWindow again;
    EXPECT_EQ(openDxfInWindow(again, saved), QStringList{});
    for (Shown& row : before)
        if (row.layer == "walls \"new\"") row.layer = "walls _new_ (2)";
    expectShownAgain(before, shownRows(again));
    EXPECT_TRUE(again.window.close());
}

// A fitting drawn at unit size, a quarter ellipse of 0.05 by 0.025 units,
// inserted at x100: the copy opens as the curve, at 2 degrees a line, every
// vertex on the placed ellipse, not as the one straight line its size in the
// block would give it.
TEST(FrmMainOpenDxf, ASmallEllipticArcOfABlockInsertedAtAHundredTimesItsSizeOpensAsItsCurve) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir, "ezdxf_placed_arcs_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("placed_x100.dxf"))), QStringList{});
    const std::vector<std::vector<int32_t>> runs = shownRuns(w.s);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size(), 45u) << "90 degrees at 2 a line";
    const LineFields first{w.s.objects[runs[0].front()]}, last{w.s.objects[runs[0].back()]};
    EXPECT_NEAR(first.start().x / 12, 45, 1e-4);
    EXPECT_NEAR(first.start().y / -12, 30, 1e-4);
    EXPECT_NEAR(last.end().x / 12, 40, 1e-4);
    EXPECT_NEAR(last.end().y / -12, 32.5, 1e-4);
    for (const int32_t r : runs[0]) {
        const LineFields line{w.s.objects[r]};
        const double x = line.end().x / 12.0 - 40, y = line.end().y / -12.0 - 30;
        EXPECT_NEAR(x * x / 25 + y * y / 6.25, 1, 1e-5) << "row " << r << " ends on the curve";
    }
    EXPECT_TRUE(w.window.close());
}

// 500 elliptic arcs after a drawing's worth of lines but a few: the message
// counts the arcs that did not fit, one each, not their lines.
TEST(FrmMainOpenDxf, PartialEllipsesPastTheRoomAreCountedAsTheEllipsesTheyAre) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    std::string text = dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
    const std::string unitLine = dxfText({{0, "LINE"}, {11, "1"}});
    for (int i = 0; i < ObjectTable::MaxObjects - 40; ++i) text += unitLine;
    const std::string quarter = dxfText(test::QuarterEllipse);
    for (int i = 0; i < 500; ++i) text += quarter;
    writeBytes(dir / "arcs.dxf", text + dxfText({{0, "ENDSEC"}, {0, "EOF"}}));
    w.s.folders.dxfFolder = dir.string();
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("arcs.dxf"))),
              QStringList{QStringLiteral(
                  "500 objects of arcs.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened.")});
    EXPECT_EQ(shownRuns(w.s).size(), 0u) << "no line of an arc";
    EXPECT_EQ(linesBetween(w.s, 0, 0, 1, 0), ObjectTable::MaxObjects - 40);
    EXPECT_TRUE(w.window.close());
}

// A drawing of long notes opened through the window, then a smaller file in
// which an insert lies beyond what a drawing holds, its attributes after it
// and after an insert kept: the smaller drawing shows the kept insert's
// value alone and says the far insert once, and no row of the table keeps
// the notes, nor the memory their texts took.
TEST(FrmMainOpenDxf, ASmallerFileOverLongNotesKeepsNoRowOfThemNorTheFarInsertsValues) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    const std::string note(300, 'N');
    Pairs notes;
    for (int i = 0; i < 50; ++i) notes = notes + Pairs{{0, "TEXT"}, {20, std::to_string(i)}, {40, "1"}, {1, note}};
    writeBytes(dir / "notes.dxf", dxfFile(entitiesSection(notes)));
    const Pairs value = {{66, "1"}, {0, "ATTRIB"}, {10, "1"}, {40, "1"}, {1, "kept"}, {0, "SEQEND"}};
    const Pairs farValue = {{66, "1"}, {0, "ATTRIB"}, {10, "2"}, {40, "1"}, {1, "far"}, {0, "SEQEND"}};
    writeBytes(dir / "tags.dxf",
               dxfFile(Pairs{{0, "SECTION"},
                             {2, "BLOCKS"},
                             {0, "BLOCK"},
                             {2, "TAG"},
                             {0, "LINE"},
                             {11, "1"},
                             {0, "ENDBLK"},
                             {0, "ENDSEC"}} +
                       entitiesSection(Pairs{{0, "INSERT"}, {2, "TAG"}} + value + Pairs{{0, "INSERT"}, {2, "TAG"}} +
                                       Pairs{{0, "INSERT"}, {2, "TAG"}, {10, "1e30"}} + farValue)));

    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("notes.dxf"))), QStringList{});
    ASSERT_EQ(w.s.objects.nextObjectIndex, 52);
    EXPECT_EQ(
        openDxfInWindow(w, w.dir.filePath(QStringLiteral("tags.dxf"))),
        QStringList{QStringLiteral("1 entity of tags.dxf held numbers no drawing can hold. The rest was opened.")});
    EXPECT_TRUE(w.caption().contains(QStringLiteral("Drawing Name: tags.pmd"))) << w.caption().toStdString();
    std::vector<std::string> texts;
    int lines = 0;
    for (const DrawingObject& o : objectRows(w.s)) {
        if (o.visible() && o.kind == Kind::Text) texts.push_back(TextFields{o}.string());
        lines += o.visible() && o.kind == Kind::Line ? 1 : 0;
    }
    EXPECT_EQ(texts, std::vector<std::string>{"kept"});
    EXPECT_EQ(lines, 2) << "the block's line in each insert kept";
    std::vector<size_t> holdingNotes, leftBehind;
    for (size_t i = 0; i < w.s.objects.rows.size(); ++i) {
        const DrawingObject& o = w.s.objects.rows[i];
        if (std::max({o.text.capacity(), o.fontName.capacity(), o.associateName.capacity(), o.dxfTag.capacity()}) >=
            note.size())
            holdingNotes.push_back(i);
        if (static_cast<int32_t>(i) >= w.s.objects.nextObjectIndex && !(o == DrawingObject{})) leftBehind.push_back(i);
    }
    EXPECT_EQ(holdingNotes, std::vector<size_t>{});
    EXPECT_EQ(leftBehind, std::vector<size_t>{});
    EXPECT_TRUE(w.window.close());
}

// Parts drawn in looks of their own, opened through the window: an elliptic
// arc of colour 1, dotted, on a layer of colour 5, dashed, and polyfaces whose face
// records name their own layer, colour and line type, in the model and
// through an insert, each as ezdxf's drawing add-on draws it; then an insert
// of an empty block as a grid of 3 by 2, its value drawn in each cell.
TEST(FrmMainOpenDxf, AnArcsAndAPolyfacesOwnLooksAndTheValuesOfAGridOfAnEmptyBlockOpenAsTheFileHasThem) {
    MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!makeEzdxfFixtures(dir, "ezdxf_part_looks_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";

    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("arc_own_look.dxf"))), QStringList{});
    const std::vector<Look> arcLook = readLooks(dir / "arc_own_look.looks");
    ASSERT_EQ(arcLook.size(), 1u);
    int arcLines = 0;
    for (const DrawingObject& o : objectRows(w.s)) {
        if (!o.visible()) continue;
        ++arcLines;
        EXPECT_EQ(o.kind, Kind::Line);
        EXPECT_EQ(w.s.layers.rows[static_cast<size_t>(o.layer)].layerName, "CURVES");
        EXPECT_EQ(std::make_pair(o.colour, o.lineStyle), std::make_pair(dxfPenColour(1), int16_t(2)));
        EXPECT_EQ(o.colour, dxfPenColour(arcLook[0].colour));
    }
    EXPECT_GT(arcLines, 1);

    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("polyface_looks.dxf"))), QStringList{});
    expectLooks(w.s, readPlaced(dir / "polyface_looks.placed"), readLooks(dir / "polyface_looks.looks"));

    writeBytes(dir / "grid.dxf",
               dxfFile(Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "EMPTY"}, {0, "ENDBLK"}, {0, "ENDSEC"}} +
                       entitiesSection({{0, "INSERT"},
                                        {2, "EMPTY"},
                                        {70, "3"},
                                        {71, "2"},
                                        {44, "10"},
                                        {45, "10"},
                                        {66, "1"},
                                        {0, "ATTRIB"},
                                        {10, "1"},
                                        {40, "1"},
                                        {1, "seat"},
                                        {0, "SEQEND"}})));
    EXPECT_EQ(openDxfInWindow(w, w.dir.filePath(QStringLiteral("grid.dxf"))), QStringList{});
    std::vector<std::pair<float, float>> seats;
    for (const DrawingObject& o : objectRows(w.s))
        if (o.visible() && o.kind == Kind::Text && TextFields{o}.string() == "seat")
            seats.emplace_back(TextFields{o}.insertionPoint().x / 12, TextFields{o}.insertionPoint().y / -12 - 1);
    std::sort(seats.begin(), seats.end());
    const std::vector<std::pair<float, float>> cells = {{1, 0}, {1, 10}, {11, 0}, {11, 10}, {21, 0}, {21, 10}};
    EXPECT_EQ(seats, cells);
    EXPECT_TRUE(w.window.close());
}

} // namespace
} // namespace pel::test
