// Printing on a recording page: the fitted scale and the page fit, the Print
// command's prompt and refusals, the text pass, the geometry pass with its
// dashes, chords and pen widths, and the dimension figures on paper.
#include "../files/menu_command.h"
#include "printing/printing.h"
#include "support/scripted.h"

#include "model/object_table.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

namespace {

using Stroke = test::FixedPrinter::Stroke;

struct Page : test::TestApp {
    // A row, selected, as the user left it.
    DrawingObject& add(int16_t kind, int32_t colour = Colour::Blue) {
        DrawingObject& o = newRow(s);
        o.kind = kind;
        o.colour = colour;
        o.status = Status::Sel;
        o.text = NoName;
        commitNewRow(s);
        return s.objects[s.objects.nextObjectIndex - 1];
    }
    DrawingObject& line(float x1, float y1, float x2, float y2, int16_t style = 0, int32_t colour = Colour::Blue) {
        DrawingObject& o = add(Kind::Line, colour);
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2, o.lineStyle = style;
        return o;
    }
    // The page of an 8.5 by 11 inch sheet with no margins.
    void letterWithoutMargins() {
        printer.info = {true, 12240, 15840, 1, 12240};
        s.print.pageWidth = 12240;
        s.print.pageHeight = 15840;
    }
    // Print, answered with these replies to the scale prompt.
    void print(std::initializer_list<std::optional<std::string>> answers) {
        for (const auto& a : answers) dialogs.inputAnswers.push_back(a);
        test::run(s, "picset");
    }
    // The geometry pass alone, at a scale of one with no offset, as the
    // figures' worked examples give their points.
    void printFiguresAtOne() {
        s.printMapping.printScale = 1;
        s.printMapping.printOffsetX = s.printMapping.printOffsetY = 0;
        std::string why;
        printer.beginDocument(why);
        printGeometry(s);
    }
    int selected() const {
        int n = 0;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) n += s.objects[i].status == Status::Sel;
        return n;
    }
};

void expectStrokes(const std::vector<Stroke>& got, const std::vector<std::array<float, 4>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_NEAR(got[i].x1, want[i][0], 0.01);
        EXPECT_NEAR(got[i].y1, want[i][1], 0.01);
        EXPECT_NEAR(got[i].x2, want[i][2], 0.01);
        EXPECT_NEAR(got[i].y2, want[i][3], 0.01);
    }
}

} // namespace

TEST(FittedScale, TheWiderSideOfThePageLessHalfAnInchDecides) {
    struct Case {
        float w, h;
        const char* scale;
    };
    // Printable 8 by 10.5 inches, so 7.5 by 10 after the margin.
    for (const Case& c : {Case{96 * 12, 12 * 12, "12.8"}, Case{12 * 12, 96 * 12, "9.6"}, Case{96, 0, "1.066667"},
                          Case{0, 120, "1"}, Case{0, 0, "1"}}) {
        Page p;
        p.line(10, 20, 10 + c.w, 20 + c.h);
        computeFittedPrintScale(p.s);
        EXPECT_EQ(p.s.ui.calc, c.scale) << c.w << " x " << c.h;
        EXPECT_EQ(p.s.ui.calc2, c.scale);
    }
}

TEST(PageFit, TheSelectionIsCentredAtTheAcceptedScale) {
    struct Case {
        float x1, y1, x2, y2;
        std::optional<std::string> answer;
        Stroke expected;
    };
    const std::vector<Case> cases{
        // 96 units, 8 inches, full size from a quarter inch, 5.5 inches down.
        {0, 0, 96, 0, std::nullopt, {360, 7920, 11880, 7920, 1}},
        // Twice the fitted scale: half as long, still centred.
        {0, 0, 96, 0, "2", {3240, 7920, 9000, 7920, 1}},
        // Upright: the height decides.
        {5, 0, 5, 100, std::nullopt, {6120, 360, 6120, 15480, 1}},
        // No extent: a fitted scale of 1, at 120 twips to the unit, centred.
        {7, 7, 7, 7, "4", {6120, 7920, 6120, 7920, 1}},
    };
    for (const Case& c : cases) {
        Page p;
        p.letterWithoutMargins();
        p.line(c.x1, c.y1, c.x2, c.y2);
        const std::string offered = [&] {
            computeFittedPrintScale(p.s);
            return p.s.ui.calc;
        }();
        p.print({c.answer ? c.answer : std::optional<std::string>(offered)});
        ASSERT_EQ(p.printer.lines.size(), 1u) << c.x2;
        const Stroke& l = p.printer.lines[0];
        EXPECT_NEAR(l.x1, c.expected.x1, 0.05);
        EXPECT_NEAR(l.y1, c.expected.y1, 0.05);
        EXPECT_NEAR(l.x2, c.expected.x2, 0.05);
        EXPECT_NEAR(l.y2, c.expected.y2, 0.05);
        EXPECT_EQ(p.printer.ended, 1);
    }
}

