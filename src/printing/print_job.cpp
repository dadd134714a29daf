#include "printing/printing.h"

#include "display/redraw.h"
#include "display/view.h"
#include "model/numbers.h"
#include "model/state.h"
#include "model/angles.h"

#include <cmath>

namespace pel {

namespace {

// A printed string's font is 1.28 times its text height, in device pixels;
// the character height the printer takes is 1.16 times that.
constexpr double TextFontFactor = 1.28;
constexpr double CharacterHeightFactor = 1.16;
// Half an inch of the page stays free in the deciding direction.
constexpr double PageMargin = 720;

// The points a print measures. They differ from those of Zoom All and the
// DXF export (display/extent_points.h): an arc counts only its two ends, an
// ortho dimension all four of its points, a radial dimension its elbow and a
// leader its elbow too, and a text three corners of its box; the offered
// scale and the page fit both rest on these, so a print keeps its scale.
void addRowPoints(PrintExtents& e, const DrawingObject& o) {
    switch (o.kind) {
    case Kind::Line:
        e.add(o.x1, o.y1);
        e.add(o.x2, o.y2);
        break;
    case Kind::Circle:
        e.add(o.x1 + o.radius, o.y1 + o.radius);
        e.add(o.x1 - o.radius, o.y1 - o.radius);
        break;
    case Kind::Arc: // the bulge does not count
        e.add(o.x2, o.y2);
        e.add(o.x3, o.y3);
        break;
    case Kind::Ellipse: {
        const double dx = static_cast<double>(o.x1) - o.x2, dy = static_cast<double>(o.y2) - o.y1;
        const double a = std::sqrt(dx * dx + dy * dy);
        const double c = a == 0 ? 0 : dx / a, sn = a == 0 ? 0 : dy / a;
        const double b = static_cast<double>(o.x3) * a;
        e.add(o.x1, o.y1);
        e.add(static_cast<float>(2.0 * o.x2 - o.x1), static_cast<float>(2.0 * o.y2 - o.y1));
        e.add(static_cast<float>(o.x2 + b * sn), static_cast<float>(o.y2 + b * c));
        e.add(static_cast<float>(o.x2 - b * sn), static_cast<float>(o.y2 - b * c));
        break;
    }
    case Kind::Point:
        e.add(o.x1, o.y1);
        break;
    case Kind::Text: {
        // Three corners: the fourth lies within them unless the text is turned.
        const double w = o.radius, h = o.x2, t = o.startAngle * RadiansPerDegree;
        e.add(o.x1, o.y1);
        e.add(static_cast<float>(o.x1 + w * std::cos(t)), static_cast<float>(o.y1 - w * std::sin(t)));
        e.add(static_cast<float>(o.x1 + h * std::sin(t)), static_cast<float>(o.y1 + h * std::cos(t)));
        break;
    }
    case Kind::OrthoDimension:
        e.add(o.x1, o.y1);
        e.add(o.x2, o.y2);
        e.add(o.x3, o.y3);
        e.add(o.x4, o.y4);
        e.add(o.x5, o.y5);
        break;
    case Kind::RadialDimension:
        e.add(o.x1, o.y1);
        e.add(o.x2, o.y2);
        e.add(o.x5, o.y5);
        break;
    case Kind::Leader:
        e.add(o.x1, o.y1);
        e.add(o.x2, o.y2);
        e.add(o.x3, o.y3);
        break;
    case Kind::AngularDimension:
        e.add(o.x5, o.y5);
        e.add(o.x1, o.y1);
        e.add(o.x2, o.y2);
        e.add(o.x3, o.y3);
        break;
    default:
        break;
    }
}

// The text of a row as the text pass prints it: where, at what angle and
// how high, in drawing units and degrees; false for rows without text.
bool textOf(const DrawingObject& o, float& x, float& y, double& angle, float& height) {
    switch (o.kind) {
    case Kind::Text:
        x = o.x1, y = o.y1, angle = o.startAngle, height = o.x2;
        return true;
    case Kind::OrthoDimension:
    case Kind::RadialDimension:
    case Kind::Leader:
        x = o.x5, y = o.y5, angle = o.startAngle, height = o.arrowSize;
        return true;
    case Kind::AngularDimension:
        x = o.x5, y = o.y5, angle = o.textAngle, height = o.arrowSize;
        return true;
    default:
        return false;
    }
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
    for (w.workIndex = 1; w.workIndex < s.objects.nextObjectIndex; ++w.workIndex) {
        const DrawingObject& o = s.objects[w.workIndex];
        float x = 0, y = 0, height = 0;
        double angle = 0;
        if (o.status != Status::Sel || !textOf(o, x, y, angle, height)) continue;
        w.workX[9] = static_cast<float>(static_cast<double>(x) * m.printScale - m.printOffsetX);
        w.workY[9] = static_cast<float>(static_cast<double>(y) * m.printScale - m.printOffsetY);
        const float k = height / scaleWidth;
        const auto size = static_cast<float>(static_cast<double>(pixelWidth) * k * m.printScale * TextFontFactor);
        PrintedText t;
        t.height = toInt32(static_cast<float>(size * CharacterHeightFactor));
        // A font of no height prints nothing.
        if (t.height <= 0) continue;
        t.text = o.text;
        t.face = o.fontName;
        t.escapement = toInt16(angle) * 10;
        t.underline = o.kind == Kind::Text && o.x3 == 1;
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
