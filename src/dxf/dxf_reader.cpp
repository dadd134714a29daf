// The DXF scanner's loop over the pairs and its dispatch, each group 0
// choosing the routine for what follows; the entity records, the groups every
// kind has and the kinds it reads but polylines (dxf_polylines.cpp), with
// their table; and the reader's colour, text and line-type tables.
#include "dxf/dxf_reader.h"

#include "dxf/dxf_elliptic_arcs.h"
#include "dxf/dxf_scanner.h"
#include "dxf/dxf_text_codes.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/dxf_kinds_read.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dxf_block_insert.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/numbers.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pel {
namespace dxfscan {

namespace {

// Bits of an ATTRIB's and an ATTDEF's group 70.
constexpr int32_t Invisible = 1, Constant = 2;

// Bits of a text's group 71: written backward, written upside down.
constexpr int32_t Backward = 2, UpsideDown = 4;

// Angle a mirrored across the y axis, brought within one turn.
double mirroredAngle(double a, double halfTurn, double turn) {
    double m = halfTurn - a;
    if (m < 0) m += turn;
    if (m > turn) m -= turn;
    return m;
}

} // namespace

Scanner::Scanner(DxfScan& scan, int32_t rowLimit, DxfPairs& pairs, const std::function<void(size_t)>* textKept,
                 const DxfRowJudge* judge)
    : scan_(scan), limits_{rowLimit, rowLimit, rowLimit, static_cast<int64_t>(rowLimit) * MemberRowsPerRow},
      waitingLimit_(std::max(rowLimit, 1)), textKept_(textKept), judge_(judge), pairs_(pairs) {}

void Scanner::beginRecord(std::string_view type) {
    (this->*complete_)();
    read_ = &Scanner::ignore;
    complete_ = &Scanner::nothing;
    if (type == "SECTION") {
        read_ = &Scanner::readSectionName;
        sectionOpen_ = true;
        // No attribute follows an insert across sections.
        attributes_ = Attributes::None;
        return;
    }
    if (type == "ENDSEC") {
        endSection();
        return;
    }
    if (section_ == Section::Tables) tableRecord(type);
    else if (section_ == Section::Blocks || section_ == Section::Entities) entityRecord(type);
}

void Scanner::readGroup(int32_t code, const std::string& value) { (this->*read_)(code, value); }

bool Scanner::betweenSections() const { return sectionEnded_ && !sectionOpen_; }

void Scanner::end() {
    (this->*complete_)();
    complete_ = &Scanner::nothing;
    // A block the file ends in runs to its end.
    // Up to the pair the file ends in, which no reading takes.
    endSum(pairs_.pairStart());
    endPolyline();
    scan_.codePageGuessed = decoder_.codePageGuessed();
    scan_.codePageName = decoder_.codePageName();
}

void Scanner::ignore(int32_t, const std::string&) {}

void Scanner::nothing() {}

void Scanner::entityRecord(std::string_view type) {
    if (inPolyline_ && polylineRecord(type)) return;
    // An insert's attributes follow it up to its SEQEND.
    if (type != "ATTRIB") attributes_ = Attributes::None;
    if (section_ == Section::Blocks && blockRecord(type)) return;
    if (const EntityKind* kind = entityKindNamed(type)) startEntity(*kind);
    // The other kinds are passed over, and counted so that the user
    // hears of them.
    else if (type != "BLOCK" && type != "ENDBLK" && type != "SEQEND") startOther(type);
}

// A kind the reader does not take is counted once its groups are read:
// among the sheet's entities when it is one of them.
void Scanner::startOther(std::string_view type) {
    otherKind_.assign(type);
    sheet_ = false;
    read_ = &Scanner::readOther;
    complete_ = &Scanner::keepOther;
}

// Of a kind not read, a value that does not read goes with the entity,
// uncounted.
void Scanner::readOther(int32_t code, const std::string& value) {
    if (code == 67) sheet_ = readDxfNumber(value) == 1.0;
}

void Scanner::keepOther() {
    if (sheet_) ++scan_.sheetEntities;
    else notRead(otherKind_);
}

// Group 67: 1 for an entity of the sheet (paper space); true when the
// code was 67.
bool Scanner::sheetGroup(int32_t code, const std::string& value) {
    if (code != 67) return false;
    sheet_ = numberOf(value) == 1.0;
    return true;
}

void Scanner::startEntity(const EntityKind& kind) {
    kind_ = &kind;
    DrawingObject* next = scan_.rows.next();
    row_ = next ? next : &ownRow_;
    resetRow(*row_);
    have11_ = have21_ = false;
    sheet_ = invisible_ = valueUnread_ = false;
    extrusion_ = {0, 0, 1};
    if (kind.start) (this->*kind.start)();
    read_ = &Scanner::readEntity;
    complete_ = &Scanner::completeEntity;
}

// An entity holding a value that does not read is left out whole, and
// so is one of the sheet, a polyline's vertices with it. Each is counted
// under that reason alone.
void Scanner::completeEntity() {
    if (valueUnread_ || blockUnread_) {
        leftOutUnread();
        // An insert's attributes go with it.
        if (kind_->keep == &Scanner::keepInsert) attributes_ = Attributes::LeftOut;
    } else if (!sheet_) {
        (this->*kind_->keep)();
        return;
    } else {
        ++scan_.sheetEntities;
    }
    if (kind_->keep == &Scanner::keepPolyline) {
        // Not counted again as lying in another plane.
        extrusion_ = {0, 0, 1};
        keepPolyline();
        shape_ = Shape::LeftOut;
    }
}

void Scanner::readEntity(int32_t code, const std::string& value) {
    if (sheetGroup(code, value)) return;
    if (code == 60) {
        // Any value but 0 marks an entity that is not drawn.
        const auto v = numberOf(value);
        invisible_ = v && *v != 0;
        return;
    }
    if (kind_->styled && attribute(code, value, *row_)) return;
    if (code >= 210 && code <= 230 && code % 10 == 0) {
        // An extrusion that does not read leaves the entity nowhere.
        const auto v = numberOf(value);
        if (v && kind_->planar) extrusion_[static_cast<size_t>(code - 210) / 10] = *v;
        return;
    }
    (this->*kind_->read)(code, value);
}

Facing Scanner::facing() const {
    const auto [x, y, z] = extrusion_;
    // None that reads: as written, seen from above.
    if (x == 0 && y == 0 && z == 0) return Facing::Up;
    const double across = 1e-9 * std::abs(z);
    if (std::abs(x) <= across && std::abs(y) <= across) return z > 0 ? Facing::Up : Facing::Down;
    return Facing::Tilted;
}

// False, and the entity counted as left out, when it does not lie in the
// drawing's plane: the drawing has no place for it.
bool Scanner::inPlane() {
    if (facing() != Facing::Tilted) return true;
    ++scan_.notInPlane;
    return false;
}

bool Scanner::seenFromBelow() const { return facing() == Facing::Down; }

// A point of the entity's own plane (its extrusion, by the arbitrary axis
// rule DXF gives its planes) in the world's x and y.
std::pair<double, double> Scanner::worldPoint(const std::array<double, 3>& p) const {
    if (facing() == Facing::Up) return {p[0], p[1]};
    const auto [ex, ey, ez] = extrusion_;
    const double n = std::sqrt(ex * ex + ey * ey + ez * ez);
    const double nx = ex / n, ny = ey / n, nz = ez / n;
    // The plane's x axis: the world's y, or else its z, across the normal.
    constexpr double Near = 1.0 / 64;
    double ax = -ny, ay = nx, az = 0;
    if (std::abs(nx) < Near && std::abs(ny) < Near) ax = nz, ay = 0, az = -nx;
    const double a = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= a, ay /= a, az /= a;
    // Its y axis: the normal across the x axis.
    const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
    return {p[0] * ax + p[1] * bx + p[2] * nx, p[0] * ay + p[1] * by + p[2] * ny};
}

// An x mirrored across the y axis; 0 stays 0, not -0. Inside a block the
// x was read from its base point: the mirror of the point it stands for,
// from the base point. `unit` is 12 for a text's x, already in drawing
// units.
float Scanner::mirroredX(float x, double unit) const {
    if (blockBaseX_ == 0) return 0 - x;
    return toFloat(-static_cast<double>(x) - 2 * blockBaseX_ * unit);
}

// LINE: its two ends, world points whatever its extrusion.
void Scanner::readLine(int32_t code, const std::string& value) {
    const LineFields line{*row_};
    if (code == 10) coordinate(value, line.start().x, false);
    else if (code == 20) coordinate(value, line.start().y, true);
    else if (code == 11) coordinate(value, line.end().x, false);
    else if (code == 21) coordinate(value, line.end().y, true);
}

void Scanner::keepLine() {
    row_->dxfTag = currentBlock_;
    keepMoved(std::move(*row_), Kind::Line);
}

// CIRCLE: a circle keeps its centre and radius where an arc does.
void Scanner::readCircle(int32_t code, const std::string& value) {
    const ArcFields arc{*row_};
    if (code == 10) coordinate(value, arc.centre().x, false);
    else if (code == 20) coordinate(value, arc.centre().y, true);
    else if (code == 40) number(value, arc.radius());
}

// An ARC without its start angle starts at 0, one without its end angle
// ends at 360, as other readers take them: without either it is a circle.
// The row's end stays at 0, the direction of 360.
void Scanner::startArc() {
    arcStartDegrees_ = 0;
    arcEndDegrees_ = 360;
}

// ARC: a circle's groups and the angles of its ends.
void Scanner::readArc(int32_t code, const std::string& value) {
    const ArcFields arc{*row_};
    if (code == 50) {
        arcAngle(value, arc.startAngle());
        number(value, arcStartDegrees_);
    } else if (code == 51) {
        arcAngle(value, arc.endAngle());
        number(value, arcEndDegrees_);
    } else {
        readCircle(code, value);
    }
}

// Seen from below, the circle lies mirrored across the y axis.
void Scanner::keepCircle() {
    if (!inPlane()) return;
    if (seenFromBelow()) {
        const CircleFields circle{*row_};
        circle.centre().x = mirroredX(circle.centre().x);
    }
    keepMoved(std::move(*row_), Kind::Circle);
}

namespace {

// Whether an arc from `start` to `end` (degrees) sweeps a whole turn, as
// readers take it: ends that differ but fall on one angle, 0 to 360 most
// often. Ends alike sweep nothing.
bool wholeTurn(double start, double end) {
    const auto alike = [](double a, double b) {
        return std::abs(a - b) <= std::max(1e-9 * std::max(std::abs(a), std::abs(b)), 1e-13);
    };
    const auto withinTurn = [](double a) {
        const double r = std::fmod(a, 360.0);
        return r < 0 ? r + 360 : r;
    };
    return !alike(start, end) && alike(withinTurn(start), withinTurn(end));
}

} // namespace

// Seen from below, the arc lies mirrored across the y axis, and its sweep
// runs the other way round. An arc of a whole turn is a circle.
void Scanner::keepArc() {
    if (withinBound(arcStartDegrees_) && withinBound(arcEndDegrees_) && wholeTurn(arcStartDegrees_, arcEndDegrees_)) {
        const ArcFields arc{*row_};
        arc.startAngle() = arc.endAngle() = 0;
        keepCircle();
        return;
    }
    if (!inPlane()) return;
    if (seenFromBelow()) {
        const ArcFields arc{*row_};
        arc.centre().x = mirroredX(arc.centre().x);
        const double start = arc.startAngle();
        arc.startAngle() = mirroredAngle(arc.endAngle(), Pi, TwoPi);
        arc.endAngle() = mirroredAngle(start, Pi, TwoPi);
    }
    keepMoved(std::move(*row_), Kind::Arc);
}

void Scanner::startText() {
    textHorizontal_ = textVertical_ = textGeneration_ = 0;
    textStyle_.clear();
    textPoints_ = {};
}

// TEXT: its points and height in drawing units, its angle in degrees.
void Scanner::readText(int32_t code, const std::string& value) {
    const TextFields t{*row_};
    switch (code) {
    case 10: textCoordinate(value, t.outputPoint().x, false, textPoints_[0]); break;
    case 20: textCoordinate(value, t.outputPoint().y, true, textPoints_[1]); break;
    case 11: have11_ = textCoordinate(value, t.insertionPoint().x, false, textPoints_[2]) || have11_; break;
    case 21: have21_ = textCoordinate(value, t.insertionPoint().y, true, textPoints_[3]) || have21_; break;
    case 40: scaled(value, t.height(), 12); break;
    case 50: number(value, t.angle()); break;
    case 1:
        t.string() = decoding_->decode(value, true, &scan_.charactersReplaced);
        if (cutToField(t.string())) ++scan_.textsCut;
        break;
    case 7: textStyle_ = value; break;
    case 72: number(value, textHorizontal_); break;
    case 73: number(value, textVertical_); break;
    case 71: number(value, textGeneration_); break;
    default: break;
    }
}

namespace {

// How a text stands on its alignment point: the program's justification (0
// left, 1 right, 2 centre, 3 aligned, 5 fit), whether the point is group 11
// (else group 10) and how far above the baseline it stands, in heights.
// Aligned and fit texts lie between both points.
struct TextAlignment {
    float justification = 0;
    bool second = false;
    float above = 0;
};

// The alignment groups 72 and 73 give, as DXF readers take them: 73 counts
// only for left, centre and right (72 = 0, 1, 2): baseline (0), bottom (1),
// middle (2) or top (3); 72 = 4 is centred both ways. The program's texts
// reach no lower than their baseline, so bottom stands as the baseline does.
// A pair of no alignment is left.
TextAlignment textAlignment(float horizontal, float vertical) {
    if (horizontal == 3 || horizontal == 5) return {horizontal, true, 0};
    if (horizontal == 4) return {2, true, 0.5f};
    if (horizontal != 0 && horizontal != 1 && horizontal != 2) return {};
    const float above = vertical == 0 || vertical == 1 ? 0 : vertical == 2 ? 0.5f : vertical == 3 ? 1 : -1;
    if (above < 0 || (horizontal == 0 && vertical == 0)) return {};
    // The file's right (2) and centre (1) are the program's 1 and 2.
    return {horizontal == 1 ? 2.f : horizontal == 2 ? 1.f : 0.f, true, above};
}

// The angle (degrees) of an aligned or fit text, which runs from its first
// point to its second, as other readers draw it whatever its group 50 says:
// `written`, group 50, where it agrees with the points or the points
// coincide.
double angleBetweenPoints(double x1, double y1, double x2, double y2, double written) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double apart = std::hypot(dx, dy);
    if (!(apart > std::max(1e-9 * std::max(std::hypot(x1, y1), std::hypot(x2, y2)), 1e-12))) return written;
    double a = std::atan2(dy, dx) * 180 / std::numbers::pi;
    // Agreeing to within a hundred-thousandth of a degree: as written.
    constexpr double Agreeing = 1e-5;
    if (std::abs(std::remainder(written - a, 360.0)) <= Agreeing) return written;
    if (a < 0) a += 360;
    return a;
}

} // namespace

