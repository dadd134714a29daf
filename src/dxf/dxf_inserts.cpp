// The block inserts of a read DXF file turned into copies of their blocks' members,
// level by level, each with its insert's place, scale and rotation.
#include "dxf/dxf_inserts.h"

#include "dxf/dxf_elliptic_arcs.h"
#include "dxf/dxf_text_codes.h"

#include "model/angles.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dxf_block_insert.h"
#include "model/kinds/dxf_polyline_segment.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/object_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace pel {

// A placement in file units (y upward): x' = a x + b y + tx, y' = c x + d y + ty.
struct DxfAffine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // This placement after `inner`: a point goes through inner first.
    DxfAffine after(const DxfAffine& inner) const {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,        c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
    void point(float& x, float& y) const {
        const double px = x, py = y;
        x = static_cast<float>(a * px + b * py + tx);
        y = static_cast<float>(c * px + d * py + ty);
    }
    // A point in drawing units (1/12 inch, y downward), as a text's are.
    void drawingPoint(float& x, float& y) const {
        const double px = x / 12.0, py = y / -12.0;
        x = static_cast<float>((a * px + b * py + tx) * 12);
        y = static_cast<float>((c * px + d * py + ty) * -12);
    }
    double dirX(double x, double y) const { return a * x + b * y; }
    double dirY(double x, double y) const { return c * x + d * y; }
    double det() const { return a * d - b * c; }
    // How far a unit length along x is stretched: the scale an arc takes.
    double xScale() const { return std::hypot(a, c); }
    // The turn of the x axis, in radians.
    double turn() const { return std::atan2(c, a); }
    // Equal scales at right angles: circles stay circles.
    bool similar() const {
        const double uu = a * a + c * c, vv = b * b + d * d, uv = a * b + c * d;
        const double tolerance = 1e-9 * (uu + vv);
        return std::abs(uu - vv) <= tolerance && std::abs(uv) <= tolerance;
    }
};

namespace {

constexpr int64_t CountCap = std::numeric_limits<int64_t>::max() / 4;

int64_t cappedSum(int64_t a, int64_t b) { return std::min(CountCap, a + b); }

int64_t cappedProduct(int64_t a, int64_t b) {
    if (a == 0 || b == 0) return 0;
    return a > CountCap / b ? CountCap : a * b;
}

// The columns and rows of an insert's grid. Along an axis of spacing 0 the
// copies would all fall in one place: that axis counts one.
struct Grid {
    int64_t columns = 1, rows = 1;
    int64_t cells() const { return columns * rows; }
};

Grid gridOf(const DrawingObject& row) {
    const DxfBlockInsertFields insert{row};
    const auto count = [](float n, float spacing) -> int64_t {
        return spacing == 0 || !(n >= 1 && n <= 32767) ? 1 : static_cast<int64_t>(n);
    };
    return {count(insert.columnCount(), insert.columnSpacing()), count(insert.rowCount(), insert.rowSpacing())};
}

double withinTurn(double a, double turn) {
    if (!std::isfinite(a)) return a;
    a = std::fmod(a, turn);
    return a < 0 ? a + turn : a;
}

// The axes of the ellipse c + u cos t + v sin t (u and v conjugate
// half-diameters): the end of its major half-axis relative to the centre, and
// the minor axis over the major.
void ellipseAxes(double ux, double uy, double vx, double vy, DrawingObject& o) {
    const double t = 0.5 * std::atan2(2 * (ux * vx + uy * vy), (ux * ux + uy * uy) - (vx * vx + vy * vy));
    const double ct = std::cos(t), st = std::sin(t);
    const double mx = ux * ct + vx * st, my = uy * ct + vy * st;
    const double nx = vx * ct - ux * st, ny = vy * ct - uy * st;
    const EllipseFields e{o};
    e.axisEnd() = PointF{static_cast<float>(mx), static_cast<float>(my)};
    e.axisRatio() = static_cast<float>(std::hypot(nx, ny) / std::hypot(mx, my));
}

// An arc's sweep carried along: turned with the placement, and under a
// mirror run the other way round, from the image of its end to that of its
// start. Under unequal scales each end keeps its direction from the centre.
void placeSweep(const DxfAffine& m, DrawingObject& o) {
    const ArcFields arc{o};
    double start = arc.startAngle(), end = arc.endAngle();
    if (m.similar()) {
        const double turn = m.turn();
        if (m.det() < 0) {
            start = turn - arc.endAngle();
            end = turn - arc.startAngle();
        } else if (turn != 0) {
            start += turn;
            end += turn;
        } else {
            return;
        }
    } else {
        const auto angleOf = [&](double a) {
            return std::atan2(m.dirY(std::cos(a), std::sin(a)), m.dirX(std::cos(a), std::sin(a)));
        };
        start = angleOf(arc.startAngle());
        end = angleOf(arc.endAngle());
        if (m.det() < 0) std::swap(start, end);
    }
    arc.startAngle() = withinTurn(start, TwoPi);
    arc.endAngle() = withinTurn(end, TwoPi);
}

void placeText(const DxfAffine& m, DrawingObject& o) {
    const TextFields t{o};
    m.drawingPoint(t.outputPoint().x, t.outputPoint().y);
    m.drawingPoint(t.insertionPoint().x, t.insertionPoint().y);
    if (m.similar()) {
        t.height() = static_cast<float>(t.height() * m.xScale());
        const double turn = m.turn() * DegreesPerRadian;
        // Mirrored, the baseline runs the mirrored way.
        if (m.det() < 0) t.angle() = withinTurn(turn - t.angle(), 360);
        else if (turn != 0) t.angle() = withinTurn(t.angle() + turn, 360);
        return;
    }
    const double a = t.angle() * std::numbers::pi / 180;
    const double dx = m.dirX(std::cos(a), std::sin(a)), dy = m.dirY(std::cos(a), std::sin(a));
    const double along = std::hypot(dx, dy);
    // The height across the placed baseline: what the placement does to an
    // area, over what it does to the baseline.
    t.height() = static_cast<float>(along > 0 ? t.height() * std::abs(m.det()) / along : 0);
    t.angle() = withinTurn(std::atan2(dy, dx) * 180 / std::numbers::pi, 360);
}

// More entities of a kind the scan did not read.
void countNotRead(DxfScan& scan, const std::string& kind, int64_t times = 1) {
    std::vector<DxfKindNotRead>& kinds = scan.kindsNotRead;
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const DxfKindNotRead& k) { return k.kind == kind; });
    if (it == kinds.end()) it = kinds.insert(kinds.end(), {kind, 0});
    it->count = static_cast<int32_t>(std::min<int64_t>(it->count + times, std::numeric_limits<int32_t>::max()));
}

} // namespace

