// Open DXF: the file read apart from the drawing, its rows converted to drawing
// units, placed, counted against the room, and the closing message.
#include "dxf/dxf_import.h"

#include "dxf/dxf_inserts.h"
#include "dxf/dxf_text_codes.h"

#include "core/status.h"
#include "core/undo.h"
#include "display/extent_points.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "display/view.h"
#include "display/zoom.h"
#include "files/current_settings.h"
#include "files/drawing_file.h"
#include "files/file_io.h"
#include "files/file_menu.h"
#include "files/file_names.h"
#include "files/layer_list.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/dimension_settings.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dxf_polyline_segment.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/layer_name.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace pel {

namespace {

// The view in which texts are measured while a file is read: this many
// drawing units high.
constexpr float ReadingViewHeight = 960;

float length(PointF a, PointF b) { return static_cast<float>(distance(a, b)); }

// A point of the file (y upward, in inches) in drawing units.
PointF inDrawingUnits(PointF p) { return {p.x * 12, p.y * -12}; }

// The arc's start, end and mid points from its centre, radius and angles.
void completeArc(DrawingObject& o) {
    const ArcFields arc{o};
    const PointF c = arc.centre();
    arc.start() = pointAtAngle(c, arc.radius(), arc.startAngle());
    arc.end() = pointAtAngle(c, arc.radius(), arc.endAngle());
    arc.middle() = pointAtAngle(c, arc.radius(), middleAngle(arc.startAngle(), arc.endAngle()));
}

// Moves a text's alignment points from the baseline up to the top of the
// text (dxfTextUp).
void moveToTop(DrawingObject& o) {
    const TextFields t{o};
    const DxfTextUp up = dxfTextUp(t.angle(), t.height());
    const RowPoint<DrawingObject> out = t.outputPoint(), in = t.insertionPoint();
    out = PointF{static_cast<float>(out.x + up.dx), static_cast<float>(out.y + up.dy)};
    in = PointF{static_cast<float>(in.x + up.dx), static_cast<float>(in.y + up.dy)};
}

// A row a drawing can hold: within the bound, and of no negative size; a
// text of none either, which would show at the size of whatever was drawn
// before it.
bool soundRow(const DrawingObject& o) {
    // An arc keeps its radius where a circle does.
    if ((o.kind == Kind::Circle || o.kind == Kind::Arc) && CircleFields{o}.radius() < 0) return false;
    if (o.kind == Kind::Text && !(TextFields{o}.height() > 0)) return false;
    return rowWithinBound(o);
}

// A text's angle within a turn, and its points at its top.
void textToItsTop(DrawingObject& o) {
    const TextFields t{o};
    if (t.angle() < 0) t.angle() += 360;
    moveToTop(o);
}

void convertText(AppState& s, DrawingObject& o) {
    const TextFields t{o};
    textToItsTop(o);
    t.font() = s.ui.settsFontName;
    // A row that cannot stay is not measured: it is left out afterwards.
    if (!soundRow(o)) return;
    const float w = measureTextWidth(s, t.font(), t.height(), t.string());
    t.width() = w;
    const RowPoint<DrawingObject> out = t.outputPoint(), in = t.insertionPoint();
    const float dx = in.x - out.x, dy = out.y - in.y;
    const float l = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    float ux = 0, uy = 0;
    if (l != 0) {
        ux = dx / l, uy = dy / l;
    } else {
        // Many programs write a justified text's two points alike (or only
        // one): its baseline then runs along its rotation.
        const double a = t.angle() / DegreesPerRadian;
        ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
    }
    float& justification = t.justification();
    if (justification == 0) {
        out = in;
    } else if (justification == 2) {
        out = PointF{in.x - (w / 2) * ux, in.y + (w / 2) * uy};
    } else if (justification == 1) {
        out = PointF{in.x - w * ux, in.y + w * uy};
    } else if (justification == 5) {
        // A fit text is centred between its two points at its own width.
        const float mx = out.x + (l / 2) * ux, my = out.y - (l / 2) * uy;
        out = PointF{mx - (w / 2) * ux, my + (w / 2) * uy};
        in = PointF{mx, my};
        justification = 2;
    }
}

void convertSegment(DrawingObject& o) {
    const DxfPolylineSegmentFields segment{o};
    const float bulge = segment.bulge();
    const PointF p1 = inDrawingUnits(segment.start()), p3 = inDrawingUnits(segment.end());
    std::optional<DxfArc> arc;
    if (bulge != 0) {
        const float l = length(p1, p3);
        float ux = 0, uy = 0;
        if (l != 0) ux = (p3.x - p1.x) / l, uy = (p1.y - p3.y) / l;
        const float c = l / 2;
        const PointF mid{p1.x + c * ux, p1.y - c * uy};
        const float sagitta = c * bulge;
        arc = bulgeArcThroughThreePoints(p1, PointF{mid.x + sagitta * uy, mid.y + sagitta * ux}, p3);
    }
    if (!arc) {
        // No bulge, or one that fixes no circle: the segment stays straight.
        const LineFields line{o};
        line.start() = p1;
        line.end() = p3;
        o.kind = Kind::Line;
        return;
    }
    const ArcFields made{o};
    made.centre() = PointF{arc->cx, arc->cy};
    made.radius() = arc->radius;
    made.startAngle() = arc->startAngle;
    made.endAngle() = arc->endAngle;
    completeArc(o);
    // The row keeps its status: a block's rows are "out" once an insert
    // names the block.
    o.kind = Kind::Arc;
}

std::string countText(int64_t n, const char* one, const char* many) { return groupedCount(n) + (n == 1 ? one : many); }

// "A", "A and B", "A, B and C".
std::string listText(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

// The closing line on the kinds of entity the reader passes over: "12
// LWPOLYLINE and 3 MTEXT entities were not read." A few kinds are named,
// the rest counted together.
std::string kindsNotReadText(const std::vector<DxfKindNotRead>& kinds) {
    constexpr size_t Named = 6;
    std::vector<std::string> parts;
    int64_t total = 0, others = 0;
    for (const DxfKindNotRead& k : kinds) {
        // A kind met only in blocks nothing inserts is not told; fitted
        // surfaces are told in words of their own.
        if (k.count == 0 || k.kind == DxfFittedSurface) continue;
        total += k.count;
        if (k.kind.empty() || parts.size() == Named) others += k.count;
        else parts.push_back(groupedCount(k.count) + " " + k.kind);
    }
    if (total == 0) return {};
    if (others > 0) parts.push_back(countText(others, " entity of another kind", " entities of other kinds"));
    std::string text = listText(parts);
    if (others == 0) text += total == 1 ? " entity" : " entities";
    return text + (total == 1 ? " was not read." : " were not read.");
}

// The closing line on the inserts of blocks the file does not define: "1
// insert of the block GHOSTQ, which the file does not define, was left out."
// A few blocks are named, the rest counted. Where the names of some inserts
// were not kept, those inserts are counted by themselves: "3,000,000 inserts
// of blocks the file does not define were left out: those of the blocks A,
// B, C and 80,097 others, and 2,919,900 more whose names were not kept."
std::string blocksNotDefinedText(const std::vector<DxfBlockNotDefined>& blocks) {
    constexpr size_t Named = 3;
    int64_t total = 0, others = 0, unnamed = 0;
    std::vector<std::string> names;
    for (const DxfBlockNotDefined& b : blocks) {
        total += b.count;
        if (b.name.empty()) unnamed += b.count;
        else if (names.size() < Named) names.push_back(shownBlockName(b.name));
        else ++others;
    }
    if (total == 0) return {};
    if (others > 0) names.push_back(countText(others, " other", " others"));
    if (unnamed == 0)
        return countText(total, " insert of the ", " inserts of the ") + (names.size() == 1 ? "block " : "blocks ") +
               listText(names) + ", which the file does not define, " + (total == 1 ? "was" : "were") + " left out.";
    std::string text = countText(total, " insert", " inserts") + " of blocks the file does not define " +
                       (total == 1 ? "was" : "were") + " left out";
    if (names.empty()) return text + (unnamed == 1 ? ", its block's name not kept." : ", their names not kept.");
    return text + ": those of the " + (names.size() == 1 ? "block " : "blocks ") + listText(names) + ", and " +
           countText(unnamed, " more whose name was not kept.", " more whose names were not kept.");
}

// The closing line on the smoothed meshes: "2 smoothed meshes of site.dxf
// were drawn by their control meshes: their fitted surfaces were left out."
std::string fittedSurfacesText(const std::vector<DxfKindNotRead>& kinds, const std::string& title) {
    const auto it =
        std::find_if(kinds.begin(), kinds.end(), [](const DxfKindNotRead& k) { return k.kind == DxfFittedSurface; });
    const int64_t n = it == kinds.end() ? 0 : it->count;
    if (n == 0) return {};
    return countText(n, " smoothed mesh of ", " smoothed meshes of ") + title +
           (n == 1 ? " was drawn by its control mesh: its fitted surface was left out."
                   : " were drawn by their control meshes: their fitted surfaces were left out.");
}

// The closing line on what was drawn otherwise than the file has it: "3 arcs
// in unevenly scaled blocks were drawn as circular arcs."
std::string drawnOtherwiseText(const DxfLeftOut& counts) {
    const int64_t n = counts.circularArcs;
    if (n == 0) return {};
    return n == 1 ? "1 arc in an unevenly scaled block was drawn as a circular arc."
                  : groupedCount(n) + " arcs in unevenly scaled blocks were drawn as circular arcs.";
}

// The closing line on the elliptic arcs too small for their lines: "2
// elliptic arcs of site.dxf are too small for lines a drawing unit long to
// follow them closely: they were drawn with fewer lines."
std::string coarseArcsText(const DxfLeftOut& counts, const std::string& title) {
    const int64_t n = counts.coarseArcs;
    if (n == 0) return {};
    return countText(n, " elliptic arc of ", " elliptic arcs of ") + title +
           (n == 1 ? " is too small for lines a drawing unit long to follow it closely: it was drawn with fewer lines."
                   : " are too small for lines a drawing unit long to follow them closely: they were drawn with fewer "
                     "lines.");
}

// The closing line on the texts written mirrored: "2 texts of site.dxf are
// written backward or upside down and were drawn reading normally, where
// the file places them."
std::string mirroredTextsText(const DxfLeftOut& counts, const std::string& title) {
    const int64_t n = counts.textsMirrored;
    if (n == 0) return {};
    return countText(n, " text of ", " texts of ") + title +
           (n == 1 ? " is written backward or upside down and was drawn reading normally, where the file places it."
                   : " are written backward or upside down and were drawn reading normally, where the file places "
                     "them.");
}

// The closing lines on how the file's texts and names were read: a code page
// the reader does not know, the characters the drawing's code page lacks, and
// texts too long for the drawing.
std::string textsReadText(const DxfScan& scan, const std::string& title) {
    std::string text;
    if (scan.codePageGuessed)
        text = "The code page " + (scan.codePageName.empty() ? std::string() : scan.codePageName + " ") + "that " +
               title + " declares is not known: its texts were read as Windows-1252.";
    if (const int32_t n = scan.charactersReplaced; n > 0)
        text += (text.empty() ? "" : " ") + countText(n, " character", " characters") + " of " + title +
                (n == 1 ? " is" : " are") + " not in the drawing's code page, Windows-1252, and " +
                (n == 1 ? "was" : "were") + " read as \"?\".";
    if (const int32_t n = scan.textsCut; n > 0)
        text += (text.empty() ? "" : " ") + countText(n, " text or name", " texts or names") + " of " + title +
                (n == 1 ? " was" : " were") + " longer than the 65,535 characters a text can hold and " +
                (n == 1 ? "was" : "were") + " cut there.";
    return text;
}

// The layers the file hides (off or frozen), hidden as the file has them;
// and the working layer, which stays shown, where the file hides it: how
// ("off", "frozen" or both), empty where it does not.
struct HiddenLayers {
    std::vector<std::string> names;
    std::string working, workingHiddenAs;
};

// The closing lines on the layers the file hides: "2 layers were off or
// frozen in the file and are hidden: FROZEN, OFF. The layer 0 was off in the
// file and is shown: it is the working layer." A few are named, the rest
// counted.
std::string hiddenLayersText(const HiddenLayers& hidden) {
    constexpr size_t Named = 10;
    const std::vector<std::string>& layers = hidden.names;
    std::string text;
    if (!layers.empty()) {
        std::string names;
        for (size_t i = 0; i < layers.size() && i < Named; ++i)
            names += (i == 0 ? "" : ", ") + shownBlockName(layers[i]);
        if (layers.size() > Named)
            names += " and " + countText(static_cast<int64_t>(layers.size() - Named), " other", " others");
        const bool one = layers.size() == 1;
        text = countText(static_cast<int64_t>(layers.size()), " layer", " layers") + (one ? " was" : " were") +
               " off or frozen in the file and " + (one ? "is" : "are") + " hidden: " + names + ".";
    }
    if (!hidden.workingHiddenAs.empty())
        text += (text.empty() ? "" : " ") + std::string("The layer ") + shownBlockName(hidden.working) + " was " +
                hidden.workingHiddenAs + " in the file and is shown: it is the working layer.";
    return text;
}

// The closing line on the names entities use without a layer record that
// found no room: "2 layer names that entities of site.dxf use without a
// layer record did not fit: a drawing can hold 1,000 layers. Their entities
// are on the layer 0."
std::string layerNamesLeftOutText(const DxfScan& scan, const std::string& title, const std::string& zero) {
    const int32_t n = scan.layerNamesLeftOut;
    if (n == 0) return {};
    return (scan.moreLayerNamesLeftOut ? "More than " : "") +
           countText(n, " layer name that entities of ", " layer names that entities of ") + title +
           " use without a layer record did not fit: a drawing can hold 1,000 layers. " +
           (n == 1 ? "Its entities are" : "Their entities are") + " on the layer " + shownBlockName(zero) + ".";
}

// The closing line on inserts nested too deep: "3 inserts nested deeper than
// 20 levels were left out. The block A inserts itself; its copies were cut
// at 20 levels."
std::string tooDeepText(const DxfLeftOut& counts) {
    const int64_t n = counts.cutForDepth;
    if (n == 0) return {};
    const std::string levels = std::to_string(DxfInserts::MaxDepth) + " levels";
    std::string text = countText(n, " insert nested deeper than ", " inserts nested deeper than ") + levels +
                       (n == 1 ? " was left out." : " were left out.");
    if (!counts.selfInserting.empty())
        text += " The block " + shownBlockName(counts.selfInserting) + " inserts itself; its copies were cut at " +
                levels + ".";
    return text;
}

// A length of the file as a message shows it: three figures, whole numbers
// from 100 on.
std::string shownLength(double v) {
    if (v >= 100) return groupedCount(static_cast<int64_t>(std::llround(v)));
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

// The closing line on entities far from the origin: "2 entities of site.dxf
// lie so far from the origin that their details are lost: ..."
std::string farFromOriginText(const DxfLeftOut& counts, const std::string& title) {
    const int64_t n = counts.farFromOrigin;
    if (n == 0) return {};
    return countText(n, " entity of ", " entities of ") + title + (n == 1 ? " lies" : " lie") +
           " so far from the origin that " + (n == 1 ? "its details are" : "their details are") +
           " lost: the smallest detail kept there is " + shownLength(counts.coarsestStep) +
           ". Move the drawing nearer the origin in the program that wrote it.";
}

// The closing line on values that do not read as numbers: "30 values of
// site.dxf could not be read as numbers, the first on line 12: their
// entities were left out." In the tables each is taken as not given.
std::string valuesUnreadText(const DxfValuesUnread& unread, const std::string& where, bool tables) {
    const int32_t n = unread.values;
    if (n == 0) return {};
    const std::string line = groupedCount(unread.firstLine);
    if (n == 1)
        return "1 value " + where + " could not be read as a number, on line " + line +
               (tables ? ": it was read as if the file did not give it." : ": its entity was left out.");
    return groupedCount(n) + " values " + where + " could not be read as numbers, the first on line " + line +
           (tables ? ": they were read as if the file did not give them." : ": their entities were left out.");
}

// What was left out, each reason its own sentence.
std::vector<std::string> leftOutParts(const DxfScan& scan, const DxfLeftOut& leftOut, const std::string& title) {
    std::vector<std::string> parts;
    if (leftOut.room > 0)
        parts.push_back(countText(leftOut.room, " object", " objects") + " of " + title +
                        " did not fit: a drawing can hold 79,900 objects.");
    parts.push_back(valuesUnreadText(scan.valuesUnread, "of " + title, false));
    if (leftOut.invalid > 0)
        parts.push_back(countText(leftOut.invalid, " entity", " entities") + " of " + title +
                        " held numbers no drawing can hold.");
    if (const int32_t n = leftOut.textsWithoutHeight; n > 0)
        parts.push_back(countText(n, " text", " texts") + " of " + title +
                        (n == 1 ? " has no height, and its style gives none: it was left out."
                                : " have no height, and their styles give none: they were left out."));
    if (scan.layersLeftOut > 0)
        parts.push_back(countText(scan.layersLeftOut, " layer", " layers") + " of " + title +
                        " did not fit: a drawing can hold 1,000 layers.");
    if (const int32_t n = scan.notInPlane; n > 0)
        parts.push_back(countText(n, " entity not lying in the drawing plane was left out.",
                                  " entities not lying in the drawing plane were left out."));
    if (const int32_t n = scan.sheetEntities; n > 0)
        parts.push_back(countText(n, " entity of the sheet (paper space) was left out.",
                                  " entities of the sheet (paper space) were left out."));
    if (const int64_t n = leftOut.invisible; n > 0)
        parts.push_back(
            countText(n, " entity", " entities") + " of " + title +
            (n == 1 ? " is marked invisible and was left out." : " are marked invisible and were left out."));
    parts.push_back(tooDeepText(leftOut));
    parts.push_back(blocksNotDefinedText(leftOut.blocksNotDefined));
    parts.push_back(fittedSurfacesText(scan.kindsNotRead, title));
    parts.push_back(kindsNotReadText(scan.kindsNotRead));
    return parts;
}

// The parts that say something, one after the other.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        if (!part.empty()) text += (text.empty() ? "" : " ") + part;
    return text;
}

// The closing message of an import: what was left out, then how the texts
// were read, what was drawn otherwise and which layers are hidden; empty
// when all went as written.
std::string closingMessage(const DxfScan& scan, const DxfLeftOut& leftOut, const std::string& title,
                           const HiddenLayers& hiddenLayers, const std::string& zero) {
    std::string told = joined(leftOutParts(scan, leftOut, title));
    if (!told.empty()) told += " The rest was opened.";
    std::vector<std::string> notes{told};
    if (scan.endMarkerMissing)
        notes.push_back("The end marker (EOF) of " + title +
                        " is missing: it was read to the end of its last section.");
    notes.push_back(valuesUnreadText(scan.tableValuesUnread, "in the tables of " + title, true));
    notes.push_back(textsReadText(scan, title));
    notes.push_back(drawnOtherwiseText(leftOut));
    notes.push_back(coarseArcsText(leftOut, title));
    notes.push_back(mirroredTextsText(leftOut, title));
    notes.push_back(farFromOriginText(leftOut, title));
    notes.push_back(layerNamesLeftOutText(scan, title, zero));
    notes.push_back(hiddenLayersText(hiddenLayers));
    return joined(notes);
}

// The layers the file hides (off or frozen) are hidden as Layers > Off hides
// a layer, all but the working layer, which new objects go onto; their names
// are given back, and how the file hides the working layer.
HiddenLayers hideLayers(AppState& s, const DxfLooks& looks) {
    HiddenLayers hidden;
    std::vector<char> off(static_cast<size_t>(s.layers.layerCount), 0);
    for (int32_t l = 0; l < s.layers.layerCount; ++l) {
        const DxfLayerStyle* style = looks.layer(static_cast<int16_t>(l));
        if (!style || !style->hidden()) continue;
        LayerTable::Row& r = s.layers.rows[static_cast<size_t>(l)];
        if (l == s.settings.workingLayer) {
            hidden.working = r.layerName;
            hidden.workingHiddenAs = style->off && style->frozen ? "off and frozen" : style->off ? "off" : "frozen";
            continue;
        }
        r.layerState = "Off:";
        off[static_cast<size_t>(l)] = 1;
        hidden.names.push_back(r.layerName);
    }
    if (hidden.names.empty()) return hidden;
    ObjectTable& t = s.objects;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        DrawingObject& o = t[i];
        if (o.layer >= 0 && o.layer < s.layers.layerCount && off[static_cast<size_t>(o.layer)] && o.visible())
            o.status = Status::Off;
    }
    return hidden;
}

} // namespace

