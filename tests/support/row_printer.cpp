/*
 * Turns a drawing row into text for a failed comparison to show, such as Point{position=(3, 4),
 * layer=1, status=On and so on. PrintTo() picks the heading, then calls kindFields(), common() and
 * rest() of a RowWriter in that order. The three share a set of the addresses already written: the
 * kind's view names its fields first, and the later two skip what the set holds, so another order
 * would print fields twice, once under their stored names. Hatch and multiple-line elements do
 * without the writer and are put out field by field.
 */
#include "support/row_printer.h"

#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/associate_template.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_arrows.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/dxf_block_insert.h"
#include "model/kinds/dxf_polyline_segment.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/records.h"
#include "model/state.h"

#include <iomanip>
#include <limits>
#include <ostream>
#include <set>
#include <string>

namespace pel {
namespace {

using Row = const DrawingObject;

// Each number with the digits that tell it from its neighbours, so that two
// rows that differ print differently.
void put(std::ostream& os, float v) { os << std::setprecision(std::numeric_limits<float>::max_digits10) << v; }
// Takes 17 digits where the float overload takes 9. The precision stays on the stream until it is
// set again, so each of the two sets its own; a float printed after a double would otherwise come
// out with 17.
void put(std::ostream& os, double v) { os << std::setprecision(std::numeric_limits<double>::max_digits10) << v; }
// The integer overloads match the row's types exactly. A field of a type with no exact match, such
// as a 64-bit integer, would be ambiguous among the number overloads and fail to compile.
void put(std::ostream& os, int16_t v) { os << v; }
void put(std::ostream& os, int32_t v) { os << v; }
// The quotes make an empty string, or one that ends in a space, visible in the message.
void put(std::ostream& os, const std::string& v) { os << '"' << v << '"'; }

// The question mark is reached when the status holds a number that is none of the five
// enumerators, so a damaged row still prints.
const char* statusName(Status s) {
    switch (s) {
    case Status::None: return "None";
    case Status::On: return "On";
    case Status::Sel: return "Sel";
    case Status::Off: return "Off";
    case Status::Out: return "Out";
    }
    return "?";
}

// Null, rather than a placeholder text, tells PrintTo() that the kind has no name, and it then
// prints the kind's number instead.
const char* kindName(int16_t kind) {
    switch (kind) {
    case Kind::Line: return "Line";
    case Kind::Circle: return "Circle";
    case Kind::Arc: return "Arc";
    case Kind::Ellipse: return "Ellipse";
    case Kind::Point: return "Point";
    case Kind::Text: return "Text";
    case Kind::OrthoDimension: return "OrthoDimension";
    case Kind::RadialDimension: return "RadialDimension";
    case Kind::Leader: return "Leader";
    case Kind::AngularDimension: return "AngularDimension";
    case Kind::DrawingHeader: return "DrawingHeader";
    case Kind::LayerName: return "LayerName";
    case Kind::DxfPolylineSegment: return "DxfPolylineSegment";
    case Kind::DxfBlockInsert: return "DxfBlockInsert";
    default: return nullptr;
    }
}

// Writes a row's fields by name, keeping which of the row's fields it has
// written, so that what no name covers still shows.
class RowWriter {
public:
    RowWriter(Row& row, std::ostream& os) : row_(row), os_(os) {}

