// The drawing's rows and the undo ring: the records every subsystem reads and
// writes. Plain data; the procedures that keep their rules are in
// object_table.h and undo.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

// Kind codes stored in every row and in the drawing files.
namespace Kind {
inline constexpr int16_t Line = 1;
inline constexpr int16_t Circle = 2;
inline constexpr int16_t Arc = 3;
inline constexpr int16_t Ellipse = 4;
inline constexpr int16_t Point = 5;
inline constexpr int16_t Text = 6;
inline constexpr int16_t OrthoDimension = 7;
inline constexpr int16_t RadialDimension = 8;
inline constexpr int16_t Leader = 9;
inline constexpr int16_t AngularDimension = 10;
inline constexpr int16_t AssociateTemplateFirst = 11;
inline constexpr int16_t AssociateTemplateLast = 20;
inline constexpr int16_t DrawingHeader = 24;
inline constexpr int16_t LayerName = 25;
inline constexpr int16_t DxfPolylineSegment = 30;
inline constexpr int16_t DxfBlockInsert = 35;

// Only these are drawn, picked, snapped to, printed and exported.
constexpr bool isDrawable(int16_t k) { return k >= Line && k <= AngularDimension; }
} // namespace Kind

// The four states of a row. `None` is a row never written since the table
// last restarted (its status string is empty).
enum class Status : uint8_t { None, On, Sel, Off, Out };

const char* statusText(Status s); // "", "on", "sel", "off", "out"

// Pen colours as stored: red + 256*green + 65536*blue.
constexpr int32_t rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
namespace Colour {
inline constexpr int32_t Blue = rgb(0, 0, 255);
inline constexpr int32_t Green = rgb(0, 255, 0);
inline constexpr int32_t Aqua = rgb(0, 255, 255);
inline constexpr int32_t Red = rgb(255, 0, 0);
inline constexpr int32_t Purple = rgb(255, 0, 255);
inline constexpr int32_t Brown = rgb(255, 128, 0); // an orange, as the pen has always been
inline constexpr int32_t Yellow = rgb(255, 255, 0);
inline constexpr int32_t White = rgb(255, 255, 255);
inline constexpr int32_t Black = 0;
// The cream of the text in the windows' black boxes and lists.
inline constexpr int32_t BoxText = rgb(255, 255, 192);

// The eight pens in the order of their numbers 1..8.
inline constexpr int32_t Pens[8] = {Blue, Green, Aqua, Red, Purple, Brown, Yellow, White};
// Their names as the Line Width menu and the filter dialog's Color menu show
// them, in the same order.
inline constexpr std::array<const char*, 8> PenNames{"1:Blue",   "2:Green", "3:Aqua",   "4:Red",
                                                     "5:Purple", "6:Brown", "7:Yellow", "8:White"};
constexpr bool isPen(int32_t c) {
    for (int32_t p : Pens)
        if (p == c) return true;
    return false;
}
} // namespace Colour

// The line styles' names by number 0..4, as the Line Style menu, the filter
// dialog's Style menu and the settings box show them.
inline constexpr std::array<const char*, 5> LineStyleNames{"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"};

// The common empty value of name fields; the view compares without a call.
inline constexpr std::string_view NoNameText = "??????";
inline const std::string NoName{NoNameText};

struct DrawingObject {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0, x5 = 0, y5 = 0;
    float arrowStyle = 0, arrowSize = 0, radius = 0;
    double startAngle = 0, endAngle = 0, textAngle = 0;
    int32_t colour = 0;
    int16_t layer = 0;
    Status status = Status::None;
    int16_t lineStyle = 0;
    int16_t kind = 0;
    std::string text, fontName, associateName, dxfTag;

    bool visible() const { return status == Status::On || status == Status::Sel; }
    friend bool operator==(const DrawingObject&, const DrawingObject&) = default;
};

// The pick point the object picker took for a row at the click that
// selected it, with the shape of the row it lies on. The row's own x5, y5
// are not enough: every later search rewrites them on whatever comes
// nearest, and rows are rewritten wholesale (a restarted table, a read file,
// a copy), so the point counts only while the row keeps that shape.
struct PickMark {
    bool written = false;
    int16_t kind = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    double startAngle = 0, endAngle = 0;
    float x = 0, y = 0; // the point
};

// Rows 0..capacity; row 0 is the header row, objects are rows 1..next-1.
// Rows are only appended, never reused until the table restarts.
struct ObjectTable {
    // The highest row a drawing may hold: the gauge's tool tip names it and it
    // is all a drawing file keeps, so no operation may go beyond it.
    static constexpr int32_t MaxObjects = 79900;
    // The gauge counts in percent of this many rows.
    static constexpr int32_t GaugeRows = 80000;

    std::vector<DrawingObject> rows = std::vector<DrawingObject>(MaxObjects + 1);
    int32_t nextObjectIndex = 1;
    // By row: the pick points of the rows the picker selected
    // (model/object_table.h).
    std::vector<PickMark> pickMarks = std::vector<PickMark>(MaxObjects + 1);
    // Past the highest row a pick point was marked on since they were last
    // all forgotten: an open forgets them without going through a drawing's
    // worth of rows none was marked on.
    int32_t pickMarksEnd = 0;

