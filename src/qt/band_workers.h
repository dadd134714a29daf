// The band threads: workers that help the surface's thread paint the bands
// of a picture (or measure slices of a list of texts), and the stream that
// hands them the parts of a paint list while the rest is still being built.
//
// Threads: a BandWorkers is started and finished only by the thread that
// owns the surface; its workers run the job it gives them, each with a text
// cache of its own. A PaintStream is filled by the surface's thread and read
// by every band thread; its parts are never changed once handed over.
#pragma once

#include "qt/paint_list.h"
#include "qt/text_cache.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pel {

// Threads that help the calling thread through the parts of a job (the bands
// of a picture, the slices of a list of texts), each with its own text cache
// for as long as the surface lives. Every thread, the caller too, takes the
// next part not yet taken until none is left, so a worker the system has not
// woken yet holds nobody up: the caller paints what it has not taken.
class BandWorkers {
public:
    using Job = std::function<void(int part, TextCache& texts)>;

    ~BandWorkers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // Runs the job on parts 0 .. parts - 1, each once, on the calling thread
    // with its texts and on up to threads - 1 workers at the same time;
    // returns when every part is done and no worker is still in the job.
    void run(int threads, int parts, const Job& job, TextCache& callerTexts) {
        start(threads - 1, parts, job);
        finish(callerTexts);
    }

    // Sets up to `workers` workers on the job's parts while the calling
    // thread goes on with other work; the job must stay until finish.
    void start(int workers, int parts, const Job& job) {
        while (static_cast<int>(threads_.size()) < workers) {
            const int index = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, index] { work(index); });
        }
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            wanted_ = workers + 1;
            parts_ = parts;
            next_.store(0, std::memory_order_relaxed);
            open_ = true;
            ++generation_;
        }
        wake_.notify_all();
    }

    // The calling thread takes the parts no worker has taken, with its
    // texts; returns when every part is done and no worker is still in the job.
    void finish(TextCache& callerTexts) {
        take(*job_, callerTexts);
        // Every part is taken: a worker that has not yet joined in stays out,
        // and those in it finish their last part.
        std::unique_lock lock(mutex_);
        open_ = false;
        finished_.wait(lock, [this] { return inside_ == 0; });
        job_ = nullptr;
    }

private:
    void take(const Job& job, TextCache& texts) {
        for (int part; (part = next_.fetch_add(1, std::memory_order_relaxed)) < parts_;) job(part, texts);
    }

    void work(int index) {
        TextCache texts;
        uint64_t seen = 0;
        for (;;) {
            const Job* job = nullptr;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
                if (!open_ || index >= wanted_) continue;
                job = job_;
                ++inside_;
            }
            take(*job, texts);
            std::lock_guard lock(mutex_);
            if (--inside_ == 0) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> threads_;
    const Job* job_ = nullptr;
    int wanted_ = 0, parts_ = 0, inside_ = 0;
    std::atomic<int> next_{0};
    uint64_t generation_ = 0;
    bool open_ = false, stop_ = false;
};

// The finished parts of a paint list still being built, handed over in
// order: the band painters paint each part as it comes while the rest of the
// list is built, and stop at its end. A part handed over is never changed
// until every band has painted it; then it is emptied and goes back to the
// thread building the list, for a later part, so a long list passes through
// a few parts' memory, warm, rather than fresh memory for each part.
class PaintStream {
public:
    // How many bands paint each part.
    void start(int bands) { bands_ = bands; }

    void hand(std::unique_ptr<PaintList> part) {
        {
            std::lock_guard lock(mutex_);
            parts_.push_back(std::move(part));
            painted_.push_back(0);
        }
        more_.notify_all();
    }

    // No part follows; with `abandon`, what was not yet painted never will be.
    void end(bool abandon) {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
            abandoned_ = abandon;
        }
        more_.notify_all();
    }

    // Part k, once it is handed over; null at the end.
    const PaintList* part(size_t k) {
        std::unique_lock lock(mutex_);
        more_.wait(lock, [&] { return abandoned_ || ended_ || k < parts_.size(); });
        return abandoned_ || k >= parts_.size() ? nullptr : parts_[k].get();
    }

    // A band has painted part k: the last band to do so empties it for reuse.
    void painted(size_t k) {
        std::unique_ptr<PaintList> done;
        {
            std::lock_guard lock(mutex_);
            if (k >= painted_.size() || ++painted_[k] < bands_) return;
            done = std::move(parts_[k]);
        }
        done->clear();
        std::lock_guard lock(mutex_);
        reusable_.push_back(std::move(done));
    }

    // A part every band has painted, emptied; null when none is yet.
    std::unique_ptr<PaintList> reuse() {
        std::lock_guard lock(mutex_);
        if (reusable_.empty()) return nullptr;
        std::unique_ptr<PaintList> part = std::move(reusable_.back());
        reusable_.pop_back();
        return part;
    }

    // Once nobody paints: the parts, emptied, go to `spare` for the next
    // list, and the stream is ready to start over.
    void reset(std::vector<std::unique_ptr<PaintList>>& spare) {
        for (std::unique_ptr<PaintList>& p : parts_) {
            if (!p) continue;
            p->clear();
            spare.push_back(std::move(p));
        }
        for (std::unique_ptr<PaintList>& p : reusable_) spare.push_back(std::move(p));
        parts_.clear();
        painted_.clear();
        reusable_.clear();
        ended_ = abandoned_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable more_;
    std::vector<std::unique_ptr<PaintList>> parts_; // null once painted and emptied
    std::vector<int> painted_;                      // by how many bands, by part
    std::vector<std::unique_ptr<PaintList>> reusable_;
    int bands_ = 1;
    bool ended_ = false, abandoned_ = false;
};

} // namespace pel