std::optional<DxfArc> bulgeArcThroughThreePoints(PointF p1, PointF p2, PointF p3) {
    const float d13 = length(p1, p3);
    const float d12 = length(p1, p2);
    if (d13 == 0 || d12 == 0) return std::nullopt;
    const float a1 = (p3.x - p1.x) / d13, b1 = (p1.y - p3.y) / d13;
    const PointF q{p1.x + d12 * a1, p1.y - d12 * b1};
    const float dq = length(q, p2);
    const float k = dq * ((dq / 2) / d12);
    const PointF f{q.x - k * a1, q.y + k * b1};
    const float h = length(f, p2);
    const float p = d12 / 2;
    const float qh = p * (h / d12);
    const float half = static_cast<float>(std::sqrt(static_cast<double>(p * p - qh * qh)));
    const float t = d13 / 2 - half;
    if (qh == 0) return std::nullopt;
    const float e = t * (p / qh);
    const float a2 = (p2.x - p1.x) / d12, b2 = (p1.y - p2.y) / d12;
    const PointF p5{p2.x + 10000 * b2, p2.y + 10000 * a2}, p7{p2.x - 10000 * b2, p2.y - 10000 * a2};
    const float d5 = length(p3, p5), d7 = length(p3, p7);
    const PointF m{p1.x + p * a2, p1.y - p * b2};
    if (!(d5 < d7) && !(d5 > d7)) return std::nullopt;
    const bool clockwise = d5 < d7;
    DxfArc arc;
    arc.cx = clockwise ? m.x + e * b2 : m.x - e * b2;
    arc.cy = clockwise ? m.y + e * a2 : m.y - e * a2;
    const PointF c{arc.cx, arc.cy};
    arc.radius = length(c, p1);
    if (!std::isfinite(arc.cx) || !std::isfinite(arc.cy) || !std::isfinite(arc.radius)) return std::nullopt;
    const double at3 = angleAbout(c, p3).value_or(0), at1 = angleAbout(c, p1).value_or(0);
    // A clockwise arc from p1 to p3 is the counter-clockwise one from p3 to p1.
    arc.startAngle = clockwise ? at3 : at1;
    arc.endAngle = clockwise ? at1 : at3;
    return arc;
}

