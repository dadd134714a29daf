// Printing 79,900 selected objects of every kind and line style into a PDF
// file, beside raw QPainter drawing of the very strokes, points and texts the
// job hands the printer (with a font made for each text) into a PDF file in
// the same run: the ratio is the print job's own cost and must stay at most
// 1.5.
#include "full_drawing.h"
#include "model/state.h"
#include "printing/printing.h"
#include "qt/qt_services.h"
#include "ratio_reporter.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <variant>
#include <vector>

using namespace pel;

namespace {

void toPdf(QPrinter& p, const QString& file) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(file);
    p.setPageSize(QPageSize(QPageSize::Letter));
    p.setPageOrientation(QPageLayout::Landscape);
}

// What the job hands the printer, kept to be drawn again directly.
struct Stroke {
    float x1, y1, x2, y2;
    int width;
    bool point;
};
class Recorder : public Printer {
public:
    explicit Recorder(const Printer& real) : real_(real) {}
    std::vector<std::variant<Stroke, PrintedText>> ops;
    PageInfo page() const override { return real_.page(); }
    bool beginDocument(std::string&) override { return true; }
    void setPenWidth(int w) override { width_ = w; }
    void line(float x1, float y1, float x2, float y2) override {
        ops.emplace_back(Stroke{x1, y1, x2, y2, width_, false});
    }
    void point(float x, float y) override { ops.emplace_back(Stroke{x, y, x, y, width_, true}); }
    void text(const PrintedText& t) override { ops.emplace_back(t); }

private:
    const Printer& real_;
    int width_ = 1;
};

// The display benchmark's drawing, every row selected, printed on a Letter
// page turned to landscape into a PDF file.
struct Job {
    QTemporaryDir dir;
    bench::FullDrawing drawing{ObjectTable::MaxObjects};
    AppState& s = drawing.s;
    QtPrinter printer;
    std::vector<int32_t> rows; // the rows the job prints, selected again before each run

    Job() {
        toPdf(*printer.printer(), dir.filePath(QStringLiteral("job.pdf")));
        s.platform.printer = &printer;
        const PageInfo page = printer.page();
        s.print.pageWidth = page.scaleWidth;
        s.print.pageHeight = page.scaleHeight;
        s.print.pageOrientation = page.orientation;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) rows.push_back(i);
    }
    void select() {
        for (int32_t i : rows) s.objects[i].status = Status::Sel;
        s.printMapping.printScaleRatio = 1;
    }
};

Job& job() {
    static Job j;
    return j;
}

void BM_PrintJobToPdf(benchmark::State& state) {
    Job& j = job();
    for (auto _ : state) {
        state.PauseTiming();
        j.select();
        state.ResumeTiming();
        printSelection(j.s);
    }
    state.counters["objects"] = static_cast<double>(j.rows.size());
}
BENCHMARK(BM_PrintJobToPdf)->Unit(benchmark::kMillisecond);

void BM_RawQPainterToPdf(benchmark::State& state) {
    Job& j = job();
    Recorder rec(j.printer);
    j.select();
    j.s.platform.printer = &rec;
    printSelection(j.s);
    j.s.platform.printer = &j.printer;
    QPrinter raw(QPrinter::HighResolution);
    raw.setResolution(Printer::DotsPerInch);
    toPdf(raw, j.dir.filePath(QStringLiteral("raw.pdf")));
    constexpr double k = Printer::DotsPerInch / 1440.0;
    for (auto _ : state) {
        QPainter p(&raw);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const auto& op : rec.ops) {
            if (const auto* l = std::get_if<Stroke>(&op)) {
                p.setPen(QPen(Qt::black, l->width, Qt::SolidLine, Qt::RoundCap));
                if (l->point) p.drawPoint(QPointF(l->x1 * k, l->y1 * k));
                else p.drawLine(QPointF(l->x1 * k, l->y1 * k), QPointF(l->x2 * k, l->y2 * k));
            } else {
                const auto& t = std::get<PrintedText>(op);
                QFont f(QString::fromStdString(t.face));
                f.setPixelSize(t.height);
                f.setUnderline(t.underline);
                p.save();
                p.setFont(f);
                p.setPen(Qt::black);
                p.translate(t.x, t.y);
                p.rotate(-t.escapement / 10.0);
                p.drawText(QPointF(0, p.fontMetrics().ascent()), QString::fromStdString(t.text));
                p.restore();
            }
        }
        p.end();
    }
}
BENCHMARK(BM_RawQPainterToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double r = times.ratio("BM_PrintJobToPdf", "BM_RawQPainterToPdf");
        if (!bench::measured({r})) return 1;
        std::printf("print job of %d objects to PDF: %.2f times raw QPainter drawing of the same strokes and texts "
                    "(at most 1.5)\n",
                    ObjectTable::MaxObjects, r);
        return r <= 1.5 ? 0 : 1;
    });
}
