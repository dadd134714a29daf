// A drawing surface that keeps the state of the quiet one and records what is
// drawn on it, with the pen in force, and every use of the backing image.
#pragma once

#include "platform/quiet.h"

#include <string>
#include <vector>

namespace pel::test {

struct SurfaceCall {
    enum Kind { Line, Circle, Arc, Point, Cls, ToBacking, FromBacking, Text } kind;
    // Line: the two ends. Circle and Arc: centre in x1, y1 and radius in x2.
    // Point: x1, y1. Text: the pixel position in x1, y1.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t colour = 0; // the pen colour; for a text the colour it was drawn in
    PenStyle style = PenStyle::Solid;
    // Arc: start and end angle (radians). Text: angle (degrees) in a1.
    double a1 = 0, a2 = 0;
    // Text: the string and the surface's font when it was drawn.
    std::string text, fontName;
    double fontSize = 0;
    bool underline = false;
    // The scale in force when the call was made.
    ScaleRect scale;
};

class RecordingSurface : public QuietSurface {
public:
    using QuietSurface::QuietSurface;

    std::vector<SurfaceCall> calls;

    void line(float x1, float y1, float x2, float y2) override { add(SurfaceCall::Line, x1, y1, x2, y2); }
    void circle(float cx, float cy, float r) override { add(SurfaceCall::Circle, cx, cy, r, 0); }
    void arc(float cx, float cy, float r, double a1, double a2) override;
    void pset(float x, float y) override { add(SurfaceCall::Point, x, y, 0, 0); }
    void cls() override { add(SurfaceCall::Cls); }
    void copyToBacking() override { add(SurfaceCall::ToBacking); }
    void restoreFromBacking() override { add(SurfaceCall::FromBacking); }
    bool drawRotatedText(const std::string& text, float x, float y, double angle, int32_t colour) override;

    // The lines drawn since the last call of clear().
    std::vector<SurfaceCall> lines() const { return of(SurfaceCall::Line); }
    std::vector<SurfaceCall> texts() const { return of(SurfaceCall::Text); }
    // Every call of one kind, in order.
    std::vector<SurfaceCall> of(SurfaceCall::Kind k) const;
    bool has(SurfaceCall::Kind k) const;
    void clear() { calls.clear(); }

private:
    SurfaceCall& add(SurfaceCall::Kind k, float x1 = 0, float y1 = 0, float x2 = 0, float y2 = 0);
};

} // namespace pel::test
