/*
 * Turns the drawing calls on the surface into a list of records, which add() stamps with the pen
 * and scale in force; of() and has() search that list.
 */
#include "support/recording_surface.h"

namespace pel::test {

SurfaceCall& RecordingSurface::add(SurfaceCall::Kind k, float x1, float y1, float x2, float y2) {
    SurfaceCall c{};
    c.kind = k;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.colour = foreColor();
    c.style = drawStyle();
    c.scale = scale();
    calls.push_back(std::move(c));
    // The reference holds only until the next call is added, since growing the vector may move its
    // records.
    return calls.back();
}

void RecordingSurface::arc(float cx, float cy, float r, double a1, double a2) {
    SurfaceCall& c = add(SurfaceCall::Arc, cx, cy, r, 0);
    c.a1 = a1;
    c.a2 = a2;
}

bool RecordingSurface::drawRotatedText(const std::string& text, float x, float y, double angle, int32_t colour) {
    SurfaceCall& c = add(SurfaceCall::Text, x, y, 0, 0);
    // The colour passed in replaces the pen colour that add() stored.
    c.colour = colour;
    c.a1 = angle;
    c.text = text;
    c.fontName = fontName();
    c.fontSize = fontSize();
    c.underline = fontUnderline();
    return true;
}

std::vector<SurfaceCall> RecordingSurface::of(SurfaceCall::Kind k) const {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : calls)
        if (c.kind == k) out.push_back(c);
    return out;
}

bool RecordingSurface::has(SurfaceCall::Kind k) const {
    for (const SurfaceCall& c : calls)
        if (c.kind == k) return true;
    return false;
}

} // namespace pel::test