int64_t dxfInsertCells(const DrawingObject& row) { return gridOf(row).cells(); }

DxfInserts::DxfInserts(DxfScan& scan, DxfLeftOut& leftOut) : looks_(scan) {
    const DxfRows& rows = scan.rows;
    const auto n = static_cast<int32_t>(rows.size());
    // The inserts as the scan noted them: which rows they are, which of them
    // a drawing can hold, and the name each writes, each with the block it
    // names once the blocks are known. A name is matched once, not at each
    // insert.
    Written written;
    std::vector<const Written::value_type*> byNameId;
    for (const std::string& name : scan.insertNames) byNameId.push_back(&*written.try_emplace(name, -1).first);
    insert_.assign(static_cast<size_t>(n), InsertMarked::None);
    bound_.assign(static_cast<size_t>(n), 0);
    for (const DxfInsertRow& r : scan.insertRows) {
        if (r.row < 0 || r.row >= n) continue;
        // As the scan noted it: the rows themselves lie far apart.
        insert_[static_cast<size_t>(r.row)] = r.invisible ? InsertMarked::Invisible : InsertMarked::Visible;
        bound_[static_cast<size_t>(r.row)] = r.withinBound ? 1 : 0;
    }
    for (const auto& u : scan.insertsUnkept) written.try_emplace(u.first, -1);

    // Every block shows through its copies alone: one that the drawing's
    // inserts do not reach, through every level, is not part of the
    // drawing, whether or not a block nothing inserts names it; of two
    // definitions of a name the scan marks the first, the one copied.
    member_.assign(static_cast<size_t>(n), Member::None);
    std::unordered_map<std::string, int32_t> byName; // by the key of the name
    std::vector<char> copied(scan.blocks.size(), 0);
    for (size_t i = 0; i < scan.blocks.size(); ++i) {
        const DxfBlock& b = scan.blocks[i];
        const int32_t first = std::min(b.first, n), last = std::min(b.last, n);
        std::fill(member_.begin() + first, member_.begin() + std::max(first, last),
                  b.used ? Member::Used : Member::Unused);
        if (b.used && byName.emplace(dxfNameKey(b.name), static_cast<int32_t>(blocks_.size())).second) {
            blocks_.push_back({b.name, b.baseX, b.baseY, first, last, b.membersLeftOut, b.invisibleMembers});
            copied[i] = 1;
        }
    }
    // The kinds a block holds that the scan did not read, and its values that
    // do not read, are told only where its copies would have been made.
    for (size_t i = 0; i < scan.blocks.size(); ++i)
        if (copied[i]) scan.valuesUnread.add(scan.blocks[i].valuesUnread);
    for (const DxfKindNotReadInBlock& k : scan.kindsNotReadInBlocks) {
        if (k.block >= copied.size() || !copied[k.block] || k.kind >= scan.kindsNotRead.size()) continue;
        int32_t& count = scan.kindsNotRead[k.kind].count;
        count = static_cast<int32_t>(std::min<int64_t>(int64_t{count} + k.count, std::numeric_limits<int32_t>::max()));
    }
    markAttributes(scan.attributeRows);
    for (auto& w : written) {
        const auto it = byName.find(dxfNameKey(w.first));
        if (it != byName.end()) w.second = it->second;
    }
    findTargets(scan, written, byNameId, leftOut);
    findBlocksThatPlace();
    selfInserting_ = findSelfInserting();
}

