// The resize rule of the main window, and the least size at which it leaves
// every control whole and apart.
#include "core/layout.h"

#include "core/buttons.h"
#include "model/function_record.h"
#include "model/one_shot_snaps.h"
#include "model/routines.h"
#include "wiring/wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

using namespace pel;

namespace {

// The snap buttons from left to right, as the snap table orders them.
const char* snapButton(size_t i) { return OneShotSnaps[i].button.control; }
const char* const FirstSnap = snapButton(0);
const char* const LastSnap = snapButton(OneShotSnapCount - 1);

// Every function registered, as the window lays out its panel from them.
const Routines& installed() {
    static const Routines r = [] {
        Routines all;
        installRoutines(all);
        return all;
    }();
    return r;
}

WindowLayout designLayout() { return pel::designLayout(installed()); }
int minimumWindowWidth(int label1, int snaplab) { return pel::minimumWindowWidth(installed(), label1, snaplab); }
int minimumWindowHeight() { return pel::minimumWindowHeight(installed()); }

} // namespace

TEST(Layout, AnchorsTheButtonsAndBoxesToTheRightEdge) {
    WindowLayout l = designLayout();
    layoutMainWindow(l, 28800, 16200);
    EXPECT_EQ(l.at(LastSnap).left, 28800 - 735);
    for (size_t i = 1; i < OneShotSnapCount; ++i)
        EXPECT_EQ(l.at(snapButton(i)).left - l.at(snapButton(i - 1)).left, 615) << snapButton(i);
    EXPECT_EQ(l.at("Command8").left, l.at(FirstSnap).left - 1215);
    EXPECT_EQ(l.at("Command9").left, l.at("Command8").left - 1215);
    EXPECT_EQ(l.at("Command43").left, l.at("Command9").left - 735);
    EXPECT_EQ(l.at("Command22").left, l.at("Command43").left - 3 * 735);

    EXPECT_EQ(l.at("Combo3").left, 28800 - 2535);
    for (const char* same : {"setts", "Label2", "memy", "Label3", "Label7", "List1"})
        EXPECT_EQ(l.at(same).left, l.at("Combo3").left) << same;
    EXPECT_EQ(l.at("angle").left, l.at("Combo3").left - 5 * 975);
    EXPECT_EQ(l.at("Label4").left, l.at("angle").left);
    EXPECT_EQ(l.at("entry").width, l.at("angle").left - 240);

    EXPECT_EQ(l.at("pic1").width, l.at("Combo3").left - 240);
    EXPECT_EQ(l.at("pic1").height, 16200 - 1600);
    EXPECT_EQ(l.at("pic2"), l.at("pic1"));
    EXPECT_EQ(l.at("memy").top + l.at("memy").height, l.at("pic1").top + l.at("pic1").height);
    EXPECT_EQ(l.at("List1").height, l.at("memy").top - l.at("List1").top - 120);

    // The panel's four columns stand under the four rightmost snap buttons.
    const char* firstColumn = snapButton(OneShotSnapCount - 4);
    for (const char* b : {"funkli", "funka3", "funkpo", "funkdo", "funkos"})
        EXPECT_EQ(l.at(b).left, l.at(firstColumn).left);
    for (const char* b : {"funka2", "funkpt", "funkte", "funkdl", "funksl"})
        EXPECT_EQ(l.at(b).left, l.at(LastSnap).left);
    EXPECT_EQ(l.line1X1, l.at(firstColumn).left);
    EXPECT_EQ(l.line1X2, l.at(LastSnap).left + 495);
}

TEST(Layout, DependsOnTheSizeAloneAndRunsAtEverySize) {
    WindowLayout a = designLayout(), b = designLayout();
    layoutMainWindow(a, 20000, 12000);
    layoutMainWindow(b, 25000, 9000);
    layoutMainWindow(b, 20000, 12000);
    EXPECT_EQ(a.controls, b.controls);

    // Narrower than half of a wide screen, and narrower than designed, the
    // controls still follow the right edge.
    for (int W : {14399, DesignWidth - 15 * 20}) {
        WindowLayout c = designLayout();
        layoutMainWindow(c, W, 12000);
        EXPECT_EQ(c.at(LastSnap).left, W - 735) << W;
        EXPECT_EQ(c.at("Combo3").left, W - 2535) << W;
        EXPECT_EQ(c.at("snaplab").left + c.at("snaplab").width, c.at("Command22").left - 120) << W;
        EXPECT_EQ(c.at("Label1").left + c.at("Label1").width, c.at("Label4").left - 120) << W;
    }
}

// Whether two controls lie on each other. The design lets a label's last
// pixel row rest on the box below it and the top buttons' on the drawing
// area: a seam of one pixel is not an overlap.
bool overlap(const TwipRect& a, const TwipRect& b) {
    const int across = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return across > TwipsPerPixel && down > TwipsPerPixel;
}

