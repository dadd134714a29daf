// The append-only object table: its appenders and the append protocol every
// operation that adds, replaces or deletes objects follows.
#pragma once

#include "model/plane_point.h"
#include "model/records.h"

#include <cstdint>
#include <string>

namespace pel {

struct AppState;

// Capacity: true when `rows` new rows fit; otherwise it tells the user the
// drawing is full and returns false. An action asks through its UndoGroup
// (reserve), never by calling this itself.
bool ensureRoom(AppState& s, int32_t rows);
extern const char* const DrawingFullMessage;

// The undo ring: true when `records` undo records fit the ring, or when the
// user says in a Yes/No box to make a change that cannot be undone. False:
// change nothing. An action asks through its UndoGroup (reserve).
bool confirmUndoRoom(AppState& s, int64_t records);
extern const std::string UndoRingFullQuestion;

// The next free row, cleared, so nothing of an earlier drawing leaks into it.
DrawingObject& newRow(AppState& s);

// Append protocol, after the row nextObjectIndex is written: one undo record
// "on", the layer marked used, nextObjectIndex advanced.
void commitNewRow(AppState& s);
// Sets a row "out" and logs it.
void retireRow(AppState& s, int32_t row);
// One undo record at undoPosition; the ring turns after its last position.
void writeUndoRecord(AppState& s, int32_t row, UndoAction action);

// The undo group of one user action, from the start of the block that may
// write its records to every way out of it: commit, refusal, a declined ring
// question, an early return. On the way out it closes the group when the group
// holds a record or the action was done, so one Undo takes back exactly this
// action, and a refused one leaves no step behind. A group opened inside
// another closes what was written within it; the outer one then closes only
// what followed.
class UndoGroup {
public:
    // An action's group: once closed, Undo starts from it.
    explicit UndoGroup(AppState& s) : s_(s) {}
    // The group in which Undo or Redo logs its inversions: a step even when
    // empty, and the cursors are left to the caller.
    struct Inversion {};
    UndoGroup(AppState& s, Inversion) : s_(s), done_(true), inversion_(true) {}
    ~UndoGroup();
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

    // The action was carried out: its group is a step of its own even if it
    // changed no row.
    void done() { done_ = true; }

    // Before its first append an action asks for the `rows` it will append
    // and the `records` it will write. Rows that do not fit are refused with
    // the message that the drawing is full; records beyond the ring are
    // granted only when the user answers Yes to the question whether to make
    // a change that cannot be undone. Refused or declined, the action appends
    // and logs nothing. A row outside undo (an associate template, a layer
    // name) counts among the rows but writes no record.
    enum class Room { Granted, DrawingFull, Declined };
    [[nodiscard]] Room ask(int64_t rows, int64_t records);
    [[nodiscard]] bool reserve(int64_t rows, int64_t records) { return ask(rows, records) == Room::Granted; }

private:
    AppState& s_;
    bool done_ = false;
    bool inversion_ = false;
};

// Marks a layer row used ("Yes:").
void markLayerUsed(AppState& s, int16_t layer);

// The appenders: each writes row nextObjectIndex from the values it is given
// and the settings, and nothing else: no undo record, no advance, nothing
// drawn. The caller then counts the row in with commitNewRow, or clears it
// again where it fails rowWithinBound.
void appendLine(AppState& s, PointF start, PointF end);
void appendLineWithAttributes(AppState& s, float x1, float y1, float x2, float y2, int16_t layer, int32_t colour,
                              int16_t lineStyle);
void appendCircle(AppState& s, PointF centre, float radius);
// An arc by its centre, ends and middle, counter-clockwise from startAngle
// to endAngle (radians).
struct ArcRow {
    PointF centre, start, end, middle;
    float radius = 0;
    double startAngle = 0, endAngle = 0;
};
void appendArc(AppState& s, const ArcRow& arc);
void appendEllipse(AppState& s, PointF axisEnd, PointF centre, float axisRatio);
void appendPoint(AppState& s, PointF at);
// A text stands as the text settings say, or, a line of a text file being
// inserted, left-justified and level at its own point. `at` is its output
// point, `width` its width in drawing units; the string is Text1.
enum class TextStand { AsSet, Inserted };
void appendText(AppState& s, TextStand stand, PointF at, float width);
// The dimensions and the leader, each with its text Text1 at `text`.
struct OrthoDimensionRow {
    PointF firstPoint, secondPoint, lineEndOnSecond, lineEndOnFirst, text;
    double textAngle = 0; // degrees
};
void appendOrthoDimension(AppState& s, const OrthoDimensionRow& d);
struct RadialDimensionRow {
    PointF centre, elbow, shoulderEnd, arrowTip, text;
};
void appendRadialDimension(AppState& s, const RadialDimensionRow& d);
struct LeaderRow {
    PointF arrowTip, elbow, shoulderEnd, text;
};
void appendLeader(AppState& s, const LeaderRow& l);
struct AngularDimensionRow {
    PointF vertex, firstRayPoint, secondRayPoint, arcStart, text;
    float radius = 0;
    double startAngle = 0, endAngle = 0; // radians
    double textAngle = 0;                // degrees
};
void appendAngularDimension(AppState& s, const AngularDimensionRow& d);

// True when every number of the row lies within the coordinate bound
// (model/bounds.h): a row the drawing reader takes back. An operation whose
// new row fails it commits nothing.
bool rowWithinBound(const DrawingObject& o);
// The same with the coordinates and sizes within `bound` (its magnitude)
// instead; the angles are held to the bound as ever.
bool rowWithin(const DrawingObject& o, float bound);

// The object picker's pick points. markPickPoint keeps the row's x5, y5 as
// its pick point when the picker has just selected it; clearPickPoint drops
// it when the row is deselected. pickPointOf gives the point only while the
// row still has the shape it was picked on: a new row, or one selected only
// by a window, has none.
void markPickPoint(ObjectTable& t, int32_t row);
void clearPickPoint(ObjectTable& t, int32_t row);
bool pickPointOf(const ObjectTable& t, int32_t row, float& x, float& y);
// Drops the pick points of rows 1..upTo-1, the rows a drawing that is closed
// or replaced held: a row of the next drawing in the same place and shape
// was never picked. Only rows below the next row are ever marked.
void forgetPickPoints(ObjectTable& t, int32_t upTo);

// A hatch run: its members' texts mark them "Beginhatch", "Hatch" and
// "Endhatch", and a click selects them whole.
bool hatchRunMarker(const std::string& text);
// Rows first to last of the table, both included.
struct RowSpan {
    int32_t first = 0, last = -1;
};
// The run about a marked row, from its "Beginhatch" to its "Endhatch". A
// stray marker is a run of its own: the walk never crosses an unmarked row,
// another run's ends or row 0.
RowSpan hatchRunAbout(const ObjectTable& t, int32_t row);

// Sets every "sel" row among 1..next-1 to "on", dropping its pick point;
// true when any changed.
bool deselectAll(AppState& s);
// True when any row among 1..next-1 is "sel".
bool anySelected(const AppState& s);

} // namespace pel
