// The line work of the selected rows on the page, their line styles broken into
// the pattern's pieces.
#include "printing/printing.h"

#include "display/dimension_graphics.h"
#include "display/redraw.h"
#include "display/view.h"
#include "model/angles.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
#include "model/numbers.h"
#include "model/state.h"

#include <cmath>
#include <cstdint>

namespace pel {

namespace {

// Counts of segments and chords are 16-bit: an arc whose bulge reaches far
// beyond the page still prints, as at most this many chords.
constexpr int32_t MaxPieces = 32767;
// Sixteen pieces are two full runs of the eight-position pattern, so even a very short line gets
// its pattern, and a tiny circle is still drawn with chords of 22.5 degrees.
constexpr int32_t MinPieces = 16;

// Page coordinates stay in double while they are worked out; they narrow to float only when handed
// to the printer, the figures or the work registers.
struct Pt {
    double x = 0, y = 0;
};

// Pen widths in device pixels by pen colour (the order of Colour::Pens) and
// print weight: normal, medium, large.
constexpr int PenWidths[3][8] = {
    {1, 2, 4, 6, 8, 10, 12, 14},
    {2, 4, 6, 8, 10, 12, 14, 16},
    {2, 6, 10, 12, 14, 16, 18, 20},
};

// Whether a line style draws the segment at pattern position 1..8.
bool patternDraws(int16_t lineStyle, int position) {
    // Position runs from 1 to 8 and then starts again. Style 1 draws six pieces and leaves two
    // out; style 3 draws five, a gap, one, a gap; style 4 draws three, then two single pieces with
    // gaps around them. Style 0 and any unlisted number are solid.
    switch (lineStyle) {
    case 1: return position != 7 && position != 8;                  // Dash
    case 2: return position % 2 == 1;                               // Dot
    case 3: return position != 6 && position != 8;                  // Dash-Dot
    case 4: return position != 4 && position != 6 && position != 8; // Dash-Dot-Dot
    default: return true;
    }
}

int32_t pieces(double length, double nominal) {
    // With a nominal piece of 20, a length of 1000 gives 50 pieces, while a length of 100 gives 5
    // and is raised to 16, each then 6.25 long.
    const double n = roundHalfEven(length / nominal);
    // Written as a negated test so that NaN, as from zero divided by zero, also ends at the
    // minimum instead of reaching the cast to an integer.
    if (!(n >= MinPieces)) return MinPieces;
    return n > MaxPieces ? MaxPieces : static_cast<int32_t>(n);
}

// Holds references only, so it must not outlive the state it is built from. Its methods are const,
// yet they still write the shared work registers through s.
struct GeometryPass {
    AppState& s;
    Printer& printer;
    const PrintMapping& m;

    // Drawing units to page units. The offset contains the margin: with scale 120, a left extent
    // of 10 and a margin of 2000, printSelection stores 1200 - 2000 = -800, and x = 10 lands at
    // 1200 + 800 = 2000.
    Pt at(float x, float y) const {
        return {static_cast<double>(x) * m.printScale - m.printOffsetX,
                static_cast<double>(y) * m.printScale - m.printOffsetY};
    }
    Pt at(PointF p) const { return at(p.x, p.y); }
    void line(Pt a, Pt b) const {
        printer.line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                     static_cast<float>(b.y));
    }
    void setPair(int i, Pt p) const {
        s.work.workX[i] = static_cast<float>(p.x);
        s.work.workY[i] = static_cast<float>(p.y);
    }

    void setPenWidth(const DrawingObject& o) const {
        // Picks the row of PenWidths. "prtwt3" is asked first and wins if both are checked; with
        // neither checked the normal row applies. The third pen at medium weight is
        // PenWidths[1][2], 6 pixels.
        const int weight = s.ui.checked("prtwt3") ? 1 : s.ui.checked("prtwt4") ? 2 : 0;
        // A colour that is not among the eight pens leaves the printer's pen width as it was.
        for (int i = 0; i < 8; ++i)
            if (o.colour == Colour::Pens[i]) printer.setPenWidth(PenWidths[weight][i]);
    }