namespace {

// Inserts of a block the file does not define, counted under the name the
// first of them writes (`notDefined` by the key of the name).
void countNotDefined(DxfLeftOut& leftOut, std::unordered_map<std::string, size_t>& notDefined, const std::string& name,
                     int64_t times) {
    const auto [at, fresh] = notDefined.try_emplace(dxfNameKey(name), leftOut.blocksNotDefined.size());
    if (fresh) leftOut.blocksNotDefined.push_back({name, 0});
    leftOut.blocksNotDefined[at->second].count = cappedSum(leftOut.blocksNotDefined[at->second].count, times);
}

} // namespace

void DxfInserts::findTargets(DxfScan& scan, const Written& written,
                             const std::vector<const Written::value_type*>& byNameId, DxfLeftOut& leftOut) {
    const DxfRows& rows = scan.rows;
    const auto n = static_cast<int32_t>(rows.size());
    // Each insert's block is found once, not at each copy.
    target_.assign(static_cast<size_t>(n), -1);
    std::unordered_map<std::string, size_t> notDefined;
    // In file order, as the words name what the file does not define: the
    // rows of a block read again stand after the drawing's.
    std::vector<const DxfInsertRow*> inFileOrder;
    inFileOrder.reserve(scan.insertRows.size());
    for (const DxfInsertRow& row : scan.insertRows) inFileOrder.push_back(&row);
    const auto earlier = [](const DxfInsertRow* a, const DxfInsertRow* b) { return a->at < b->at; };
    if (!std::is_sorted(inFileOrder.begin(), inFileOrder.end(), earlier))
        std::stable_sort(inFileOrder.begin(), inFileOrder.end(), earlier);
    for (const DxfInsertRow* ordered : inFileOrder) {
        const DxfInsertRow& row = *ordered;
        const int32_t i = row.row;
        if (i < 0 || i >= n) continue;
        const auto r = static_cast<size_t>(i);
        const bool named = row.name >= 0 && static_cast<size_t>(row.name) < byNameId.size();
        const int32_t b = named ? byNameId[static_cast<size_t>(row.name)]->second : -1;
        target_[r] = b;
        if (b >= 0) {
            if (member_[r] == Member::None && bound_[r])
                (invisibleInsert(r) ? invisibleRoots_ : roots_).push_back({i, b});
            continue;
        }
        // What a block the drawing's inserts do not reach holds is not part
        // of the drawing.
        if (unused(r)) continue;
        const DxfBlockInsertFields insert{rows[r]};
        const std::string& name = insert.blockName();
        if (insert.ofDimension() != 0 || name == NoName || name.empty()) {
            countNotRead(scan, insert.ofDimension() != 0 ? "DIMENSION" : "INSERT");
            continue;
        }
        countNotDefined(leftOut, notDefined, name, 1);
    }
    for (const auto& [name, count] : scan.insertsUnkept) {
        if (const int32_t b = written.at(name); b >= 0) unkept_.push_back({b, count});
        else if (name != NoName && !name.empty()) countNotDefined(leftOut, notDefined, name, count);
        else countNotRead(scan, "INSERT", count);
    }
    // The inserts past those kept whose names were not kept: under no name.
    if (scan.insertsUnkeptUnnamed > 0) countNotDefined(leftOut, notDefined, {}, scan.insertsUnkeptUnnamed);
}

void DxfInserts::markAttributes(const std::vector<int32_t>& rows) {
    attribute_.assign(member_.size(), 0);
    for (const int32_t r : rows) {
        const auto row = static_cast<size_t>(r);
        if (row >= member_.size()) continue;
        attribute_[row] = 1;
        // An insert's attributes in the drawing show through its copies
        // alone; those in a block go with the block's copies.
        if (member_[row] == Member::None) member_[row] = Member::Unused;
    }
}