// Between the page's proportions and the margin's, the fitted scale and the
// print could each fit a different side; the print must come out at exactly
// the accepted scale.
TEST(PageFit, AProportionBetweenThePageAndItsMarginPrintsAtTheAcceptedScale) {
    Page p;
    p.letterWithoutMargins(); // 8.5 x 11, the margin's 8 x 10.5
    // w / h between 8 / 10.5 = 0.7619 and 8.5 / 11 = 0.7727.
    p.line(0, 0, 76.8, 100);
    computeFittedPrintScale(p.s);
    const float fitted = std::stof(p.s.ui.calc);
    p.print({p.s.ui.calc});
    ASSERT_EQ(p.printer.lines.size(), 1u);
    const Stroke& l = p.printer.lines[0];
    EXPECT_NEAR(l.y2 - l.y1, 100 * 120 / fitted, 0.05);
    EXPECT_GE(l.y1, 360 - 0.05);
}

TEST(PrintCommand, RefusalsAndCancelsLeaveNothingPrintedAndNothingSelected) {
    {
        Page p;
        test::run(p.s, "picset");
        EXPECT_EQ(p.s.ui.entry, "Nothing selected!");
        EXPECT_TRUE(p.dialogs.inputPrompts.empty());
    }
    struct Case {
        std::vector<std::optional<std::string>> answers;
        std::vector<MsgResult> boxes;
        bool printed;
        int larger; // "Value must be larger!" shown
    };
    const std::vector<Case> cases{
        {{std::nullopt}, {}, false, 0},
        {{""}, {}, false, 0},
        {{"abc"}, {}, false, 0},
        {{"0.5"}, {MsgResult::Cancel}, false, 1},
        {{"-3", "48"}, {MsgResult::Ok}, true, 1},
        {{"999999999999999999999999999999999999999"}, {MsgResult::Cancel}, false, 1},
        {{"1e400"}, {MsgResult::Cancel}, false, 1},
        {{"96"}, {}, true, 0},
    };
    for (const Case& c : cases) {
        Page p;
        p.line(0, 0, 96 * 12, 0);
        for (MsgResult r : c.boxes) p.dialogs.messageAnswers.push_back(r);
        for (const auto& a : c.answers) p.dialogs.inputAnswers.push_back(a);
        test::run(p.s, "picset");
        const std::string first = c.answers.front().value_or("<cancel>");
        EXPECT_EQ(p.printer.ended == 1, c.printed) << first;
        EXPECT_EQ(p.selected(), 0) << first;
        EXPECT_EQ(static_cast<int>(p.dialogs.messages.size()), c.larger) << first;
        for (const auto& m : p.dialogs.messages) EXPECT_EQ(m.text, "Value must be larger!");
        EXPECT_EQ(p.dialogs.inputPrompts.front(),
                  "The fitted print scale is shown below.\n\rEnter a new scale or click OK to accept.\n\rThe new "
                  "scale must be a larger value.");
        EXPECT_EQ(p.s.view.viewRight - p.s.view.viewLeft, p.surface.scale().width) << first;
        EXPECT_TRUE(std::isfinite(p.s.printMapping.printScaleRatio));
    }
}

TEST(PrintCommand, APrintThatCannotStartSaysSoAndKeepsTheSelection) {
    Page p;
    p.line(0, 0, 96, 0);
    p.printer.refuseBegin = "The file /nowhere/plan.pdf cannot be written.";
    p.print({"1.066667"});
    EXPECT_EQ(p.printer.lines.size(), 0u);
    ASSERT_EQ(p.dialogs.messages.size(), 1u);
    EXPECT_NE(p.dialogs.messages[0].text.find("/nowhere/plan.pdf"), std::string::npos);
    EXPECT_EQ(p.selected(), 1);

    Page none;
    none.line(0, 0, 96, 0);
    none.printer.info.available = false;
    test::run(none.s, "picset");
    test::run(none.s, "prtstp");
    ASSERT_EQ(none.dialogs.messages.size(), 2u);
    EXPECT_NE(none.dialogs.messages[0].text.find("No printer"), std::string::npos);
    EXPECT_TRUE(none.dialogs.inputPrompts.empty());
    EXPECT_EQ(none.selected(), 1);
}

