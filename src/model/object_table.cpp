// The object table's appenders and the protocol every action that adds, replaces or
// deletes rows follows: room first, then undo records.
#include "model/object_table.h"

#include "model/bounds.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/state.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace pel {

const char* const DrawingFullMessage = "The drawing is full: it can hold 79,900 objects. Nothing was added.";

const char* statusText(Status s) {
    switch (s) {
    case Status::None: return "";
    case Status::On: return "on";
    case Status::Sel: return "sel";
    case Status::Off: return "off";
    case Status::Out: return "out";
    }
    return "";
}

// Reserves nothing: it compares the count with the free rows and tells the user only when they
// fall short. newRow and the appenders make no such check themselves, so an action has to ask
// before it writes its first row.
bool ensureRoom(AppState& s, int32_t rows) {
    if (rows <= s.objects.freeRows()) return true;
    s.platform.dialogs->messageBox(DrawingFullMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
    return false;
}

namespace {
// A count as the messages write it: thousands apart by commas.
std::string withThousands(int32_t n) {
    // Commas go in from the right, so the places still to come don't shift: 1234567 becomes
    // 1234,567 and then 1,234,567. The index is signed because a number of three digits or fewer
    // starts it at zero or below, which must end the loop at once.
    std::string digits = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}
} // namespace

const std::string UndoRingFullQuestion = "This change needs more than the " + withThousands(UndoRing::Size) +
                                         " undo records the program keeps, so it cannot be undone. Make it anyway?";

// A count equal to the ring's size still fits, since each slot is then written once. Beyond that
// the action would overwrite its own first records, so it goes ahead only on an explicit Yes.
bool confirmUndoRoom(AppState& s, int64_t records) {
    if (records <= UndoRing::Size) return true;
    return s.platform.dialogs->messageBox(UndoRingFullQuestion, MsgButtons::YesNo, MsgIcon::Question, AppTitle) ==
           MsgResult::Yes;
}

// Clears the first free row but does not advance nextObjectIndex. Until commitNewRow runs, the row
// lies outside the table's used range, and a second call hands out the same row again.
DrawingObject& newRow(AppState& s) {
    DrawingObject& row = s.objects[s.objects.nextObjectIndex];
    row = DrawingObject{};
    return row;
}

void writeUndoRecord(AppState& s, int32_t row, UndoAction action) {
    UndoRing& u = s.undo;
    UndoRecord& rec = u.records[static_cast<size_t>(u.undoPosition)];
    // Once the ring has wrapped, the slot still holds an older record. Its group must be read
    // before the lines below overwrite it; lostGroup keeps the highest group that has lost a
    // record.
    if (u.wrapped && rec.group > u.lostGroup) u.lostGroup = rec.group;
    rec.objectIndex = row;
    rec.action = action;
    rec.group = u.undoGroup;
    ++u.recordsWritten;
    if (++u.undoPosition == UndoRing::Size) {
        u.undoPosition = 0;
        u.wrapped = true;
    }
}

// Closes the group when the scope ends. If no record was written since the last closing and done_
// is not set, the group number stays unused and the undo cursor stays put, so an action that
// changed nothing leaves no empty step.
UndoGroup::~UndoGroup() {
    UndoRing& u = s_.undo;
    const bool holdsRecords = u.recordsWritten != u.recordsClosed;
    if (!holdsRecords && !done_) return;
    u.undoGroup += 1;
    // An ordinary action moves the cursor to the new group number. An inversion uses up a number
    // too but leaves the cursor as it stands.
    if (!inversion_) u.undoCursor = u.undoGroup;
    u.recordsClosed = u.recordsWritten;
}

// Room in the table is asked first, so a full drawing is refused without the undo question. The
// row count is capped, not cut, on its way to 32 bits: 4,294,967,297 rows cut to 32 bits would
// read as 1 and pass.
UndoGroup::Room UndoGroup::ask(int64_t rows, int64_t records) {
    if (!ensureRoom(s_, static_cast<int32_t>(std::min<int64_t>(rows, std::numeric_limits<int32_t>::max()))))
        return Room::DrawingFull;
    if (!confirmUndoRoom(s_, records)) return Room::Declined;
    return Room::Granted;
}

void markLayerUsed(AppState& s, int16_t layer) {
    if (layer < 0 || layer >= LayerTable::MaxLayers) return;
    LayerTable::Row& row = s.layers.rows[static_cast<size_t>(layer)];
    if (row.layerUsed == "Yes:") return;
    // Taken before the flag changes: the comparisons below look for the row's old text, which
    // line() no longer gives afterwards.
    const std::string shown = row.line();
    row.layerUsed = "Yes:";
    // Where the selection list or the layer box shows the row as it stood,
    // it reads "Yes" at once: a layer just drawn on is never shown unused.
    // A list of other rows (library names), or a name being typed into the
    // box, holds another text and stays as it is.
    Controls& ui = s.ui;
    const auto at = static_cast<size_t>(layer);
    if (at < ui.list1.size() && ui.list1[at] == shown) ui.list1[at] = row.line();
    if (layer == s.settings.workingLayer && ui.combo3 == shown) ui.combo3 = row.line();
}

// Makes the row that newRow cleared and an appender filled part of the drawing. The layer is read
// from the row itself, so any change of layer has to come before this call. The index advances
// last, because the undo record and the layer lookup both need the new row's number.
void commitNewRow(AppState& s) {
    const int32_t n = s.objects.nextObjectIndex;
    writeUndoRecord(s, n, UndoAction::On);
    markLayerUsed(s, s.objects[n].layer);
    s.objects.nextObjectIndex = n + 1;
}

// The row keeps its place and its fields, so the numbers of other rows stay valid. The undo record
// holds the row and the action but not the status the row had before.
void retireRow(AppState& s, int32_t row) {
    s.objects[row].status = Status::Out;
    writeUndoRecord(s, row, UndoAction::Out);
}

namespace {

// Every appender below starts here and leaves the row uncommitted; the caller follows each append
// with commitNewRow before starting another.
DrawingObject& startRow(AppState& s, int16_t kind) {
    DrawingObject& o = newRow(s);
    o.layer = s.settings.workingLayer;
    o.status = Status::On;
    o.colour = s.settings.currentColour;
    o.kind = kind;
    // Kinds 1 to 5, line to point, take the current line style; text, dimensions and leaders get
    // 0.
    o.lineStyle = kind <= Kind::Point ? s.settings.currentLineStyle : int16_t{0};
    return o;
}

// The text of the dimension kinds and the leader, alike in all of them but
// its angle.
void dimensionText(AppState& s, DrawingObject& o, PointF at) {
    const DimensionTextFields t{o};
    t.point() = at;
    // This is the same field as the arrow size, and dimensionArrows writes the same setting to it,
    // so the order of the two calls makes no difference.
    t.height() = s.settings.arrowSize;
    t.string() = s.ui.text1;
    t.font() = s.platform.pic1->fontName();
}

// The arrows the ortho dimension, the radial dimension and the leader share.
void dimensionArrows(AppState& s, DrawingObject& o) {
    const DimensionArrowFields a{o};
    a.arrowStyle() = s.settings.arrowStyle;
    a.arrowSize() = s.settings.arrowSize;
    // Lands in the row's endAngle, which in these three kinds holds a size and not an angle.
    a.arrowSizeAsDouble() = s.settings.arrowSize;
}

} // namespace

void appendLine(AppState& s, PointF start, PointF end) {
    const LineFields l{startRow(s, Kind::Line)};
    l.start() = start;
    l.end() = end;
}

void appendLineWithAttributes(AppState& s, float x1, float y1, float x2, float y2, int16_t layer, int32_t colour,
                              int16_t lineStyle) {
    DrawingObject& o = startRow(s, Kind::Line);
    const LineFields l{o};
    l.start() = PointF{x1, y1};
    l.end() = PointF{x2, y2};
    // These replace the working layer, current colour and current line style that startRow put in,
    // so they must follow it.
    o.layer = layer;
    o.colour = colour;
    o.lineStyle = lineStyle;
}

void appendCircle(AppState& s, PointF centre, float radius) {
    const CircleFields c{startRow(s, Kind::Circle)};
    c.centre() = centre;
    c.radius() = radius;
}

// Stores the values as given and derives none from another; the caller must supply points that
// agree with the centre, radius and angles.
void appendArc(AppState& s, const ArcRow& arc) {
    const ArcFields a{startRow(s, Kind::Arc)};
    a.centre() = arc.centre;
    a.start() = arc.start;
    a.end() = arc.end;
    a.middle() = arc.middle;
    a.radius() = arc.radius;
    a.startAngle() = arc.startAngle;
    a.endAngle() = arc.endAngle;
}

void appendEllipse(AppState& s, PointF axisEnd, PointF centre, float axisRatio) {
    const EllipseFields e{startRow(s, Kind::Ellipse)};
    e.axisEnd() = axisEnd;
    e.centre() = centre;
    e.axisRatio() = axisRatio;
}

void appendPoint(AppState& s, PointF at) {
    const PointFields p{startRow(s, Kind::Point)};
    p.position() = at;
}

void appendText(AppState& s, TextStand stand, PointF at, float width) {
    const TextFields t{startRow(s, Kind::Text)};
    const bool inserting = stand == TextStand::Inserted;
    t.outputPoint() = at;
    t.height() = s.settings.textSize;
    t.justification() = inserting ? 0 : s.settings.textJustification;
    t.underline() = s.settings.textUnderline ? 1 : 0;
    // Inserted text is left-justified and unturned, so its two points coincide. Otherwise the
    // insertion point is the command's anchor, while the output point is the place passed in.
    t.insertionPoint() = inserting ? at : PointF{s.cmd.anchorX, s.cmd.anchorY};
    t.width() = width;
    t.angle() = inserting ? 0 : s.settings.textRotation;
    t.string() = s.ui.text1;
    t.font() = s.platform.pic1->fontName();
}

void appendOrthoDimension(AppState& s, const OrthoDimensionRow& d) {
    DrawingObject& o = startRow(s, Kind::OrthoDimension);
    const OrthoDimensionFields f{o};
    f.firstPoint() = d.firstPoint;
    f.secondPoint() = d.secondPoint;
    f.lineEndOnSecond() = d.lineEndOnSecond;
    f.lineEndOnFirst() = d.lineEndOnFirst;
    dimensionArrows(s, o);
    dimensionText(s, o, d.text);
    // angle() chooses its field by the row's kind, which startRow has already set; for this kind
    // it is startAngle.
    DimensionTextFields{o}.angle() = d.textAngle;
}

void appendRadialDimension(AppState& s, const RadialDimensionRow& d) {
    DrawingObject& o = startRow(s, Kind::RadialDimension);
    const RadialDimensionFields f{o};
    f.centre() = d.centre;
    f.elbow() = d.elbow;
    f.shoulderEnd() = d.shoulderEnd;
    f.arrowTip() = d.arrowTip;
    dimensionArrows(s, o);
    dimensionText(s, o, d.text);
    DimensionTextFields{o}.angle() = 0;
}

void appendLeader(AppState& s, const LeaderRow& l) {
    DrawingObject& o = startRow(s, Kind::Leader);
    const LeaderFields f{o};
    f.arrowTip() = l.arrowTip;
    f.elbow() = l.elbow;
    f.shoulderEnd() = l.shoulderEnd;
    dimensionArrows(s, o);
    dimensionText(s, o, l.text);
    DimensionTextFields{o}.angle() = 0;
}

void appendAngularDimension(AppState& s, const AngularDimensionRow& d) {
    DrawingObject& o = startRow(s, Kind::AngularDimension);
    const AngularDimensionFields f{o};
    f.vertex() = d.vertex;
    f.firstRayPoint() = d.firstRayPoint;
    f.secondRayPoint() = d.secondRayPoint;
    f.arcStart() = d.arcStart;
    f.radius() = d.radius;
    f.startAngle() = d.startAngle;
    f.endAngle() = d.endAngle;
    // Set through this kind's own view and not by dimensionArrows, whose write to endAngle belongs
    // to the other three kinds.
    f.arrowStyle() = s.settings.arrowStyle;
    f.arrowSize() = s.settings.arrowSize;
    dimensionText(s, o, d.text);
    // For this kind angle() gives textAngle, so the row's startAngle is left alone.
    DimensionTextFields{o}.angle() = d.textAngle;
}

bool hatchRunMarker(const std::string& text) { return text == "Beginhatch" || text == "Hatch" || text == "Endhatch"; }

// Widens from the row in both directions while the neighbours carry hatch markers. With Beginhatch
// at 10, Hatch at 11 and 12, Endhatch at 13 and another Beginhatch at 14, row 12 gives 10 to 13.
// The row's own text is not required to be a marker.
RowSpan hatchRunAbout(const ObjectTable& t, int32_t row) {
    int32_t first = row, last = row;
    // Stops at a Beginhatch, at row 1, at a row without a marker, or just after an Endhatch, which
    // closes the run before this one.
    while (t[first].text != "Beginhatch" && first - 1 >= 1 && hatchRunMarker(t[first - 1].text) &&
           t[first - 1].text != "Endhatch")
        --first;
    while (t[last].text != "Endhatch" && last + 1 < t.nextObjectIndex && hatchRunMarker(t[last + 1].text) &&
           t[last + 1].text != "Beginhatch")
        ++last;
    return {first, last};
}

// Returns whether a row was selected. Each one also loses its pick mark; no undo record is
// written.
bool deselectAll(AppState& s) {
    bool any = false;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        if (s.objects[i].status == Status::Sel) {
            s.objects[i].status = Status::On;
            clearPickPoint(s.objects, i);
            any = true;
        }
    }
    return any;
}

