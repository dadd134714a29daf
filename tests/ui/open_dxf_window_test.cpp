// Open DXF through the real main window: a line drawn, the save question
// answered No, a file chosen in the Open dialog; then Undo and Exit. Files
// of another program, saved and opened again: one with nested blocks, a
// mirrored arc and a kind the program does not read; one in Windows-1251
// with a mirrored insert, a grid of inserts, a polyface, an unevenly scaled
// arc and texts on a Cyrillic layer, saved as a drawing twice and as DXF; one
// of texts and polylines seen from below, polylines closed by more bits than
// one, block and layer names in other letter case and a circle in a tilted
// plane, saved as DXF. A small file of huge inserts.
#include "support/main_window.h"

#include "dxf/dxf_import.h"
#include "dxf/dxf_support.h"
#include "dxf/ezdxf_support.h"
#include "model/kinds/line.h"
#include "qt/qt_surface.h"
#include "support/scripted.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace pel;

namespace {

// Answers the modal boxes as they come up: message boxes with `answer`, the
// file dialog with `file`. What each showed is kept.
struct Answerer {
    QMessageBox::StandardButton answer = QMessageBox::No;
    QString file;
    QStringList messages, dialogTitles;
    int retries = 0;
    QTimer timer;

    Answerer() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    messages << box->text();
                    if (QAbstractButton* b = box->button(answer)) b->click();
                    else box->reject();
                    return;
                }
                if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
                    // The name typed in full, then Open, as a user does; a
                    // dialog that will not take it is closed, not waited on.
                    if (!dialogTitles.isEmpty() && ++retries > 300) {
                        ADD_FAILURE() << "the Open dialog did not take " << file.toStdString();
                        dlg->reject();
                        return;
                    }
                    if (dialogTitles.isEmpty()) dialogTitles << dlg->windowTitle();
                    if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
                    static_cast<QDialog*>(dlg)->accept(); // the dialog's own Open
                    return;
                }
            }
        });
        timer.start();
    }
};

const char* const Site =
    "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n"
    "  0\r\nLAYER\r\n  2\r\n0\r\n  0\r\nLAYER\r\n  2\r\nWALLS\r\n  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
    "  0\r\nLINE\r\n  8\r\nWALLS\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n5\r\n"
    "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

} // namespace

TEST(OpenDxfWindow, ALineThenOpenDxfAnsweredNoShowsTheFilesLayers) {
    test::MainWindow w;
    const QString path = w.dir.filePath(QStringLiteral("site.dxf"));
    std::ofstream(path.toStdString(), std::ios::binary) << Site;
    // The Open dialog starts in a folder of the test's own.
    w.s.folders.dxfFolder = w.dir.path().toStdString();

    QTest::mouseClick(w.find<QPushButton>("funkli"), Qt::LeftButton);
    QWidget* pic1 = w.find("pic1");
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(40, 200));
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::keyClick(pic1, Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);

    QAction* open = w.find<QAction>("fildxf1");
    ASSERT_TRUE(open && open->isEnabled());
    {
        Answerer a;
        a.file = path;
        open->trigger();
        QApplication::processEvents();
        EXPECT_EQ(a.messages, QStringList{QStringLiteral("Save Changes to untitled.pmd")});
        EXPECT_EQ(a.dialogTitles, QStringList{QStringLiteral("Open DXF File")});
        EXPECT_EQ(w.s.folders.dxfFolder, w.dir.path().toStdString());
    }
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("Drawing Name: site.pmd")))
        << w.window.windowTitle().toStdString();
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), "Set Working Layer");
    auto* list = w.find<QListWidget>("List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Yes:Wk :0");
    EXPECT_EQ(list->item(1)->text(), "Yes:On :WALLS");
    EXPECT_EQ(w.find<QLineEdit>("Combo3")->text(), "Yes:Wk :0");
    EXPECT_EQ(w.s.objects[1].layer, 1);
    EXPECT_EQ(w.s.objects[1].x2, 120.f);

    // Undo finds nothing of the replaced drawing, and Exit asks nothing.
    const std::vector<DrawingObject> rows = w.s.objects.rows;
    w.find<QAction>("undu")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w.s.objects.rows == rows);
    {
        Answerer a;
        w.find<QAction>("fil14")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(a.messages.isEmpty()) << a.messages.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_FALSE(w.window.isVisible());
}