    template <class T>
    void field(const char* name, const T& v) {
        // The field is remembered by its address, not its name, because a view may give a stored
        // field another name. The accessor therefore has to return a reference into the row; a
        // copy would have an address of its own, and rest() would print the stored field again.
        written_.insert(&v);
        next(name);
        put(os_, v);
    }
    // The point arrives by value, so its x and y must refer to the row's own numbers for these
    // addresses to mark them. Both are marked before printing, and the pair then reads as one
    // entry, such as centre=(300, 300).
    void point(const char* name, RowPoint<Row> p) {
        written_.insert(&p.x);
        written_.insert(&p.y);
        next(name);
        os_ << '(';
        put(os_, p.x);
        os_ << ", ";
        put(os_, p.y);
        os_ << ')';
    }
    // The fields of a drawn kind, for its rows and its template rows alike.
    void kindFields(int16_t kind) {
        switch (kind) {
        case Kind::Line: {
            const LineFields f{row_};
            point("start", f.start());
            point("end", f.end());
            point("pickPoint", f.pickPoint());
            break;
        }
        case Kind::Circle: {
            const CircleFields f{row_};
            point("centre", f.centre());
            field("radius", f.radius());
            point("pickPoint", f.pickPoint());
            break;
        }
        case Kind::Arc: {
            const ArcFields f{row_};
            point("centre", f.centre());
            point("start", f.start());
            point("end", f.end());
            point("middle", f.middle());
            field("radius", f.radius());
            field("startAngle", f.startAngle());
            field("endAngle", f.endAngle());
            point("pickPoint", f.pickPoint());
            break;
        }
        case Kind::Ellipse: {
            const EllipseFields f{row_};
            point("axisEnd", f.axisEnd());
            point("centre", f.centre());
            field("axisRatio", f.axisRatio());
            break;
        }
        case Kind::Point: point("position", PointFields{row_}.position()); break;
        case Kind::Text: {
            const TextFields f{row_};
            point("outputPoint", f.outputPoint());
            field("height", f.height());
            field("justification", f.justification());
            field("underline", f.underline());
            point("insertionPoint", f.insertionPoint());
            field("width", f.width());
            field("angle", f.angle());
            field("string", f.string());
            field("font", f.font());
            break;
        }
        case Kind::OrthoDimension: {
            const OrthoDimensionFields f{row_};
            point("firstPoint", f.firstPoint());
            point("secondPoint", f.secondPoint());
            point("lineEndOnSecond", f.lineEndOnSecond());
            point("lineEndOnFirst", f.lineEndOnFirst());
            arrows(f);
            dimensionText();
            break;
        }
        case Kind::RadialDimension: {
            const RadialDimensionFields f{row_};
            point("centre", f.centre());
            point("elbow", f.elbow());
            point("shoulderEnd", f.shoulderEnd());
            point("arrowTip", f.arrowTip());
            arrows(f);
            dimensionText();
            break;
        }
        case Kind::Leader: {
            const LeaderFields f{row_};
            point("arrowTip", f.arrowTip());
            point("elbow", f.elbow());
            point("shoulderEnd", f.shoulderEnd());
            arrows(f);
            dimensionText();
            break;
        }
        // Writes the arrow style and size itself instead of calling arrows(), and so has no
        // arrowSizeAsDouble entry as the other dimensions do.
        case Kind::AngularDimension: {
            const AngularDimensionFields f{row_};
            point("vertex", f.vertex());
            point("firstRayPoint", f.firstRayPoint());
            point("secondRayPoint", f.secondRayPoint());
            point("arcStart", f.arcStart());
            field("radius", f.radius());
            field("startAngle", f.startAngle());
            field("endAngle", f.endAngle());
            field("arrowStyle", f.arrowStyle());
            field("arrowSize", f.arrowSize());
            dimensionText();
            break;
        }
        case Kind::DxfPolylineSegment: {
            const DxfPolylineSegmentFields f{row_};
            point("start", f.start());
            point("end", f.end());
            field("bulge", f.bulge());
            break;
        }
        case Kind::DxfBlockInsert: {
            const DxfBlockInsertFields f{row_};
            point("insertionPoint", f.insertionPoint());
            field("xScale", f.xScale());
            field("yScale", f.yScale());
            field("rotation", f.rotation());
            field("columnCount", f.columnCount());
            field("rowCount", f.rowCount());
            field("columnSpacing", f.columnSpacing());
            field("rowSpacing", f.rowSpacing());
            field("blockName", f.blockName());
            break;
        }
        // A kind without a case, such as DrawingHeader or LayerName, marks nothing as written. Its
        // contents then appear through common() and rest() under their stored names.
        default: break;
        }
    }
    // What every row has, where its kind's names left it unwritten.
    void common() {
        // Must run after kindFields(): a kind's view may already have shown one of these fields
        // under a name of its own. Unlike in rest(), a value equal to the blank row's is printed
        // too.
        if (!written_.count(&row_.layer)) field("layer", row_.layer);
        next("status");
        // Written without the put() overloads, as the status prints by name, and without a check
        // of the set, as no earlier step prints it.
        os_ << statusName(row_.status);
        if (!written_.count(&row_.colour)) field("colour", row_.colour);
        if (!written_.count(&row_.lineStyle)) field("lineStyle", row_.lineStyle);
    }
    // Any other field that holds something, by its stored name.
    void rest() {
        // A default-constructed row supplies the unset values, so a changed default in
        // DrawingObject is followed here without an edit. One copy serves all calls.
        static const DrawingObject blank;
        // Both values come in by reference; a copy of v would have a new address and never be
        // found in the set. A Line row whose text is "abc" ends with that text, since the Line
        // case names points only. A NaN differs from any unset value and so is always shown if no
        // name covered it. A field added to DrawingObject needs a line below to be seen.
        auto other = [&](const char* name, const auto& v, const auto& unset) {
            if (!written_.count(&v) && v != unset) field(name, v);
        };
        other("x1", row_.x1, blank.x1);
        other("y1", row_.y1, blank.y1);
        other("x2", row_.x2, blank.x2);
        other("y2", row_.y2, blank.y2);
        other("x3", row_.x3, blank.x3);
        other("y3", row_.y3, blank.y3);
        other("x4", row_.x4, blank.x4);
        other("y4", row_.y4, blank.y4);
        other("x5", row_.x5, blank.x5);
        other("y5", row_.y5, blank.y5);
        other("arrowStyle", row_.arrowStyle, blank.arrowStyle);
        other("arrowSize", row_.arrowSize, blank.arrowSize);
        other("radius", row_.radius, blank.radius);
        other("startAngle", row_.startAngle, blank.startAngle);
        other("endAngle", row_.endAngle, blank.endAngle);
        other("textAngle", row_.textAngle, blank.textAngle);
        other("text", row_.text, blank.text);
        other("fontName", row_.fontName, blank.fontName);
        other("associateName", row_.associateName, blank.associateName);
        other("dxfTag", row_.dxfTag, blank.dxfTag);
    }

private:
    // Puts the comma before each entry but the first, so no caller has to know whether another
    // entry follows.
    void next(const char* name) {
        if (!first_) os_ << ", ";
        first_ = false;
        os_ << name << '=';
    }
    // Takes the arrow part that the ortho, radial and leader views have in common, so the three
    // print it alike.
    void arrows(const DimensionArrowFields<Row>& f) {
        field("arrowStyle", f.arrowStyle());
        field("arrowSize", f.arrowSize());
        field("arrowSizeAsDouble", f.arrowSizeAsDouble());
    }
    // Builds its own view of the row, because the text fields are read the same way whichever
    // dimension kind asks. The names start with "text" to keep them apart from the dimension's own
    // points and angles.
    void dimensionText() {
        const DimensionTextFields f{row_};
        point("textPoint", f.point());
        field("textHeight", f.height());
        field("textAngle", f.angle());
        field("text", f.string());
        field("font", f.font());
    }