    void printLine(const DrawingObject& o) const {
        const LineFields l{o};
        const Pt p1 = at(l.start()), p2 = at(l.end());
        if (o.lineStyle == 0) {
            line(p1, p2);
            return;
        }
        // The y difference is taken upwards while page y grows downwards, which is why the loop
        // below subtracts g * uy.
        const double dx = p2.x - p1.x, dy = p1.y - p2.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        // A line without length keeps a zero direction, which avoids dividing by zero; its pieces
        // then all fall on the one point.
        double ux = 0, uy = 0;
        if (len != 0) ux = dx / len, uy = dy / len;
        // Dashes are a fixed share of the sheet's width, whatever the scale.
        const auto nominal = static_cast<float>(s.platform.printer->page().paperWidth / 600);
        const int32_t n = pieces(len, nominal);
        // The length is shared out evenly over the whole count, so the pieces fill the line
        // exactly apart from rounding, and differ a little from the nominal size.
        const auto g = static_cast<float>(len / n);
        Pt a = p1;
        int counter = 0;
        for (int32_t k = 1; k <= n; ++k) {
            ++counter;
            const Pt b{a.x + g * ux, a.y - g * uy};
            // The last piece is drawn whatever the pattern says, so the line visibly reaches its
            // end point. With 16 pieces the last has position 8, a gap in all four broken styles.
            if (k == n || patternDraws(o.lineStyle, counter)) line(a, b);
            a = b;
            if (counter >= 8) counter = 0;
        }
    }

    // Chords about the centre in pair 11 with radius workRadius, from the
    // start angle counter-clockwise to the end angle.
    void printArcChords(double startAngle, double endAngle, int16_t lineStyle, bool everyChord) const {
        // Callers must set pair 11 and workRadius in page units first, because arcPoint reads both
        // from the registers.
        WorkRegisters& w = s.work;
        // An arc that passes angle zero comes out negative: from 5.5 to 0.5 gives -5, and a whole
        // turn added makes about 1.28. Equal angles stay at zero, so a full circle has to be
        // passed as 0 to TwoPi.
        double sweep = endAngle - startAngle;
        if (sweep < 0) sweep += TwoPi;
        const double arcLength = sweep / TwoPi * (static_cast<double>(w.workRadius) * 2 * Pi);
        // On a page 11520 twips wide a chord is nominally 57.6 twips. A quarter turn of radius
        // 1440 is about 2262 long, which gives 39 chords.
        const auto nominal = static_cast<float>(s.print.pageWidth / 200);
        const int32_t n = pieces(arcLength, nominal);
        const double s0 = sweep / n;
        // A sweep of zero keeps this count and skips the division by s0, which would be zero too.
        int32_t count = MinPieces;
        if (sweep != 0) {
            count = static_cast<int32_t>(std::min<double>(roundHalfEven(sweep / s0), MaxPieces));
            w.workAngle[2] = count * s0;
            // When rounding takes count * s0 past the sweep, one chord is dropped, though never
            // below the minimum.
            if (w.workAngle[2] > sweep) --count;
            if (count < MinPieces) count = MinPieces;
        }
        // Divided again by the final count, so the chords still cover the whole sweep after a
        // chord was dropped.
        const double step = sweep / count;
        w.workAngle[2] = w.workAngle[3] = startAngle;
        Pt a = arcPoint();
        int counter = 0;
        for (int32_t k = 1; k <= count; ++k) {
            ++counter;
            // Register 3 carries the running angle and register 2 is the copy arcPoint reads. The
            // angle is kept within one turn: 350 degrees plus a step of 20 becomes 10.
            w.workAngle[3] += step;
            if (w.workAngle[3] > TwoPi) w.workAngle[3] -= TwoPi;
            w.workAngle[2] = w.workAngle[3];
            const Pt b = arcPoint();
            if (k == count || everyChord || patternDraws(lineStyle, counter)) line(a, b);
            if (counter == 8) counter = 0;
            a = b;
        }
    }

