// Printing into a real PDF file through the Qt printer, read back with the
// poppler tools: lengths on paper, the ink, the words, the pen widths.
#include "../files/menu_command.h"
#include "printing/printing.h"
#include "support/scripted.h"

#include "display/redraw.h"
#include "display/view.h"
#include "files/file_io.h"
#include "model/object_table.h"
#include "qt/qt_services.h"
#include "qt/qt_surface.h"
#include "support/file_calls.h"
#include "support/small_disk.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

using namespace pel;

namespace {

// A picture of the page as pdftoppm renders it.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool inked(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return rgb[i] < 128 || rgb[i + 1] < 128 || rgb[i + 2] < 128;
    }
    // Inked pixels of one row: the first, the last and how many.
    struct Run {
        int first = -1, last = -1, count = 0;
    };
    Run row(int y) const {
        Run r;
        for (int x = 0; x < width; ++x)
            if (inked(x, y)) {
                if (r.first < 0) r.first = x;
                r.last = x;
                ++r.count;
            }
        return r;
    }
    Run column(int x) const {
        Run r;
        for (int y = 0; y < height; ++y)
            if (inked(x, y)) {
                if (r.first < 0) r.first = y;
                r.last = y;
                ++r.count;
            }
        return r;
    }
};

bool havePoppler() {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-v")});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A row appended to the drawing with the given status; the caller fills the rest.
DrawingObject& appendRow(AppState& s, int16_t kind, int32_t colour, Status status) {
    DrawingObject& o = newRow(s);
    o.kind = kind;
    o.colour = colour;
    o.status = status;
    commitNewRow(s);
    return s.objects[s.objects.nextObjectIndex - 1];
}

struct PdfPage : test::TestApp {
    QtPrinter qt;
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("page.pdf"));

    PdfPage() {
        QPrinter& p = *qt.printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setPageOrientation(QPageLayout::Portrait);
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        s.platform.printer = &qt;
        const PageInfo page = qt.page();
        s.print.pageWidth = page.scaleWidth;
        s.print.pageHeight = page.scaleHeight;
        s.print.pageOrientation = page.orientation;
    }
    DrawingObject& add(int16_t kind, int32_t colour) { return appendRow(s, kind, colour, Status::Sel); }
    void line(float x1, float y1, float x2, float y2, int32_t colour = Colour::Blue) {
        DrawingObject& o = add(Kind::Line, colour);
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    }
    void print(const std::string& scale) {
        dialogs.inputAnswers.push_back(scale);
        test::run(s, "picset");
    }
    // The page at `dpi`; on a failed check the caller keeps a copy.
    Picture render(int dpi) {
        const QString base = dir.filePath(QStringLiteral("page"));
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"), pdf, base});
        QFile f(base + QStringLiteral(".ppm"));
        Picture pic;
        if (!f.open(QIODevice::ReadOnly)) return pic;
        const QByteArray data = f.readAll();
        // "P6\n<w> <h>\n255\n" then the pixels.
        const QList<QByteArray> head = data.left(64).split('\n');
        const QList<QByteArray> size = head.value(1).split(' ');
        pic.width = size.value(0).toInt();
        pic.height = size.value(1).toInt();
        const qsizetype offset = head.value(0).size() + head.value(1).size() + head.value(2).size() + 3;
        pic.rgb.assign(data.begin() + offset, data.end());
        if (pic.rgb.size() < static_cast<size_t>(pic.width) * pic.height * 3) pic = {};
        return pic;
    }
    int selected() const {
        int n = 0;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) n += s.objects[i].status == Status::Sel;
        return n;
    }
    QString words() {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Keeps the page beside the test output when a check failed.
    void keepOnFailure(const char* name) {
        if (!::testing::Test::HasFailure()) return;
        const QString out = QString::fromStdString(test::ownFolder().string());
        QFile::copy(pdf, out + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".pdf"));
    }
};

#define REQUIRE_POPPLER()                                                                                              \
    do {                                                                                                               \
        if (!havePoppler()) {                                                                                          \
            if (std::getenv("CI")) FAIL() << "pdftoppm is missing: scripts/setup.sh installs poppler-utils";           \
            GTEST_SKIP() << "pdftoppm is not installed";                                                               \
        }                                                                                                              \
    } while (0)

} // namespace