// A plan full of room names: the window measures its texts on several threads
// at once, and the drawing must be the one measuring them one by one makes.
TEST(OpenDxfWindow, AFileOfManyTextsOpensAsMeasuringEachAloneOpensIt) {
    std::string dxf = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < 800; ++i) {
        const std::string x = std::to_string(i % 40 * 3), y = std::to_string(i / 40 * 2);
        dxf += "  0\r\nTEXT\r\n  8\r\n0\r\n 10\r\n" + x + "\r\n 20\r\n" + y + "\r\n 40\r\n" + (i % 5 ? "0.25" : "0.4") +
               "\r\n  1\r\nRoom " + std::to_string(i * 13) + "\r\n 72\r\n" + std::to_string(i % 3) + "\r\n 11\r\n" + x +
               "\r\n 21\r\n" + y + "\r\n";
    }
    dxf += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

    test::MainWindow w;
    const QString path = w.dir.filePath(QStringLiteral("plan.dxf"));
    std::ofstream(path.toStdString(), std::ios::binary) << dxf;
    w.s.folders.dxfFolder = w.dir.path().toStdString();
    w.desktop.pic1.setPaintBands(4);
    const ScaleRect view = w.desktop.pic1.scale();
    {
        Answerer a;
        a.file = path;
        w.choose("fildxf1");
        QApplication::processEvents();
        EXPECT_TRUE(a.messages.isEmpty()) << a.messages.join(QStringLiteral(" | ")).toStdString();
    }
    ASSERT_EQ(w.s.objects.nextObjectIndex, 802) << "800 texts and the layer's name";

    // The same file on a surface of the same size that measures one by one.
    test::TestApp alone;
    QtSurface pic(w.desktop.pic1.pixelWidth(), w.desktop.pic1.pixelHeight());
    pic.setPaintBands(1);
    pic.setScale(view);
    alone.s.platform.pic1 = &pic;
    ASSERT_EQ(importDxf(alone.s, path.toStdString()).outcome, FileOutcome::Done);
    EXPECT_EQ(w.desktop.pic1.scale(), pic.scale());
    for (int32_t i = 1; i < 802; ++i) ASSERT_EQ(w.s.objects[i], alone.s.objects[i]) << "row " << i;
}

namespace {

std::string bytesOf(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A menu item chosen with the modal boxes answered: the file dialog with
// `file`, a message box with OK. The messages shown are handed back.
QStringList chooseAnswered(test::MainWindow& w, const char* item, const QString& file) {
    Answerer a;
    a.answer = QMessageBox::Ok;
    a.file = file;
    w.choose(item);
    QApplication::processEvents();
    return a.messages;
}

} // namespace

namespace {

// Saved (Save Drawing), opened again and saved once more: the same bytes,
// and the reopened drawing still what `seen` checks the opened one for.
void expectSavedAndReopenedTheSame(test::MainWindow& w, const std::function<void(const char* when)>& seen) {
    const QString first = w.dir.filePath(QStringLiteral("first.pmd"));
    const QString second = w.dir.filePath(QStringLiteral("second.pmd"));
    test::answerNextFileDialog(first);
    w.choose("fil7");
    test::answerNextFileDialog(first);
    w.choose("fil4");
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("first.pmd"))) << w.window.windowTitle().toStdString();
    seen("reopened");
    test::answerNextFileDialog(second);
    w.choose("fil7");
    const std::string a = bytesOf(first), b = bytesOf(second);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the second save differs from the first";
}

} // namespace