void Scanner::keepText() {
    if (!inPlane()) return;
    const TextFields t{*row_};
    // A text of height 0 takes its style's fixed height; without one it is
    // left out when the rows are taken over, as no drawing holds it.
    if (t.height() == 0) t.height() = styleHeight(textStyle_);
    const TextAlignment alignment = textAlignment(textHorizontal_, textVertical_);
    t.justification() = alignment.justification;
    // The second point where the alignment uses it; a coordinate the file
    // does not give is the first point's.
    if (!alignment.second || !have11_) t.insertionPoint().x = t.outputPoint().x;
    if (!alignment.second || !have21_) t.insertionPoint().y = t.outputPoint().y;
    const RowPoint<DrawingObject> out = t.outputPoint(), in = t.insertionPoint();
    if (alignment.justification == 3 || alignment.justification == 5) {
        const double x2 = have11_ ? textPoints_[2] : textPoints_[0], y2 = have21_ ? textPoints_[3] : textPoints_[1];
        t.angle() = angleBetweenPoints(textPoints_[0], textPoints_[1], x2, y2, t.angle());
    } else {
        // Placed by its one point, its baseline along its rotation: down to
        // the baseline from where the point stands above it, as the import
        // later moves it up to its top.
        if (alignment.above != 0) {
            double a = t.angle();
            if (a < 0) a += 360;
            const DxfTextUp up = dxfTextUp(a, static_cast<double>(alignment.above) * t.height());
            in = PointF{static_cast<float>(in.x - up.dx), static_cast<float>(in.y - up.dy)};
        }
        out = in;
    }
    // Seen from below, its points lie mirrored across the y axis and its
    // baseline runs the mirrored way.
    if (seenFromBelow()) {
        t.outputPoint().x = mirroredX(t.outputPoint().x, 12);
        t.insertionPoint().x = mirroredX(t.insertionPoint().x, 12);
        t.angle() = mirroredAngle(t.angle(), 180, 360);
    }
    if ((flagBits(textGeneration_) & (Backward | UpsideDown)) != 0) dxfTextWrittenMirrored(*row_) = 1;
    keepMoved(std::move(*row_), Kind::Text);
}

