// The record bytes: the code page, the little-endian fields of each record
// layout, and how reading ends on a cut-off file.
#include "files/record_codec.h"

#include "files/file_test_support.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pel::test {
namespace {

// Checks the codec from its smallest parts upwards: code page conversion, then whole records, then
// the checks on values. Records are compared with literal bytes at fixed offsets as well as read
// back, because a round trip alone would not notice two fields swapped in both directions. The
// file readers build on the results checked here, so a changed offset, end state or limit changes
// which files they accept.
TEST(CodePage, EveryByteReadsAndWritesBackUnchanged) {
    std::string all;
    // The counter is an int because a char could not reach 256 to end the loop. The range includes
    // the zero byte and the few values to which Windows-1252 assigns no character; those need
    // distinct UTF-8 forms too, or they would not come back.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(text), all);
}

TEST(CodePage, WesternCharactersTakeTheirCodePageBytes) {
    // Some literals are split because a hex escape takes in every hex digit that follows. Written
    // in one piece, "\x98" and "50" would become a single escape too large for a char. The euro
    // sign shows the change in length: three bytes in UTF-8, one in the code page.
    struct Case {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"\xC3\x98"
         "50 \xE2\x82\xAC",
         "\xD8"
         "50 \x80"},          // diameter sign, euro
        {"\xC2\xB0", "\xB0"}, // degree sign
        {"\xE2\x80\x9C"
         "a"
         "\xE2\x80\x9D",
         "\x93"
         "a"
         "\x94"},
        {"\xC5\x93", "\x9C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(CodePage, WhatTheCodePageCannotHoldIsWrittenAsAQuestionMark) {
    // A valid character gives one question mark however many bytes it has, three here and four in
    // the next check. Bytes that form no valid sequence give one mark each, so C0 AF becomes two.
    EXPECT_EQ(utf8ToCp1252("a\xE6\xBC\xA2"
                           "b"),
              "a?b");                                 // a CJK character
    EXPECT_EQ(utf8ToCp1252("\xF0\x9F\x98\x80"), "?"); // outside the BMP
    EXPECT_EQ(utf8ToCp1252("x\xFFy\xC3"), "x?y?");    // not UTF-8
    EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "??");        // an overlong "/"
}

TEST(ObjectRecord, FieldsSitAtTheirOffsetsLittleEndian) {
    DrawingObject o;
    o.x1 = 1.0f;
    o.y5 = -2.5f;
    o.radius = 3.0f;
    o.startAngle = 1.5;
    o.textAngle = -0.25;
    o.colour = Colour::Brown;
    o.layer = 999;
    o.lineStyle = 4;
    o.kind = Kind::Text;
    o.text = "ab";
    o.fontName = "Arial";
    const std::string r = objectRecord(o);
    // 86 fixed bytes, then 2 + 2 and 2 + 5: 97 bytes for two characters in a five-letter font.
    ASSERT_EQ(r.size(), 97u);
    auto bytesAt = [&](size_t at, size_t n) { return r.substr(at, n); };
    // The length is passed to std::string because these literals contain zero bytes, at which the
    // string would otherwise end. 1.0 is 3F800000 in hexadecimal, stored with its lowest byte
    // first.
    EXPECT_EQ(bytesAt(0, 4), std::string("\x00\x00\x80\x3F", 4));
    // Ten floats, x1 to y5, fill the first 40 bytes, which puts y5 at 9 * 4 = 36.
    EXPECT_EQ(bytesAt(36, 4), std::string("\x00\x00\x20\xC0", 4));
    EXPECT_EQ(bytesAt(48, 4), std::string("\x00\x00\x40\x40", 4));
    EXPECT_EQ(bytesAt(52, 8), std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8));
    EXPECT_EQ(bytesAt(68, 8), std::string("\x00\x00\x00\x00\x00\x00\xD0\xBF", 8));
    EXPECT_EQ(bytesAt(76, 4), std::string("\xFF\x80\x00\x00", 4));
    // Three 16-bit fields in a row: layer 999 is 03E7 and is stored as E7 03, then come line style
    // 4 and kind 6.
    EXPECT_EQ(bytesAt(80, 6), std::string("\xE7\x03\x04\x00\x06\x00", 6));
    EXPECT_EQ(bytesAt(86, 11), std::string("\x02\x00"
                                           "ab"
                                           "\x05\x00"
                                           "Arial",
                                           11));