bool DxfInserts::placing(int32_t row) const {
    const int32_t t = placedTarget(static_cast<size_t>(row));
    return t >= 0 && places_[static_cast<size_t>(t)] && !invisibleInsert(static_cast<size_t>(row));
}

// A block places something when it holds a member of its own, or inserts a
// block that does: found from those blocks back along the inserts, each
// insert looked at once. What an insert marked invisible would place counts,
// so that it is told of.
void DxfInserts::findBlocksThatPlace() {
    places_.assign(blocks_.size(), 0);
    std::vector<std::vector<int32_t>> insertedBy(blocks_.size());
    std::vector<int32_t> found;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        for (int32_t k = block.first; k < block.last; ++k) {
            if (attribute(static_cast<size_t>(k))) continue;
            if (!insertRow(static_cast<size_t>(k))) {
                places_[b] = 1;
            } else if (const int32_t t = placedTarget(static_cast<size_t>(k)); t >= 0) {
                // A block's inserts of one block are noted once: a block may
                // hold tens of thousands of them.
                std::vector<int32_t>& by = insertedBy[static_cast<size_t>(t)];
                if (by.empty() || by.back() != static_cast<int32_t>(b)) by.push_back(static_cast<int32_t>(b));
                // An insert places its attributes whatever its block holds.
                if (attributeCount(static_cast<size_t>(k)) > 0) places_[b] = 1;
            }
        }
        // Members left out are counted with each copy: as the room runs
        // out, or as marked invisible.
        if (block.membersLeftOut > 0 || block.invisibleMembers > 0) places_[b] = 1;
        if (places_[b]) found.push_back(static_cast<int32_t>(b));
    }
    while (!found.empty()) {
        const int32_t b = found.back();
        found.pop_back();
        for (const int32_t by : insertedBy[static_cast<size_t>(b)]) {
            if (places_[static_cast<size_t>(by)]) continue;
            places_[static_cast<size_t>(by)] = 1;
            found.push_back(by);
        }
    }
}

// A walk down the inserts that place something from the drawing's own, one
// block at a time on a stack: a block met again while it is still on the
// stack inserts itself.
int32_t DxfInserts::findSelfInserting() const {
    enum : char { New, Open, Done };
    std::vector<char> state(blocks_.size(), New);
    struct Step {
        int32_t block, next; // the member looked at next
    };
    std::vector<Step> stack;
    for (const Root& root : roots_) {
        if (!places_[static_cast<size_t>(root.block)] || state[static_cast<size_t>(root.block)] != New) continue;
        stack.push_back({root.block, blocks_[static_cast<size_t>(root.block)].first});
        state[static_cast<size_t>(root.block)] = Open;
        while (!stack.empty()) {
            Step& top = stack.back();
            const Block& b = blocks_[static_cast<size_t>(top.block)];
            if (top.next == b.last) {
                state[static_cast<size_t>(top.block)] = Done;
                stack.pop_back();
                continue;
            }
            const int32_t k = top.next++;
            if (!placing(k)) continue;
            const int32_t t = target(static_cast<size_t>(k));
            if (state[static_cast<size_t>(t)] == Open) return t;
            if (state[static_cast<size_t>(t)] == New) {
                state[static_cast<size_t>(t)] = Open;
                stack.push_back({t, blocks_[static_cast<size_t>(t)].first});
            }
        }
    }
    return -1;
}

// The insert's own placement: its block's members (read from the block's
// base point) onto the insertion point, scaled along x and y, then turned
// counter-clockwise about it. A cell of a grid lies its columns and rows of
// spacing away along the turned axes. A dimension's only moves: its block's
// members, as they were drawn, by its insertion point (group 12); they were
// read from its base point, which goes back on.
DxfAffine DxfInserts::placement(const DrawingObject& row, int32_t block, int64_t cell) const {
    const Block& b = blocks_[static_cast<size_t>(block)];
    const DxfBlockInsertFields insert{row};
    if (insert.ofDimension() != 0) {
        DxfAffine m;
        m.tx = b.baseX + insert.insertionPoint().x + insert.insertionRest().x;
        m.ty = b.baseY + insert.insertionPoint().y + insert.insertionRest().y;
        return m;
    }
    const double rot = insert.rotation();
    const double cs = rot == 0 ? 1 : std::cos(rot), sn = rot == 0 ? 0 : std::sin(rot);
    DxfAffine m{cs * insert.xScale(), -sn * insert.yScale(), sn * insert.xScale(), cs * insert.yScale(), 0, 0};
    double x = insert.insertionPoint().x, y = insert.insertionPoint().y;
    if (cell > 0) {
        const int64_t columns = gridOf(row).columns;
        const int64_t column = cell % columns, gridRow = cell / columns;
        const double along = static_cast<double>(column) * insert.columnSpacing();
        const double across = static_cast<double>(gridRow) * insert.rowSpacing();
        x += cs * along - sn * across;
        y += sn * along + cs * across;
    }
    m.tx = x;
    m.ty = y;
    return m;
}