namespace {

void convertRow(AppState& s, DrawingObject& o) {
    switch (o.kind) {
    case Kind::Line: {
        const LineFields line{o};
        line.start() = inDrawingUnits(line.start());
        line.end() = inDrawingUnits(line.end());
        break;
    }
    case Kind::Circle:
    case Kind::Arc: {
        // An arc keeps its centre and radius where a circle does.
        const CircleFields circle{o};
        circle.centre() = inDrawingUnits(circle.centre());
        circle.radius() *= 12;
        if (o.kind == Kind::Arc) completeArc(o);
        break;
    }
    case Kind::Ellipse: {
        // The axis end is relative to the centre in the file.
        const EllipseFields e{o};
        const PointF centre = e.centre(), axisEnd = e.axisEnd();
        e.axisEnd() = inDrawingUnits({centre.x + axisEnd.x, centre.y + axisEnd.y});
        e.centre() = inDrawingUnits(centre);
        break;
    }
    case Kind::Text: convertText(s, o); break;
    case Kind::DxfPolylineSegment: convertSegment(o); break;
    default: break;
    }
}

// The texts go to the surface as the scan keeps them, so that other cores
// measure them while the rest of the file is read: in the settings' font, at
// the size the view the rows are converted in gives them.
class TextsMeasuredWhileRead {
public:
    TextsMeasuredWhileRead(Surface& pic, const std::string& font, const DxfRows& rows)
        : pic_(pic), font_(font), rows_(rows) {
        pic_.beginMeasuringAhead();
    }
    ~TextsMeasuredWhileRead() { end(); }
    TextsMeasuredWhileRead(const TextsMeasuredWhileRead&) = delete;
    TextsMeasuredWhileRead& operator=(const TextsMeasuredWhileRead&) = delete;

