// Polylines, meshes and polyfaces: a POLYLINE's flags, its VERTEX records up
// to SEQEND, the bulges of a chain, and the edges of meshes and polyface faces
// (an edge two faces share kept once).
#include "dxf/dxf_scanner.h"

#include "model/kinds/dxf_polyline_segment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace pel::dxfscan {

namespace {

// Bits of a POLYLINE's and a VERTEX's group 70. A chain closed is a mesh
// closed along M.
constexpr int32_t Closed = 1, MeshClosedAlongM = Closed, Polyline3d = 8, PolygonMesh = 16, MeshClosedAlongN = 32,
                  PolyfaceMesh = 64;
constexpr int32_t MeshVertex = 64, PolyfaceVertex = 128, FaceFlags = MeshVertex | PolyfaceVertex;
// A vertex a smoothed mesh's fitted surface passes through, beside the
// corners of its control mesh.
constexpr int32_t FittedVertex = 8;

Shape shapeOf(int32_t flags) {
    if (flags & Polyline3d) return Shape::Chain;
    if (flags & PolygonMesh) return Shape::Mesh;
    return flags & PolyfaceMesh ? Shape::Polyface : Shape::Chain;
}

} // namespace

void Scanner::startPolyline() {
    polylineFlag_ = 0;
    meshM_ = meshN_ = 0;
}

void Scanner::readPolyline(int32_t code, const std::string& value) {
    if (code == 70) number(value, polylineFlag_);
    // A mesh's rows and columns; a polyface's counts are not needed.
    else if (code == 71) gridCount(value, meshM_);
    else if (code == 72) gridCount(value, meshN_);
}

// The vertices follow. A 3D polyline is drawn as its chain, as a plain one
// is; its vertices, like a mesh's and a polyface's, are world points. Only a
// plain polyline lies in a plane of its own.
void Scanner::keepPolyline() {
    const int32_t flags = flagBits(polylineFlag_);
    shape_ = shapeOf(flags);
    const bool plain = (flags & (Polyline3d | PolygonMesh | PolyfaceMesh)) == 0;
    if (plain && !inPlane()) shape_ = Shape::LeftOut;
    mirrored_ = plain && seenFromBelow();
    corners_.clear();
    fittedVertices_ = 0;
    faceEdges_.clear();
    inPolyline_ = true;
    vertexCount_ = 0;
    segmentBulge_ = 0;
    polylineRow_ = *row_;
    segment_ = *row_;
    polylineNotRead_.clear();
    const DxfBlock* block = inBlock() ? &scan_.blocks[currentBlockIndex_] : nullptr;
    polylineStart_ = {.rows = scan_.rows.size(),
                      .waitingFrom = waitingFrom_,
                      .rowsLeftOut = scan_.rowsLeftOut,
                      .invisible = scan_.invisible,
                      .membersLeftOut = block ? block->membersLeftOut : 0,
                      .invisibleMembers = block ? block->invisibleMembers : 0,
                      .letGo = blockLetGo_};
}

// A vertex holds a value that does not read: the polyline is left out
// whole, the rows and counts its vertices made taken back. Where the
// members of its block were let go meanwhile, the block is read again and
// counted afresh.
void Scanner::leaveOutPolyline() {
    shape_ = Shape::LeftOut;
    vertexCount_ = 0;
    corners_.clear();
    leftOutUnread();
    const PolylineStart& at = polylineStart_;
    if (scan_.rows.size() > at.rows) {
        kept_[static_cast<size_t>(budgetOf(Kind::DxfPolylineSegment))] -=
            static_cast<int64_t>(scan_.rows.size() - at.rows);
        scan_.rows.shortenTo(at.rows);
    }
    for (const NotReadCounted& n : polylineNotRead_)
        (n.inBlocks ? scan_.kindsNotReadInBlocks[n.at].count : scan_.kindsNotRead[n.at].count) -= n.times;
    polylineNotRead_.clear();
    if (blockLetGo_ != at.letGo) return;
    waitingFrom_ = at.waitingFrom;
    scan_.rowsLeftOut = at.rowsLeftOut;
    scan_.invisible = at.invisible;
    if (!inBlock()) return;
    DxfBlock& block = scan_.blocks[currentBlockIndex_];
    block.last = std::min(block.last, static_cast<int32_t>(scan_.rows.size()));
    block.membersLeftOut = at.membersLeftOut;
    block.invisibleMembers = at.invisibleMembers;
}

