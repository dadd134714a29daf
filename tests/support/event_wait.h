// Waiting for what a window test needs, never for time: a paint, a shown
// menu, the window system's answer to a resize. Arm the wait before the
// action that causes the event, act, then wait. Only a ceiling far beyond any
// answer on a busy machine bounds it, and reaching it fails the test instead
// of hanging the suite.
#pragma once

#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace pel::test {

inline constexpr int EventCeilingMs = 120000;

class EventWait : public QObject {
public:
    // Waits for an event of `type` on `target` that `match` accepts (any
    // such event when `match` is empty).
    EventWait(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> match = {})
        : EventWait(target, {type}, std::move(match)) {}
    // The same for an event of any of `types`.
    EventWait(QObject* target, std::initializer_list<QEvent::Type> types, std::function<bool(QEvent*)> match = {})
        : target_(target), types_(types), match_(std::move(match)) {
        target_->installEventFilter(this);
    }
    ~EventWait() override {
        if (target_) target_->removeEventFilter(this);
    }
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // True once the event came and its target has handled it; a failure
    // naming `what` when the ceiling came first.
    bool wait(const std::string& what) {
        if (!seen_) {
            QEventLoop loop;
            loop_ = &loop;
            QTimer::singleShot(EventCeilingMs, &loop, &QEventLoop::quit);
            loop.exec();
            loop_ = nullptr;
        }
        EXPECT_TRUE(seen_) << "no " << what << " within " << EventCeilingMs / 1000 << " s";
        return seen_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == target_ && !seen_ && std::find(types_.begin(), types_.end(), e->type()) != types_.end() &&
            (!match_ || match_(e))) {
            seen_ = true;
            // The loop ends once the target has handled the event.
            if (loop_) loop_->quit();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QPointer<QObject> target_;
    std::vector<QEvent::Type> types_;
    std::function<bool(QEvent*)> match_;
    bool seen_ = false;
    QEventLoop* loop_ = nullptr;
};

// Waits for the window system's answer to a maximise, a restore or a
// resize of the window `target` until `done` holds once an event of it is
// handled. The answer comes as a resize, a move and a change of state, in
// an order a busy machine may change: the frame may settle, or the state
// come, after the last resize, so each of them is a moment to look again.
inline bool waitUntil(QObject* target, const std::function<bool()>& done, const std::string& what) {
    while (!done()) {
        EventWait next(target, {QEvent::Resize, QEvent::Move, QEvent::WindowStateChange});
        if (!next.wait(what)) return false;
    }
    return true;
}

} // namespace pel::test