// An insert is of one copy, unscaled, until its groups say otherwise.
void Scanner::startInsert() {
    const DxfBlockInsertFields insert{*row_};
    insert.xScale() = insert.yScale() = insert.columnCount() = insert.rowCount() = 1;
}

void Scanner::readInsert(int32_t code, const std::string& value) {
    const DxfBlockInsertFields insert{*row_};
    switch (code) {
    case 2: {
        // A plain name reads as it stands in any code page.
        const std::string_view name = trimBlanks(value);
        if (plainName(name)) insert.blockName().assign(name);
        else insert.blockName() = decoding_->unicode(name, false);
        if (cutToField(insert.blockName())) ++scan_.textsCut;
        break;
    }
    case 10: coordinate(value, insert.insertionPoint().x, false); break;
    case 20: coordinate(value, insert.insertionPoint().y, true); break;
    case 41: number(value, insert.xScale()); break;
    case 42: number(value, insert.yScale()); break;
    case 50:
        if (const auto v = numberOf(value)) insert.rotation() = *v * RadiansPerDegree;
        break;
    case 70: gridCount(value, insert.columnCount()); break;
    case 71: gridCount(value, insert.rowCount()); break;
    case 44: number(value, insert.columnSpacing()); break;
    case 45: number(value, insert.rowSpacing()); break;
    case 66:
        if (const auto v = numberOf(value)) attributes_ = *v == 1 ? Attributes::LeftOut : Attributes::None;
        break;
    default: break;
    }
}