namespace {

// With the sign removed, the bits of IEEE numbers order as their magnitudes do: 1.0f is 0x3F800000
// and 2.0f is 0x40000000. Infinities and NaN sort above all finite values, so one bad number makes
// the largest too big.
uint32_t sizeBits(float v) { return magnitudeBits(std::bit_cast<uint32_t>(v)); }
uint64_t sizeBits(double v) { return magnitudeBits(std::bit_cast<uint64_t>(v)); }

// The largest magnitude of the numbers, as bits, each taken in turn: a loop
// over a list of them cost the reader of a large file more than the rest of
// its check.
template <typename Bits, typename... Numbers>
Bits largestBits(Numbers... v) {
    Bits largest = 0;
    ((largest = std::max<Bits>(largest, sizeBits(v))), ...);
    return largest;
}

} // namespace

bool rowWithin(const DrawingObject& o, float bound) {
    // The largest of each precision, without stopping early: rows are mostly
    // sound, and a reader checks every row it takes.
    const auto single = largestBits<uint32_t>(o.x1, o.y1, o.x2, o.y2, o.x3, o.y3, o.x4, o.y4, o.x5, o.y5, o.arrowStyle,
                                              o.arrowSize, o.radius);
    const auto angle = largestBits<uint64_t>(o.startAngle, o.endAngle, o.textAngle);
    // The caller's bound governs the single-precision fields alone; the three doubles are held to
    // a fixed limit. A value exactly on its limit passes.
    return single <= sizeBits(bound) && angle <= DoubleBoundBits;
}

