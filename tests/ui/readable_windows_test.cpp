// The three windows as a newcomer reads them, with the fonts this machine
// has: every caption whole inside its control, every control inside its
// window's client area, at the design size and on a small and a large screen,
// and at every width down to the least the main window allows;
// the two-line prompts with each line at the margin; the help text wrapped at
// the window's width between words.
#include "help/help_topics.h"
#include "qt/window_manager.h"
#include "support/event_wait.h"
#include "support/main_window.h"
#include "support/test_folder.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

using namespace pel;
using test::waitUntil;

namespace {

// Keeps a picture of a window in the test's own folder, to look at.
void keep(QWidget* w, const QString& name) {
    const QString out = QString::fromStdString(test::ownFolder().string());
    w->grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// What a control shows as its caption; empty for one without. The entry box
// scrolls what is typed or said there, and a list shortens a row wider than
// itself: neither is a caption fitted to its control.
QString caption(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->objectName() == QLatin1String("entry") ? QString() : e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

// Columns of a box's picture that carry its text's ink (bright on the black
// box), inside the frame.
std::pair<int, int> inkColumns(QLineEdit* e) {
    const QImage img = e->grab().toImage();
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 3; y < img.height() - 3; ++y) {
            const QColor c = img.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) > 150) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    return {first, last};
}

// Every named control of `top` inside `client` (in top's coordinates), and
// its caption within its rectangle in its own font.
void expectReadable(QWidget* top, QRect client, const std::string& where) {
    int checked = 0;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // The other windows are checked by themselves, wherever they stand.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisibleTo(top) || w->window() != top)
            continue;
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        EXPECT_TRUE(client.contains(r)) << where << ": " << name.toStdString() << " at " << r.x() << "," << r.y() << " "
                                        << r.width() << "x" << r.height() << " leaves the client area";
        const QFontMetrics fm(w->font());
        if (const QString text = caption(w); !text.isEmpty()) {
            ++checked;
            EXPECT_LE(fm.horizontalAdvance(text), w->width())
                << where << ": " << name.toStdString() << " \"" << text.toStdString() << "\" is wider than its control";
            EXPECT_LE(fm.height(), w->height()) << where << ": " << name.toStdString() << " \"" << text.toStdString()
                                                << "\" is taller than its control";
        }
        // Every row of a list stands inside it, in a font it is tall enough for.
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                const QRect row = list->visualItemRect(list->item(i));
                EXPECT_LE(row.right(), list->viewport()->rect().right())
                    << where << ": " << name.toStdString() << " row " << i;
                EXPECT_LE(fm.height(), row.height()) << where << ": " << name.toStdString() << " row " << i;
            }
        }
        // The box draws its text whole: no ink at the frame's edge.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !caption(e).isEmpty()) {
            const auto [first, last] = inkColumns(e);
            EXPECT_GE(first, 2) << where << ": " << name.toStdString() << " is cut at its left";
            EXPECT_LE(last, e->width() - 3) << where << ": " << name.toStdString() << " is cut at its right";
        }
    }
    EXPECT_GT(checked, 0) << where;
}

QRect clientOf(QMainWindow* w) { return w->centralWidget()->geometry(); }

// Every menu title shows: the bar needs no button for the ones that do not
// fit.
void expectWholeMenuBar(QMainWindow* w, const std::string& where) {
    auto* more = w->menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!more || !more->isVisible()) << where << ": " << w->menuBar()->sizeHint().width();
}

// No two controls of the main window lie on each other. The design lets a
// label's last pixel row rest on the box below it: a seam of one pixel is no
// overlap.
void expectApart(QMainWindow* w, const std::string& where) {
    QList<QWidget*> shown;
    for (QWidget* c : w->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->objectName().isEmpty() && c->isVisibleTo(w)) shown << c;
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRect both = shown[i]->geometry() & shown[j]->geometry();
            EXPECT_FALSE(both.width() > 1 && both.height() > 1)
                << where << ": " << shown[i]->objectName().toStdString() << " and "
                << shown[j]->objectName().toStdString() << " overlap";
        }
}

