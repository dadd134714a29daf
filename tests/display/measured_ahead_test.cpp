// Texts measured ahead, together on several threads, must give the widths
// the drawing area measures one at a time: for every face, size, underline
// and string, whichever of them the caller asks for afterwards, and whether
// they came all at once or a few at a time while the caller went on.
#include "qt/measured_ahead.h"
#include "qt/qt_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace pel;

namespace {

struct Font {
    std::string face;
    double size;
    bool underline;
};

// The width a surface that never measured ahead gives.
float oneByOne(const Font& f, const std::string& text) {
    QtSurface pic(200, 100);
    pic.setPaintBands(1);
    pic.setFontName(f.face);
    pic.setFontSize(f.size);
    pic.setFontUnderline(f.underline);
    return pic.textWidth(text);
}

std::vector<std::string> strings() {
    std::vector<std::string> texts = {"",
                                      "Room 12",
                                      "Tab\there",
                                      "Caf\xc3\xa9 \xe2\x88\x85 40",
                                      "fi ffl AV To",
                                      "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
                                      "  spaced  "};
    // Enough of them to be measured on several threads.
    for (int i = 0; i < 700; ++i) texts.push_back("Wall W" + std::to_string(i * 37));
    texts.push_back("Room 12"); // asked for twice
    return texts;
}

// A device of the surface's resolution, for the table to measure on.
QImage surfaceDevice(int w, int h) {
    QImage device(w, h, QImage::Format_RGB32);
    device.setDotsPerMeterX(QtSurface::DotsPerMeter);
    device.setDotsPerMeterY(QtSurface::DotsPerMeter);
    return device;
}

} // namespace

TEST(MeasuredAhead, WidthsAreThoseMeasuredOneByOneForEveryFontAskedAfterwards) {
    const Font asked[] = {{"Arial", 12.5, false}, {"Garamond", 40, false}, {"No Such Face Here", 7.25, false}};
    // Asked afterwards: the fonts measured ahead, and others that share the
    // face, the size or the strings with them.
    const Font queried[] = {{"Arial", 12.5, false},     {"Garamond", 40, false},   {"No Such Face Here", 7.25, false},
                            {"Arial", 40, false},       {"Garamond", 12.5, false}, {"Arial", 12.5, true},
                            {"MS Sans Serif", 9, false}};
    const std::vector<std::string> texts = strings();
    for (int bands : {2, 5, QtSurface::MaxBands}) {
        QtSurface pic(200, 100);
        pic.setPaintBands(bands);
        std::vector<TextAhead> ahead;
        for (const Font& f : asked)
            for (const std::string& t : texts) ahead.push_back({f.face, f.size, t});
        pic.measureAhead(ahead);
        for (const Font& f : queried) {
            pic.setFontName(f.face);
            pic.setFontSize(f.size);
            pic.setFontUnderline(f.underline);
            for (size_t i = 0; i < texts.size(); i += i < 10 ? 1 : 97)
                EXPECT_EQ(pic.textWidth(texts[i]), oneByOne(f, texts[i]))
                    << bands << " bands, " << f.face << " " << f.size << (f.underline ? " underlined" : "") << ": \""
                    << texts[i] << "\"";
        }
    }
}

TEST(MeasuredAhead, SizesTheSurfaceRefusesAreMeasuredInTheSizeItKeepsAndLargerOnesScaled) {
    QtSurface pic(200, 100);
    pic.setPaintBands(4);
    pic.setFontName("Arial");
    pic.setFontSize(10);
    const std::vector<std::string> texts = strings();
    std::vector<TextAhead> ahead;
    for (double size : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), 2 * QtSurface::MaxFontSize})
        for (const std::string& t : texts) ahead.push_back({"Arial", size, t});
    pic.measureAhead(ahead);
    for (double size : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        pic.setFontSize(size);
        EXPECT_EQ(pic.fontSize(), 10);
        EXPECT_EQ(pic.textWidth(texts[1]), oneByOne({"Arial", 10, false}, texts[1]));
    }
    // A size beyond the largest font is taken, and measured in the largest
    // font scaled up, as one by one.
    pic.setFontSize(2 * QtSurface::MaxFontSize);
    EXPECT_EQ(pic.fontSize(), 2 * QtSurface::MaxFontSize);
    EXPECT_EQ(pic.textWidth(texts[1]), oneByOne({"Arial", 2 * QtSurface::MaxFontSize, false}, texts[1]));
    EXPECT_FLOAT_EQ(pic.textWidth(texts[1]), 2 * oneByOne({"Arial", QtSurface::MaxFontSize, false}, texts[1]));
}