// An insert or a dimension that names no block places nothing: it is
// counted among the kinds not read as it is read, and takes no room.
bool Scanner::namesNoBlock(std::string_view kind) {
    const std::string& name = DxfBlockInsertFields{*row_}.blockName();
    if (name != NoName && !name.empty()) return false;
    notRead(kind);
    return true;
}

void Scanner::keepInsert() {
    const DxfBlockInsertFields insert{*row_};
    if (!inPlane() || namesNoBlock("INSERT")) return;
    insert.invisible() = invisible_ ? 1 : 0;
    // Seen from below, the insert lies mirrored across the y axis: its
    // point, its turn and its x axis, the grid's columns with it. Its
    // members follow the mirrored placement as they follow any other.
    if (seenFromBelow()) {
        insert.insertionPoint().x = mirroredX(insert.insertionPoint().x);
        insert.rotation() = -insert.rotation();
        insert.xScale() = -insert.xScale();
        insert.columnSpacing() = -insert.columnSpacing();
    }
    const size_t before = scan_.rows.size();
    keepMoved(std::move(*row_), Kind::DxfBlockInsert);
    if (attributes_ == Attributes::LeftOut && scan_.rows.size() > before) attributes_ = Attributes::Kept;
}

void Scanner::startEllipse() { EllipseFields{*row_}.endParameter() = TwoPi; }