// The point size of every static caption of the main window: labels,
// buttons, the display boxes and the menu bar.
std::map<std::string, double> captionPoints(QMainWindow* w) {
    std::map<std::string, double> points{{"menu bar", w->menuBar()->font().pointSizeF()}};
    for (QWidget* c : w->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = c->objectName();
        const bool display = name == QLatin1String("memy") || name == QLatin1String("setts");
        if ((qobject_cast<QLabel*>(c) || qobject_cast<QPushButton*>(c) || display) && c->isVisibleTo(w))
            points[name.toStdString()] = c->font().pointSizeF();
    }
    return points;
}

// The main window resized as the user drags its border, once the window
// system has answered.
bool resizeTo(QMainWindow& w, QSize size, const std::string& what) {
    if (w.size() == size) return true;
    test::EventWait answered(w.windowHandle(), QEvent::Resize,
                             [size](QEvent* e) { return static_cast<QResizeEvent*>(e)->size() == size; });
    w.resize(size);
    return answered.wait(what);
}

// Where a restored window stands on the screen's available area, along each
// axis by itself: centred and whole where the window fits, and where it is
// wider or taller than the area, from the area's left or top edge, so the
// title bar with the window's menu, and the File menu below it, stay where
// the pointer reaches them. `frame` is the window with its title bar.
void expectPlacedOn(const QRect& area, const QRect& client, const QRect& frame, const std::string& where) {
    struct Axis {
        const char* name;
        int length, areaLength, areaStart, areaEnd, areaMiddle, clientMiddle, frameStart, frameEnd;
    };
    const Axis axes[] = {
        {"across", client.width(), area.width(), area.left(), area.right(), area.center().x(), client.center().x(),
         frame.left(), frame.right()},
        {"down", client.height(), area.height(), area.top(), area.bottom(), area.center().y(), client.center().y(),
         frame.top(), frame.bottom()},
    };
    for (const Axis& a : axes) {
        const std::string at = where + ", " + a.name + ": window " + std::to_string(a.frameStart) + ".." +
                               std::to_string(a.frameEnd) + " on a screen " + std::to_string(a.areaStart) + ".." +
                               std::to_string(a.areaEnd);
        if (a.length <= a.areaLength) {
            EXPECT_GE(a.frameStart, a.areaStart) << at;
            EXPECT_LE(a.frameEnd, a.areaEnd) << at;
            EXPECT_LE(std::abs(a.clientMiddle - a.areaMiddle), 1) << at << ", not centred";
        } else {
            EXPECT_EQ(a.frameStart, a.areaStart) << at << ", wider than the screen yet not at its edge";
        }
    }
}

struct Windows : test::MainWindow {
    QMainWindow* filter() { return window.findChild<QMainWindow*>(QStringLiteral("frmfilter")); }
    QWidget* help() { return window.findChild<QWidget*>(QStringLiteral("frmpmh")); }
    void trigger(const char* item) {
        choose(item);
        QApplication::processEvents();
    }
    void showAll() {
        click("funkwf");
        trigger("help1");
        ASSERT_TRUE(filter()->isVisible());
        ASSERT_TRUE(help()->isVisible());
    }
};

} // namespace

