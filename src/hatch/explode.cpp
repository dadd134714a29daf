// Explode Selected: the selected members of placed hatches made plain objects, as
// one undo step.
#include "hatch/explode.h"

#include "display/redraw.h"
#include "model/current_function.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/kinds/point.h"
#include "model/object_table.h"
#include "model/state.h"

namespace pel {

namespace {

// The copy that replaces a member: only the fields its kind uses, and the
// text of an object that belongs to no hatch.
DrawingObject plainCopy(const DrawingObject& m) {
    DrawingObject o;
    switch (m.kind) {
    case Kind::Line:
        LineFields{o}.start() = LineFields{m}.start();
        LineFields{o}.end() = LineFields{m}.end();
        break;
    case Kind::Circle:
        CircleFields{o}.centre() = CircleFields{m}.centre();
        CircleFields{o}.radius() = CircleFields{m}.radius();
        break;
    case Kind::Arc: {
        const ArcFields from{m};
        const ArcFields to{o};
        to.centre() = from.centre(), to.start() = from.start(), to.end() = from.end(), to.middle() = from.middle();
        to.radius() = from.radius();
        to.startAngle() = from.startAngle();
        to.endAngle() = from.endAngle();
        break;
    }
    default: PointFields{o}.position() = PointFields{m}.position(); break; // a point, or the first pair of another kind
    }
    o.text = NoName;
    o.status = Status::On;
    o.layer = m.layer;
    o.colour = m.colour;
    o.lineStyle = m.lineStyle;
    o.kind = m.kind;
    return o;
}

// Whatever the marker says and wherever the row stands in its run: objects
// drawn here carry an empty text, older ones "??????", and both mean no hatch.
bool isHatchMember(const DrawingObject& o) {
    const bool drawnKind =
        o.kind == Kind::Line || o.kind == Kind::Circle || o.kind == Kind::Arc || o.kind == Kind::Point;
    return drawnKind && !o.text.empty() && o.text != NoName;
}

} // namespace

void explodeSelected(AppState& s) {
    // The running function keeps what it holds as an undo step before this one.
    leaveCurrentFunction(s);
    UndoGroup group(s);
    ObjectTable& t = s.objects;
    const int32_t last = t.nextObjectIndex - 1;
    int32_t members = 0;
    for (int32_t i = 1; i <= last; ++i) members += t[i].status == Status::Sel && isHatchMember(t[i]);
    // Every copy and both records of each member fit, or the user agrees to
    // an edit Undo cannot take back; otherwise nothing changes.
    if (!group.reserve(members, 2 * static_cast<int64_t>(members))) {
        s.ui.focus = Focus::Pic1;
        return;
    }
    for (int32_t i = 1; i <= last; ++i) {
        if (t[i].status != Status::Sel) continue;
        if (!isHatchMember(t[i])) {
            t[i].status = Status::On;
            continue;
        }
        newRow(s) = plainCopy(t[i]);
        commitNewRow(s);
    }
    s.cmd.step = 0;
    // All copy records come before all "out" records, in one group.
    for (int32_t i = 1; i < t.nextObjectIndex; ++i)
        if (t[i].status == Status::Sel) retireRow(s, i);
    group.done();
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace pel