// True when the record is the polyline's own: a vertex, or its end.
bool Scanner::polylineRecord(std::string_view type) {
    if (type == "VERTEX") {
        vertexX_ = vertexY_ = vertexBulge_ = vertexFlag_ = 0;
        faceCorners_ = {};
        read_ = &Scanner::readVertex;
        complete_ = &Scanner::vertex;
        return true;
    }
    // SEQEND ends the polyline; any other entity ends a polyline that
    // lacks it, as SEQEND would.
    endPolyline();
    return type == "SEQEND";
}

void Scanner::readVertex(int32_t code, const std::string& value) {
    // The vertices of a polyline left out for another reason are not read:
    // a value of theirs that does not read is not the reason.
    if (shape_ == Shape::LeftOut && !valueUnread_) return;
    // A chain's segments and a mesh's edges take the POLYLINE's layer, line
    // type and colour, whatever its VERTEX records say, as other readers
    // draw them; only a polyface's face record gives its own edges its own.
    // Its own group 70 describes the vertex, never the polyline.
    if (code == 8 || code == 6 || code == 62) {
        if (shape_ == Shape::Polyface) attribute(code, value, segment_);
        return;
    }
    if (code == 10) coordinate(value, vertexX_, false);
    else if (code == 20) coordinate(value, vertexY_, true);
    else if (code == 42) number(value, vertexBulge_);
    else if (code == 70) number(value, vertexFlag_);
    else if (code >= 71 && code <= 74) number(value, faceCorners_[static_cast<size_t>(code - 71)]);
}

// A vertex completes the segment from the vertex before it, which
// carries that vertex's bulge.
void Scanner::vertex() {
    if (shape_ == Shape::LeftOut) return;
    if (valueUnread_) {
        leaveOutPolyline();
        return;
    }
    if (shape_ != Shape::Chain) {
        shapeVertex();
        return;
    }
    // Seen from below, each vertex lies mirrored across the y axis and
    // each bulge turns the other way.
    if (mirrored_) {
        vertexX_ = mirroredX(vertexX_);
        vertexBulge_ = -vertexBulge_;
    }
    ++vertexCount_;
    if (vertexCount_ == 1) {
        firstX_ = vertexX_;
        firstY_ = vertexY_;
    } else {
        const DxfPolylineSegmentFields segment{segment_};
        segment.end() = PointF{vertexX_, vertexY_};
        segment.bulge() = segmentBulge_;
        keep(segment_, Kind::DxfPolylineSegment);
        segment_ = polylineRow_;
    }
    DxfPolylineSegmentFields{segment_}.start() = PointF{vertexX_, vertexY_};
    segmentBulge_ = vertexBulge_;
}

// A corner of a mesh or a polyface, kept for the rows, columns or faces
// that name it, or a face record whose edges are drawn at once. A smoothed
// mesh's fitted surface is not drawn: its control mesh is. Any other record
// is none of the shape's and is counted as not read.
void Scanner::shapeVertex() {
    const int32_t flags = flagBits(vertexFlag_);
    // The record's own layer, line type and colour, for its face alone.
    const DrawingObject style = std::exchange(segment_, polylineRow_);
    if (shape_ == Shape::Mesh && (flags & (MeshVertex | FittedVertex)) == (MeshVertex | FittedVertex))
        ++fittedVertices_;
    else if (shape_ == Shape::Mesh ? (flags & MeshVertex) != 0 : (flags & FaceFlags) == FaceFlags)
        corners_.push_back({vertexX_, vertexY_});
    else if (shape_ == Shape::Polyface && (flags & FaceFlags) == PolyfaceVertex) face(style);
    else notRead("VERTEX");
}

