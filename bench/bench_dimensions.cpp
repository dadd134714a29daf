// The dimension previews do not slow down as the drawing grows: one pointer
// move in each of the four (ortho, radial, leader, angular) over 79,900
// visible objects, beside the same over a drawing of one object, in a 1920 x
// 1080 drawing area, the fastest of several repetitions of each. Each ratio
// must stay at most 1.2: a preview restores the clean picture and draws at
// most ten segments, an arc and one text, whatever the drawing holds.
#include "dimensions/function_memory.h"
#include "full_drawing.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace pel;

namespace {

constexpr int32_t Crowded = 79900;

struct Drawing : bench::FullDrawing {
    using FullDrawing::FullDrawing;
    void move(float x, float y) { s.routines.events.pic1MouseMove(s, 0, 0, x, y); }
    // A function waiting at its previewing step, its earlier points given.
    void at(const char* function, int16_t step) {
        s.cmd.currentFunction = s.cmd.baseFunction = function;
        s.cmd.step = step;
        s.cmd.cursorAngle = 0;
    }
};

// Pointer moves from (x, y) on, a unit further along (dx, dy) each time.
void frames(benchmark::State& state, Drawing& d, float x, float y, float dx, float dy) {
    float t = 0;
    for (auto _ : state) {
        t = t > 500 ? 0 : t + 1;
        d.move(x + t * dx, y + t * dy);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

Drawing& crowded() {
    static Drawing d(Crowded);
    return d;
}
Drawing& single() {
    static Drawing d(1);
    return d;
}

void orthoFrame(benchmark::State& state, Drawing& d) {
    d.at("Ortho Dimension", 2);
    dimensionMemory(d.s).orthoDimension.firstPoint = {8000, 5000};
    dimensionMemory(d.s).orthoDimension.secondPoint = {9500, 5000};
    d.s.cmd.anchorX = 9500, d.s.cmd.anchorY = 5000;
    frames(state, d, 9500, 4000, 1, -1);
}

void radialFrame(benchmark::State& state, Drawing& d) {
    d.at("Radial Dimension", 1);
    dimensionMemory(d.s).radialDimension = {{9000, 5000}, 500};
    d.s.ui.text1 = "3'-4\" R";
    frames(state, d, 10000, 4000, 1, -1);
}

void leaderFrame(benchmark::State& state, Drawing& d) {
    d.at("Leader", 3);
    dimensionMemory(d.s).leader.tip = {8000, 6000};
    dimensionMemory(d.s).leader.elbow = {9000, 5000};
    d.s.ui.text1 = "SEE NOTE 4";
    frames(state, d, 8750, 5000, 1, 0); // the side changes as it passes the elbow
}

void angularFrame(benchmark::State& state, Drawing& d) {
    d.at("Angular Dimension", 3);
    dimensionMemory(d.s).angularDimension = {{9000, 5000}, {10000, 5000}, {9000, 4000}, 0.78539815, 200};
    d.s.ui.text1 = "90.000\xC2\xB0";
    frames(state, d, 9600, 4400, 1, -1);
}

void BM_OrthoCrowded(benchmark::State& state) { orthoFrame(state, crowded()); }
void BM_OrthoSingle(benchmark::State& state) { orthoFrame(state, single()); }
void BM_RadialCrowded(benchmark::State& state) { radialFrame(state, crowded()); }
void BM_RadialSingle(benchmark::State& state) { radialFrame(state, single()); }
void BM_LeaderCrowded(benchmark::State& state) { leaderFrame(state, crowded()); }
void BM_LeaderSingle(benchmark::State& state) { leaderFrame(state, single()); }
void BM_AngularCrowded(benchmark::State& state) { angularFrame(state, crowded()); }
void BM_AngularSingle(benchmark::State& state) { angularFrame(state, single()); }
BENCHMARK(BM_OrthoCrowded)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);
BENCHMARK(BM_OrthoSingle)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);
BENCHMARK(BM_RadialCrowded)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);
BENCHMARK(BM_RadialSingle)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);
BENCHMARK(BM_LeaderCrowded)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);
BENCHMARK(BM_LeaderSingle)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);
BENCHMARK(BM_AngularCrowded)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);
BENCHMARK(BM_AngularSingle)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 4>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const char* names[] = {"Ortho", "Radial", "Leader", "Angular"};
        double ratios[4];
        for (int i = 0; i < 4; ++i) {
            const std::string a = std::string("BM_") + names[i] + "Crowded",
                              b = std::string("BM_") + names[i] + "Single";
            ratios[i] = times.ratio(a.c_str(), b.c_str());
        }
        if (!bench::measured({ratios[0], ratios[1], ratios[2], ratios[3]})) return 1;
        bool held = true;
        for (int i = 0; i < 4; ++i) {
            std::printf("%s preview move over %d objects: %.2f times one over 1 object (at most 1.2)\n", names[i],
                        Crowded, ratios[i]);
            held = held && ratios[i] <= 1.2;
        }
        return held ? 0 : 1;
    });
}