TEST(ReadableWindows, EveryCaptionWholeAndEveryControlInsideAtThreeSizes) {
    Windows u;
    u.window.showNormal();
    u.showAll();

    // The filter dialog's design size is its client area, below its menu bar.
    EXPECT_EQ(clientOf(u.filter()).size(), QSize(4350 / 15, 3675 / 15));
    EXPECT_GE(clientOf(u.filter()).top(), u.filter()->menuWidget()->geometry().bottom());
    expectReadable(u.filter(), clientOf(u.filter()), "frmfilter");
    keep(u.filter(), QStringLiteral("frmfilter"));
    expectReadable(u.help(), u.help()->rect(), "frmpmh");
    keep(u.help(), QStringLiteral("frmpmh"));

    for (QSize size : {QSize(DesignWidth / 15, DesignHeight / 15), QSize(1024, 700), QSize(2560, 1440)}) {
        u.window.resize(size);
        QApplication::processEvents();
        ASSERT_EQ(u.window.size(), size);
        const std::string where = "frmMain " + std::to_string(size.width()) + "x" + std::to_string(size.height());
        expectReadable(&u.window, clientOf(&u.window), where);
        expectWholeMenuBar(&u.window, where);
        keep(&u.window, QString::fromStdString(where).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // A caption that grows is fitted again: the gauge with a fuller drawing.
    u.s.ui.memy = "% Memory Used:100.000";
    u.window.showState();
    expectReadable(&u.window, clientOf(&u.window), "frmMain with a full gauge");
}

TEST(ReadableWindows, TwoLinePromptsStartEachLineAtTheMargin) {
    Windows u;
    // A line selected, printed to a PDF file, for the print scale prompt.
    QTemporaryDir dir;
    u.desktop.printer.printer()->setOutputFormat(QPrinter::PdfFormat);
    u.desktop.printer.printer()->setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
    u.click("funkli");
    auto* pic1 = u.find("pic1");
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(60, 80));
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::keyClick(pic1, Qt::Key_Escape);
    u.click("funksl");

    struct Prompt {
        const char* item;
        int lines;
    };
    for (const Prompt& p : {Prompt{"tk3", 2}, Prompt{"dim7", 2}, Prompt{"picset", 3}}) {
        QStringList shown;
        std::vector<int> starts;
        test::onNextDialog<QInputDialog>([&shown, &starts](QInputDialog* d) {
            auto* label = d->findChild<QLabel*>();
            ASSERT_NE(label, nullptr);
            shown = label->text().split(QLatin1Char('\n'));
            // The first inked column of each line of the label's picture.
            const QImage img = label->grab().toImage();
            const int lineHeight = label->fontMetrics().lineSpacing();
            const int top = (label->height() - lineHeight * static_cast<int>(shown.size())) / 2;
            for (int i = 0; i < shown.size(); ++i) {
                int first = img.width();
                for (int y = std::max(0, top + i * lineHeight); y < std::min(img.height(), top + (i + 1) * lineHeight);
                     ++y)
                    for (int x = 0; x < first; ++x)
                        if (qGray(img.pixel(x, y)) < 100) first = x;
                starts.push_back(first);
            }
            d->reject();
        });
        u.trigger(p.item);
        ASSERT_EQ(shown.size(), p.lines) << p.item << ": " << shown.join(QStringLiteral("|")).toStdString();
        for (const QString& line : shown) {
            EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.contains(QLatin1Char('\r'))) << p.item;
            EXPECT_FALSE(line.isEmpty()) << p.item;
        }
        ASSERT_EQ(starts.size(), shown.size());
        for (int x : starts) EXPECT_NEAR(x, starts.front(), 1) << p.item << ": a line starts off the margin";
    }
}

TEST(ReadableWindows, HelpParagraphsWrapAtTheWindowsWidthBetweenWords) {
    Windows u;
    u.trigger("help1");
    auto* text = u.help()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(text, nullptr);
    // The first paragraph is cut by hand after "drawing name,"; the one after
    // it, a NOTE, stands alone.
    const QString opening = QStringLiteral(
        "The caption at the top of the main window holds the program name, followed by the drawing name, "
        "followed by the current function and its prompt information.");
    const QTextBlock paragraph = text->document()->findBlockByNumber(1);
    ASSERT_EQ(paragraph.text(), opening);
    EXPECT_EQ(text->document()->findBlockByNumber(0).text(), QStringLiteral("Caption:"));
    EXPECT_EQ(text->document()->findBlockByNumber(2).text(), QString());

    std::vector<int> lineCounts;
    for (int width : {9735 / 15, 420}) {
        // The paragraph is laid out when the text box paints at its width,
        // once the window is on the screen.
        test::EventWait painted(text->viewport(), QEvent::Paint);
        u.help()->resize(width, u.help()->height());
        text->viewport()->update();
        ASSERT_TRUE(painted.wait("paint of the help text at " + std::to_string(width) + " px"));
        EXPECT_EQ(text->width(), width - 16);
        const QTextLayout* layout = paragraph.layout();
        ASSERT_GT(layout->lineCount(), 0);
        lineCounts.push_back(layout->lineCount());
        QString rejoined;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            EXPECT_LE(line.naturalTextWidth(), text->viewport()->width()) << width;
            const QString piece = opening.mid(line.textStart(), line.textLength());
            // Every line but the last ends at a blank: no word is split.
            if (i + 1 < layout->lineCount()) {
                EXPECT_TRUE(piece.endsWith(QLatin1Char(' '))) << width << ": " << piece.toStdString();
            }
            rejoined += piece;
        }
        EXPECT_EQ(rejoined, opening);
    }
    EXPECT_GT(lineCounts[1], lineCounts[0]);
}