    void kept(size_t row) {
        waiting_.push_back(row);
        if (waiting_.size() >= Handful) hand();
    }
    // Once the last is measured the surface is free for anything else, a
    // message box's repaint too.
    void end() {
        if (ended_) return;
        ended_ = true;
        hand();
        pic_.endMeasuringAhead();
    }

private:
    // As many as the surface's threads take at a time, or a few times that:
    // the rows are only read while they stay where they are.
    static constexpr size_t Handful = 256;

    void hand() {
        texts_.clear();
        for (const size_t row : waiting_) {
            const TextFields t{rows_[row]};
            if (t.height() > 0)
                texts_.push_back(
                    {font_, measuredTextSize(ReadingViewHeight, pic_.pixelHeight(), t.height()), t.string()});
        }
        waiting_.clear();
        if (!texts_.empty()) pic_.measureAheadMore(texts_);
    }

    Surface& pic_;
    const std::string& font_;
    const DxfRows& rows_;
    std::vector<size_t> waiting_;
    std::vector<TextAhead> texts_;
    bool ended_ = false;
};

// Whether a line, circle, arc or text lies near enough to the origin that
// its numbers hold far less than a hundredth of a unit: its points within
// 2^16 units (a circle's box within 2^17), where neighbouring numbers lie at
// most 1/64 apart. Most rows do, and their boxes are not worked out.
bool nearOrigin(const DrawingObject& o) {
    constexpr float Near = 65536;
    const auto near = [](PointF p) { return std::abs(p.x) <= Near && std::abs(p.y) <= Near; };
    switch (o.kind) {
    case Kind::Line: return near(LineFields{o}.start()) && near(LineFields{o}.end());
    case Kind::Circle: return near(CircleFields{o}.centre()) && std::abs(CircleFields{o}.radius()) <= Near;
    case Kind::Arc: {
        const ArcFields a{o};
        return near(a.start()) && near(a.end()) && near(a.middle());
    }
    case Kind::Text: return near(TextFields{o}.outputPoint());
    default: return false;
    }
}

// Notes a kept row whose numbers, this far from the origin, cannot hold a
// hundredth of its own size: the rounding of its farthest coordinate (half
// the step between neighbouring numbers of the drawing's precision there)
// is weighed against the row's size, not a fixed length, so that a large
// drawing in small units, well drawn far out, is not flagged. A row smaller
// than a drawing unit is weighed as one: what it loses near the origin is
// lost to its own smallness, not to the distance (an arc of almost no
// sweep), and only a coordinate far out rounds by a hundredth of a unit.
void noteFarFromOrigin(const DrawingObject& o, DxfLeftOut& leftOut) {
    if (nearOrigin(o)) return;
    double far = 0, size = 0;
    if (o.kind == Kind::Text) {
        const TextFields t{o};
        far = std::max(std::abs(t.outputPoint().x), std::abs(t.outputPoint().y));
        size = t.height();
    } else {
        PointBox box;
        addShapePoints(o, [&box](double x, double y) { box.add(x, y); });
        if (!box.any) return;
        far = std::max({std::abs(box.left), std::abs(box.right), std::abs(box.top), std::abs(box.bottom)});
        size = std::max(box.right - box.left, box.bottom - box.top);
    }
    constexpr double SmallestWeighed = 1;
    const auto at = static_cast<float>(far);
    const double step = static_cast<double>(std::nextafter(at, std::numeric_limits<float>::infinity()) - at);
    if (!(size > 0) || !std::isfinite(step) || step / 2 <= std::max(size, SmallestWeighed) / 100) return;
    ++leftOut.farFromOrigin;
    leftOut.coarsestStep = std::max(leftOut.coarsestStep, step / 12);
}

// Whether the row is a text the file writes mirrored; the mark is cleared,
// as no drawing keeps it.
bool takeMirroredMark(DrawingObject& o) {
    if (o.kind != Kind::Text || dxfTextWrittenMirrored(o) == 0) return false;
    dxfTextWrittenMirrored(o) = 0;
    return true;
}

// Whether the row is the first line of an elliptic arc drawn coarser than
// its curve needs; the mark is cleared, as no drawing keeps it.
bool takeCoarseMark(DrawingObject& o) {
    if (o.kind != Kind::Line || dxfArcDrawnCoarse(o) == 0) return false;
    dxfArcDrawnCoarse(o) = 0;
    return true;
}

// What becomes of a converted row: it stays, or why it cannot.
DxfRowFate fateOf(const DrawingObject& o) {
    if (soundRow(o)) return DxfRowFate::Stays;
    return o.kind == Kind::Text && TextFields{o}.height() == 0 ? DxfRowFate::NoHeight : DxfRowFate::Unsound;
}

// Whether a converted row can stay, counted by why where it cannot.
bool keptRow(const DrawingObject& o, DxfLeftOut& leftOut) {
    switch (fateOf(o)) {
    case DxfRowFate::Stays: break;
    case DxfRowFate::NoHeight: ++leftOut.textsWithoutHeight; return false;
    case DxfRowFate::Unsound: ++leftOut.invalid; return false;
    }
    noteFarFromOrigin(o, leftOut);
    return true;
}

// Whether a line, circle or arc stays once converted, known without
// converting it: with every number within a thirty-second of the bound, its
// numbers converted (twelve times as large, an arc's points its radius from
// its centre) stay within the bound, and it is the negative radius alone
// that leaves one out. Most rows are so, and converting each twice, once to
// judge it and once to place it, cost as much as reading it.
bool staysConverted(const DrawingObject& row) {
    constexpr auto Inside = static_cast<float>(CoordinateBound / 32);
    switch (row.kind) {
    case Kind::Line: return rowWithin(row, Inside);
    case Kind::Circle:
    case Kind::Arc: return !(CircleFields{row}.radius() < 0) && rowWithin(row, Inside);
    default: return false;
    }
}

// The fate of a row of the drawing as the scan reads it, judged on a copy of
// its numbers converted as the import converts them up to a text's
// measuring, which places a text by its width but leaves it as sound.
DxfRowFate fateWhenRead(AppState& s, const DrawingObject& row) {
    if (staysConverted(row)) return DxfRowFate::Stays;
    DrawingObject o;
    o.kind = row.kind;
    o.x1 = row.x1, o.y1 = row.y1, o.x2 = row.x2, o.y2 = row.y2, o.x3 = row.x3, o.y3 = row.y3;
    o.x4 = row.x4, o.y4 = row.y4, o.x5 = row.x5, o.y5 = row.y5;
    o.arrowStyle = row.arrowStyle, o.arrowSize = row.arrowSize, o.radius = row.radius;
    o.startAngle = row.startAngle, o.endAngle = row.endAngle, o.textAngle = row.textAngle;
    if (o.kind == Kind::Text) textToItsTop(o);
    else convertRow(s, o);
    return fateOf(o);
}

// What the import places: the scanned rows, converted, those kept marked,
// and the copies of the inserts after them. The rows of the blocks inserts
// name and the insert rows are taken only when `retiredFit`.
struct Placed {
    DxfRows& rows;
    std::vector<char> kept;
    bool retiredFit = false;
    DxfCopies copies;
};

// The imported rows become the drawing: the old rows are cleared, the undo
// ring emptied (its records name rows of the drawing that is gone) and the
// layer table holds the file's layers alone. On the way the members of the
// blocks are converted and, with the insert rows, retired; each row takes
// its layer, colour and line style as the file means them; and the last text
// with a height gives the text and arrow sizes and the font. The rows go
// straight into the table, in one pass: a drawing's worth of rows moved
// once more would cost as much as reading them. Rows read into the spare
// rows are placed where they stand, closed up over those left out, and the
// spare rows then become the table.
void takeOver(AppState& s, Placed& placed, const DxfInserts& inserts, const std::vector<std::string>& layerNames) {
    DrawingSettings& d = s.settings;
    ObjectTable& t = s.objects;
    const int32_t oldNext = std::min(t.nextObjectIndex, static_cast<int32_t>(t.rows.size()));
    DxfRows& rows = placed.rows;
    const bool inPlace = rows.inSpare();
    std::vector<DrawingObject>& into = inPlace ? rows.held() : t.rows;
    // No row of the old drawing names an associate any more.
    if (inPlace) into[0] = t[0];
    into[0].associateName = NoName;
    int32_t n = 0;
    const auto take = [&](DrawingObject& from) {
        DrawingObject& o = into[static_cast<size_t>(++n)];
        // A row read from the file names no associate: the scan starts each
        // one with none, and a copy takes its member's.
        if (&o != &from) replaceRow(o, std::move(from));
        // A height the size boxes would refuse is not taken over: a drawing
        // saved with it would open with the start-up sizes instead.
        if (o.kind == Kind::Text && isSettingSize(TextFields{o}.height())) {
            d.arrowSize = d.textSize = TextFields{o}.height();
            d.fontName = TextFields{o}.font();
        }
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!placed.kept[i]) continue;
        DrawingObject& o = rows[i];
        const bool member = inserts.member(i), retired = member || inserts.insertRow(i);
        if (retired && !placed.retiredFit) continue;
        if (member) {
            convertRow(s, o);
            takeMirroredMark(o);
        }
        inserts.looks().resolve(o, nullptr);
        if (retired) o.status = Status::Out;
        take(o);
    }
    for (size_t i = 0; i < placed.copies.size(); ++i) take(placed.copies[i]);
    // The rows past the new drawing are cleared: in the table up to and with
    // the old drawing's next row, in the spare rows as far as any reading
    // wrote them. The rows beyond hold no object: nothing reads them, and
    // whatever makes one an object writes it whole; going through a table's
    // worth of them, out of the cache, would cost a third of taking the new
    // rows over.
    if (inPlace) rows.becomeTable(t.rows, static_cast<size_t>(n) + 1, static_cast<size_t>(oldNext));
    else clearRowsPast(t.rows, static_cast<size_t>(n) + 1, static_cast<size_t>(oldNext) + 1);
    t.nextObjectIndex = n + 1;
    emptyUndoRing(s);
    forgetPickPoints(t, oldNext);

