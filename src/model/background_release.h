// Lets go of a table's worth of rows on a thread of its own. Opening a full
// drawing replaces tens of megabytes of rows; freeing the old ones one by one
// is work the user need not wait for, so it runs beside the rest of the open
// (the checks, the view, the redraw).
#pragma once

#include "model/records.h"

#include <memory>
#include <vector>

namespace pel {

class BackgroundRelease {
public:
    BackgroundRelease();
    BackgroundRelease(const BackgroundRelease&) = delete;
    BackgroundRelease& operator=(const BackgroundRelease&) = delete;
    ~BackgroundRelease();

    // Takes `old` over and frees it on the worker; a release still running
    // is waited for first, so at most one is ever in flight. A vector of a
    // few thousand rows is freed at once instead.
    void release(std::vector<DrawingObject>&& old);
    void wait();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace pel