TEST(PdfPrint, AnEightInchLineFromAQuarterInchAndAtTwiceTheScaleHalfAsLong) {
    REQUIRE_POPPLER();
    for (const char* scale : {"1", "2"}) {
        PdfPage page;
        page.line(0, 0, 96, 0, Colour::Red);
        page.print(scale);
        ASSERT_EQ(page.dialogs.messages.size(), 0u);
        const Picture pic = page.render(72);
        ASSERT_EQ(pic.width, 612);
        ASSERT_EQ(pic.height, 792);
        // 5.5 inches down; a quarter inch to 8.25 inches, or centred at half.
        const Picture::Run r = pic.row(396);
        const bool full = std::string(scale) == "1";
        EXPECT_NEAR(r.first, full ? 18 : 162, 1.5) << scale;
        EXPECT_NEAR(r.last, full ? 594 : 450, 1.5) << scale;
        // Black or grey ink only, though the line is red.
        for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
            ASSERT_TRUE(pic.rgb[i] == pic.rgb[i + 1] && pic.rgb[i + 1] == pic.rgb[i + 2]) << "a coloured pixel";
        EXPECT_EQ(page.selected(), 0);
        page.keepOnFailure(full ? "pdf-line-full" : "pdf-line-half");
    }
}

TEST(PdfPrint, TheWordsOfATextAreOnThePage) {
    REQUIRE_POPPLER();
    PdfPage page;
    page.line(0, 0, 96, 48);
    DrawingObject& t = page.add(Kind::Text, Colour::Blue);
    t.x1 = 10, t.y1 = 10, t.x2 = 4, t.radius = 30, t.text = "FIRST FLOOR PLAN", t.fontName = "DejaVu Sans";
    page.print("1");
    EXPECT_TRUE(page.words().contains(QStringLiteral("FIRST FLOOR PLAN"))) << page.words().toStdString();
    page.keepOnFailure("pdf-text");
}

TEST(PdfPrint, ARedLineIsWiderAtLargeThanAtNormal) {
    REQUIRE_POPPLER();
    int thickness[2] = {};
    for (int i = 0; i < 2; ++i) {
        PdfPage page;
        test::run(page.s, i == 0 ? "prtwt2" : "prtwt4");
        page.line(0, 0, 96, 0, Colour::Red);
        page.print("1");
        const Picture pic = page.render(300);
        thickness[i] = pic.column(pic.width / 2).count;
        page.keepOnFailure(i == 0 ? "pdf-normal" : "pdf-large");
    }
    // 6 and 12 device pixels at 600 to the inch: 3 and 6 at 300.
    EXPECT_NEAR(thickness[0], 3, 1);
    EXPECT_NEAR(thickness[1], 6, 1);
}

namespace {

// A line's length and the inked box of a text below it, in the pixels of one
// picture: the line is the row with the longest run of ink, the text all ink
// a few rows below it.
struct TextBesideLine {
    double line = 0, width = 0, height = 0;
};

template <class Inked>
TextBesideLine measureTextBesideLine(int width, int height, const Inked& inked) {
    TextBesideLine m;
    int lineRow = -1;
    for (int y = 0; y < height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (inked(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0 && last - first + 1 > m.line) {
            m.line = last - first + 1;
            lineRow = y;
        }
    }
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = lineRow + 8; lineRow >= 0 && y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    m.width = right - left + 1;
    m.height = bottom - top + 1;
    return m;
}

// An eight-foot line and, below it, a text eight units high.
void lineAndText(AppState& s, const char* font, Status status) {
    DrawingObject& l = appendRow(s, Kind::Line, Colour::White, status);
    l.x1 = 0, l.y1 = 0, l.x2 = 96, l.y2 = 0;
    DrawingObject& t = appendRow(s, Kind::Text, Colour::White, status);
    t.x1 = 10, t.y1 = 5, t.x2 = 8, t.radius = 40, t.text = "HXH", t.fontName = font;
}

} // namespace

// A print keeps a text's size against the drawing it labels as the screen
// shows it, at every scale and pen weight: its inked width and height beside
// a line of known length agree with the screen's, drawn at as many pixels to
// the unit as the page.
TEST(PdfPrint, ATextKeepsItsSizeAgainstTheDrawingAsTheScreenShowsIt) {
    REQUIRE_POPPLER();
    constexpr int ScreenWidth = 2500, ScreenHeight = 600;
    struct Scale {
        const char* answer;
        float unitsAcross; // the screen's view, at 300 dpi's pixels to the unit of the page
    };
    const char* fonts[] = {"DejaVu Sans", "Liberation Serif"};
    const Scale scales[] = {{"1", 100}, {"2", 200}};
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 2; ++k) {
            const char* font = fonts[f];
            const Scale scale = scales[k];
            // Each pen weight with each font and each scale once.
            const char* weight = (f + k) % 2 ? "prtwt4" : "prtwt2";
            SCOPED_TRACE(std::string(font) + " at " + scale.answer + ", " + weight);
            PdfPage page;
            test::run(page.s, weight);
            lineAndText(page.s, font, Status::Sel);
            page.print(scale.answer);
            ASSERT_EQ(page.dialogs.messages.size(), 0u);
            const Picture pic = page.render(300);
            ASSERT_GT(pic.width, 0);
            const TextBesideLine paper =
                measureTextBesideLine(pic.width, pic.height, [&pic](int x, int y) { return pic.inked(x, y); });

            test::TestApp screen;
            QtSurface area(ScreenWidth, ScreenHeight);
            screen.s.platform.pic1 = &area;
            area.setScale({-2, -2, scale.unitsAcross, scale.unitsAcross * ScreenHeight / ScreenWidth});
            updateViewBox(screen.s);
            lineAndText(screen.s, font, Status::On);
            redrawAll(screen.s);
            const QImage& image = area.image();
            const TextBesideLine shown = measureTextBesideLine(
                image.width(), image.height(), [&image](int x, int y) { return qGray(image.pixel(x, y)) > 127; });
            ASSERT_NEAR(paper.line, shown.line, 0.01 * shown.line) << "the same pixels to the unit";
            const double widthOnScreen = shown.width / shown.line, heightOnScreen = shown.height / shown.line;
            EXPECT_NEAR(paper.width / paper.line, widthOnScreen, 0.02 * widthOnScreen);
            EXPECT_NEAR(paper.height / paper.line, heightOnScreen, 0.02 * heightOnScreen);
            page.keepOnFailure("pdf-text-size");
        }
}