// A page on paper is there to see; one in a file is named in the entry box.
// A print that fails keeps its message and leaves the box as it was.
TEST(PrintCommand, APageInAFileSaysWhereItWent) {
    struct Case {
        const char* file;
        const char* refused;
        const char* entry;
    } cases[] = {
        {"", "", "Input is displayed here."},
        {"/home/pat/Documents/print.pdf", "", "Printed to /home/pat/Documents/print.pdf."},
        {"/home/pat/Documents/print.pdf", "The file /home/pat/Documents/print.pdf cannot be written.",
         "Input is displayed here."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.refused);
        Page p;
        p.line(0, 0, 96, 0);
        p.printer.file = c.file;
        p.printer.refuseBegin = c.refused;
        p.print({"1.066667"});
        EXPECT_EQ(p.s.ui.entry, c.entry);
        EXPECT_EQ(p.dialogs.messages.size(), *c.refused ? 1u : 0u);
    }
}

TEST(PrinterSetup, ReadsThePageBackAndCancelChangesNothing) {
    Page p;
    p.printer.info = {true, 15120, 11520, 2, 15840};
    p.dialogs.printerSetupAnswers = {false, true};
    test::run(p.s, "prtstp");
    EXPECT_EQ(p.s.print.pageWidth, 11520);
    test::run(p.s, "prtstp");
    EXPECT_EQ(p.s.print.pageWidth, 15120);
    EXPECT_EQ(p.s.print.pageHeight, 11520);
    EXPECT_EQ(p.s.print.pageOrientation, 2);
    EXPECT_EQ(p.printer.orientation, 2);
    EXPECT_TRUE(p.printer.lines.empty());
    // The PDF file offered until one is chosen lies in the documents folder.
    EXPECT_EQ(p.dialogs.printerSetupProposals,
              (std::vector<std::string>(2, std::string(test::DocumentsFolder) + "/print.pdf")));
}

TEST(PrintWeight, OneMarkAtATime) {
    Page p;
    test::run(p.s, "prtwt3");
    test::run(p.s, "prtwt3");
    EXPECT_FALSE(p.s.ui.checked("prtwt2"));
    EXPECT_TRUE(p.s.ui.checked("prtwt3"));
    EXPECT_FALSE(p.s.ui.checked("prtwt4"));
    test::run(p.s, "prtwt2");
    EXPECT_TRUE(p.s.ui.checked("prtwt2"));
    EXPECT_FALSE(p.s.ui.checked("prtwt3"));
}

TEST(TextPass, SizeAngleUnderlineAndPlaceOfEachText) {
    Page p;
    p.letterWithoutMargins();
    p.line(0, 0, 96, 0); // full size: 120 twips to the unit
    DrawingObject& t = p.add(Kind::Text);
    t.x1 = 12, t.y1 = 0, t.x2 = 2, t.x3 = 1, t.startAngle = 12.5, t.text = "PLAN", t.fontName = "Arial";
    DrawingObject& d = p.add(Kind::OrthoDimension);
    d.x5 = 24, d.y5 = 0, d.arrowSize = 1, d.x3 = 1, d.startAngle = 13.5, d.text = "8'-0\"", d.arrowStyle = 9;
    DrawingObject& a = p.add(Kind::AngularDimension);
    a.x5 = 36, a.y5 = 0, a.arrowSize = 0, a.textAngle = 90, a.text = "45.000";
    p.print({"1"});
    // The angular text has no height and prints nothing.
    ASSERT_EQ(p.printer.texts.size(), 2u);
    const PrintedText& pt = p.printer.texts[0];
    // 2 units at 120 twips, 600 pixels to 1440 twips: 100 pixels, whose
    // characters are 4/3 of them as on the screen.
    EXPECT_NEAR(pt.height, 400.0 / 3, 1e-3);
    EXPECT_EQ(pt.escapement, 120);
    EXPECT_TRUE(pt.underline);
    EXPECT_EQ(pt.x, 750); // (12 * 120 + 360) twips
    // The text's lower corner, 2 cos 12.5 degrees down, widens the extents:
    // (15840 - 120 * 1.9526) / 2 twips down.
    EXPECT_EQ(pt.y, 3251);
    EXPECT_EQ(pt.text, "PLAN");
    EXPECT_EQ(pt.face, "Arial");
    const PrintedText& dt = p.printer.texts[1];
    EXPECT_NEAR(dt.height, 200.0 / 3, 1e-3);
    EXPECT_EQ(dt.escapement, 140);
    EXPECT_FALSE(dt.underline) << "a dimension's text is never underlined";
}

