// The BLOCKS of the hatch groups and the plain entities: lines, circles,
// arcs, ellipses as closed polylines, points, texts and the hatch inserts.
#include "dxf/dxf_writer.h"

#include "model/angles.h"
#include "model/dxf_text_aspect.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/point.h"
#include "model/kinds/text.h"
#include "model/numbers.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pel::dxf {

EntityStyle resolveEntityStyle(const DrawingObject& o) {
    EntityStyle st;
    for (int i = 0; i < 8; ++i)
        if (o.colour == Colour::Pens[i]) st.colour = static_cast<char>('1' + i);
    // An angular dimension keeps its arrow style where the others keep their
    // line style.
    if (o.kind != Kind::AngularDimension) {
        static constexpr const char* Names[] = {"CONTINUOUS", "DASHED", "DOT", "CENTER", "BORDER"};
        if (o.lineStyle >= 0 && o.lineStyle <= 4) st.lineType = Names[o.lineStyle];
    }
    return st;
}

Point textBaselinePoint(Point anchor, double angle, double h) {
    if (angle > TwoPi) angle -= TwoPi;
    if (angle < 0) angle += TwoPi;
    // Within a degree of an axis the shift runs exactly along it.
    double dx, dy;
    if (angle < RadiansPerDegree || angle > 6.265732) {
        dx = 0, dy = h;
    } else if (angle > 1.553343 && angle < 1.5882496) {
        dx = h, dy = 0;
    } else if (angle > 3.1241394 && angle < 3.1590459) {
        dx = 0, dy = -h;
    } else if (angle > 4.6949357 && angle < 4.7298423) {
        dx = -h, dy = 0;
    } else {
        dx = h * std::sin(angle), dy = h * std::cos(angle);
    }
    return {anchor.x + dx, anchor.y + dy};
}

int arcChordCount(double startAngle, double endAngle) {
    double sweep = endAngle - startAngle;
    if (sweep < 0) sweep += TwoPi;
    const double n = roundHalfEven(sweep / 0.5235988);
    if (!(n >= 4)) return 4; // also an angle no row should hold
    return n > 12 ? 12 : static_cast<int>(n);
}