TEST(HelpParagraphs, JoinsTheHandCutsOfAParagraphAndKeepsListsTablesAndBreaks) {
    auto lines = [](std::initializer_list<const char*> ls) {
        std::string t;
        for (const char* l : ls) (t += l) += "\r\n";
        return t;
    };
    const std::string cut(92, 'a');
    const std::string sentence = "Every sentence here ends on its own line, well short of the width it could take.";
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        // A long line stopped on a word, then the rest of its sentence.
        {lines({"Shows the file selector. If the drawing in work was changed since the last save, you are first",
                "prompted to save the changes.", "", "Close:"}),
         lines({"Shows the file selector. If the drawing in work was changed since the last save, you are first "
                "prompted to save the changes.",
                "", "Close:"})},
        // The next word would have overrun the hand's width: a cut even after a full stop.
        {lines({(cut + ".").c_str(), "Next."}), lines({(cut + ". Next.").c_str()})},
        // A sentence that ends with room to spare, a heading, list rows and
        // an indented table stand as they are.
        {lines({sentence.c_str(), "Another one."}), lines({sentence.c_str(), "Another one."})},
        {lines({"The same length reads as follows in each:", "Feet and Inches: 12'-3 1/2\"", "2 Place Feet: 12.29'"}),
         lines({"The same length reads as follows in each:", "Feet and Inches: 12'-3 1/2\"", "2 Place Feet: 12.29'"})},
        {lines({"A DXF file begins with the codes of its header, each one right-aligned in three and more", "  0",
                "SECTION"}),
         lines({"A DXF file begins with the codes of its header, each one right-aligned in three and more", "  0",
                "SECTION"})},
        // A blank line is a paragraph's end, whatever stands before it.
        {lines({"NOTE: RIGHT CLICKING ON THE DRAWING AREA WILL DISPLAY THE EDIT FUNCTIONS AND MORE ", "", "NOTE:"}),
         lines({"NOTE: RIGHT CLICKING ON THE DRAWING AREA WILL DISPLAY THE EDIT FUNCTIONS AND MORE ", "", "NOTE:"})},
        {"no break at the end", "no break at the end"},
    };
    for (const Case& c : cases) EXPECT_EQ(helpParagraphs(c.text), c.shown) << c.text;

    // Every topic keeps its words in their order.
    for (const HelpTopic& t : helpTopics()) {
        auto words = [](const std::string& s) {
            return QString::fromStdString(s).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        };
        EXPECT_EQ(words(helpParagraphs(t.text)), words(t.text)) << t.caption;
    }
}