// One placing of the inserts: at most `room` copies made, one for each
// member met, whether the drawing can hold it or not; past them the copies
// are counted, by each block's worked-out size where a whole insert is left.
struct DxfInserts::Placing {
    const DxfInserts& inserts;
    const DxfRows& rows;
    const Convert& convert;
    DxfLeftOut& leftOut;
    int64_t attemptsLeft = 0;
    // A block at one depth: how many copies a copy of it makes, nested ones
    // included; how many inserts under it lie too deep; how many of what it
    // would place are marked invisible, its own (`invisible`: its members
    // and all its invisible inserts would place) and with those of the
    // inserts it places (`allInvisible`); of its copies, those a placing
    // makes (`kept`), the rest being members the scan left out; and its
    // members that place something there (at `first` in `placingMembers`).
    struct Level {
        int64_t copies = -1, cut = 0; // copies -1 until worked out
        int64_t invisible = 0, allInvisible = 0, kept = 0;
        size_t first = 0, count = 0;
    };
    std::vector<Level> levels; // by block and depth
    std::vector<int32_t> placingMembers;
    // The copies of one insert: its lines go straight to the end of `out`,
    // a hatch run from `runStart`; its other objects wait in `others`. A
    // copy made may move the rows (DxfCopies): no row is held across one.
    DxfCopies& out;
    size_t runStart = 0;
    std::vector<DrawingObject> others;
    int64_t cellsWalked = 0;

    const Block& block(int32_t b) const { return inserts.blocks_[static_cast<size_t>(b)]; }
    const DrawingObject& row(int32_t r) const { return rows[static_cast<size_t>(r)]; }
    // The block a nested insert names, -1 for none it can place.
    int32_t target(int32_t r) const { return inserts.placedTarget(static_cast<size_t>(r)); }
    void countLeftOut(int64_t n) { leftOut.room = cappedSum(leftOut.room, n); }
    void countInvisible(int64_t n) { leftOut.invisible = cappedSum(leftOut.invisible, n); }

    Level& level(int32_t b, int32_t depth) {
        return levels[static_cast<size_t>(b) * (MaxDepth + 1) + static_cast<size_t>(depth)];
    }

    // Works out the block at this depth (Level), once. An insert's
    // attributes are copies it makes whether its block places anything or
    // not, and are left out with it when it lies too deep.
    const Level& worked(int32_t b, int32_t depth) {
        if (level(b, depth).copies >= 0) return level(b, depth);
        int64_t n = block(b).membersLeftOut, cut = 0, invisible = block(b).invisibleMembers, below = 0, kept = 0;
        std::vector<int32_t> placing;
        for (int32_t k = block(b).first; k < block(b).last; ++k) {
            if (inserts.attribute(static_cast<size_t>(k))) continue;
            if (!inserts.insertRow(static_cast<size_t>(k))) {
                n = cappedSum(n, 1);
                kept = cappedSum(kept, 1);
                placing.push_back(k);
                continue;
            }
            const int32_t inner = target(k);
            if (!inserts.placesSomething(k, inner)) continue;
            const int64_t cells = gridOf(row(k)).cells();
            if (inserts.invisibleInsert(static_cast<size_t>(k))) {
                if (depth < MaxDepth)
                    invisible = cappedSum(invisible, cappedProduct(cells, everything(k, inner, depth)));
                continue;
            }
            if (depth == MaxDepth) {
                cut = cappedSum(cut, 1);
                continue;
            }
            int64_t marked = 0; // under one cell of it
            if (inserts.places_[static_cast<size_t>(inner)]) {
                const Level& l = worked(inner, depth + 1);
                cut = cappedSum(cut, cappedProduct(cells, l.cut));
                marked = l.allInvisible;
                below = cappedSum(below, cappedProduct(cells, marked));
            }
            const int64_t made = cellCopies(k, inner, depth);
            n = cappedSum(n, cappedProduct(cells, made));
            kept = cappedSum(kept, cappedProduct(cells, cellKept(k, inner, depth)));
            // One that places only what is marked invisible is walked to
            // count it.
            if (made > 0 || marked > 0) placing.push_back(k);
        }
        Level& l = level(b, depth);
        l = {n, cut, invisible, cappedSum(invisible, below), kept, placingMembers.size(), placing.size()};
        placingMembers.insert(placingMembers.end(), placing.begin(), placing.end());
        return l;
    }

