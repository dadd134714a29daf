// The resize rule of the main window.
#include "core/layout.h"

#include <gtest/gtest.h>

using namespace pel;

TEST(Layout, AnchorsTheButtonsAndBoxesToTheRightEdge) {
    WindowLayout l = designLayout();
    ASSERT_TRUE(layoutMainWindow(l, 28800, 16200, 28800));
    EXPECT_EQ(l.at("Command1").left, 28800 - 735);
    const char* snaps[] = {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7"};
    for (int i = 1; i < 7; ++i) EXPECT_EQ(l.at(snaps[i - 1]).left - l.at(snaps[i]).left, 615) << snaps[i];
    EXPECT_EQ(l.at("Command8").left, l.at("Command7").left - 1215);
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

    for (const char* b : {"funkli", "funka3", "funkpo", "funkdo", "funkos"}) EXPECT_EQ(l.at(b).left, l.at("Command4").left);
    for (const char* b : {"funka2", "funkpt", "funkte", "funkdl", "funksl"}) EXPECT_EQ(l.at(b).left, l.at("Command1").left);
    EXPECT_EQ(l.line1X1, l.at("Command4").left);
    EXPECT_EQ(l.line1X2, l.at("Command1").left + 495);
}

TEST(Layout, DependsOnTheSizeAloneAndSkipsANarrowWindow) {
    WindowLayout a = designLayout(), b = designLayout();
    ASSERT_TRUE(layoutMainWindow(a, 20000, 12000, 28800));
    ASSERT_TRUE(layoutMainWindow(b, 25000, 9000, 28800));
    ASSERT_TRUE(layoutMainWindow(b, 20000, 12000, 28800));
    EXPECT_EQ(a.controls, b.controls);

    // Exactly half the screen still lays out; narrower keeps the last layout.
    WindowLayout c = a;
    EXPECT_TRUE(layoutMainWindow(c, 14400, 12000, 28800));
    const WindowLayout kept = c;
    EXPECT_FALSE(layoutMainWindow(c, 14399, 12000, 28800));
    EXPECT_EQ(c.controls, kept.controls);
}
