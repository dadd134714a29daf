// The program as the benchmarks run it: loaded, drawing into a 1920 x 1080
// area at ten drawing units to the pixel (19,200 by 10,800 units).
#pragma once

#include "core/startup.h"
#include "display/view.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "wiring/wiring.h"

namespace pel::bench {

inline constexpr int AreaWidth = 1920, AreaHeight = 1080;
inline constexpr float ViewWidth = 19200, ViewHeight = 10800;

struct BenchView {
    AppState s;
    QtSurface pic{AreaWidth, AreaHeight};
    BenchView() {
        installRoutines(s.routines);
        s.platform.pic1 = &pic;
        formLoad(s);
        pic.setScale({0, 0, ViewWidth, ViewHeight});
        updateViewBox(s);
        s.zoom.zoomViewRecorded = 1; // the view is not pushed on the zoom history
    }
};

} // namespace pel::bench