    DrawingObject back;
    ByteInput in(r);
    ASSERT_EQ(readObjectRecord(in, back), RecordRead::Complete);
    EXPECT_EQ(back, o);
    // The first read has used up exactly 97 bytes, so the next one finds a clean end and not a cut
    // record.
    EXPECT_EQ(readObjectRecord(in, back), RecordRead::End);
}

TEST(ObjectRecord, EmptyStringsAreALengthOfZero) {
    DrawingObject o;
    o.kind = Kind::Text;
    const std::string r = objectRecord(o);
    // 86 fixed bytes and two length fields of two bytes each; an empty string still has its length
    // field.
    ASSERT_EQ(r.size(), 90u);
    EXPECT_EQ(r.substr(86), std::string(4, '\0'));
}

TEST(ObjectRecord, ATextBeyondTheLengthFieldIsRefusedAndNothingAppended) {
    DrawingObject o;
    // Exactly MaxFieldBytes still fits, and one more character does not. The buffer is set back
    // between the two calls since the accepted record was appended to it.
    o.text.assign(MaxFieldBytes, 'x');
    std::string out = "keep";
    EXPECT_TRUE(appendObjectRecord(out, o));
    o.text += 'y';
    out = "keep";
    EXPECT_FALSE(appendObjectRecord(out, o));
    EXPECT_EQ(out, "keep");
}

TEST(ObjectRecord, ReadingEndsByWhereTheFileStops) {
    DrawingObject o = header();
    const std::string r = objectRecord(o);
    // The end state depends on the place of the cut. Nothing left is End, 1 to 85 bytes are
    // CutFixed, and from 86 on the fixed part is whole but a string or its length is missing, even
    // when 87 bytes leave just half a length field. The file readers treat these states
    // differently, so they must stay apart.
    struct Case {
        size_t keep;
        RecordRead expected;
    } cases[] = {
        {0, RecordRead::End},
        {1, RecordRead::CutFixed},
        {85, RecordRead::CutFixed},
        {86, RecordRead::CutString},
        {87, RecordRead::CutString},
        {89, RecordRead::CutString},
        {r.size() - 1, RecordRead::CutString},
        {r.size(), RecordRead::Complete},
    };
    for (const Case& c : cases) {
        // The input is a view into r and not a copy, so r has to outlive it.
        ByteInput in(std::string_view(r).substr(0, c.keep));
        DrawingObject back;
        EXPECT_EQ(readObjectRecord(in, back), c.expected) << c.keep << " bytes";
    }
    // A length that runs past the end of the file, however large.
    std::string huge = r.substr(0, 86) + std::string("\xFF\xFF", 2) + "short";
    ByteInput in(huge);
    DrawingObject back;
    EXPECT_EQ(readObjectRecord(in, back), RecordRead::CutString);
}

TEST(LibraryRecords, HatchAndStyleRecordsHaveTheirFixedSizesAndRoundTrip) {
    HatchElement h;
    h.x1 = 1;
    h.y4 = 4;
    h.repeatX = 96;
    h.repeatY = 48;
    h.radius = 24;
    h.startAngle = 0.5;
    h.endAngle = 3.25;
    h.colour = Colour::Green;
    h.lineStyle = 2;
    h.kind = Kind::Arc;
    h.hatchName = "brick";
    std::string hb;
    ASSERT_TRUE(appendHatchRecord(hb, h));
    // 70 bytes come before the name: eight coordinates, two repeats and a radius as floats make
    // 44, two double angles 16, the colour 4, and style, kind and name length 2 each. "brick" adds
    // five.
    EXPECT_EQ(hb.size(), 75u);
    // The repeats follow the eight coordinates at offset 32: 96 is 42C00000 and 48 is 42400000,
    // lowest byte first.
    EXPECT_EQ(hb.substr(32, 8), std::string("\x00\x00\xC0\x42\x00\x00\x40\x42", 8));
    EXPECT_EQ(hb.substr(60, 10), std::string("\x00\xFF\x00\x00\x02\x00\x03\x00\x05\x00", 10));

    MultiLineElement m;
    m.offset = -6;
    m.segmentEndY = 7;
    m.colour = Colour::Red;
    m.lineStyle = 1;
    m.styleName = "walls";
    std::string mb;
    ASSERT_TRUE(appendMultiLineRecord(mb, m));
    // Five floats make 20 bytes, the colour 4, line style and name length 2 each, and "walls" 5.
    // Unlike a hatch record, there is no kind field.
    EXPECT_EQ(mb.size(), 33u);
    // The name follows the line style directly.
    EXPECT_EQ(mb.substr(20, 13), std::string("\xFF\x00\x00\x00\x01\x00\x05\x00"
                                             "walls",
                                             13));

    HatchElement hBack;
    MultiLineElement mBack;
    ByteInput hin(hb), min(mb);
    ASSERT_EQ(readHatchRecord(hin, hBack), RecordRead::Complete);
    ASSERT_EQ(readMultiLineRecord(min, mBack), RecordRead::Complete);
    EXPECT_EQ(hBack, h);
    EXPECT_EQ(mBack, m);
}