// The edges of a face: its corners are the indices up to the first 0,
// counted from 1, and the edge from a corner whose index is negative is
// hidden. A face that names a corner the polyline has not given is left
// out whole.
void Scanner::face(const DrawingObject& style) {
    std::array<size_t, 4> at{};
    size_t n = 0;
    for (; n < faceCorners_.size() && faceCorners_[n] != 0; ++n) {
        const double i = std::abs(static_cast<double>(faceCorners_[n]));
        if (!(i >= 1 && i <= static_cast<double>(corners_.size())) || i != std::floor(i)) {
            notRead("VERTEX");
            return;
        }
        at[n] = static_cast<size_t>(i) - 1;
    }
    if (n < 2) {
        notRead("VERTEX");
        return;
    }
    // Two corners make one edge, not one there and one back; an edge two
    // faces share is drawn once.
    for (size_t k = 0; k < (n == 2 ? 1 : n); ++k) {
        const size_t a = at[k], b = at[(k + 1) % n];
        const auto key = (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint64_t>(std::max(a, b));
        if (faceCorners_[k] <= 0) continue;
        // Once no edge more can be kept, the edges are only counted: the
        // set of those drawn grows no further, an edge two later faces
        // share counted twice.
        const bool fresh =
            roomFor(Kind::DxfPolylineSegment) ? faceEdges_.insert(key).second : faceEdges_.count(key) == 0;
        if (fresh) edge(style, corners_[a], corners_[b]);
    }
}

// An edge of a face or a mesh; one seen end-on (a cube's upright edge
// seen from above) shows nothing and makes no line.
void Scanner::edge(DrawingObject row, Corner a, Corner b) {
    if (a.x == b.x && a.y == b.y) return;
    const DxfPolylineSegmentFields segment{row};
    segment.start() = PointF{a.x, a.y};
    segment.end() = PointF{b.x, b.y};
    segment.bulge() = 0;
    keepMoved(std::move(row), Kind::DxfPolylineSegment);
}

// The corners from `first` on, `step` apart, as one chain of edges.
void Scanner::meshChain(size_t first, size_t count, size_t step, bool closed) {
    for (size_t k = 1; k < count; ++k) edge(polylineRow_, corners_[first + (k - 1) * step], corners_[first + k * step]);
    if (closed && count > 2) edge(polylineRow_, corners_[first + (count - 1) * step], corners_[first]);
}

// A mesh of M rows of N corners each, in order: its rows and its columns
// as chains, a row closed when the mesh is closed along N, a column when
// it is closed along M. Corners past the last whole row the counts allow
// are left out.
void Scanner::drawMesh() {
    const auto n = static_cast<size_t>(meshN_);
    const size_t rows = n == 0 ? 0 : std::min(static_cast<size_t>(meshM_), corners_.size() / n);
    notRead("VERTEX", corners_.size() - rows * n);
    if (fittedVertices_ > 0) notRead(DxfFittedSurface);
    const int32_t flags = flagBits(polylineFlag_);
    for (size_t r = 0; r < rows; ++r) meshChain(r * n, n, 1, (flags & MeshClosedAlongN) != 0);
    if (rows > 0)
        for (size_t c = 0; c < n; ++c) meshChain(c, rows, n, (flags & MeshClosedAlongM) != 0);
    corners_.clear();
}

// A chain is closed by the bit of group 70 that says so, whatever the
// others say (fitted vertices, a 3D polyline, the line type's pattern),
// and whatever ends it: its SEQEND, another entity, ENDBLK or ENDSEC.
void Scanner::endPolyline() {
    if (!inPolyline_) return;
    inPolyline_ = false;
    polylineNotRead_.clear();
    if (shape_ == Shape::Mesh) {
        drawMesh();
        return;
    }
    const bool closed = (flagBits(polylineFlag_) & Closed) != 0;
    if (!closed || vertexCount_ < 2) return;
    DrawingObject closing = segment_;
    const DxfPolylineSegmentFields segment{closing};
    segment.end() = PointF{firstX_, firstY_};
    segment.bulge() = segmentBulge_;
    keep(closing, Kind::DxfPolylineSegment);
}

} // namespace pel::dxfscan