TEST(Layout, AtItsLeastSizeEveryControlIsWholeInsideAndApart) {
    struct Captions {
        int label1, snaplab;
    };
    // The design's own widths, a long snap caption, a long entry caption.
    for (Captions c : {Captions{2655, 2175}, Captions{2655, 2400}, Captions{4000, 1500}}) {
        const int W = minimumWindowWidth(c.label1, c.snaplab), H = minimumWindowHeight();
        const std::string at = std::to_string(c.label1) + "/" + std::to_string(c.snaplab);
        WindowLayout l = designLayout();
        layoutMainWindow(l, W, H);
        EXPECT_GE(l.at("Label1").width, c.label1) << at;
        EXPECT_GE(l.at("snaplab").width, c.snaplab) << at;
        EXPECT_TRUE(l.at("Label1").width == c.label1 || l.at("snaplab").width == c.snaplab)
            << at << ": a narrower window would do";
        EXPECT_EQ(l.at("List1").height, designLayout().at("List1").height) << at;
        EXPECT_GT(l.at("entry").width, 0) << at;
        for (const auto& [name, r] : l.controls) {
            EXPECT_GE(r.left, 0) << at << " " << name;
            EXPECT_LE(r.left + r.width, W) << at << " " << name;
            EXPECT_LE(r.top + r.height, H) << at << " " << name;
            for (const auto& [other, o] : l.controls) {
                // pic2 lies on pic1 and the hidden Label8 on the entry box by design.
                if (name >= other || (name == "pic1" && other == "pic2") || (name == "Label8" && other == "entry"))
                    continue;
                EXPECT_FALSE(overlap(r, o)) << at << ": " << name << " and " << other;
            }
        }

        // One pixel narrower, a label no longer has the room; one lower, the list.
        WindowLayout narrower = designLayout();
        layoutMainWindow(narrower, W - TwipsPerPixel, H - TwipsPerPixel);
        EXPECT_TRUE(narrower.at("Label1").width < c.label1 || narrower.at("snaplab").width < c.snaplab) << at;
        EXPECT_LT(narrower.at("List1").height, designLayout().at("List1").height) << at;
    }
}

// The panel's rows follow from the places in the records: each group's
// buttons four to a row from the panel's top, the selection's a gap lower,
// below the line, and the controls below a row under the last. Four buttons
// more open one row more, and what lies below moves down by a row.
TEST(Layout, ThePanelGrowsFromTheButtonsOfTheRecords) {
    // Where each button of `r` should stand, by the rule above; the top of
    // the last row.
    auto expectPanel = [](const Routines& r, const WindowLayout& l) {
        int top = 960, column = 0;
        std::optional<PanelGroup> group;
        for (const FunctionButton& b : functionButtons(r)) {
            if (group && *group != b.place.group) {
                top += 480;
                column = 0;
                EXPECT_EQ(l.line1Y, top - 120);
            } else if (group && column == 4) {
                top += 360;
                column = 0;
            }
            group = b.place.group;
            EXPECT_EQ(l.at(b.face.control), (TwipRect{9480 + 600 * column++, top, 495, 255})) << b.face.control;
        }
        EXPECT_EQ(l.at("Label7").top, top + 360);
        EXPECT_EQ(l.at("List1").top, top + 1200);
        return top;
    };
    const WindowLayout before = designLayout();
    const int lastRow = expectPanel(installed(), before);
    EXPECT_EQ(before.at("funksl").top, lastRow);

    Routines more = installed();
    constexpr ButtonFace Added[] = {
        {"funkz1", "Z1", "One."}, {"funkz2", "Z2", "Two."}, {"funkz3", "Z3", "Three."}, {"funkz4", "Z4", "Four."}};
    const char* const Names[] = {"Added 1", "Added 2", "Added 3", "Added 4"};
    for (int i = 0; i < 4; ++i)
        registerFunction(more,
                         {.name = Names[i], .button = {.face = &Added[i], .place = {PanelGroup::Drawing, 100 + i}}});
    const WindowLayout after = pel::designLayout(more);
    EXPECT_EQ(expectPanel(more, after), lastRow + 360);
    for (const char* below : {"Label7", "Combo3", "Label3", "List1", "memy"})
        EXPECT_EQ(after.at(below).top, before.at(below).top + 360) << below;

    // The resize rule puts each under its column's snap button, and the least
    // height keeps the list as designed under the longer panel.
    WindowLayout resized = after;
    layoutMainWindow(resized, 28800, 16200);
    for (const PanelSlot& b : after.panel)
        EXPECT_EQ(resized.at(b.control).left,
                  resized.at(snapButton(OneShotSnapCount - 4 + static_cast<size_t>(b.column))).left)
            << b.control;
    WindowLayout least = after;
    layoutMainWindow(least, pel::minimumWindowWidth(more, 2655, 2175), pel::minimumWindowHeight(more));
    EXPECT_EQ(least.at("List1").height, after.at("List1").height);
}