    Row& row_;
    std::ostream& os_;
    // Addresses inside row_, good only while that row stays where it is; the writer lives no
    // longer than one PrintTo() call.
    std::set<const void*> written_;
    bool first_ = true;
};

} // namespace

void PrintTo(const DrawingObject& row, std::ostream* os) {
    RowWriter w(row, *os);
    // Both ends of the range count as templates. Such a row stands for another kind, which
    // drawnKind() gives and which decides the names of its fields.
    const bool isTemplate = row.kind >= Kind::AssociateTemplateFirst && row.kind <= Kind::AssociateTemplateLast;
    const int16_t drawn = isTemplate ? AssociateTemplateFields{row}.drawnKind() : row.kind;
    if (isTemplate) {
        *os << "AssociateTemplate{";
        // The associate name goes first, through the writer, so that the drawnKind entry put
        // straight on the stream can bring its own comma. Without an entry before it, the text
        // would open with a comma.
        if (const char* name = kindName(drawn)) {
            w.field("associateName", AssociateTemplateFields{row}.associateName());
            *os << ", drawnKind=" << name;
        } else {
            // The template's own number is shown when its drawn kind has no name. The associate
            // name is not written here, so rest() still adds it if it is set.
            w.field("kind", row.kind);
        }
    } else if (const char* name = kindName(row.kind)) {
        *os << name << '{';
    } else {
        *os << "Row{";
        // Goes through the writer rather than straight to the stream, so that the next entry gets
        // its comma.
        w.field("kind", row.kind);
    }
    // Given the drawn kind, not row.kind, so that a template row reads under the same names as an
    // ordinary row of that kind.
    w.kindFields(drawn);
    w.common();
    w.rest();
    *os << '}';
}

// Prints these fields whether or not they hold anything, unlike rest(). The coordinates go through
// put() for their full digits; two elements that differ in the last digit of x1 would look equal
// at the stream's default of six.
void PrintTo(const HatchElement& e, std::ostream* os) {
    std::ostream& o = *os;
    o << "HatchElement{kind=" << e.kind << ", x1=";
    put(o, e.x1);
    o << ", y1=";
    put(o, e.y1);
    o << ", x2=";
    put(o, e.x2);
    o << ", y2=";
    put(o, e.y2);
    o << ", x3=";
    put(o, e.x3);
    o << ", y3=";
    put(o, e.y3);
    o << ", x4=";
    put(o, e.x4);
    o << ", y4=";
    put(o, e.y4);
    o << ", repeatX=";
    put(o, e.repeatX);
    o << ", repeatY=";
    put(o, e.repeatY);
    o << ", radius=";
    put(o, e.radius);
    o << ", startAngle=";
    put(o, e.startAngle);
    o << ", endAngle=";
    put(o, e.endAngle);
    o << ", colour=" << e.colour << ", lineStyle=" << e.lineStyle << ", hatchName=";
    put(o, e.hatchName);
    o << '}';
}

// The segment's ends are paired as points by hand, and the offset and coordinates go through put()
// for the same full digits as in a drawing row.
void PrintTo(const MultiLineElement& e, std::ostream* os) {
    std::ostream& o = *os;
    o << "MultiLineElement{offset=";
    put(o, e.offset);
    o << ", segmentStart=(";
    put(o, e.segmentStartX);
    o << ", ";
    put(o, e.segmentStartY);
    o << "), segmentEnd=(";
    put(o, e.segmentEndX);
    o << ", ";
    put(o, e.segmentEndY);
    o << "), colour=" << e.colour << ", lineStyle=" << e.lineStyle << ", styleName=";
    put(o, e.styleName);
    o << '}';
}

} // namespace pel