TEST(Validation, ValuesNoPelmoraFileHoldsMarkARecordDamaged) {
    // Each change is applied to a line that passes, so the result depends on that change alone.
    // Limits are tried from both sides: layers 999 and 1000, kinds 20 and 21. Kind 35 passes
    // again, so valid kinds are not one unbroken range. A radius of 1e30 is finite and refused all
    // the same.
    struct Case {
        const char* what;
        void (*change)(DrawingObject&);
        bool damaged;
    } cases[] = {
        {"a plain line", [](DrawingObject&) {}, false},
        {"layer 999", [](DrawingObject& o) { o.layer = 999; }, false},
        {"layer 1000", [](DrawingObject& o) { o.layer = 1000; }, true},
        {"layer -1", [](DrawingObject& o) { o.layer = -1; }, true},
        {"kind 0", [](DrawingObject& o) { o.kind = 0; }, true},
        {"kind 21", [](DrawingObject& o) { o.kind = 21; }, true},
        {"kind 20", [](DrawingObject& o) { o.kind = 20; }, false},
        {"kind 35", [](DrawingObject& o) { o.kind = 35; }, false},
        {"x1 not a number", [](DrawingObject& o) { o.x1 = std::numeric_limits<float>::quiet_NaN(); }, true},
        {"y5 infinite", [](DrawingObject& o) { o.y5 = std::numeric_limits<float>::infinity(); }, true},
        {"radius 1e30", [](DrawingObject& o) { o.radius = 1e30f; }, true},
        {"radius 1e9", [](DrawingObject& o) { o.radius = 1e9f; }, false},
        {"text angle 1e300", [](DrawingObject& o) { o.textAngle = 1e300; }, true},
        {"layer name for row 999", [](DrawingObject& o) { o = layerName(999, "top"); }, false},
        {"layer name for row 1000", [](DrawingObject& o) { o = layerName(1000, "x"); }, true},
        {"layer name x1 1.4 (row -0.6 rounds to -1)",
         [](DrawingObject& o) {
             // A layer name stores its row plus 2 in x1, so 1.4 means row -0.6. Rounding gives -1,
             // outside the table; cutting off the fraction would give row 0 and let the record
             // pass.
             o = layerName(0, "x");
             o.x1 = 1.4f;
         },
         true},
    };
    for (const Case& c : cases) {
        DrawingObject o = line(0, 0, 10, 10);
        c.change(o);
        EXPECT_EQ(isDamagedObject(o), c.damaged) << c.what;
    }
    HatchElement h;
    h.kind = Kind::Ellipse;
    EXPECT_TRUE(isDamagedHatchElement(h)) << "an ellipse is no hatch element";
    // The same element passes once its kind is allowed, so the next failure comes from the angle
    // alone.
    h.kind = Kind::Point;
    EXPECT_FALSE(isDamagedHatchElement(h));
    h.endAngle = std::nan("");
    EXPECT_TRUE(isDamagedHatchElement(h));
    MultiLineElement m;
    // The size limit applies to negative values as well.
    m.offset = -1e10f;
    EXPECT_TRUE(isDamagedMultiLineElement(m));
}

} // namespace
} // namespace pel::test
