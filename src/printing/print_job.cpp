// The print job: the selection's extents, the page's scale and orientation, and the
// texts set on the page.
#include "printing/printing.h"

#include "display/redraw.h"
#include "display/view.h"
#include "model/angles.h"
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
#include "model/numbers.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// The screen takes a text's height in pixels as its font's size in points at
// 96 pixels to the inch, so its characters are 4/3 of that height; a printed
// text keeps the same proportion to the drawing it labels.
constexpr double CharactersPerTextHeight = 96.0 / 72.0;
// Half an inch of the page stays free in the deciding direction.
constexpr double PageMargin = 720;

// The points a print measures. They differ from those of Zoom All and the
// DXF export (display/extent_points.h): an arc counts only its two ends, an
// ortho dimension all four of its points, a radial dimension its elbow and a
// leader its elbow too, and a text three corners of its box; the offered
// scale and the page fit both rest on these, so a print keeps its scale.
void addRowPoints(PrintExtents& e, const DrawingObject& o) {
    switch (o.kind) {
    case Kind::Line: {
        const LineFields l{o};
        e.add(l.start());
        e.add(l.end());
        break;
    }
    case Kind::Circle: {
        const CircleFields c{o};
        const PointF m = c.centre();
        e.add(m.x + c.radius(), m.y + c.radius());
        e.add(m.x - c.radius(), m.y - c.radius());
        break;
    }
    case Kind::Arc: { // the bulge does not count
        const ArcFields a{o};
        e.add(a.start());
        e.add(a.end());
        break;
    }
    case Kind::Ellipse: {
        const EllipseFields el{o};
        const PointF end = el.axisEnd(), m = el.centre();
        const double dx = static_cast<double>(end.x) - m.x, dy = static_cast<double>(m.y) - end.y;
        const double a = std::sqrt(dx * dx + dy * dy);
        const double c = a == 0 ? 0 : dx / a, sn = a == 0 ? 0 : dy / a;
        const double b = static_cast<double>(el.axisRatio()) * a;
        e.add(end);
        e.add(static_cast<float>(2.0 * m.x - end.x), static_cast<float>(2.0 * m.y - end.y));
        e.add(static_cast<float>(m.x + b * sn), static_cast<float>(m.y + b * c));
        e.add(static_cast<float>(m.x - b * sn), static_cast<float>(m.y - b * c));
        break;
    }
    case Kind::Point: e.add(PointFields{o}.position()); break;
    case Kind::Text: {
        // Three corners: the fourth lies within them unless the text is turned.
        const TextFields t{o};
        const PointF p = t.outputPoint();
        const double w = t.width(), h = t.height(), a = t.angle() * RadiansPerDegree;
        e.add(p);
        e.add(static_cast<float>(p.x + w * std::cos(a)), static_cast<float>(p.y - w * std::sin(a)));
        e.add(static_cast<float>(p.x + h * std::sin(a)), static_cast<float>(p.y + h * std::cos(a)));
        break;
    }
    case Kind::OrthoDimension: {
        const OrthoDimensionFields d{o};
        e.add(d.firstPoint());
        e.add(d.secondPoint());
        e.add(d.lineEndOnSecond());
        e.add(d.lineEndOnFirst());
        e.add(DimensionTextFields{o}.point());
        break;
    }
    case Kind::RadialDimension: {
        const RadialDimensionFields d{o};
        e.add(d.centre());
        e.add(d.elbow());
        e.add(DimensionTextFields{o}.point());
        break;
    }
    case Kind::Leader: {
        const LeaderFields d{o};
        e.add(d.arrowTip());
        e.add(d.elbow());
        e.add(d.shoulderEnd());
        break;
    }
    case Kind::AngularDimension: {
        const AngularDimensionFields d{o};
        e.add(DimensionTextFields{o}.point());
        e.add(d.vertex());
        e.add(d.firstRayPoint());
        e.add(d.secondRayPoint());
        break;
    }
    default: break;
    }
}

// The text of a row as the text pass prints it: where, at what angle and
// how high, in drawing units and degrees; false for rows without text.
bool textOf(const DrawingObject& o, float& x, float& y, double& angle, float& height) {
    if (o.kind == Kind::Text) {
        const TextFields t{o};
        x = t.outputPoint().x, y = t.outputPoint().y, angle = t.angle(), height = t.height();
        return true;
    }
    if (o.kind < Kind::OrthoDimension || o.kind > Kind::AngularDimension) return false;
    const DimensionTextFields t{o};
    x = t.point().x, y = t.point().y, angle = t.angle(), height = t.height();
    return true;
}