namespace {

// Everything selected in a window and saved as DXF through the menu, the
// save saying `told`, then read back by ezdxf's recovering reader: its
// report's lines, of which the first two, checked here, count the audit's
// errors and what it mended.
std::vector<std::string> savedWholeAndRecovered(test::MainWindow& w, const std::filesystem::path& dir,
                                                const QStringList& told = {}) {
    w.click("funkws");
    const QPoint far(w.desktop.pic1.pixelWidth() - 2, w.desktop.pic1.pixelHeight() - 2);
    w.press(QPoint(1, 1));
    w.move(far);
    w.press(far);
    for (const DrawingObject& o : test::objectRows(w.s)) {
        if (o.visible()) {
            EXPECT_EQ(o.status, Status::Sel) << "a row of kind " << o.kind << " at " << o.x1 << ", " << o.y1;
        }
    }
    const QString saved = w.dir.filePath(QStringLiteral("again.dxf"));
    EXPECT_EQ(chooseAnswered(w, "fildxf2", saved), told);
    const std::filesystem::path report = dir / "again.recovered";
    const std::string command = "/usr/bin/python3 '" + std::string(PELMORA_TEST_DATA) + "/../dxf/ezdxf_recover.py' '" +
                                saved.toStdString() + "' > '" + report.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_TRUE(lines.size() > 1 && lines[0] == "errors 0" && lines[1] == "fixes 0") << all;
    return lines;
}

} // namespace

TEST(OpenDxfWindow, AnotherProgramsNestedBlocksAndMirroredArcOpenWhereItPlacesThemAndSaveTheSameTwice) {
    test::MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!test::makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    const QStringList told = chooseAnswered(w, "fildxf1", w.dir.filePath(QStringLiteral("scenario.dxf")));
    EXPECT_EQ(told, QStringList{QStringLiteral("1 LWPOLYLINE entity was not read. The rest was opened.")});
    // The nested line, the nested arc and the arc seen from below, where
    // ezdxf places them; nothing else shows.
    EXPECT_EQ(test::unmatched(w.s, test::readPlaced(dir / "scenario.placed")), std::vector<std::string>{});
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("scenario.pmd")))
        << w.window.windowTitle().toStdString();
    expectSavedAndReopenedTheSame(w, [&](const char* when) {
        EXPECT_EQ(test::unmatched(w.s, test::readPlaced(dir / "scenario.placed")), std::vector<std::string>{}) << when;
    });
}

TEST(OpenDxfWindow, ASmallFileOfHugeInsertsOpensFullAndSaysHowManyDidNotFit) {
    // One block of 39,900 lines inserted 39,900 times: 3.6 MB.
    std::string dxf = "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  2\r\nB\r\n";
    for (int i = 0; i < 39900; ++i)
        dxf += "  0\r\nLINE\r\n 10\r\n" + std::to_string(i % 200) + "\r\n 20\r\n" + std::to_string(i / 200) +
               "\r\n 11\r\n" + std::to_string(i % 200) + ".5\r\n 21\r\n" + std::to_string(i / 200) + "\r\n";
    dxf += "  0\r\nENDBLK\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < 39900; ++i)
        dxf += "  0\r\nINSERT\r\n  2\r\nB\r\n 10\r\n" + std::to_string(i % 200 * 300) + "\r\n 20\r\n" +
               std::to_string(i / 200 * 300) + "\r\n";
    dxf += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

    test::MainWindow w;
    const QString path = w.dir.filePath(QStringLiteral("big.dxf"));
    std::ofstream(path.toStdString(), std::ios::binary) << dxf;
    w.s.folders.dxfFolder = w.dir.path().toStdString();
    const QStringList told = chooseAnswered(w, "fildxf1", path);
    EXPECT_EQ(told, QStringList{QStringLiteral("1,591,930,101 objects of big.dxf did not fit: a drawing can hold "
                                               "79,900 objects. The rest was opened.")});
    // As many copies as there is room for: the block's rows and the inserts,
    // which the drawing does not show, give way to them.
    ASSERT_EQ(w.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(w.s.objects[1].text, "Beginhatch");
    EXPECT_EQ(w.s.objects[79801].text, "Beginhatch");
    EXPECT_EQ(w.s.objects[79899].text, "Endhatch");
    EXPECT_EQ(w.s.objects[79899].x1, (600 + 98) * 12.f);
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("big.pmd"))) << w.window.windowTitle().toStdString();
}