    LayerTable& layers = s.layers;
    for (LayerTable::Row& r : layers.rows) r = LayerTable::Row{};
    layers.layerCount = static_cast<int32_t>(layerNames.size());
    for (int32_t i = 0; i < layers.layerCount; ++i) {
        LayerTable::Row& r = layers.rows[static_cast<size_t>(i)];
        r.layerUsed = "Yes:";
        r.layerState = i == 0 ? "Wk :" : "On :";
        r.layerName = layerNames[static_cast<size_t>(i)];
    }
}

// The rows of the run of lines the scan keeps an elliptic arc as, from its
// first row on: 1 for any other row.
size_t runOfLines(const DxfRows& rows, size_t first) {
    if (rows[first].kind != Kind::Line || rows[first].text != "Beginhatch") return 1;
    size_t last = first;
    while (last + 1 < rows.size() && rows[last].text != "Endhatch") ++last;
    return last - first + 1;
}

// Converts the rows, places the inserts' copies after them and marks, in
// order, the rows a drawing can hold, as many as `rowLimit`, none of a block
// no insert names. Only what the drawing shows takes its room: the rows of
// the blocks inserts name and the insert rows stay, set "out", when the
// drawing has room for them after the copies, and are left out unsaid when
// it has not. The blocks' rows stay in file units until their copies are
// made: whether each can stay is judged on a converted copy of it.
void convertAndPlace(AppState& s, Placed& placed, const DxfInserts& inserts, int32_t rowLimit, DxfLeftOut& leftOut) {
    DxfRows& rows = placed.rows;
    std::vector<char>& kept = placed.kept;
    kept.assign(rows.size(), 0);
    int32_t drawn = 0;
    int64_t retired = 0; // rows set "out" that may stay
    for (size_t i = 0; i < rows.size(); ++i) {
        if (inserts.unused(i)) continue;
        if (inserts.insertRow(i)) {
            // An insert, which has no copies where it cannot stand, is told
            // of once; it needs no converting to be judged.
            kept[i] = inserts.withinBound(i) ? 1 : 0;
            if (!kept[i]) ++leftOut.invalid;
        } else if (inserts.member(i)) {
            // A member is told of through its copies.
            DrawingObject converted = rows[i];
            convertRow(s, converted);
            kept[i] = soundRow(converted) ? 1 : 0;
        } else {
            // A run of lines (an elliptic arc) stays whole or not at all, and
            // is told of as the one entity it is.
            if (const size_t run = runOfLines(rows, i); run > 1 && drawn + static_cast<int64_t>(run) > rowLimit) {
                ++leftOut.room;
                i += run - 1;
                continue;
            }
            DrawingObject& o = rows[i];
            convertRow(s, o);
            if (!keptRow(o, leftOut)) continue;
            if (drawn >= rowLimit) {
                ++leftOut.room;
                continue;
            }
            kept[i] = 1;
            ++drawn;
            if (takeMirroredMark(o)) ++leftOut.textsMirrored;
            if (takeCoarseMark(o)) ++leftOut.coarseArcs;
            continue;
        }
        retired += kept[i];
    }

    const DxfInserts::Convert convert = [&s, &leftOut](DrawingObject& o) {
        convertRow(s, o);
        if (!keptRow(o, leftOut)) return false;
        if (takeMirroredMark(o)) ++leftOut.textsMirrored;
        return true;
    };
    placed.copies.madeAfter(rows);
    inserts.place(rows, rowLimit - drawn, convert, placed.copies, leftOut);
    placed.retiredFit = static_cast<int64_t>(drawn) + static_cast<int64_t>(placed.copies.size()) + retired <= rowLimit;
    s.platform.pic1->measureAhead({});
}

} // namespace

