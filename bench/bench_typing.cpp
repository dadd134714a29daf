// A key typed into the entry box of the main window costs the same whatever
// the box already holds: 8,000 characters typed into Place Text, the same
// with one word of 4,000 letters and no space, and 4,000 digits typed as a
// Line's length, each key timed from the key to the window painted. Judged: the last 100 keys against the first 100, at
// most 1.5 times, each 100 as long as their median key.
#include "model/state.h"

#include "support/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace pel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Turn = 100; // keys timed at each end

struct Window : test::MainWindow {
    QLineEdit* entry() { return find<QLineEdit>("entry"); }
    void click(const char* button) { find<QPushButton>(button)->click(); }
    void press(QPoint px) {
        QWidget* pic1 = find("pic1");
        const QPointF at(px), global = pic1->mapToGlobal(at);
        QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pic1, &down);
        QApplication::sendEvent(pic1, &up);
        QApplication::processEvents();
    }
    // One key as the user types it, until the window has painted it.
    double key(QWidget* to, char c) {
        const Clock::time_point start = Clock::now();
        const int code = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : c;
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, QString(QChar(c)));
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(to, &down);
        QApplication::sendEvent(to, &up);
        QApplication::processEvents();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

// The time of `Turn` keys as their median key takes it: a key that the
// machine held up for other work says nothing of the box.
double turnTime(std::vector<double> keys) {
    std::nth_element(keys.begin(), keys.begin() + Turn / 2, keys.end());
    return keys[Turn / 2] * Turn;
}

// A new window in which `button` starts a function and a press gives its
// point; then `count` keys from `keys` in turn, the first and the last `Turn`
// of them timed.
void typeIntoNewWindow(benchmark::State& state, const char* button, int count, const char* keys) {
    const size_t n = std::char_traits<char>::length(keys);
    double first = 0, last = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        w.click(button);
        w.press(QPoint(100, 200));
        state.ResumeTiming();
        QWidget* to = w.entry();
        std::vector<double> firstKeys, lastKeys;
        for (int i = 0; i < count; ++i) {
            const double ms = w.key(to, keys[static_cast<size_t>(i) % n]);
            if (i < Turn) firstKeys.push_back(ms);
            if (i >= count - Turn) lastKeys.push_back(ms);
        }
        if (w.s.ui.entry.size() != static_cast<size_t>(count)) state.SkipWithError("keys were lost");
        first += turnTime(firstKeys);
        last += turnTime(lastKeys);
        ++turns;
    }
    bench::meanPerTurn(state, turns, {{"first_ms", first}, {"last_ms", last}});
}

void BM_PlaceTextLine(benchmark::State& state) {
    typeIntoNewWindow(state, "funktp", 8000, "Lorem ipsum dolor sit amet, consectetur adipiscing elit. ");
}
BENCHMARK(BM_PlaceTextLine)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.1, 3>);

// No space to break the line at: the shaping of words cannot hide a cost
// that grows with the line.
void BM_PlaceTextWord(benchmark::State& state) {
    typeIntoNewWindow(state, "funktp", 4000, "Loremipsumdolorsitametconsecteturadipiscingelit");
}
BENCHMARK(BM_PlaceTextWord)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.1, 3>);

void BM_LineLength(benchmark::State& state) { typeIntoNewWindow(state, "funkli", 4000, "1234567890"); }
BENCHMARK(BM_LineLength)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.1, 3>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged<QApplication>(argc, argv, [](const bench::RatioReporter& times) {
        const double text = times.counterRatio("BM_PlaceTextLine", "last_ms", "first_ms");
        const double word = times.counterRatio("BM_PlaceTextWord", "last_ms", "first_ms");
        const double length = times.counterRatio("BM_LineLength", "last_ms", "first_ms");
        if (!bench::measured({text, word, length})) return 1;
        std::printf("8,000 characters typed into Place Text: the last %d keys %.2f times the first %d (at most 1.5)\n",
                    Turn, text, Turn);
        std::printf(
            "one word of 4,000 letters typed into Place Text: the last %d keys %.2f times the first %d (at most "
            "1.5)\n",
            Turn, word, Turn);
        std::printf("4,000 digits typed as a Line's length: the last %d keys %.2f times the first %d (at most 1.5)\n",
                    Turn, length, Turn);
        return text <= 1.5 && word <= 1.5 && length <= 1.5 ? 0 : 1;
    });
}