// A file another program wrote far from the origin, with a block that
// inserts itself through its dimension, a text without a height and a line
// whose plane does not read (its line in the file named), cut short after its last section: each is told
// in words of its own.
TEST(OpenDxfWindow, AFileFarFromTheOriginWithASelfInsertingBlockOpensAndSaysWhatItLost) {
    const std::string dxf =
        test::dxfText({{0, "SECTION"},  {2, "BLOCKS"},    {0, "BLOCK"},     {2, "DOOR"},     {10, "512000"},
                       {20, "5600000"}, {0, "LINE"},      {10, "512000"},   {20, "5600000"}, {11, "512000.3"},
                       {21, "5600000"}, {0, "DIMENSION"}, {2, "*D7"},       {0, "ENDBLK"},   {0, "BLOCK"},
                       {2, "*D7"},      {0, "INSERT"},    {2, "DOOR"},      {10, "512001"},  {20, "5600000"},
                       {0, "ENDBLK"},   {0, "ENDSEC"},    {0, "SECTION"},   {2, "ENTITIES"}, {0, "INSERT"},
                       {2, "DOOR"},     {0, "LINE"},      {10, "512000"},   {20, "5600000"}, {11, "512000.3"},
                       {21, "5600000"}, {0, "TEXT"},      {1, "NO HEIGHT"}, {0, "LINE"},     {11, "1"},
                       {230, "up"},     {0, "ENDSEC"}}) +
        "  0\r\nEO";
    test::MainWindow w;
    const QString path = w.dir.filePath(QStringLiteral("survey.dxf"));
    std::ofstream(path.toStdString(), std::ios::binary) << dxf;
    w.s.folders.dxfFolder = w.dir.path().toStdString();
    const QStringList told = chooseAnswered(w, "fildxf1", path);
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "1 value of survey.dxf could not be read as a number, on line 72: its entity was left out. 1 "
                        "text of survey.dxf has no height, and its style gives none: it was left out. 1 insert nested "
                        "deeper than 20 levels was left out. The block DOOR inserts itself; its copies were cut at 20 "
                        "levels. The rest was opened. The end "
                        "marker (EOF) of survey.dxf is missing: it was read to the end of its last section. 1 entity "
                        "of survey.dxf lies so far from the origin that its details are lost: the smallest detail "
                        "kept there is 0.667. Move the drawing nearer the origin in the program that wrote it.")});
    // The far line, then the door's line at the origin of the insert, 0.3
    // long, and a copy two levels down each time its dimension inserts it
    // again, 1 to the right.
    std::vector<DrawingObject> lines;
    for (const DrawingObject& o : test::objectRows(w.s))
        if (o.visible() && o.kind == Kind::Line) lines.push_back(o);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(LineFields{lines[0]}.start().x, 512000 * 12.f);
    for (size_t i = 1; i < lines.size(); ++i) {
        const LineFields door{lines[i]};
        EXPECT_NEAR(door.start().x, 12.f * static_cast<float>(i - 1), 1e-3) << i;
        EXPECT_NEAR(door.end().x - door.start().x, 3.6, 1e-3) << "the door keeps its detail";
    }
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("survey.pmd"))) << w.window.windowTitle().toStdString();
}