void zoomAllObjects(AppState& s, bool repaint) {
    PointBox box;
    std::vector<int32_t> texts;
    const ObjectTable& t = s.objects;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        const DrawingObject& o = t[i];
        if (!o.visible()) continue;
        if (o.kind == Kind::Text) texts.push_back(i);
        else addShapePoints(o, [&box](double x, double y) { box.add(x, y); });
    }
    // The texts' boxes (three corners each) measured as Zoom All measures
    // them; the points as they stand, unrounded.
    frameWithTexts(
        s, texts, TextCorners::Three, box, [&box](double x, double y) { box.add(x, y); },
        [&s, &box] { fitViewTo(s, box.any, box.left, box.top, box.right, box.bottom); });
    if (repaint) redrawAll(s);
}

void showCurrentSettings(AppState& s) {
    const DrawingSettings& d = s.settings;
    Controls& ui = s.ui;
    ui.settsColour = d.currentColour;
    ui.settsFontName = d.fontName;
    s.platform.pic1->setFontName(d.fontName);
    if (const std::string name = lineStyleName(d.currentLineStyle); !name.empty()) ui.setts = name;

    // A metric style written with a decimal comma shows the comma's mark; on
    // "3 Place Meters", the first metric style, it stands for the style as well.
    const NumberStyleItem* style = nullptr;
    for (const NumberStyleItem& n : NumberStyleItems)
        if (d.unitsCode == n.code) style = &n;
    const bool comma = style && style->metric && d.commaMetric == 1;
    const NumberStyleItem* firstMetric = &NumberStyleItems[0];
    while (!firstMetric->metric) ++firstMetric;
    for (const NumberStyleItem& n : NumberStyleItems)
        ui.setChecked(n.item, &n == style && !(comma && &n == firstMetric));
    ui.setChecked(CommaMetricItem, comma);
    ui.setChecked("dim3", d.arrowStyle == 3);
    ui.setChecked("dim4", d.arrowStyle == 2);
    ui.setChecked("dim5", d.arrowStyle == 1);
    ui.setChecked("dtol2", d.dimTolerance == 0.25f);
    ui.setChecked("dtol3", d.dimTolerance == 0.125f);
    ui.setChecked("dtol4", d.dimTolerance == 0.0625f);
    ui.setChecked("ang1", d.angularDisplay == 0);
    ui.setChecked("ang2", d.angularDisplay == 1);
    for (const ChoiceItem& j : JustificationChoices) ui.setChecked(j.item, d.textJustification == j.value);
}