    DrawingObject& operator[](int32_t i) { return rows[static_cast<size_t>(i)]; }
    const DrawingObject& operator[](int32_t i) const { return rows[static_cast<size_t>(i)]; }
    // Free rows left before the table is full.
    int32_t freeRows() const { return MaxObjects + 1 - nextObjectIndex; }
};

// Whether none of the row's texts holds memory of its own: a short text is
// held within its string.
inline bool textsWithinRow(const DrawingObject& o) {
    constexpr size_t Within = 15; // the least room any string holds within
    return o.text.capacity() <= Within && o.fontName.capacity() <= Within && o.associateName.capacity() <= Within &&
           o.dxfTag.capacity() <= Within;
}

// Puts `row` in place of `at`, whose texts' memory goes with it: assigned
// over, a row would keep the room of the longest text it ever held, and rows
// that stay in memory from drawing to drawing would gather it.
inline void replaceRow(DrawingObject& at, DrawingObject&& row) {
    std::destroy_at(&at);
    std::construct_at(&at, std::move(row));
}

// Copies `row` over `at`, whose texts' memory goes with it as with
// replaceRow: assigned over where none of its texts holds any.
inline void copyRowOver(DrawingObject& at, const DrawingObject& row) {
    if (textsWithinRow(at)) {
        at = row;
        return;
    }
    std::destroy_at(&at);
    std::construct_at(&at, row);
}

// Rows [from, to) of `rows`, past a drawing, made as a fresh table holds
// them, whatever drawing or reading wrote them: every open leaves the rows
// past its drawing alike.
inline void clearRowsPast(std::vector<DrawingObject>& rows, size_t from, size_t to) {
    for (size_t i = from; i < std::min(to, rows.size()); ++i) replaceRow(rows[i], DrawingObject{});
}

// The rows the last opened drawing replaced. The next drawing opened is read
// into them, apart from the drawing until the whole file has been read, and
// the two sets of rows then change places: rows already in memory take the
// records as they come, where new ones would be made and the old freed on
// every open. Empty until a drawing large enough to fill much of the table is
// opened.
struct SpareRows {
    std::vector<DrawingObject> rows;

    // The rows, made `tableRows` long first where they are not.
    std::vector<DrawingObject>& sizedFor(size_t tableRows) {
        if (rows.size() != tableRows) {
            rows.assign(tableRows, DrawingObject{});
            used_ = 0;
        }
        return rows;
    }
    // A reading into the rows wrote rows [0, end): the next drawing read
    // into them clears what it leaves of them.
    void wrote(size_t end) { used_ = std::max(used_, std::min(end, rows.size())); }
    // The rows, a drawing of rows [0, next) read into them, change places
    // with `table`'s, whose drawing reached up to `tableNext`; the rows past
    // the drawing are cleared first, as far as anything wrote them.
    void becomeTable(std::vector<DrawingObject>& table, size_t next, size_t tableNext) {
        clearRowsPast(rows, next, used_);
        table.swap(rows);
        // The row at the old drawing's next may hold one being drawn.
        used_ = std::min(tableNext + 1, rows.size());
    }
    // How far the rows may hold what an earlier drawing or reading left.
    size_t used() const { return used_; }

private:
    size_t used_ = 0;
};

enum class UndoAction : uint8_t { On, Out };

struct UndoRecord {
    int32_t objectIndex = 0;
    UndoAction action = UndoAction::On;
    int32_t group = 0;
};

struct UndoRing {
    static constexpr int32_t Size = 30000;

    std::vector<UndoRecord> records = std::vector<UndoRecord>(Size);
    int32_t undoPosition = 0;
    int32_t undoGroup = 0;
    int32_t undoCursor = 0;
    int32_t redoCursor = 0;
    // True once undoPosition has passed from the last position back to 0 since
    // the ring was last emptied: from then on the positions at and above
    // undoPosition still hold the older records.
    bool wrapped = false;
    // The highest group one of whose records has been overwritten, or that
    // was logged before the ring was last emptied (-1: none). Such a group is
    // no longer whole and is never inverted, nor is any group below it.
    int32_t lostGroup = -1;
    // The group the last Undo logged its inversions in (-1: none), and the
    // first of the Undo groups logged one straight after another up to it:
    // Redo takes back those Undo groups only, the last one first.
    int32_t lastUndoGroup = -1;
    int32_t redoFloor = 0;
    // Records written so far, and how many of them were written when the last
    // group was closed: the open group holds a record when the two differ.
    int64_t recordsWritten = 0;
    int64_t recordsClosed = 0;
};

struct LayerTable {
    static constexpr int32_t MaxLayers = 1000;
    struct Row {
        std::string layerUsed;  // "Yes:" or "No :"
        std::string layerState; // "On :", "Off:" or "Wk :"
        std::string layerName;
        int16_t layerNumber = 0; // the row's own index, written when Add Layer makes it
        std::string line() const { return layerUsed + layerState + layerName; }
    };
    std::vector<Row> rows = std::vector<Row>(MaxLayers);
    int32_t layerCount = 0;
    // The row the next Enter in the layer box names: picked by a click in
    // "Name Layer" mode, -1 until then and again once used, so a name never
    // lands on a row an earlier naming left behind.
    int16_t layerBeingNamed = -1;
};

} // namespace pel
