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

#include <functional>
#include <string>

namespace pel::test {

inline constexpr int EventCeilingMs = 120000;

class EventWait : public QObject {
public:
    // Waits for an event of `type` on `target` that `match` accepts (any
    // such event when `match` is empty).
    EventWait(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> match = {})
        : target_(target), type_(type), match_(std::move(match)) {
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
        if (watched == target_ && e->type() == type_ && !seen_ && (!match_ || match_(e))) {
            seen_ = true;
            // The loop ends once the target has handled the event.
            if (loop_) loop_->quit();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QPointer<QObject> target_;
    QEvent::Type type_;
    std::function<bool(QEvent*)> match_;
    bool seen_ = false;
    QEventLoop* loop_ = nullptr;
};

// Waits for events of `type` on `target` until `done` holds once one is
// handled: the window system's answer to a maximise, a restore or a resize.
inline bool waitUntil(QObject* target, QEvent::Type type, const std::function<bool()>& done, const std::string& what) {
    while (!done()) {
        EventWait next(target, type);
        if (!next.wait(what)) return false;
    }
    return true;
}

} // namespace pel::test