TEST(OpenDxfWindow, AMirroredInsertAGridACubeAndCyrillicTextsOpenWhereItPlacesThemAndSaveTheSameTwiceAndAsDxf) {
    test::MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!test::makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    // A file in Windows-1251: the layer "Стены", which the drawing's code
    // page has no letter of, with the texts "План этажа" and "45%%d" (45
    // degrees) and a line on it; an insert seen from below, a grid of 2 rows
    // by 3 columns, an arc in a block scaled unevenly and a polyface cube
    // with a record of neither kind on layer 0.
    const QStringList told = chooseAnswered(w, "fildxf1", w.dir.filePath(QStringLiteral("scenario_1251.dxf")));
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "1 VERTEX entity was not read. The rest was opened. 14 characters of scenario_1251.dxf are "
                        "not in the drawing's code page, Windows-1252, and were read as \"?\". 1 arc in an unevenly "
                        "scaled block was drawn as a circular arc.")});
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("scenario_1251.pmd")))
        << w.window.windowTitle().toStdString();
    const auto seen = [&](const char* when) {
        // The insert seen from below at negative x, six cells of the grid,
        // the cube's edges, the scaled block, the texts and the line, where
        // ezdxf places them; nothing else shows.
        EXPECT_EQ(test::unmatched(w.s, test::readPlaced(dir / "scenario_1251.placed")), std::vector<std::string>{})
            << when;
        auto* list = w.find<QListWidget>("List1");
        const QList<QListWidgetItem*> layer = list->findItems(QStringLiteral("Yes:On :?????"), Qt::MatchExactly);
        ASSERT_EQ(layer.size(), 1) << when;
        std::vector<std::string> texts;
        int lines = 0;
        for (const DrawingObject& o : test::objectRows(w.s)) {
            if (!o.visible() || o.layer != list->row(layer[0])) continue;
            if (o.kind == Kind::Text) texts.push_back(o.text);
            else if (o.kind == Kind::Line) ++lines;
            else ADD_FAILURE() << "a row of kind " << o.kind << " on the layer " << when;
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"???? ?????", "45\xC2\xB0"})) << when;
        EXPECT_EQ(lines, 1) << when;
    };
    seen("opened");
    expectSavedAndReopenedTheSame(w, seen);

    // Everything selected in a window and saved as DXF: another reader
    // audits it whole, with its texts and layer as the drawing shows them.
    const std::vector<std::string> lines = savedWholeAndRecovered(
        w, dir,
        {QStringLiteral("1 layer was written under another name, as a DXF name holds none of <>/\\\":;?*|=` and "
                        "readers take names alike in any case for one: ????? as _____.")});
    ASSERT_FALSE(lines.empty());
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("layer _____")) << "a name other readers take";
    EXPECT_TRUE(has("text ???? ?????"));
    EXPECT_TRUE(has("text 45\xC2\xB0"));
}

TEST(OpenDxfWindow, MirroredTextsAndPolylinesClosedPolylinesAndNamesInAnyCaseOpenWhereItPlacesThemAndSaveAsDxf) {
    test::MainWindow w;
    const std::filesystem::path dir = w.dir.path().toStdString();
    if (!test::makeEzdxfFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    w.s.folders.dxfFolder = dir.string();

    // Texts and a bulged polyline seen from below, free and in a block;
    // polylines closed with the flags 3, 5, 131, 9 and 137; an insert of
    // "caseblk" for the block CASEBLK, one of "échelle" for ÉCHELLE, lines on
    // "walls" and "étage" for the layers WALLS and ÉTAGE; a circle in a
    // tilted plane.
    const QStringList told = chooseAnswered(w, "fildxf1", w.dir.filePath(QStringLiteral("other_writers.dxf")));
    EXPECT_EQ(told, QStringList{
                        QStringLiteral("1 entity not lying in the drawing plane was left out. The rest was opened.")});
    EXPECT_EQ(test::unmatched(w.s, test::readPlaced(dir / "other_writers.placed")), std::vector<std::string>{});
    // Each line on the layer the table spells, as the list shows it.
    auto* list = w.find<QListWidget>("List1");
    const struct {
        const char* layer;
        float y; // of the line, in drawing units
    } named[] = {{"WALLS", -60}, {"\xC3\x89TAGE", -72}};
    for (const auto& n : named) {
        const QList<QListWidgetItem*> item =
            list->findItems(QStringLiteral("Yes:On :") + QString::fromUtf8(n.layer), Qt::MatchExactly);
        ASSERT_EQ(item.size(), 1) << n.layer;
        int lines = 0;
        for (const DrawingObject& o : test::objectRows(w.s)) {
            if (o.kind != Kind::Line || !o.visible() || LineFields{o}.start().y != n.y) continue;
            ++lines;
            EXPECT_EQ(o.layer, list->row(item[0])) << n.layer;
        }
        EXPECT_EQ(lines, 1) << n.layer;
    }

    const std::vector<std::string> lines = savedWholeAndRecovered(w, dir);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "layer WALLS"), lines.end());
}