TEST(MeasuredAhead, WidthsTurnIntoTheScaleOfTheMomentTheyAreAskedFor) {
    QtSurface pic(200, 100);
    pic.setPaintBands(3);
    const std::vector<std::string> texts = strings();
    std::vector<TextAhead> ahead;
    for (const std::string& t : texts) ahead.push_back({"Arial", 20, t});
    pic.measureAhead(ahead);
    pic.setFontName("Arial");
    pic.setFontSize(20);
    const float fifteenPerPixel = pic.textWidth("Room 12"); // as every surface starts
    EXPECT_EQ(fifteenPerPixel, oneByOne({"Arial", 20, false}, "Room 12"));
    pic.setScale({0, 0, 2000, 1000});
    EXPECT_FLOAT_EQ(pic.textWidth("Room 12"), fifteenPerPixel * 10 / 15);
}

// The table behind the surface: a text it lost would only be measured again
// when asked for, unseen but for the time, so what it finds is checked here.
TEST(MeasuredAheadTable, FindsEveryTextTakenInItsOwnFontInAnyOrderAndNothingElse) {
    const std::vector<std::string> texts = strings();
    std::vector<TextAhead> ahead;
    for (double size : {10.0, 20.0})
        for (const std::string& t : texts) ahead.push_back({"Arial", size, t});
    MeasuredAhead table;
    table.collect(ahead, false, QtSurface::MaxFontSize);
    BandPainting painting;
    painting.setBands(3);
    table.measure(painting, surfaceDevice);
    // The surface counts 15 of its units to a pixel.
    auto expectWidth = [&](double size, size_t i) {
        const double* w = table.width("Arial", size, false, texts[i]);
        ASSERT_NE(w, nullptr) << size << ": \"" << texts[i] << "\"";
        EXPECT_FLOAT_EQ(static_cast<float>(*w * 15), oneByOne({"Arial", size, false}, texts[i]))
            << size << ": \"" << texts[i] << "\"";
    };
    for (size_t i = 0; i < texts.size(); ++i) expectWidth(10, i);
    table.fontChanged();
    for (size_t i = texts.size(); i-- > 0;) expectWidth(20, i);
    const struct {
        const char* face;
        double size;
        bool underline;
        std::string text;
    } untaken[] = {{"Arial", 20, false, "Room 13"},
                   {"Arial", 20, true, "Room 12"},
                   {"Arial", 15, false, "Room 12"},
                   {"Garamond", 10, false, "Room 12"}};
    for (const auto& u : untaken) {
        table.fontChanged();
        EXPECT_EQ(table.width(u.face, u.size, u.underline, u.text), nullptr)
            << u.face << " " << u.size << (u.underline ? " underlined" : "") << ": \"" << u.text << "\"";
    }
    table.clear();
    EXPECT_EQ(table.width("Arial", 10, false, "Room 12"), nullptr);
}

TEST(MeasuredAheadTable, LeavesWhatItCannotHoldToBeMeasuredWhenAskedFor) {
    std::vector<TextAhead> ahead;
    const double refused[] = {0, -3, std::numeric_limits<double>::quiet_NaN(), 2 * QtSurface::MaxFontSize};
    for (double size : refused) ahead.push_back({"Arial", size, "Room 12"});
    std::vector<std::string> faces;
    for (size_t i = 0; i <= MeasuredAhead::MaxFonts; ++i) faces.push_back("Face " + std::to_string(i));
    for (const std::string& face : faces) ahead.push_back({face, 10, "Room 12"});
    MeasuredAhead table;
    table.collect(ahead, false, QtSurface::MaxFontSize);
    for (double size : refused) {
        table.fontChanged();
        EXPECT_EQ(table.width("Arial", size, false, "Room 12"), nullptr) << size;
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        table.fontChanged();
        EXPECT_EQ(table.width(faces[i], 10, false, "Room 12") != nullptr, i < MeasuredAhead::MaxFonts) << faces[i];
    }
}