// The first restore returns to the design size centred on the screen (from
// its left edge when the design is wider than the screen, as on the
// offscreen platform's screen of 800 pixels), and the window lays itself out
// at every width down to the least it allows.
// Runs offscreen, and on a real display under a window manager (the suite
// runs it under openbox on Xvfb); on an X display without one the window can
// only be checked to fill the screen, as nothing restores it.
TEST(WindowSizes, StartsMaximisedRestoresToTheDesignSizeAndLaysOutDownToItsLeast) {
    Windows u;
    QMainWindow& w = u.window;
    const QRect area = w.screen()->availableGeometry();
    const QSize design(DesignWidth / TwipsPerPixel, DesignHeight / TwipsPerPixel);
    ASSERT_TRUE(waitUntil(
        w.windowHandle(), [&w, area] { return w.isMaximized() && w.frameGeometry() == area; },
        "maximised window filling the screen"))
        << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x"
        << w.frameGeometry().height();
    expectReadable(&w, clientOf(&w), "maximised");
    expectApart(&w, "maximised");
    if (!windowManagerMaximises()) GTEST_SKIP() << "no window manager to restore the window";
    const QRect normal = w.normalGeometry();
    EXPECT_EQ(normal.size(), design);
    expectPlacedOn(area, normal, normal, "the size a restore returns to");

    // A snap parked, so the label that says so shows its longest caption.
    u.click("funkli");
    QTest::mouseClick(u.find("pic1"), Qt::LeftButton, {}, QPoint(100, 100));
    u.click("Command3");
    ASSERT_EQ(u.find<QLabel>("snaplab")->text(), "Snap Perpendicular is on:");

    // The title bar's restore button.
    w.showNormal();
    ASSERT_TRUE(waitUntil(
        w.windowHandle(), [&w, design] { return !w.isMaximized() && w.size() == design; },
        "restored window at its design size"))
        << w.width() << "x" << w.height();
    expectPlacedOn(area, w.geometry(), w.frameGeometry(), "restored");
    expectReadable(&w, clientOf(&w), "restored");
    expectApart(&w, "restored");
    const std::map<std::string, double> designed = captionPoints(&w);

    // Down to the least size the window allows, every width between is laid
    // out whole, apart, and no caption smaller than at the design size.
    const QSize least = w.minimumSize();
    ASSERT_LE(least.width(), design.width());
    ASSERT_LE(least.height(), design.height());
    for (int width = design.width() - 1; width >= least.width(); --width) {
        const std::string where = "frmMain " + std::to_string(width) + " wide";
        ASSERT_TRUE(resizeTo(w, QSize(width, design.height()), where));
        expectReadable(&w, clientOf(&w), where);
        expectApart(&w, where);
        expectWholeMenuBar(&w, where);
        for (const auto& [name, points] : captionPoints(&w))
            EXPECT_GE(points, designed.at(name)) << where << ": " << name;
    }
    ASSERT_TRUE(resizeTo(w, least, "least size"));
    expectReadable(&w, clientOf(&w), "least");
    expectApart(&w, "least");
    expectWholeMenuBar(&w, "least");
    keep(&w, QStringLiteral("frmMain_least"));
    // Narrower or lower is refused.
    w.resize(least - QSize(1, 1));
    EXPECT_EQ(w.size(), least);

    // Narrower than half a wide screen.
    if (area.width() >= 2 * 900) {
        ASSERT_TRUE(resizeTo(w, QSize(900, design.height()), "900 px wide"));
        expectReadable(&w, clientOf(&w), "900 px");
        expectApart(&w, "900 px");
        keep(&w, QStringLiteral("frmMain_900"));
    }
}

// Pixels of two pictures of the drawing area that differ.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) n += (x.pixel(col, row) & 0xFFFFFF) != (y.pixel(col, row) & 0xFFFFFF);
    return n;
}

