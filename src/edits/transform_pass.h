// The pass every transform edit makes over the selection: one copy of each
// selected drawable row, appended in row order, its points and angles
// carried through the edit's transform, all or nothing.
#pragma once

#include "core/plane.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_arrows.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/point.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/state.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace pel {

struct SelectionCount {
    int32_t drawable = 0; // "sel" rows of kinds 1 to 10: the rows an edit copies
    int32_t all = 0;      // every "sel" row: the rows a replacing edit retires
};
SelectionCount countSelection(const AppState& s);

enum class PassOutcome { Done, DrawingFull, Declined, BeyondBound };

extern const char* const BeyondBoundMessage;

// What every copy carries over whatever the edit: status "on", and the
// source's layer, colour, line style and kind.
inline void stampCopy(const DrawingObject& src, DrawingObject& dst) {
    dst.status = Status::On;
    dst.layer = src.layer;
    dst.colour = src.colour;
    dst.lineStyle = src.lineStyle;
    dst.kind = src.kind;
}

// Writes into `dst` what a copy of `src` carries: status "on", layer, colour,
// line style and kind, the points its kind defines through t.point, its angle
// fields through t.radians or t.degrees, and the fields its kind keeps
// unchanged. A field its kind does not use stays as the cleared row has it.
template <typename T>
void writeCopy(const DrawingObject& src, DrawingObject& dst, const T& t) {
    stampCopy(src, dst);
    auto move = [&t](float x, float y, float& ox, float& oy) {
        const PointF p = t.point({x, y});
        ox = p.x;
        oy = p.y;
    };
    // The text of kinds 1 to 5 is their hatch marker.
    switch (src.kind) {
    case Kind::Line: {
        const LineFields from{src};
        const LineFields to{dst};
        to.start() = t.point(from.start());
        to.end() = t.point(from.end());
        dst.text = src.text;
        break;
    }
    case Kind::Circle: {
        const CircleFields from{src};
        const CircleFields to{dst};
        to.centre() = t.point(from.centre());
        to.radius() = from.radius();
        dst.text = src.text;
        break;
    }
    case Kind::Arc: {
        const ArcFields from{src};
        const ArcFields to{dst};
        to.centre() = t.point(from.centre());
        to.start() = t.point(from.start());
        to.end() = t.point(from.end());
        to.middle() = t.point(from.middle());
        to.radius() = from.radius();
        to.startAngle() = t.radians(from.startAngle());
        to.endAngle() = t.radians(from.endAngle());
        dst.text = src.text;
        break;
    }
    case Kind::Ellipse: {
        const EllipseFields from{src};
        const EllipseFields to{dst};
        to.axisEnd() = t.point(from.axisEnd());
        to.centre() = t.point(from.centre());
        to.axisRatio() = from.axisRatio();
        break;
    }
    case Kind::Point:
        PointFields{dst}.position() = t.point(PointFields{src}.position());
        dst.text = src.text;
        break;
    case Kind::Text: {
        const TextFields from{src};
        const TextFields to{dst};
        to.outputPoint() = t.point(from.outputPoint());
        to.insertionPoint() = t.point(from.insertionPoint());
        to.height() = from.height();
        to.justification() = from.justification();
        to.underline() = from.underline();
        to.width() = from.width();
        to.angle() = t.degrees(from.angle());
        to.string() = from.string();
        to.font() = from.font();
        break;
    }
    case Kind::OrthoDimension:
    case Kind::RadialDimension:
    case Kind::Leader:
    case Kind::AngularDimension: {
        // Each of them has its points in the first pairs.
        move(src.x1, src.y1, dst.x1, dst.y1);
        move(src.x2, src.y2, dst.x2, dst.y2);
        move(src.x3, src.y3, dst.x3, dst.y3);
        // A leader's fourth pair is no point of it.
        if (src.kind == Kind::Leader) {
            dst.x4 = src.x4;
            dst.y4 = src.y4;
        } else {
            move(src.x4, src.y4, dst.x4, dst.y4);
        }
        const DimensionTextFields fromText{src};
        const DimensionTextFields toText{dst};
        toText.point() = t.point(fromText.point());
        toText.height() = fromText.height();
        toText.angle() = t.degrees(fromText.angle());
        toText.string() = fromText.string();
        toText.font() = fromText.font();
        if (src.kind == Kind::AngularDimension) {
            const AngularDimensionFields from{src};
            const AngularDimensionFields to{dst};
            to.arrowSize() = from.arrowSize();
            to.startAngle() = t.radians(from.startAngle());
            to.endAngle() = t.radians(from.endAngle());
            to.radius() = from.radius();
        } else {
            const DimensionArrowFields from{src};
            const DimensionArrowFields to{dst};
            to.arrowStyle() = from.arrowStyle();
            to.arrowSizeAsDouble() = from.arrowSizeAsDouble();
        }
        break;
    }
    default: break;
    }
}