    Pt arcPoint() const {
        const WorkRegisters& w = s.work;
        const double a = w.workAngle[2];
        // Sine is subtracted because page y grows downwards, so growing angles run
        // counter-clockwise on paper.
        return {w.workX[11] + w.workRadius * std::cos(a), w.workY[11] - w.workRadius * std::sin(a)};
    }

    void printCircle(DrawingObject& o) const {
        const CircleFields c{o};
        setPair(11, at(c.centre()));
        s.work.workRadius = static_cast<float>(static_cast<double>(c.radius()) * m.printScale);
        // A printed circle leaves a whole turn in the angle fields it does
        // not use: they are saved with it.
        o.startAngle = 0;
        o.endAngle = TwoPi;
        printArcChords(0, TwoPi, o.lineStyle, false);
    }

    void printArc(const DrawingObject& o) const {
        const ArcFields a{o};
        setPair(11, at(a.centre()));
        s.work.workRadius = static_cast<float>(static_cast<double>(a.radius()) * m.printScale);
        printArcChords(a.startAngle(), a.endAngle(), o.lineStyle, false);
    }

    // 180 chords of two degrees from the first axis' end, counter-clockwise
    // as seen; the pattern runs on through both halves.
    void printEllipse(const DrawingObject& o) const {
        const EllipseFields el{o};
        const Pt e1 = at(el.axisEnd()), c = at(el.centre());
        const double q = el.axisRatio();
        const double dx = e1.x - c.x, dy = c.y - e1.y;
        const double a = std::sqrt(dx * dx + dy * dy);
        // ca and sa are the cosine and sine of the first axis' tilt; an axis without length leaves
        // them zero and puts every later point on the centre.
        double ca = 0, sa = 0;
        if (a != 0) ca = dx / a, sa = dy / a;
        Pt from = e1;
        int counter = 0;
        for (int half = 0; half < 2; ++half) {
            // The second half is the first turned through the centre. The first ends at t = 180 on
            // the far end of the axis, exactly where the second begins.
            const double sign = half == 0 ? 1 : -1;
            for (int t = 0;;) {
                ++counter;
                t += 2;
                if (t > 180) break;
                // u runs along the first axis and v across it, q being the ratio of the two half
                // axes; the next step turns them by the tilt.
                const double u = a * std::cos(t * RadiansPerDegree), v = q * a * std::sin(t * RadiansPerDegree);
                const Pt to{c.x + sign * (u * ca - v * sa), c.y - sign * (u * sa + v * ca)};
                if (patternDraws(o.lineStyle, counter)) line(from, to);
                if (counter == 8) counter = 0;
                from = to;
            }
        }
    }

    // A point on the page as the figures take it, in single precision.
    FigurePoint pageFigurePoint(PointF p) const {
        const Pt q = at(p);
        return {static_cast<float>(q.x), static_cast<float>(q.y)};
    }