void printTexts(AppState& s) {
    const PrintMapping& m = s.printMapping;
    Printer& printer = *s.platform.printer;
    // The page is twips from the printable area's top-left corner; its
    // device pixels are the same area at 600 to the inch.
    const auto scaleWidth = static_cast<float>(s.print.pageWidth);
    const auto pixelWidth = static_cast<float>(s.print.pageWidth * PixelsPerTwip);
    const float pixelsPerUnit = pixelWidth / scaleWidth;
    WorkRegisters& w = s.work;
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r) {
        const DrawingObject& o = s.objects[r];
        float x = 0, y = 0, height = 0;
        double angle = 0;
        if (o.status != Status::Sel || !textOf(o, x, y, angle, height)) continue;
        w.workX[9] = static_cast<float>(static_cast<double>(x) * m.printScale - m.printOffsetX);
        w.workY[9] = static_cast<float>(static_cast<double>(y) * m.printScale - m.printOffsetY);
        const float k = height / scaleWidth;
        const double pixels = static_cast<double>(pixelWidth) * k * m.printScale;
        PrintedText t;
        t.height = pixels * CharactersPerTextHeight;
        // A font of less than half a device pixel prints nothing.
        if (!(t.height > 0.5)) continue;
        t.text = o.text;
        t.face = o.fontName;
        t.escapement = toInt16(angle) * 10;
        t.underline = o.kind == Kind::Text && TextFields{o}.underline() == 1;
        t.x = toInt32(static_cast<float>(w.workX[9] * pixelsPerUnit));
        t.y = toInt32(static_cast<float>(w.workY[9] * pixelsPerUnit));
        printer.text(t);
    }
}

} // namespace

void PrintExtents::add(float x, float y) {
    if (!any) {
        any = true;
        left = right = x;
        top = bottom = y;
        return;
    }
    if (x < left) left = x;
    if (x > right) right = x;
    if (y < top) top = y;
    if (y > bottom) bottom = y;
}

PrintExtents selectionExtents(const AppState& s) {
    PrintExtents e;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status == Status::Sel) addRowPoints(e, o);
    }
    return e;
}

bool heightDecides(double width, double height, double pageWidth, double pageHeight) {
    // In drawing inches against the page's inches less the margin, compared
    // in single precision as the offered scale is.
    const auto w = static_cast<float>(width / 12), h = static_cast<float>(height / 12);
    const auto pw = static_cast<float>(pageWidth / 1440 - 0.5), ph = static_cast<float>(pageHeight / 1440 - 0.5);
    const float aspect = pw / ph;
    return static_cast<float>(h * aspect) > w;
}

void printSelection(AppState& s) {
    Printer& printer = *s.platform.printer;
    PrintMapping& m = s.printMapping;
    const PrintSettings& page = s.print;
    if (s.platform.host) s.platform.host->setWaitCursor(true);

    const PrintExtents e = selectionExtents(s);
    const double w = static_cast<double>(e.right) - e.left, h = static_cast<double>(e.bottom) - e.top;
    // A selection without extent prints at its fitted scale of 1: a drawing
    // unit is 120 twips.
    double fit = 120;
    if (w != 0 || h != 0)
        fit = heightDecides(w, h, page.pageWidth, page.pageHeight) ? (page.pageHeight - PageMargin) / h
                                                                   : (page.pageWidth - PageMargin) / w;
    m.printScale = static_cast<float>(fit * m.printScaleRatio);
    const double marginX = (page.pageWidth - m.printScale * w) / 2;
    const double marginY = (page.pageHeight - m.printScale * h) / 2;
    m.printOffsetX = static_cast<float>(e.left * static_cast<double>(m.printScale) - marginX);
    m.printOffsetY = static_cast<float>(e.top * static_cast<double>(m.printScale) - marginY);

    printer.setOrientation(page.pageOrientation);
    std::string why;
    if (!printer.beginDocument(why)) {
        // Nothing was printed: the selection stays for another try.
        updateViewBox(s);
        redrawAll(s);
        if (s.platform.host) s.platform.host->setWaitCursor(false);
        s.platform.dialogs->messageBox("The selection could not be printed. " + why, MsgButtons::Ok,
                                       MsgIcon::Exclamation, AppTitle);
        return;
    }
    printTexts(s);
    printGeometry(s);
}

} // namespace pel