// A drawing framed by Zoom All in the maximised window; the window restored,
// which shows the part that fits, and maximised again: the whole drawing area
// shows the whole drawing at once, at the same scale and top-left point, as
// a fresh Zoom All draws it. Runs under a window manager, which restores and
// maximises the window (the suite runs it under openbox on Xvfb).
TEST(WindowSizes, GrownAgainTheAreaShowsTheWholeDrawingAsAFreshZoomAllDoes) {
    Windows u;
    QMainWindow& w = u.window;
    const QRect area = w.screen()->availableGeometry();
    ASSERT_TRUE(waitUntil(
        w.windowHandle(), [&w, area] { return w.isMaximized() && w.frameGeometry() == area; },
        "maximised window filling the screen"));
    if (!windowManagerMaximises()) GTEST_SKIP() << "no window manager to restore the window";
    const QSize maximised = w.size();
    // Restored, sized down to the least the window allows, and maximised
    // again; the window's frame settles at the first such round.
    auto restoreAndMaximise = [&w, maximised] {
        w.showNormal();
        ASSERT_TRUE(waitUntil(
            w.windowHandle(), [&w] { return !w.isMaximized(); }, "restored window"));
        ASSERT_TRUE(resizeTo(w, w.minimumSize(), "least size"));
        w.showMaximized();
        ASSERT_TRUE(waitUntil(
            w.windowHandle(), [&w, maximised] { return w.isMaximized() && w.size() == maximised; }, "maximised again"));
    };
    // The window manager's frame can still be settling when the layout reads
    // it, leaving the area a few pixels off now and then; the size the area
    // takes in two rounds running is the one it settles at.
    QWidget* pic1 = u.find("pic1");
    ASSERT_NO_FATAL_FAILURE(restoreAndMaximise());
    QSize large = pic1->size();
    for (int round = 0; round < 10; ++round) {
        ASSERT_NO_FATAL_FAILURE(restoreAndMaximise());
        if (pic1->size() == large) break;
        large = pic1->size();
    }
    // Lines from corner to corner, a circle and a text, across the whole area.
    u.click("funkli");
    const int right = large.width() - 30, bottom = large.height() - 30;
    for (auto [a, b] :
         {std::pair{QPoint(30, 30), QPoint(right, bottom)}, std::pair{QPoint(30, bottom), QPoint(right, 30)},
          std::pair{QPoint(right - 100, 30), QPoint(right, 130)}}) {
        u.press(a);
        u.press(b);
        QTest::keyClick(pic1, Qt::Key_Escape);
    }
    u.click("funkc2");
    u.press(QPoint(right - 60, bottom - 60));
    u.press(QPoint(right - 20, bottom - 60));
    u.click("funktp");
    u.press(QPoint(right - 200, bottom - 20));
    QTest::keyClicks(u.find("entry"), QStringLiteral("South east corner"));
    QTest::keyClick(u.find("entry"), Qt::Key_Return);
    ASSERT_EQ(u.s.objects.nextObjectIndex, 6);
    // Framed at the area's size, then grown from the least size again. When
    // the area comes back a few pixels off, the framing is taken again at the
    // size it now has and the window grown once more.
    ScaleRect framed;
    QImage whole;
    for (int round = 0; round < 10; ++round) {
        large = pic1->size();
        u.click("Command42");
        framed = u.desktop.pic1.scale();
        whole = u.desktop.pic1.image().copy();
        ASSERT_NO_FATAL_FAILURE(restoreAndMaximise());
        if (pic1->size() == large) break;
    }
    ASSERT_EQ(pic1->size(), large);
    const ScaleRect grown = u.desktop.pic1.scale();
    EXPECT_EQ(grown, framed) << "the same scale and top-left point";
    const QImage shown = u.desktop.pic1.image().copy();
    EXPECT_EQ(differingPixels(shown, whole), 0) << "the drawing as framed before";
    u.click("Command42");
    EXPECT_EQ(differingPixels(shown, u.desktop.pic1.image()), 0) << "the drawing as a fresh Zoom All draws it";
}

// As a user meets it on a real display (the suite runs it on Xvfb too): WF
// opens the filter window with Accept and Cancel whole where the pointer
// finds them, and Cancel closes it.
TEST(OnTheDisplay, WfShowsTheFilterWindowWithAcceptAndCancelWholeAndCancelClosesIt) {
    Windows u;
    u.click("funkwf");
    QMainWindow* filter = u.filter();
    ASSERT_TRUE(filter->isVisible());
    QApplication::processEvents();
    keep(filter, QStringLiteral("frmfilter-") + QGuiApplication::platformName());
    const QImage picture = filter->grab().toImage();
    const QRect client = clientOf(filter);
    for (auto [name, caption] : {std::pair{"Command1", "Accept"}, std::pair{"Command2", "Cancel"}}) {
        auto* b = filter->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromLatin1(caption));
        EXPECT_TRUE(b->isEnabled()) << name;
        const QRect r(b->mapTo(filter, QPoint(0, 0)), b->size());
        EXPECT_TRUE(client.contains(r) && picture.rect().contains(r)) << name;
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width()) << name;
        // The pointer over the button's middle and its corners finds it.
        for (QPoint p : {r.center(), r.topLeft() + QPoint(2, 2), r.bottomRight() - QPoint(2, 2)})
            EXPECT_EQ(filter->childAt(p), b) << name << " at " << p.x() << "," << p.y();
    }
    auto* cancel = filter->findChild<QPushButton*>(QStringLiteral("Command2"));
    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    QApplication::processEvents();
    EXPECT_FALSE(filter->isVisible());
    EXPECT_FALSE(u.s.ui.filter.visible);
}