    void printDimension(const DrawingObject& o) const {
        WorkRegisters& w = s.work;
        // Points are mapped before the figures are built, so lengths kept in drawing units, such
        // as arrow sizes and radii, must be multiplied by the same scale.
        const float k = m.printScale;
        switch (o.kind) {
        case Kind::OrthoDimension: {
            const OrthoDimensionFields d{o};
            const FigurePoint e2 = pageFigurePoint(d.lineEndOnSecond()), e1 = pageFigurePoint(d.lineEndOnFirst());
            const double dx = static_cast<double>(e2.x) - e1.x, dy = static_cast<double>(e2.y) - e1.y;
            drawSegments(s,
                         orthoDimensionSegments(pageFigurePoint(d.firstPoint()), pageFigurePoint(d.secondPoint()), e2,
                                                e1, std::sqrt(dx * dx + dy * dy), o.arrowStyle, k * d.arrowSize()),
                         printerLine);
            break;
        }
        case Kind::RadialDimension: {
            const RadialDimensionFields d{o};
            const FigurePoint centre = pageFigurePoint(d.centre()), tip = pageFigurePoint(d.arrowTip());
            const double dx = static_cast<double>(tip.x) - centre.x, dy = static_cast<double>(tip.y) - centre.y;
            // The radius is measured between the mapped points, so it is already in page units and
            // takes no factor k.
            const auto radius = static_cast<float>(std::sqrt(dx * dx + dy * dy));
            drawSegments(s,
                         radialDimensionSegments(centre, pageFigurePoint(d.elbow()), pageFigurePoint(d.shoulderEnd()),
                                                 radius, o.arrowStyle, k * d.arrowSize()),
                         printerLine);
            break;
        }
        case Kind::Leader: {
            const LeaderFields d{o};
            const auto head = static_cast<float>(k * d.arrowSizeAsDouble());
            drawSegments(s,
                         leaderSegments(pageFigurePoint(d.arrowTip()), pageFigurePoint(d.elbow()),
                                        pageFigurePoint(d.shoulderEnd()), o.arrowStyle, head),
                         printerLine);
            break;
        }
        case Kind::AngularDimension: {
            const AngularDimensionFields d{o};
            // For this kind the line-style field carries the arrow style.
            drawSegments(s,
                         angularDimensionSegments(pageFigurePoint(d.vertex()), pageFigurePoint(d.firstRayPoint()),
                                                  pageFigurePoint(d.secondRayPoint()), k * d.radius(), o.lineStyle,
                                                  k * d.arrowSize()),
                         printerLine);
            // Its arc, always solid, with the pen the figure had.
            setPair(11, at(d.vertex()));
            w.workRadius = static_cast<float>(static_cast<double>(d.radius()) * k);
            // The angles pass unchanged because both axes have the same scale. The final true
            // keeps the arrow style in lineStyle from being read as a dash pattern.
            printArcChords(d.startAngle(), d.endAngle(), o.lineStyle, true);
            break;
        }
        default: break;
        }
    }

    // Static because drawSegments takes it as a plain callback and hands it the state, from which
    // it finds the printer.
    static void printerLine(AppState& st, float x1, float y1, float x2, float y2) {
        st.platform.printer->line(x1, y1, x2, y2);
    }
};

} // namespace

// Needs the document that printSelection began, with the mapping set, and ends it itself. Text
// rows are skipped here because printTexts has already set them, along with the dimensions' texts.
void printGeometry(AppState& s) {
    const GeometryPass pass{s, *s.platform.printer, s.printMapping};
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r) {
        DrawingObject& o = s.objects[r];
        if (o.status != Status::Sel || o.kind < Kind::Line || o.kind > Kind::AngularDimension || o.kind == Kind::Text)
            continue;
        // The pen width is set on the printer and stays there, so it is chosen before any line of
        // the row.
        pass.setPenWidth(o);
        switch (o.kind) {
        case Kind::Line: pass.printLine(o); break;
        case Kind::Circle: pass.printCircle(o); break;
        case Kind::Arc: pass.printArc(o); break;
        case Kind::Ellipse: pass.printEllipse(o); break;
        case Kind::Point: {
            const Pt p = pass.at(PointFields{o}.position());
            s.platform.printer->point(static_cast<float>(p.x), static_cast<float>(p.y));
            break;
        }
        default: pass.printDimension(o); break;
        }
    }

    std::string why;
    const bool sent = s.platform.printer->endDocument(why);
    // Rows go back from selected to on only now, since the loop above finds its rows by that
    // status and a failed print must keep them.
    if (sent) {
        for (int32_t i = 0; i < s.objects.nextObjectIndex; ++i)
            if (s.objects[i].status == Status::Sel) s.objects[i].status = Status::On;
    }
    updateViewBox(s);
    redrawAll(s);
    // Ends the wait cursor printSelection switched on, before a message box can wait for the user.
    if (s.platform.host) s.platform.host->setWaitCursor(false);
    // A page that never reached the printer counts as not printed: the
    // selection stays for another try.
    if (!sent)
        s.platform.dialogs->messageBox("The selection could not be printed. " + why, MsgButtons::Ok,
                                       MsgIcon::Exclamation, AppTitle);
    // A page in a file leaves nothing to see: the entry box says where it is.
    else if (const std::string file = s.platform.printer->outputFile(); !file.empty())
        s.ui.entry = "Printed to " + file + ".";
}

} // namespace pel
