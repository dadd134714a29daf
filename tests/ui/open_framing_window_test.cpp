// Opening a drawing or a DXF file through the real main window frames it as
// Zoom All does: a long text a pixel or two high beside a line 9,000 units
// tall ends, as drawn, inside the view the open gives. Measured once, at the
// view the window had before (a drawing) or at the size it was read in (a
// DXF file), these texts run a few per cent past the view's right edge.
#include "support/main_window.h"

#include "display/primitives.h"
#include "files/drawing_file.h"
#include "model/kinds/text.h"
#include "support/rows.h"
#include "support/scripted.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

using namespace pel;

namespace {

std::string repeated(const std::string& unit, size_t length) {
    std::string text;
    while (text.size() < length) text += unit;
    return text;
}

// A 4-inch (48-unit) text and the line, as the program saves them.
void writeOwnDrawing(const std::string& path, const std::string& text) {
    test::TestApp app;
    DrawingObject row = test::shape(Kind::Text, {0, 0});
    TextFields<DrawingObject> t{row};
    t.height() = 48;
    t.string() = text;
    t.font() = app.s.settings.fontName;
    test::add(app.s, row);
    test::add(app.s, test::shape(Kind::Line, {0, 0, 0, 9000}));
    ASSERT_TRUE(writeDrawing(app.s, path).ok());
}

// The same in a DXF file, in inches with y upward.
void writeDxf(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary)
        << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n4\r\n  1\r\n"
        << text << "\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n0\r\n 21\r\n-750\r\n"
        << "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

} // namespace

// The lengths are those whose widths a pixel or two high measure off on the
// offscreen platform's screen, where the suite runs it.
TEST(OpenFramingWindow, ALongSmallTextOpenedEndsInsideTheViewAsDrawn) {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        GTEST_SKIP() << "the texts are chosen for the offscreen screen's drawing area";
    struct Case {
        const char* item;
        const char* file;
        void (*write)(const std::string&, const std::string&);
        std::string text;
    };
    const Case cases[] = {
        {"fil4", "plan.pmd", writeOwnDrawing, repeated("Room 101, ", 400)},
        {"fildxf1", "plan.dxf", writeDxf, repeated("1111111111 ", 850)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::MainWindow w;
        const QString path = w.dir.filePath(QString::fromLatin1(c.file));
        c.write(path.toStdString(), c.text);
        test::answerNextFileDialog(path);
        w.choose(c.item);
        QApplication::processEvents();
        ASSERT_EQ(w.s.objects[1].kind, Kind::Text);
        const TextFields t{std::as_const(w.s.objects[1])};
        ASSERT_EQ(t.string(), c.text);
        ASSERT_LT(measuredTextSize(w.desktop.pic1, 48), 3) << "the text is a pixel or two high";
        const ScaleRect view = w.desktop.pic1.scale();
        const float drawn = measureTextWidth(w.s, t.font(), 48, t.string());
        EXPECT_LE(t.outputPoint().x + drawn, view.left + view.width) << "the text as drawn ends inside the view";
    }
}