// The outcome of an edit whose group refused it room: the drawing is full, or
// the user declined a change that cannot be undone.
PassOutcome refusal(UndoGroup::Room room);

namespace detail {
void clearStaged(AppState& s, int32_t first, int32_t end);
// The row cleared as a new row is, keeping the strings' storage.
void clearRow(DrawingObject& o);
// The append protocol for the rows first..end-1 written ahead: each its undo
// record "on", their layers marked used, nextObjectIndex past them. The
// layers are the ones the rows were written with.
void commitStaged(AppState& s, int32_t end, const std::vector<bool>& layers);
} // namespace detail

// An edit's points alone, its angle fields kept: for an edit that writes the
// kinds with angles by rules of its own and leaves the others to writeCopy.
template <typename P>
struct PointsOnly {
    const P& edit;
    PointF point(PointF p) const { return edit.point(p); }
    double radians(double a) const { return a; }
    double degrees(double a) const { return a; }
};
template <typename P>
PointsOnly(const P&) -> PointsOnly<P>;

namespace detail {
// Whether a selected row gets a copy: an edit that copies only some kinds,
// or only rows whose copy has a size, says so by t.copies(row).
template <typename T>
bool copiesRow(const T& t, const DrawingObject& src) {
    if constexpr (requires { t.copies(src); }) return t.copies(src);
    else return Kind::isDrawable(src.kind);
}
// An edit that copies each kind by its own rules writes the copy itself, by
// t.write(src, dst); one that may find no sound copy returns false, and the
// source is then left as it was.
template <typename T>
bool writeRow(const DrawingObject& src, DrawingObject& dst, T& t) {
    if constexpr (requires { t.write(src, dst); }) {
        if constexpr (std::is_void_v<decltype(t.write(src, dst))>) {
            t.write(src, dst);
            return true;
        } else {
            return t.write(src, dst);
        }
    } else {
        writeCopy(src, dst, t);
        return true;
    }
}
} // namespace detail

// Appends `passes` copies of every selected row that gets one, pass after
// pass (t.startPass(p) before each), and with `retire` then sets every
// selected row "out" (a row whose copy could not be made stays selected);
// every row and retirement gets its undo record in the edit's group. Nothing
// is appended or logged unless all of it can be: the group must grant the
// rows and records, and every copy must lie within the coordinate bound.
template <typename T>
PassOutcome appendCopies(AppState& s, UndoGroup& group, int32_t passes, bool retire, T& t) {
    ObjectTable& table = s.objects;
    const int32_t first = table.nextObjectIndex; // every source lies below
    int64_t copies = 0, selected = 0;
    for (int32_t i = 1; i < first; ++i) {
        if (table[i].status != Status::Sel) continue;
        ++selected;
        copies += detail::copiesRow(t, table[i]);
    }
    const int64_t rows = copies * passes;
    if (const UndoGroup::Room room = group.ask(rows, rows + (retire ? selected : 0)); room != UndoGroup::Room::Granted)
        return refusal(room);

    // The copies are written past the last row first and only counted once
    // all of them are sound; the copies of one pass are "on", so no pass
    // copies a copy.
    // A replacing edit retires each source as it passes it, while the row is
    // at hand; the records of the retirements follow those of the copies.
    int32_t end = first;
    std::vector<bool> layers(LayerTable::MaxLayers);
    std::vector<int32_t> retired;
    for (int32_t p = 0; p < passes; ++p) {
        t.startPass(p);
        for (int32_t i = 1; i < first; ++i) {
            DrawingObject& src = table[i];
            if (src.status != Status::Sel) continue;
            const bool copied = detail::copiesRow(t, src);
            if (copied) {
                detail::clearRow(table[end]);
                if (!detail::writeRow(src, table[end], t)) {
                    detail::clearRow(table[end]);
                    continue;
                }
            }
            if (retire) {
                src.status = Status::Out;
                retired.push_back(i);
            }
            if (!copied) continue;
            DrawingObject& dst = table[end];
            if (dst.layer >= 0 && dst.layer < LayerTable::MaxLayers) layers[static_cast<size_t>(dst.layer)] = true;
            ++end;
            if (!rowWithinBound(dst)) {
                detail::clearStaged(s, first, end);
                for (int32_t r : retired) table[r].status = Status::Sel;
                s.platform.dialogs->messageBox(BeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
                return PassOutcome::BeyondBound;
            }
        }
    }
    detail::commitStaged(s, end, layers);
    for (int32_t r : retired) writeUndoRecord(s, r, UndoAction::Out);
    return PassOutcome::Done;
}

} // namespace pel