bool rowWithinBound(const DrawingObject& o) { return rowWithin(o, static_cast<float>(CoordinateBound)); }

bool anySelected(const AppState& s) {
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel) return true;
    return false;
}

namespace {

// Fields that don't place this kind keep PickMark's defaults on both sides of a comparison, so
// they never make two marks differ. For kinds other than line, circle and arc, the kind and first
// point decide.
PickMark markOf(const DrawingObject& o) {
    PickMark m;
    m.written = true;
    m.kind = o.kind;
    m.x1 = o.x1, m.y1 = o.y1;
    // Only the fields that place the object: a line's ends, an arc's circle
    // and sweep, a circle's centre and radius.
    if (o.kind == Kind::Line) m.x2 = o.x2, m.y2 = o.y2;
    if (o.kind == Kind::Circle || o.kind == Kind::Arc) m.radius = o.radius;
    if (o.kind == Kind::Arc) m.startAngle = o.startAngle, m.endAngle = o.endAngle;
    return m;
}

// Exact comparison is right here, as a mark holds plain copies of the row's fields: an untouched
// row matches to the last bit.
bool sameShape(const PickMark& a, const PickMark& b) {
    return a.written && b.written && a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.radius == b.radius && a.startAngle == b.startAngle && a.endAngle == b.endAngle;
}

} // namespace