    // What one cell of the insert row `k`, in a block at `depth`, would
    // place were nothing marked invisible: its copies, and what is marked
    // under it.
    int64_t everything(int32_t k, int32_t inner, int32_t depth) {
        const int64_t made = cellCopies(k, inner, depth);
        if (!inserts.places_[static_cast<size_t>(inner)]) return made;
        return cappedSum(made, worked(inner, depth + 1).allInvisible);
    }
    int64_t copies(int32_t b, int32_t depth) { return worked(b, depth).copies; }

    // The copies one cell of the insert row `k`, in a block at `depth`,
    // makes and keeps: its attributes, and its block's own.
    int64_t cellKept(int32_t k, int32_t inner, int32_t depth) {
        const int64_t attributes = inserts.attributeCount(static_cast<size_t>(k));
        if (!inserts.places_[static_cast<size_t>(inner)]) return attributes;
        return cappedSum(worked(inner, depth + 1).kept, attributes);
    }

    // Cells of the insert row `k` that keep no copy, only members the scan
    // left out and members marked invisible, however deep: counted whole
    // without walking them, which for a block inserting itself a few times
    // over would take as many steps as its copies, past any bound. True
    // when so counted.
    bool countedWhole(int32_t k, int64_t cells, int32_t depth) {
        const int32_t inner = target(k);
        if (cellKept(k, inner, depth) > 0) return false;
        countLeftOut(cappedProduct(cells, cellCopies(k, inner, depth)));
        if (inserts.places_[static_cast<size_t>(inner)])
            countInvisible(cappedProduct(cells, worked(inner, depth + 1).allInvisible));
        return true;
    }

    // The copies one cell of the insert row `k`, in a block at `depth`,
    // makes: its block's, and its attributes.
    int64_t cellCopies(int32_t k, int32_t inner, int32_t depth) {
        const int64_t attributes = inserts.attributeCount(static_cast<size_t>(k));
        if (!inserts.places_[static_cast<size_t>(inner)]) return attributes;
        return cappedSum(copies(inner, depth + 1), attributes);
    }

    void expand(int32_t b, const DxfAffine& m, int32_t depth, const DxfLook& look) {
        countLeftOut(block(b).membersLeftOut);
        const Level l = worked(b, depth);
        countInvisible(l.invisible);
        for (size_t i = l.first; i < l.first + l.count; ++i) {
            const int32_t k = placingMembers[i];
            const DrawingObject& member = row(k);
            if (member.kind != Kind::DxfBlockInsert) {
                attempt(member, m, look);
                continue;
            }
            const int64_t cells = gridOf(member).cells();
            if (countedWhole(k, cells, depth)) continue;
            const int64_t n = cellCopies(k, target(k), depth);
            const DxfLook innerLook = inserts.looks_.look(member, &look);
            for (int64_t cell = 0; cell < cells; ++cell) {
                if (attemptsLeft == 0) {
                    countLeftOut(cappedProduct(cells - cell, n));
                    break;
                }
                placeCell(k, cell, m, depth + 1, innerLook);
            }
        }
    }

    // One cell of the insert row `k`, held where `m` places it, its block at
    // `depth`: the block's copies, then the insert's attributes, which stand
    // where the file has them, moved along with the cell.
    void placeCell(int32_t k, int64_t cell, const DxfAffine& m, int32_t depth, const DxfLook& look) {
        ++cellsWalked;
        const int32_t b = target(k);
        const DxfAffine placed = inserts.placement(row(k), b, cell);
        DxfAffine shift;
        if (cell > 0) {
            const DxfAffine first = inserts.placement(row(k), b, 0);
            shift.tx = placed.tx - first.tx;
            shift.ty = placed.ty - first.ty;
        }
        if (inserts.places_[static_cast<size_t>(b)]) expand(b, m.after(placed), depth, look);
        const DxfAffine attributes = m.after(shift);
        for (int32_t a = k + 1; inserts.attribute(static_cast<size_t>(a)); ++a) attempt(row(a), attributes, look);
    }