std::vector<Point> arcChordPoints(double cx, double cy, double r, double startAngle, double endAngle) {
    double sweep = endAngle - startAngle;
    if (sweep < 0) sweep += TwoPi;
    const int n = arcChordCount(startAngle, endAngle);
    const double step = sweep / n;
    std::vector<Point> pts;
    pts.reserve(static_cast<size_t>(n) + 1);
    double a = startAngle;
    pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    for (int k = 1; k < n; ++k) {
        a += step;
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    pts.push_back({cx + r * std::cos(endAngle), cy - r * std::sin(endAngle)});
    return pts;
}

Writer::Writer(AppState& s, int16_t highestLayer)
    : s_(s), rows_(s.objects.rows), end_(std::min(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1)),
      highestLayer_(highestLayer) {
    // Room for the whole file at once, so that a large selection is not
    // copied over and over as it grows.
    size_t estimate = 24 * 1024;
    for (int32_t i = 1; i < end_; ++i) {
        const DrawingObject& o = rows_[static_cast<size_t>(i)];
        if (o.status != Status::Sel) continue;
        estimate += o.kind == Kind::Ellipse                                    ? 4800
                    : o.kind == Kind::Circle || o.kind >= Kind::OrthoDimension ? 1600
                                                                               : 240 + o.text.size();
    }
    out_.reserve(estimate);
    // An aspect that is not one the setting takes would leave a group no
    // reader reads; the file then carries the aspect texts start with.
    const std::string& a = s.settings.dxfTextAspect;
    aspect_ = usableDxfTextAspect(a) ? a : DxfTextAspectDefault;
    nameLayers();
    nameStyles();
}

const std::string& Writer::layerName(int16_t layer) const {
    static const std::string Outside = "0";
    if (layer < 0 || static_cast<size_t>(layer) >= layerNames_.size()) return Outside;
    return layerNames_[static_cast<size_t>(layer)];
}

const std::string& Writer::styleName(const std::string& font) {
    static const std::string Standard = "STANDARD";
    if (font.empty()) return Standard;
    // Texts that follow one another mostly share their font.
    if (!lastFont_ || *lastFont_ != font) {
        lastStyle_ = styleOfFont_.at(font);
        lastFont_ = &font;
    }
    return fontStyles_[lastStyle_].first;
}

void Writer::entityStart(const char* type, const DrawingObject& o, const char* lineType, char colour) {
    out_.pair(0, type);
    out_.code(8);
    out_.raw(layerName(o.layer));
    out_.pair(6, lineType);
    out_.code(62);
    out_.raw(std::string_view(&colour, 1));
}

void Writer::blocks() {
    // Every group that starts gets its own block, closed before the next
    // starts or at the end of the pass, so a group whose last member was
    // left out of the selection still makes a whole block.
    bool open = false;
    EntityStyle blockStyle;
    float baseX = 0, baseY = 0;
    const DrawingObject* last = nullptr;
    // Each member in its own colour, as an imported block's members differ;
    // the line type stays the first member's.
    char memberColour = '2';
    auto endBlock = [&] {
        out_.pair(0, "ENDBLK");
        out_.code(8);
        out_.raw(layerName(last->layer));
        out_.pair(6, blockStyle.lineType);
        out_.code(62);
        out_.raw(std::string_view(&blockStyle.colour, 1));
        open = false;
    };
    auto blockLine = [&](const DrawingObject& m, double xa, double ya, double xb, double yb) {
        entityStart("LINE", m, blockStyle.lineType, memberColour);
        out_.number(10, fileX(xa) - baseX);
        out_.number(20, fileY(ya) - baseY);
        out_.pair(30, "0.0");
        out_.number(11, fileX(xb) - baseX);
        out_.number(21, fileY(yb) - baseY);
        out_.pair(31, "0.0");
    };
    auto member = [&](const DrawingObject& m) {
        last = &m;
        memberColour = resolveEntityStyle(m).colour;
        switch (m.kind) {
        case Kind::Line: {
            const LineFields l{m};
            blockLine(m, l.start().x, l.start().y, l.end().x, l.end().y);
            break;
        }
        case Kind::Circle: {
            const CircleFields c{m};
            const PointF centre = c.centre();
            const double step = TwoPi / 12;
            double a = 0;
            Point prev{centre.x + static_cast<double>(c.radius()), centre.y};
            for (int k = 1; k <= 12; ++k) {
                a += step;
                const Point next{static_cast<float>(centre.x + c.radius() * std::cos(a)),
                                 static_cast<float>(centre.y - c.radius() * std::sin(a))};
                blockLine(m, prev.x, prev.y, next.x, next.y);
                prev = next;
            }
            break;
        }
        case Kind::Arc: {
            const ArcFields arc{m};
            const std::vector<Point> pts =
                arcChordPoints(arc.centre().x, arc.centre().y, arc.radius(), arc.startAngle(), arc.endAngle());
            for (size_t k = 1; k < pts.size(); ++k) blockLine(m, pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y);
            break;
        }
        case Kind::Point: {
            const PointF p = PointFields{m}.position();
            blockLine(m, p.x, p.y, p.x, p.y);
            break;
        }
        default: break;
        }
    };

    for (int32_t i = 1; i < end_; ++i) {
        const DrawingObject& o = rows_[static_cast<size_t>(i)];
        if (o.status != Status::Sel || o.dxfTag == "ENT") continue;
        if (o.text == "Beginhatch") {
            if (open) endBlock();
            blockStyle = resolveEntityStyle(o);
            // The first member's first pair: a line's start, a circle's or an
            // arc's centre, a point.
            baseX = fileX(o.x1);
            baseY = fileY(o.y1);
            out_.pair(0, "BLOCK");
            out_.code(8);
            out_.raw(layerName(o.layer));
            out_.pair(6, "CONTINUOUS");
            out_.code(62);
            out_.raw(std::string_view(&blockStyle.colour, 1));
            out_.pair(2, o.dxfTag);
            out_.int6(70, 0);
            out_.pair(10, "0.0");
            out_.pair(20, "0.0");
            out_.pair(30, "0.0");
            open = true;
            member(o);
        } else if (o.text == "Hatch" && open) {
            member(o);
        } else if (o.text == "Endhatch" && open) {
            member(o);
            endBlock();
        }
    }
    if (open) endBlock();
    out_.pair(0, "ENDSEC");
    out_.pair(0, "SECTION");
    out_.pair(2, "ENTITIES");
}

void Writer::plainText(const DrawingObject& o, EntityStyle st) {
    const TextFields t{o};
    const PointF out = t.outputPoint(), in = t.insertionPoint();
    const float h = t.height() / 12.0f;
    const double angle = t.angle() * RadiansPerDegree;
    const Point q1 = textBaselinePoint({out.x / 12.0f, out.y / 12.0f}, angle, h);
    const Point q2 = textBaselinePoint({in.x / 12.0f, in.y / 12.0f}, angle, h);
    entityStart("TEXT", o, st.lineType, st.colour);
    out_.number(10, static_cast<float>(q1.x));
    out_.number(20, -static_cast<float>(q1.y));
    out_.pair(30, "0.0");
    out_.number(40, h);
    out_.textString(1, t.string());
    out_.keptNumber(50, t.angle());
    out_.code(41);
    out_.raw(aspect_);
    out_.pair(7, styleName(t.font()));
    // Left, centre and right; a justification the program does not set
    // itself (texts brought in from elsewhere) is written as left so that a
    // value always follows its code.
    out_.int6(72, t.justification() == 2 ? 1 : t.justification() == 1 ? 2 : 0);
    out_.number(11, static_cast<float>(q2.x));
    out_.number(21, -static_cast<float>(q2.y));
    out_.pair(31, "0.0");
}

void Writer::ellipse(const DrawingObject& o, EntityStyle st) {
    entityStart("POLYLINE", o, st.lineType, st.colour);
    out_.int6(66, 1);
    out_.int6(70, 1);
    const EllipseFields el{o};
    const PointF centre = el.centre(), end = el.axisEnd();
    const float cx = fileX(centre.x), cy = fileY(centre.y), ex = fileX(end.x), ey = fileY(end.y);
    const double dx = ex - cx, dy = cy - ey, r = el.axisRatio();
    const double a = std::sqrt(dx * dx + dy * dy);
    const double ux = a > 0 ? dx / a : 0, uy = a > 0 ? dy / a : 0;
    double t = 0;
    for (int k = 1; k <= 48; ++k) {
        t += 0.1308997;
        const double c = a * std::cos(t), sn = r * a * std::sin(t);
        entityStart("VERTEX", o, st.lineType, st.colour);
        out_.number(10, static_cast<float>(cx + c * ux - sn * uy));
        out_.number(20, static_cast<float>(cy - c * uy - sn * ux));
        out_.pair(30, "0.0");
        out_.pair(42, "0.0");
    }
    out_.pair(0, "SEQEND");
}

void Writer::entities() {
    for (int32_t i = 1; i < end_; ++i) {
        const DrawingObject& o = rows_[static_cast<size_t>(i)];
        if (o.status != Status::Sel) continue;
        const bool plain = o.dxfTag == "ENT";
        const EntityStyle st = resolveEntityStyle(o);
        switch (o.kind) {
        case Kind::Line:
        case Kind::Point: {
            if (!plain) break;
            // A point is written as a line of no length.
            const PointF a = o.kind == Kind::Line ? LineFields{o}.start() : PointFields{o}.position();
            const PointF b = o.kind == Kind::Line ? LineFields{o}.end() : a;
            entityStart("LINE", o, st.lineType, st.colour);
            out_.number(10, fileX(a.x));
            out_.number(20, fileY(a.y));
            out_.pair(30, "0.0");
            out_.number(11, fileX(b.x));
            out_.number(21, fileY(b.y));
            out_.pair(31, "0.0");
            break;
        }
        case Kind::Circle:
        case Kind::Arc: {
            if (!plain) break;
            // An arc keeps its circle in the fields a circle does.
            const CircleFields c{o};
            entityStart(o.kind == Kind::Circle ? "CIRCLE" : "ARC", o, st.lineType, st.colour);
            out_.number(10, fileX(c.centre().x));
            out_.number(20, fileY(c.centre().y));
            out_.pair(30, "0.0");
            out_.number(40, c.radius() / 12.0f);
            if (o.kind == Kind::Arc) {
                const ArcFields a{o};
                out_.number(50, a.startAngle() * DegreesPerRadian);
                out_.number(51, a.endAngle() * DegreesPerRadian);
            }
            break;
        }
        case Kind::Ellipse: ellipse(o, st); break;
        case Kind::Text: plainText(o, st); break;
        default: break;
        }
    }
    for (int32_t i = 1; i < end_; ++i) {
        const DrawingObject& o = rows_[static_cast<size_t>(i)];
        if (o.status != Status::Sel || o.text != "Beginhatch") continue;
        const EntityStyle st = resolveEntityStyle(o);
        entityStart("INSERT", o, "CONTINUOUS", st.colour);
        out_.pair(2, o.dxfTag);
        out_.number(10, fileX(o.x1));
        out_.number(20, fileY(o.y1));
        out_.pair(30, "0.0");
    }
    out_.pair(0, "ENDSEC");
    out_.pair(0, "EOF");
}

} // namespace pel::dxf