namespace {

// The refusal of a line longer than any the reader takes: "Line 12 of
// site.dxf is 200,000 bytes long: ..."
std::string lineTooLongText(const DxfPairs::LongLine& line, const std::string& title) {
    return "Line " + groupedCount(line.number) + " of " + title + " is " + groupedCount(line.bytes) +
           " bytes long: the lines of a DXF file are read up to " +
           groupedCount(static_cast<int64_t>(DxfPairs::MaxLineBytes)) + " bytes.";
}

} // namespace

std::string dxfDrawingName(const std::string& fileTitle) {
    const std::string stem = fileTitle.size() > 4 ? fileTitle.substr(0, fileTitle.size() - 4) : fileTitle;
    return stem + ".pmd";
}

FileResult importDxf(AppState& s, const std::string& path, bool repaint) {
    const std::string title = fileTitleOf(path);
    // As many objects as the table holds: a drawing's worth in the program,
    // fewer where a test or the fuzz target gives the reader a smaller table.
    const int32_t tableObjects = std::min(ObjectTable::MaxObjects, static_cast<int32_t>(s.objects.rows.size()) - 1);
    const std::string unchanged = " The drawing was left as it was.";
    DxfScan scan;
    {
        ReadRefusal refusal;
        const ReadableFile file = openFileForReading(path, &refusal);
        const FileFacts& facts = file.facts();
        const FileHandle f = streamOn(file);
        if (!f)
            return reportFailure(s, FileOutcome::CannotRead,
                                 "The file " + title + " could not be read" + unreadableTail(refusal) + unchanged);
        // The shortest entity takes seven bytes ("0", "LINE" and their line
        // ends): room for as many rows as the file can hold, up to a drawing.
        const auto most =
            static_cast<size_t>(std::min<uintmax_t>(facts.size / 7 + 1, static_cast<uintmax_t>(tableObjects)));
        // As a drawing file of more than half the table is read.
        if (most > static_cast<size_t>(tableObjects) / 2) scan.rows.readIntoSpare(s.spareRows, s.objects.rows.size());
        else scan.rows.reserve(most);
        DxfPairs pairs(f.get());
        TextsMeasuredWhileRead texts(*s.platform.pic1, s.ui.settsFontName, scan.rows);
        const DxfScanOutcome read = scanDxf(
            pairs, scan, tableObjects, [&texts](size_t row) { texts.kept(row); },
            [&s](const DrawingObject& row) { return fateWhenRead(s, row); });
        texts.end();
        // A file another program wrote while it was read, the blocks read
        // again after the rest most of all, would open as a mix of two: its
        // size or times tell, or the bytes of a block read again.
        if (!file.unchanged() || scan.changedWhileRead)
            return reportFailure(s, FileOutcome::CannotRead, title + " changed while it was opened." + unchanged);
        if (pairs.failed())
            return reportFailure(s, FileOutcome::CannotRead, "The file " + title + " could not be read." + unchanged);
        if (read == DxfScanOutcome::NotPairs && pairs.binaryDxf())
            return reportFailure(s, FileOutcome::NotADrawing,
                                 "The file " + title +
                                     " is a binary DXF file: binary DXF files are not read. Save the drawing as a "
                                     "text DXF file and open that." +
                                     unchanged);
        if (read == DxfScanOutcome::NotPairs)
            return reportFailure(s, FileOutcome::NotADrawing, "The file " + title + " is not a DXF file." + unchanged);
        if (read == DxfScanOutcome::LineTooLong)
            return reportFailure(s, FileOutcome::NotADrawing, lineTooLongText(pairs.tooLongLine(), title) + unchanged);
        if (read == DxfScanOutcome::Broken)
            return reportFailure(s, FileOutcome::NotADrawing,
                                 "The file " + title + " breaks off before its end." + unchanged);
    }

    // Every layer keeps a row for its name at the end of the table.
    if (scan.layerNames.empty()) scan.layerNames.push_back("0");
    const int32_t rowLimit = tableObjects - static_cast<int32_t>(scan.layerNames.size());
    DxfLeftOut leftOut;
    leftOut.room = scan.rowsLeftOut;
    leftOut.invalid = scan.unsound;
    leftOut.textsWithoutHeight = scan.textsWithoutHeight;
    leftOut.invisible = scan.invisible;
    DxfRows& rows = scan.rows;
    const DxfInserts inserts(scan, leftOut);

    // Texts are measured in a view of a fixed height, whatever was shown.
    Surface& pic = *s.platform.pic1;
    const ScaleRect was = pic.scale();
    const double aspect = pic.pixelHeight() > 0 ? static_cast<double>(pic.pixelWidth()) / pic.pixelHeight() : 1.0;
    assignScale(s, was.left, was.top, ReadingViewHeight * aspect, ReadingViewHeight);
    s.zoom.zoomViewRecorded = 0;

    Placed placed{rows, {}, false, {}};
    convertAndPlace(s, placed, inserts, rowLimit, leftOut);

    takeOver(s, placed, inserts, scan.layerNames);
    DrawingSettings& d = s.settings;
    if (s.objects.nextObjectIndex > 1) {
        const DrawingObject& last = s.objects[s.objects.nextObjectIndex - 1];
        d.currentColour = last.colour;
        d.currentLineStyle = last.lineStyle;
    }
    d.workingLayer = 0;
    const HiddenLayers hiddenLayers = hideLayers(s, inserts.looks());
    startOverInNewDrawing(s); // before the repaint, as an open of a drawing
    zoomAllObjects(s, repaint);
    showCurrentSettings(s);
    for (int32_t l = 0; l < s.layers.layerCount; ++l) {
        DrawingObject& o = newRow(s);
        const LayerNameFields layerName{o};
        layerName.layerRowPlusTwo() = static_cast<float>(l + 2);
        o.status = Status::On;
        layerName.name() = s.layers.rows[static_cast<size_t>(l)].layerName;
        o.kind = Kind::LayerName;
        o.associateName = NoName;
        o.dxfTag = NoName;
        ++s.objects.nextObjectIndex;
    }
    s.file.savedObjectCount = s.objects.nextObjectIndex;
    s.file.undoSinceSave = false;
    s.file.drawingName = dxfDrawingName(title);
    s.folders.dxfFolder = folderOf(path);
    stepDone(s);
    s.ui.label3 = "Set Working Layer";
    listLayerRows(s);

    FileResult r;
    r.records = s.objects.nextObjectIndex - 1;
    int64_t blocksNotDefined = 0;
    for (const DxfBlockNotDefined& b : leftOut.blocksNotDefined) blocksNotDefined += b.count;
    const int64_t setAside = leftOut.room + leftOut.invalid + leftOut.textsWithoutHeight + scan.valuesUnread.entities +
                             scan.layersLeftOut + scan.notInPlane + scan.sheetEntities + leftOut.invisible +
                             leftOut.cutForDepth + blocksNotDefined;
    r.setAside = static_cast<int32_t>(std::min<int64_t>(setAside, std::numeric_limits<int32_t>::max()));
    const std::string zero = scan.layerNames[static_cast<size_t>(std::max<int16_t>(scan.layerZero, 0))];
    const std::string told = closingMessage(scan, leftOut, title, hiddenLayers, zero);
    if (!told.empty()) {
        r.message = told;
        s.platform.dialogs->messageBox(r.message, MsgButtons::Ok, MsgIcon::Information, AppTitle);
    }
    return r;
}

void openDxf(AppState& s) {
    if (!mayReplaceDrawing(s)) {
        s.ui.focus = Focus::Pic1;
        return;
    }
    FileRequest request;
    request.title = "Open DXF File";
    request.initialFolder = dialogFolder(s, s.folders.dxfFolder);
    request.filter = DxfOpenFilter;
    const std::optional<std::string> path = s.platform.dialogs->openFile(request);
    if (path) {
        WaitCursor wait(s, true);
        importDxf(s, *path);
    }
    s.ui.focus = Focus::Pic1;
}

void installDxfImport(Routines& r) { r.commands["fildxf1"] = openDxf; }

} // namespace pel