// ELLIPSE: the axis end as the file gives it, relative to the centre, both
// world points.
void Scanner::readEllipse(int32_t code, const std::string& value) {
    const EllipseFields ellipse{*row_};
    if (code == 10) coordinate(value, ellipse.centre().x, false);
    else if (code == 20) coordinate(value, ellipse.centre().y, true);
    else if (code == 11) number(value, ellipse.axisEnd().x);
    else if (code == 21) number(value, ellipse.axisEnd().y);
    else if (code == 40) number(value, ellipse.axisRatio());
    else if (code == 41) number(value, ellipse.startParameter());
    else if (code == 42) number(value, ellipse.endParameter());
}

// Seen from below, the ellipse runs the other way round from its axis: its
// part from one parameter to another is the part from the negated end to
// the negated start seen from above. A part of an ellipse is kept as a run
// of lines.
void Scanner::keepEllipse() {
    if (!inPlane()) return;
    const EllipseFields ellipse{*row_};
    if (const auto sweep = dxfPartialSweep(ellipse.startParameter(), ellipse.endParameter())) {
        keepEllipticArc(*sweep);
        return;
    }
    if (seenFromBelow()) {
        const double start = ellipse.startParameter();
        ellipse.startParameter() = TwoPi - ellipse.endParameter();
        ellipse.endParameter() = TwoPi - start;
    }
    row_->dxfTag = currentBlock_;
    keepMoved(std::move(*row_), Kind::Ellipse);
}