    // A copy of the member, or one more left out once the room is used.
    // An elliptic arc takes the rows of its lines, or is left out whole.
    void attempt(const DrawingObject& member, const DxfAffine& m, const DxfLook& look) {
        if (attemptsLeft == 0) {
            countLeftOut(1);
            return;
        }
        if (member.kind == Kind::Ellipse) {
            const EllipseFields e{member};
            if (const auto sweep = dxfPartialSweep(e.startParameter(), e.endParameter())) {
                copyEllipticArc(member, m, look, *sweep);
                return;
            }
        }
        --attemptsLeft;
        copy(member, m, look);
    }

    void copy(const DrawingObject& member, const DxfAffine& m, const DxfLook& look);
    void copyEllipticArc(const DrawingObject& member, const DxfAffine& m, const DxfLook& look, double sweep);
    std::vector<std::array<double, 2>> arcEnds;
    // Elliptic arcs that may yet be left out for room before the walk ends.
    int64_t oversizedArcsLeft = 0;
};

// A copy of an elliptic arc is cut into lines at the size its placement
// gives it: the placement takes the arc's half-diameters to the copy's, and
// the copy keeps the parameters along them. Its lines join the insert's run.
void DxfInserts::Placing::copyEllipticArc(const DrawingObject& member, const DxfAffine& m, const DxfLook& look,
                                          double sweep) {
    const EllipseFields e{member};
    const double cx = e.centre().x, cy = e.centre().y, ux = e.axisEnd().x, uy = e.axisEnd().y;
    const double minor = e.axisRatio();
    const DxfEllipticArc arc{
        m.a * cx + m.b * cy + m.tx,      m.c * cx + m.d * cy + m.ty,      m.dirX(ux, uy),     m.dirY(ux, uy),
        m.dirX(-minor * uy, minor * ux), m.dirY(-minor * uy, minor * ux), e.startParameter(), sweep};
    const DxfArcCut cut = dxfCutEllipticArc(arc, arcEnds);
    if (cut == DxfArcCut::Unsound) {
        ++leftOut.invalid;
        --attemptsLeft;
        return;
    }
    const auto n = static_cast<int64_t>(arcEnds.size()) - 1;
    if (n > attemptsLeft) {
        countLeftOut(1);
        // An arc left out for room takes none, so the walk would go on
        // through every copy of a block that inserts itself, cutting each
        // arc to find it too large: past as many such arcs as the room, the
        // rest is counted by the blocks' worked-out sizes, as once the room
        // is used.
        if (--oversizedArcsLeft <= 0) attemptsLeft = 0;
        return;
    }
    DrawingObject line = member;
    inserts.looks_.resolve(line, &look);
    line.status = Status::On;
    line.dxfTag = NoName;
    line.kind = Kind::Line;
    line.startAngle = line.endAngle = 0;
    line.x3 = 0;
    const LineFields l{line};
    const size_t before = out.size();
    // The room set aside counts an arc as one copy: past it, room for all
    // that may yet be made is set aside once, not a drawing's worth of rows
    // moved again at each doubling.
    out.makeRoom(static_cast<size_t>(n), static_cast<size_t>(attemptsLeft));
    for (int64_t i = 0; i < n; ++i) {
        const auto& a = arcEnds[static_cast<size_t>(i)];
        const auto& b = arcEnds[static_cast<size_t>(i) + 1];
        l.start() = PointF{static_cast<float>(a[0]), static_cast<float>(a[1])};
        l.end() = PointF{static_cast<float>(b[0]), static_cast<float>(b[1])};
        DrawingObject o = line;
        // Within the bound, as the cut found: the conversion keeps it.
        if (!convert(o)) {
            out.shortenTo(before);
            return;
        }
        out.push_back(std::move(o));
    }
    attemptsLeft -= n;
    if (cut == DxfArcCut::Coarse) ++leftOut.coarseArcs;
}