// Stores the pick point with a snapshot of the shape, so that pickPointOf can tell later whether
// the row still holds the same object.
void markPickPoint(ObjectTable& t, int32_t row) {
    PickMark m = markOf(t[row]);
    m.x = t[row].x5;
    m.y = t[row].y5;
    t.pickMarks[static_cast<size_t>(row)] = m;
    t.pickMarksEnd = std::max(t.pickMarksEnd, row + 1);
}

void clearPickPoint(ObjectTable& t, int32_t row) { t.pickMarks[static_cast<size_t>(row)].written = false; }

void forgetPickPoints(ObjectTable& t, int32_t upTo) {
    // A negative limit counts as 0, and one past the last mark is cut back to it.
    const int32_t end = std::min(std::max(upTo, 0), t.pickMarksEnd);
    const size_t last = std::min(static_cast<size_t>(end), t.pickMarks.size());
    for (size_t i = 1; i < last; ++i) t.pickMarks[i].written = false;
    // The end falls to 0 only when all marks below it were cleared. With an end of 80 and a limit
    // of 50, marks 50 to 79 remain and the end must stay.
    if (end == t.pickMarksEnd) t.pickMarksEnd = 0;
}

// Fails if the mark was cleared or the object's shape has changed since; x and y are then left as
// they were.
bool pickPointOf(const ObjectTable& t, int32_t row, float& x, float& y) {
    const PickMark& m = t.pickMarks[static_cast<size_t>(row)];
    if (!sameShape(m, markOf(t[row]))) return false;
    x = m.x;
    y = m.y;
    return true;
}

} // namespace pel