// An elliptic arc, from its start parameter over `sweep`, is kept as the
// run of short lines it is drawn with, which every part of the program
// draws, selects, moves, prints and saves as it does a block's lines: a
// hatch run, selected whole. Its minor axis lies across the major one about
// the extrusion, so that seen from below it runs clockwise in the drawing,
// and a negative ratio turns it the other way too. Its lines are kept all or
// none, and an arc no drawing can hold is left out whole. In a block it is
// kept as the ellipse row it is, its ratio signed so: each copy is cut into
// lines at the size its insert places it (dxf_inserts.cpp), and judged there
// as every other member is.
void Scanner::keepEllipticArc(double sweep) {
    const EllipseFields ellipse{*row_};
    const double minor = (seenFromBelow() ? -1.0 : 1.0) * static_cast<double>(ellipse.axisRatio());
    if (inBlock()) {
        ellipse.axisRatio() = static_cast<float>(minor);
        row_->dxfTag = currentBlock_;
        keepMoved(std::move(*row_), Kind::Ellipse);
        return;
    }
    if (invisible_) {
        leftOutInvisible();
        return;
    }
    const double mx = ellipse.axisEnd().x, my = ellipse.axisEnd().y;
    const DxfEllipticArc arc{ellipse.centre().x, ellipse.centre().y,       mx,   my, -minor * my,
                             minor * mx,         ellipse.startParameter(), sweep};
    std::vector<std::array<double, 2>> at;
    const DxfArcCut cut = dxfCutEllipticArc(arc, at);
    if (cut == DxfArcCut::Unsound) {
        countOnce(scan_.unsound);
        return;
    }
    const auto n = static_cast<int32_t>(at.size() - 1);
    if (!roomForAll(Kind::Line, n)) return;
    DrawingObject line = resetRow();
    line.layer = row_->layer;
    line.colour = row_->colour;
    line.lineStyle = row_->lineStyle;
    const LineFields l{line};
    for (int32_t i = 0; i < n; ++i) {
        const auto& a = at[static_cast<size_t>(i)];
        const auto& b = at[static_cast<size_t>(i) + 1];
        l.start() = PointF{static_cast<float>(a[0]), static_cast<float>(a[1])};
        l.end() = PointF{static_cast<float>(b[0]), static_cast<float>(b[1])};
        if (n > 1) line.text = i == 0 ? "Beginhatch" : i == n - 1 ? "Endhatch" : "Hatch";
        // The import counts the arc drawn coarser by its first line.
        dxfArcDrawnCoarse(line) = i == 0 && cut == DxfArcCut::Coarse ? 1 : 0;
        keep(line, Kind::Line);
    }
}

// DIMENSION: an insert of its block (group 2) at its group 12, unscaled and
// unturned; inside a block, it goes with every copy of that block. The
// point lies in the dimension's plane, the block's entities in planes of
// their own: a dimension is kept whatever its plane, its point taken to the
// world's x and y.
void Scanner::startDimension() {
    startInsert();
    DxfBlockInsertFields{*row_}.ofDimension() = 1;
    dimensionAt_ = {};
}

void Scanner::readDimension(int32_t code, const std::string& value) {
    if (code == 2) readInsert(code, value);
    else if (code == 12 || code == 22 || code == 32) number(value, dimensionAt_[static_cast<size_t>(code - 12) / 10]);
}

void Scanner::keepDimension() {
    const DxfBlockInsertFields insert{*row_};
    if (namesNoBlock("DIMENSION")) return;
    const auto [x, y] = worldPoint(dimensionAt_);
    // Inside a block, from the block's base point, as every point there; the
    // rest single precision leaves off kept beside it, so that a block based
    // far off keeps its dimension's detail.
    const double fromBaseX = x - blockBaseX_, fromBaseY = y - blockBaseY_;
    insert.insertionPoint() = PointF{toFloat(fromBaseX), toFloat(fromBaseY)};
    insert.insertionRest() = PointF{toFloat(fromBaseX - static_cast<double>(insert.insertionPoint().x)),
                                    toFloat(fromBaseY - static_cast<double>(insert.insertionPoint().y))};
    insert.invisible() = invisible_ ? 1 : 0;
    keepMoved(std::move(*row_), Kind::DxfBlockInsert);
}

void Scanner::startAttribute() {
    startText();
    attributeFlags_ = 0;
}

// ATTRIB and ATTDEF: a text's groups, but for the vertical alignment, which
// is group 74 (73 is the length of the value's field), and the flags.
void Scanner::readAttribute(int32_t code, const std::string& value) {
    if (code == 70) number(value, attributeFlags_);
    else if (code == 74) number(value, textVertical_);
    else if (code != 73) readText(code, value);
}