// The same strings in two sizes, a few at a time, so that the index is as
// full as it gets and a string's place in one font often lies on the way to
// its place in the other: each is found in its own font, never with the
// width of the other.
TEST(MeasuredAheadTable, TellsTheSameStringInTwoFontsApartInACrowdedIndex) {
    BandPainting painting;
    painting.setBands(2);
    const double sizes[] = {10, 20};
    for (int set = 0; set < 500; ++set) {
        std::vector<std::string> texts;
        for (int i = 0; i < 4; ++i) texts.push_back("Door D" + std::to_string(set * 4 + i));
        std::vector<TextAhead> ahead;
        for (double size : sizes)
            for (const std::string& t : texts) ahead.push_back({"Arial", size, t});
        MeasuredAhead table;
        table.collect(ahead, false, QtSurface::MaxFontSize);
        table.measure(painting, surfaceDevice);
        for (double size : sizes) {
            table.fontChanged();
            // Backwards, so that none is the text expected next.
            for (size_t i = texts.size(); i-- > 0;) {
                const double* w = table.width("Arial", size, false, texts[i]);
                ASSERT_NE(w, nullptr) << size << ": \"" << texts[i] << "\"";
                EXPECT_FLOAT_EQ(static_cast<float>(*w * 15), oneByOne({"Arial", size, false}, texts[i]))
                    << size << ": \"" << texts[i] << "\"";
            }
        }
    }
}

// A file's texts come a few at a time while it is read, and the threads
// measure them meanwhile: every one is found with its own width once the
// last is measured, none before, and a file of fewer texts than a slice
// leaves them to be measured when asked for.
TEST(MeasuredAheadTable, TextsTakenAFewAtATimeAreMeasuredAsTheyCome) {
    const std::vector<std::string> texts = strings();
    for (const size_t handful : {size_t{1}, size_t{37}, MeasuredAhead::Slice, size_t{1000}}) {
        BandPainting painting;
        painting.setBands(3);
        MeasuredAhead table;
        table.start(painting, surfaceDevice);
        for (size_t first = 0; first < texts.size(); first += handful) {
            std::vector<TextAhead> ahead;
            for (size_t i = first; i < std::min(texts.size(), first + handful); ++i)
                ahead.push_back({"Arial", i % 2 ? 10.0 : 20.0, texts[i]});
            table.collect(ahead, false, QtSurface::MaxFontSize);
            EXPECT_EQ(table.width("Arial", 10, false, texts[1]), nullptr) << "while measuring, " << handful;
        }
        table.finish();
        for (size_t i = texts.size(); i-- > 0;) {
            const double size = i % 2 ? 10.0 : 20.0;
            table.fontChanged();
            const double* w = table.width("Arial", size, false, texts[i]);
            ASSERT_NE(w, nullptr) << handful << " at a time: \"" << texts[i] << "\"";
            EXPECT_FLOAT_EQ(static_cast<float>(*w * 15), oneByOne({"Arial", size, false}, texts[i]))
                << handful << " at a time: \"" << texts[i] << "\"";
        }
    }

    BandPainting painting;
    painting.setBands(3);
    MeasuredAhead few;
    few.start(painting, surfaceDevice);
    few.collect({{"Arial", 10, "Room 12"}, {"Arial", 10, "Room 13"}}, false, QtSurface::MaxFontSize);
    few.finish();
    EXPECT_EQ(few.width("Arial", 10, false, "Room 12"), nullptr);
}

// The surface paints only once the texts are measured: a repaint between
// (a message box over the drawing area) neither waits for ever nor loses a
// width.
TEST(MeasuredAhead, APaintWhileTextsAreMeasuredWaitsForThemAndKeepsTheirWidths) {
    const std::vector<std::string> texts = strings();
    QtSurface pic(200, 100);
    pic.setPaintBands(3);
    pic.beginMeasuringAhead();
    std::vector<TextAhead> ahead;
    for (const std::string& t : texts) ahead.push_back({"Arial", 12.5, t});
    pic.measureAheadMore(ahead);
    // Enough lines to be painted in bands.
    pic.setForeColor(0xFF);
    for (int i = 0; i < 5000; ++i) pic.line(0, 0, 3000, 1500);
    const QImage& painted = pic.image();
    EXPECT_NE(painted.pixel(100, 50), painted.pixel(150, 20));
    pic.measureAheadMore(ahead);
    pic.endMeasuringAhead();
    pic.setFontName("Arial");
    pic.setFontSize(12.5);
    for (size_t i = 0; i < texts.size(); i += 50)
        EXPECT_EQ(pic.textWidth(texts[i]), oneByOne({"Arial", 12.5, false}, texts[i])) << texts[i];
}