TEST(GeometryPass, DashesChordsAndTheirCounts) {
    Page p;
    p.line(0, 0, 1, 0, 1); // Dash, a short line: 16 segments
    p.line(0, 0, 1, 0, 2); // Dot
    DrawingObject& c = p.add(Kind::Circle);
    c.radius = 0, c.startAngle = 2, c.endAngle = 1, c.lineStyle = 1;
    DrawingObject& e = p.add(Kind::Ellipse);
    e.x1 = 10, e.y1 = 0, e.x2 = 0, e.y2 = 0, e.x3 = 0.5, e.lineStyle = 2;
    DrawingObject& huge = p.add(Kind::Arc);
    huge.radius = 1e8, huge.startAngle = 0, huge.endAngle = 3;
    p.printFiguresAtOne();
    // Dash draws 1-6, 9-14 and the last; Dot draws the odd ones and the last;
    // a circle of radius 0 is 16 chords, the dashed last one drawn; the dotted
    // ellipse draws 90 of its 180 chords; the huge arc stops at 32767 chords.
    EXPECT_EQ(p.printer.lines.size(), 13u + 9u + 13u + 90u + 32767u);
    EXPECT_EQ(c.startAngle, 0);
    EXPECT_EQ(c.endAngle, 6.2831853);
    EXPECT_EQ(p.selected(), 0);
    EXPECT_EQ(p.printer.ended, 1);
}

TEST(GeometryPass, PenWidthsByColourAndWeight) {
    const std::vector<std::pair<const char*, std::vector<int>>> weights{
        {"prtwt2", {1, 2, 4, 6, 8, 10, 12, 14, 14}},
        {"prtwt3", {2, 4, 6, 8, 10, 12, 14, 16, 16}},
        {"prtwt4", {2, 6, 10, 12, 14, 16, 18, 20, 20}},
    };
    for (const auto& [item, widths] : weights) {
        Page p;
        test::run(p.s, item);
        for (int32_t pen : Colour::Pens) p.line(0, 0, 1, 1, 0, pen);
        p.line(0, 0, 1, 1, 0, rgb(1, 2, 3)); // no pen: the width before it
        p.printFiguresAtOne();
        std::vector<int> got;
        for (const Stroke& l : p.printer.lines) got.push_back(l.width);
        EXPECT_EQ(got, widths) << item;
    }
}

TEST(DimensionFigures, TheWorkedExamplesOnPaper) {
    {
        Page p; // ortho, inside, closed arrows
        DrawingObject& o = p.add(Kind::OrthoDimension);
        o.x1 = 0, o.y1 = 100, o.x2 = 200, o.y2 = 100, o.x3 = 200, o.y3 = 50, o.x4 = 0, o.y4 = 50;
        o.arrowSize = 10, o.arrowStyle = 1;
        p.printFiguresAtOne();
        expectStrokes(p.printer.lines, {{200, 93.34f, 200, 43.34f},
                                        {0, 93.34f, 0, 43.34f},
                                        {190, 50, 10, 50},
                                        {190, 47.5f, 200, 50},
                                        {190, 52.5f, 200, 50},
                                        {190, 47.5f, 190, 52.5f},
                                        {10, 47.5f, 0, 50},
                                        {10, 52.5f, 0, 50},
                                        {10, 47.5f, 10, 52.5f}});
    }
    {
        Page p; // leader, closed arrow
        DrawingObject& o = p.add(Kind::Leader);
        o.x1 = 0, o.y1 = 0, o.x2 = 100, o.y2 = 0, o.x3 = 110, o.y3 = 0, o.endAngle = 48, o.arrowStyle = 1;
        p.printFiguresAtOne();
        expectStrokes(p.printer.lines,
                      {{48, 0, 100, 0}, {100, 0, 110, 0}, {0, 0, 48, -12}, {0, 0, 48, 12}, {48, 12, 48, -12}});
    }
    {
        Page p; // angular, slashes, then its solid arc
        DrawingObject& o = p.add(Kind::AngularDimension);
        o.x1 = 0, o.y1 = 0, o.x2 = 100, o.y2 = 0, o.x3 = 0, o.y3 = -100;
        o.arrowStyle = 48, o.lineStyle = 3, o.radius = 200, o.startAngle = 0, o.endAngle = 1.5707963;
        p.printFiguresAtOne();
        ASSERT_GE(p.printer.lines.size(), 4u + 16u);
        const std::vector<Stroke> figure(p.printer.lines.begin(), p.printer.lines.begin() + 4);
        expectStrokes(figure, {{100 + 0.666f * 48, 0, 248, 0},
                               {212, -12, 188, 12},
                               {0, -100 - 0.666f * 48, 0, -248},
                               {-12, -212, 12, -188}});
    }
}