// An insert's visible attribute is a text of the insert's copies, placed as
// a TEXT; an invisible one is not drawn, as in other readers. One that
// follows no insert is counted as not read.
void Scanner::keepAttribute() {
    if (attributes_ == Attributes::None) {
        notRead("ATTRIB");
        return;
    }
    if (attributes_ == Attributes::LeftOut || (flagBits(attributeFlags_) & Invisible) != 0 || invisible_) return;
    if (attributes_ == Attributes::Unkept) {
        attributeUnkept();
        return;
    }
    const size_t before = scan_.rows.size();
    keepingAttribute_ = true;
    keepText();
    keepingAttribute_ = false;
    if (scan_.rows.size() > before) scan_.attributeRows.push_back(static_cast<int32_t>(before));
}

// A block's constant attribute is a text of each of its copies; the others
// hold what each insert's ATTRIBs give, and are not drawn. Outside a block,
// it is counted as not read.
void Scanner::keepAttributeDefinition() {
    if (currentBlock_ == NoName) {
        notRead("ATTDEF");
        return;
    }
    if ((flagBits(attributeFlags_) & (Constant | Invisible)) == Constant && !invisible_) keepText();
}

// The entity kinds the reader takes. A kind added here needs its routines
// (above, or in a file of their own as the polyline's are); only a kind that
// keeps a row kind no other keeps needs its placement in the import
// (dxf_import.cpp) and under inserts (dxf_inserts.cpp).
constexpr EntityKind EntityKinds[] = {
    {"LINE", nullptr, &Scanner::readLine, &Scanner::keepLine, true, false},
    {"CIRCLE", nullptr, &Scanner::readCircle, &Scanner::keepCircle, true, true},
    {"ARC", &Scanner::startArc, &Scanner::readArc, &Scanner::keepArc, true, true},
    {"TEXT", &Scanner::startText, &Scanner::readText, &Scanner::keepText, true, true},
    {"POLYLINE", &Scanner::startPolyline, &Scanner::readPolyline, &Scanner::keepPolyline, true, true},
    // An insert's layer, line type and colour are those of its block's
    // members on layer "0" or "by block"; a dimension's, of its block's.
    {"INSERT", &Scanner::startInsert, &Scanner::readInsert, &Scanner::keepInsert, true, true},
    {"ELLIPSE", &Scanner::startEllipse, &Scanner::readEllipse, &Scanner::keepEllipse, true, true},
    {"DIMENSION", &Scanner::startDimension, &Scanner::readDimension, &Scanner::keepDimension, true, true},
    {"ATTRIB", &Scanner::startAttribute, &Scanner::readAttribute, &Scanner::keepAttribute, true, true},
    {"ATTDEF", &Scanner::startAttribute, &Scanner::readAttribute, &Scanner::keepAttributeDefinition, true, true},
};

// The help names the kinds read from the model's list: it must be this table's.
constexpr bool kindsAsTheHelpNamesThem() {
    if (std::size(EntityKinds) != DxfKindsRead.size()) return false;
    for (size_t i = 0; i < DxfKindsRead.size(); ++i)
        if (EntityKinds[i].name != DxfKindsRead[i].name) return false;
    return true;
}
static_assert(kindsAsTheHelpNamesThem(), "a kind read is a row of DxfKindsRead (model/dxf_kinds_read.h) too");

const EntityKind* entityKindNamed(std::string_view name) {
    // Told apart by the first letter before the whole name is compared: a
    // file names a kind for each of its hundreds of thousands of entities.
    if (name.empty()) return nullptr;
    for (const EntityKind& kind : EntityKinds)
        if (kind.name[0] == name[0] && kind.name == name) return &kind;
    return nullptr;
}

} // namespace dxfscan

int32_t dxfPenColour(int32_t number) {
    if (number >= 1 && number <= 8) return Colour::Pens[number - 1];
    if (number >= 9 && number <= 15) return Colour::Pens[number - 9];
    return Colour::Blue;
}