namespace {

// A disk with room for `room` more bytes, played through the file layer.
struct FullDisk {
    test::FillingDisk disk;
    test::CallsInForce inForce{disk};
    explicit FullDisk(std::size_t bytes) : disk(bytes) {}
};

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A page of many lines, far more than a small disk's last bytes.
void manyLines(PdfPage& page) {
    for (int i = 0; i < 400; ++i)
        page.line(static_cast<float>(i % 37), static_cast<float>(i % 23), 96 - i % 41, 48 - i % 19);
}

// What a failed print leaves: its message with the reason, the earlier file
// as it was, nothing else in the folder, and the selection for another try.
void expectEarlierKept(PdfPage& page, const QByteArray& earlier, const char* reason) {
    ASSERT_EQ(page.dialogs.messages.size(), 1u);
    const std::string& said = page.dialogs.messages[0].text;
    EXPECT_EQ(said.rfind("The selection could not be printed. ", 0), 0u) << said;
    EXPECT_NE(said.find(reason), std::string::npos) << said;
    EXPECT_EQ(contents(page.pdf), earlier);
    EXPECT_EQ(QDir(QFileInfo(page.pdf).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pdf")),
              QStringList{QFileInfo(page.pdf).fileName()});
    EXPECT_EQ(page.selected(), 400);
}

} // namespace

TEST(PdfPrint, ADiskThatFillsPartWayKeepsTheEarlierPdfAndSaysWhy) {
    PdfPage page;
    page.line(0, 0, 96, 48);
    page.print("1");
    ASSERT_TRUE(page.dialogs.messages.empty());
    const QByteArray earlier = contents(page.pdf);
    ASSERT_TRUE(earlier.startsWith("%PDF") && earlier.trimmed().endsWith("%%EOF"));

    manyLines(page);
    {
        const FullDisk disk(1000);
        page.print("1");
    }
    expectEarlierKept(page, earlier, "No space left on device");

    // With room again the new page replaces the earlier one whole.
    page.dialogs.messages.clear();
    page.print("1");
    EXPECT_TRUE(page.dialogs.messages.empty());
    const QByteArray now = contents(page.pdf);
    EXPECT_GT(now.size(), earlier.size());
    EXPECT_TRUE(now.trimmed().endsWith("%%EOF"));
}

TEST(PdfPrint, ANearlyFullRealDiskKeepsTheEarlierPdf) {
    test::SmallDisk disk;
    if (!disk.mounted) GTEST_SKIP() << disk.why;
    PdfPage page;
    page.pdf = QString::fromStdString(disk.file("page.pdf"));
    page.qt.printer()->setOutputFileName(page.pdf);
    page.line(0, 0, 96, 48);
    page.print("1");
    ASSERT_TRUE(page.dialogs.messages.empty());
    const QByteArray earlier = contents(page.pdf);
    ASSERT_FALSE(earlier.isEmpty());

    manyLines(page);
    disk.fill();
    page.print("1");
    expectEarlierKept(page, earlier, "No space left on device");
    disk.makeRoom();
}
