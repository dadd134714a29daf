// Parts of an entity drawn in a look of its own: the lines an elliptic arc
// opens as, and the edges of a polyface's faces, each on the layer, in the
// colour and in the line type ezdxf's drawing add-on resolves for it, not
// those of the arc's layer or of the face's POLYLINE
// (ezdxf_part_looks_fixtures.py).
#include "dxf_support.h"
#include "ezdxf_support.h"

#include "model/kinds/line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pel;

namespace {

bool makeFixtures(std::filesystem::path& dir) {
    dir = test::workFolder();
    return test::makeEzdxfFixtures(dir, "ezdxf_part_looks_fixtures.py");
}

// NAME.dxf opened into the app's drawing, with nothing to say.
void openQuietly(AppState& s, const std::filesystem::path& dir, const std::string& name) {
    const FileResult r = importDxf(s, (dir / (name + ".dxf")).string());
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.message, "");
}

} // namespace

// One elliptic arc a file, in the model or in a block: every line it opens
// as takes the arc's own colour and line type, or the insert's where it is
// "by block", and its layer, or the insert's where it is on layer "0".
TEST(DxfPartLooks, AnEllipticArcsLinesTakeTheArcsOwnLook) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    for (const char* name : {"arc_own_look", "arc_by_block", "arc_own_in_block"}) {
        SCOPED_TRACE(name);
        test::TestApp app;
        AppState& s = app.s;
        openQuietly(s, dir, name);
        const std::vector<test::Look> looks = test::readLooks(dir / (std::string(name) + ".looks"));
        ASSERT_EQ(looks.size(), 1u);
        const test::Look& look = looks[0];
        const std::vector<DrawingObject> shown = test::visibleRows(s);
        ASSERT_GE(shown.size(), 2u) << "a half ellipse is more than one line";
        for (const DrawingObject& o : shown) {
            ASSERT_EQ(o.kind, Kind::Line);
            const LineFields line{o};
            SCOPED_TRACE(testing::Message() << "the line from " << line.start().x << ", " << line.start().y);
            EXPECT_EQ(dxfNameKey(s.layers.rows[static_cast<size_t>(o.layer)].layerName), dxfNameKey(look.layer));
            EXPECT_EQ(o.colour, dxfPenColour(look.colour)) << look.colour;
            EXPECT_EQ(o.lineStyle, dxfLineStyle(look.lineType)) << look.lineType;
        }
    }
}

// A polyface's face records may name a layer, colour and line type of their
// own: each face's edges are drawn in them, those a record does not name
// taken from the POLYLINE, in the model and through an insert.
TEST(DxfPartLooks, APolyfacesEdgesTakeTheLookOfTheirFaceRecord) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    openQuietly(app.s, dir, "polyface_looks");
    const std::vector<test::Placed> placed = test::readPlaced(dir / "polyface_looks.placed");
    ASSERT_EQ(placed.size(), 20u);
    test::expectLooks(app.s, placed, test::readLooks(dir / "polyface_looks.looks"));
}