void DxfInserts::Placing::copy(const DrawingObject& member, const DxfAffine& m, const DxfLook& look) {
    DrawingObject o = member;
    inserts.looks_.resolve(o, &look);
    o.status = Status::On;
    o.dxfTag = NoName;
    switch (o.kind) {
    case Kind::Line:
    case Kind::DxfPolylineSegment: {
        // A segment keeps its ends where a line does.
        const DxfPolylineSegmentFields segment{o};
        m.point(segment.start().x, segment.start().y);
        m.point(segment.end().x, segment.end().y);
        // Mirrored, a bulge turns the other way.
        if (o.kind == Kind::DxfPolylineSegment && m.det() < 0) segment.bulge() = -segment.bulge();
        break;
    }
    case Kind::Circle:
        if (!m.similar()) {
            // Unequal scales make the circle an ellipse.
            const CircleFields circle{o};
            const EllipseFields ellipse{o};
            const double r = circle.radius();
            m.point(circle.centre().x, circle.centre().y);
            ellipse.centre() = circle.centre();
            ellipseAxes(m.a * r, m.c * r, m.b * r, m.d * r, o);
            circle.radius() = 0;
            ellipse.startParameter() = 0;
            ellipse.endParameter() = TwoPi;
            o.kind = Kind::Ellipse;
            break;
        }
        [[fallthrough]];
    case Kind::Arc: {
        // An arc keeps its centre and radius where a circle does, and under
        // unequal scales takes the x scale.
        const CircleFields circle{o};
        m.point(circle.centre().x, circle.centre().y);
        circle.radius() = static_cast<float>(circle.radius() * m.xScale());
        if (o.kind == Kind::Arc) placeSweep(m, o);
        break;
    }
    case Kind::Ellipse: {
        const EllipseFields e{o};
        const double ux = e.axisEnd().x, uy = e.axisEnd().y, ratio = e.axisRatio();
        m.point(e.centre().x, e.centre().y);
        ellipseAxes(m.dirX(ux, uy), m.dirY(ux, uy), m.dirX(-uy * ratio, ux * ratio), m.dirY(-uy * ratio, ux * ratio),
                    o);
        break;
    }
    case Kind::Text: placeText(m, o); break;
    default: return;
    }
    // One that cannot stay is counted by the conversion, under its reason.
    if (!convert(o)) return;
    // An arc, or a bulged segment, stays circular under unequal scales.
    if (o.kind == Kind::Arc && !m.similar()) ++leftOut.circularArcs;
    if (o.kind == Kind::Line && member.kind == Kind::Line) out.push_back(std::move(o));
    else others.push_back(std::move(o));
}

int64_t DxfInserts::place(const DxfRows& rows, int32_t room, const Convert& convert, DxfCopies& out,
                          DxfLeftOut& leftOut) const {
    Placing p{*this, rows, convert, leftOut, std::max(room, 0), {}, {}, out, 0, {}, 0, {}};
    p.levels.resize(blocks_.size() * (MaxDepth + 1));
    p.oversizedArcsLeft = p.attemptsLeft;
    // The copies are made into room set aside once: a drawing's worth of
    // rows moved again and again as it grew would cost more than making them.
    int64_t made = 0;
    for (const Root& root : roots_)
        made = cappedSum(made, cappedProduct(gridOf(rows[static_cast<size_t>(root.row)]).cells(),
                                             p.cellCopies(root.row, root.block, 0)));
    out.setAside(static_cast<size_t>(std::min(made, p.attemptsLeft)));
    for (const Unkept& u : unkept_) p.countLeftOut(cappedProduct(u.count, p.copies(u.block, 1)));
    for (const Root& root : invisibleRoots_)
        p.countInvisible(
            cappedProduct(gridOf(rows[static_cast<size_t>(root.row)]).cells(), p.everything(root.row, root.block, 0)));
    for (const Root& root : roots_) {
        const DrawingObject& insert = p.row(root.row);
        const DxfLook look = looks_.look(insert, nullptr);
        const int64_t cells = gridOf(insert).cells();
        const Placing::Level& level = p.worked(root.block, 1);
        leftOut.cutForDepth = cappedSum(leftOut.cutForDepth, cappedProduct(cells, level.cut));
        if (p.countedWhole(root.row, cells, 0)) continue;
        const int64_t n = p.cellCopies(root.row, root.block, 0);
        // Each cell of a grid is a copy as a plain insert is, its lines a
        // hatch run of their own.
        for (int64_t cell = 0; cell < cells; ++cell) {
            if (p.attemptsLeft == 0) {
                p.countLeftOut(cappedProduct(cells - cell, n));
                break;
            }
            p.runStart = out.size();
            p.others.clear();
            p.placeCell(root.row, cell, {}, 1, look);
            // A single line is no run: alone, an "Endhatch" would be one that
            // no window selects and Save DXF passes over.
            if (out.size() - p.runStart > 1) {
                for (size_t i = p.runStart; i < out.size(); ++i) out[i].text = i == p.runStart ? "Beginhatch" : "Hatch";
                out.back().text = "Endhatch";
            }
            for (DrawingObject& o : p.others) out.push_back(std::move(o));
        }
    }
    if (leftOut.cutForDepth > 0 && selfInserting_ >= 0)
        leftOut.selfInserting = blocks_[static_cast<size_t>(selfInserting_)].name;
    return p.cellsWalked;
}

} // namespace pel