DxfTextUp dxfTextUp(double degrees, double height) {
    const double a = degrees, h = height;
    double dx = 0, dy = 0;
    if (a > 2 && a < 88) {
        const double w = a / DegreesPerRadian;
        dx = -h * std::sin(w), dy = -h * std::cos(w);
    } else if (a > 87 && a < 93) {
        dx = -h;
    } else if (a > 92 && a < 178) {
        const double w = (a - 90) / DegreesPerRadian;
        dx = -h * std::cos(w), dy = h * std::sin(w);
    } else if (a > 177 && a < 183) {
        dy = h;
    } else if (a > 182 && a < 268) {
        const double w = (a - 180) / DegreesPerRadian;
        dx = h * std::sin(w), dy = h * std::cos(w);
    } else if (a > 267 && a < 273) {
        dx = h;
    } else if (a > 272 && a < 358) {
        const double w = (a - 270) / DegreesPerRadian;
        dx = h * std::cos(w), dy = -h * std::sin(w);
    } else if (a < 3 || a > 357) {
        dy = -h;
    }
    return {dx, dy};
}

int16_t dxfLineStyle(std::string_view name) {
    struct Style {
        std::string_view key; // the name's key (dxfNameKey)
        int16_t style;
    };
    static constexpr Style Styles[] = {
        {"continuous", 0}, {"genlt_0", 0}, {"broken", 1},  {"hidden", 1},  {"dashed", 1},
        {"genlt_1", 1},    {"genlt_2", 1}, {"genlt_3", 1}, {"genlt_4", 1}, {"dot", 2},
        {"genlt_9", 2},    {"genlt_5", 3}, {"genlt_6", 3}, {"border", 3},  {"dashdot", 3},
        {"genlt_7", 4},    {"genlt_8", 4}, {"divide", 4},  {"phantom", 4},
    };
    // No name of the table is longer: a longer one is none of them.
    constexpr size_t Longest = 10;
    if (name.size() > Longest) return -1;
    const std::string key = dxfNameKey(name);
    if (key == "bylayer") return DxfStyleByLayer;
    if (key == "byblock") return DxfStyleByBlock;
    for (const Style& s : Styles)
        if (key == s.key) return s.style;
    return -1;
}

namespace {

// What follows the last ENDSEC read: a file that ends there, or in the first
// bytes of its end marker ("0" "EOF"), lacks only the marker; one that ends
// in anything else was cut short. Only the pairs are counted as they come:
// the last of them is still the reader's at the end.
struct AfterLastSection {
    int64_t pairs = 0;

    // `insidePair`: the file ended after a code line, before its value.
    bool onlyEndMarkerMissing(const DxfPairs& p, bool insidePair) const {
        if (insidePair) return pairs == 0 && p.code() == 0;
        return pairs == 0 || (pairs == 1 && p.code() == 0 && std::string_view("EOF").starts_with(p.trimmedValue()));
    }
};

} // namespace

DxfScanOutcome scanDxf(DxfPairs& pairs, DxfScan& scan, int32_t rowLimit,
                       const std::function<void(size_t row)>& textKept, const DxfRowJudge& judge) {
    dxfscan::Scanner scanner(scan, rowLimit, pairs, textKept ? &textKept : nullptr, judge ? &judge : nullptr);
    AfterLastSection after;
    const auto done = [&scanner, &pairs] {
        scanner.end();
        scanner.readUsedBlocksAgain(pairs);
        return DxfScanOutcome::Done;
    };
    for (;;) {
        bool insidePair = false;
        const uint64_t at = pairs.offset();
        switch (pairs.next()) {
        case DxfPairs::Next::End: return done();
        case DxfPairs::Next::TooLong: return DxfScanOutcome::LineTooLong;
        case DxfPairs::Next::NotPairs:
            if (!scanner.betweenSections() || !pairs.blankToEnd()) return DxfScanOutcome::NotPairs;
            [[fallthrough]];
        case DxfPairs::Next::Broken:
            insidePair = pairs.endedInsidePair();
            // A file that ends after a whole section (blank lines aside)
            // holds all it was meant to hold but its end marker.
            if (!scanner.betweenSections() || pairs.failed() || !after.onlyEndMarkerMissing(pairs, insidePair))
                return DxfScanOutcome::Broken;
            scan.endMarkerMissing = true;
            return done();
        case DxfPairs::Next::Pair: break;
        }
        if (pairs.code() == 0) {
            const std::string_view type = pairs.trimmedValue();
            scanner.recordAt(at);
            scanner.beginRecord(type);
            after.pairs = type == "ENDSEC" ? 0 : after.pairs + 1;
        } else {
            scanner.readGroup(pairs.code(), pairs.value());
            ++after.pairs;
        }
    }
}

} // namespace pel