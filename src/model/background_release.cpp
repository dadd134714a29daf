#include "model/background_release.h"

#include <system_error>
#include <thread>
#include <utility>

namespace pel {

namespace {
constexpr size_t InlineRows = 4096;
}

struct BackgroundRelease::Worker {
    std::thread thread;
};

BackgroundRelease::BackgroundRelease() : worker_(std::make_unique<Worker>()) {}

BackgroundRelease::~BackgroundRelease() { wait(); }

void BackgroundRelease::release(std::vector<DrawingObject>&& old) {
    // A few rows are let go of here sooner than a thread could be started
    // for them: only a table's worth is worth the worker.
    if (old.capacity() < InlineRows) {
        std::vector<DrawingObject> gone = std::move(old);
        return;
    }
    wait();
    try {
        worker_->thread = std::thread([held = std::move(old)]() mutable {
            // Freed here, on the worker.
            std::vector<DrawingObject> gone = std::move(held);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the rows went with the refused worker, here.
    }
}

void BackgroundRelease::wait() {
    if (worker_->thread.joinable()) worker_->thread.join();
}

} // namespace pel
