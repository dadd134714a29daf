// The drawing file (.pmd): its writer and its checked reader, for a whole drawing,
// the selected objects or one layer.
#include "files/drawing_file.h"

#include "core/status.h"
#include "core/undo.h"
#include "display/extent_points.h"
#include "display/redraw.h"
#include "display/view.h"
#include "display/zoom.h"
#include "files/current_settings.h"
#include "files/file_io.h"
#include "files/layer_list.h"
#include "files/record_codec.h"
#include "files/user_settings.h"
#include "model/dimension_settings.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/layer_name.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pel {

namespace {

// The value the reader has always put into coordinates before taking a record
// over: a row holding it there came from a record that held it, and is set
// aside. The single-precision number nearest -111111.111111.
constexpr float MarkerValue = -111111.109375f;
// The grey that older drawings used for white.
constexpr int32_t OldWhite = 0xE0E0E0;

int32_t readColour(int32_t c) { return c == OldWhite ? Colour::White : c; }

bool writesRow(const DrawingObject& o, DrawingWriteMode mode, int16_t layer) {
    switch (mode) {
    case DrawingWriteMode::Layer: return o.layer == layer && o.status != Status::Out && o.status != Status::None;
    case DrawingWriteMode::Selected:
        return o.status == Status::Sel ||
               (o.kind == Kind::LayerName && o.status != Status::Out && o.status != Status::None);
    case DrawingWriteMode::Whole: return o.status == Status::On || o.status == Status::Off || o.status == Status::Sel;
    }
    return false;
}

// ---- Reading ---------------------------------------------------------------

// The header carries the drawing settings in the fields below; a header whose
// settings no drawing can hold marks a file that is not a drawing. The fields
// it does not use are kept when sane and cleared otherwise.
bool takeHeader(DrawingObject& h) {
    h.colour = readColour(h.colour);
    const double used[7] = {h.x1, h.y1, h.x2, h.y2, h.x3, h.y3, h.x4};
    for (const double v : used)
        if (!isSaneNumber(v)) return false;
    if (!isLayerRow(h.layer) || !Colour::isPen(h.colour)) return false;
    for (float* v : {&h.y4, &h.x5, &h.y5, &h.arrowStyle, &h.arrowSize, &h.radius})
        if (!isSaneNumber(*v)) *v = 0;
    for (double* v : {&h.startAngle, &h.endAngle, &h.textAngle})
        if (!isSaneNumber(*v)) *v = 0;
    return true;
}

bool holdsMarker(const DrawingObject& o) {
    if (o.x1 == MarkerValue || o.y1 == MarkerValue || o.x2 == MarkerValue || o.y2 == MarkerValue) return true;
    return (o.kind == Kind::Circle || o.kind == Kind::Arc) && o.radius == MarkerValue;
}

// What the pass over the objects learns of the layers.
struct LayerFacts {
    int32_t highestRow = 15;                                                    // the highest row used or named
    std::vector<uint8_t> read = std::vector<uint8_t>(LayerTable::MaxLayers);    // by any row read, the header too
    std::vector<uint8_t> used = std::vector<uint8_t>(LayerTable::MaxLayers);    // by a drawable or template row
    std::vector<int32_t> namedBy = std::vector<int32_t>(LayerTable::MaxLayers); // the last LayerName row
};

// The checks of an opened drawing's row `i`, made as it is read, while the
// row is at hand: a row of a foreign colour or with marker coordinates is set
// "out", a line without length becomes a point, and the row's layer and
// extents are taken in. A text's extents wait for its measure, made for all
// texts together once the drawing is read.
void checkRow(DrawingObject& o, int32_t i, LayerFacts& f, PointBox& e) {
    f.read[static_cast<size_t>(o.layer)] = 1;
    if (o.kind == Kind::LayerName) {
        f.namedBy[static_cast<size_t>(layerNamedBy(o))] = i;
    } else {
        if (!Colour::isPen(o.colour) || holdsMarker(o)) o.status = Status::Out;
        // Drawable and template rows mark their layer used, kept or not.
        if (o.kind < Kind::AssociateTemplateFirst) f.used[static_cast<size_t>(o.layer)] = 1;
        if (o.status == Status::Out) return;
    }
    if (o.kind == Kind::LayerName && LayerNameFields{o}.layerRowPlusTwo() - 2.0f > f.highestRow)
        f.highestRow = static_cast<int32_t>(layerNamedBy(o));
    f.highestRow = std::max<int32_t>(f.highestRow, o.layer);
    if (o.kind == Kind::Line) {
        // Whole-unit differences: the length is below 0.001 only when both
        // round to 0, that is when neither is more than a half.
        const LineFields l{o};
        const float dx = l.end().x - l.start().x;
        const float dy = l.start().y - l.end().y;
        if (std::fabs(dx) <= 0.5f && std::fabs(dy) <= 0.5f) o.kind = Kind::Point;
    }
    // The reader counts other points than Zoom All for two kinds: three
    // corners of a text's box instead of four (addTextExtents), and an
    // angular dimension's text position, (x4, y4) and (x3, y3) instead of its
    // text position, vertex and both ray points (addRowPoints in
    // display/zoom.cpp). A line just made a point is a point here.
    if (o.kind == Kind::Text) return;
    if (o.kind == Kind::AngularDimension) {
        const AngularDimensionFields d{o};
        const PointF text = DimensionTextFields{o}.point(), arc = d.arcStart(), ray = d.secondRayPoint();
        e.add(text.x, text.y);
        e.add(arc.x, arc.y);
        e.add(ray.x, ray.y);
    } else {
        addShapePoints(o, [&e](double x, double y) { e.add(x, y); });
    }
}

// What reading a drawing file found. The rows it read are in the vector it
// was given: the first `count` are kept, the header first.
struct ReadFile {
    FileOutcome outcome = FileOutcome::Done;
    int32_t count = 0;
    int32_t touched = 0;        // the rows the read wrote into, kept or given back
    int32_t setAside = 0;       // damaged records
    size_t missingBytes = 0;    // of a file cut off inside a record: what that record lacks at the least
    std::vector<int32_t> texts; // the rows that hold texts
    // Of an opened drawing: its layers, and its extents but for its texts,
    // their points as they stand (rounded once read, ExtentsBox).
    LayerFacts facts;
    PointBox extents;
};

ReadFile refused(FileOutcome outcome, int32_t touched) {
    ReadFile r;
    r.outcome = outcome;
    r.touched = touched;
    return r;
}

// The most records a file of `size` bytes can hold, up to `limit`.
size_t recordsIn(uint64_t size, size_t limit) {
    return static_cast<size_t>(std::min<uint64_t>(limit, size / (ObjectRecordFixedBytes + 4) + 1));
}

// Reads the records of a drawing file into `rows`, apart from the drawing,
// each straight into its row: rows already there are written over, and a row
// is added where there is none. A record that is not kept gives its row back
// to the next. At most `limit` rows are kept; one more makes the file TooLarge.
ReadFile readRecords(ReadableFile& f, std::vector<DrawingObject>& rows, DrawingReadMode mode, int16_t layer,
                     size_t limit) {
    ByteInput in(f);
    ReadFile out;
    auto rowAt = [&rows, &out](size_t i) -> DrawingObject& {
        if (i == rows.size()) rows.emplace_back();
        out.touched = std::max(out.touched, static_cast<int32_t>(i + 1));
        return rows[i];
    };
    DrawingObject unkept;
    DrawingObject& header = limit > 0 ? rowAt(0) : unkept;
    const RecordRead first = readObjectRecord(in, header);
    if (in.failed()) return refused(FileOutcome::CannotRead, out.touched);
    if (first != RecordRead::Complete || header.kind != Kind::DrawingHeader || !takeHeader(header))
        return refused(FileOutcome::NotADrawing, out.touched);
    if (limit == 0) return refused(FileOutcome::TooLarge, out.touched);
    header.associateName = NoName;
    header.dxfTag.clear();
    header.status = Status::On;
    if (mode == DrawingReadMode::LoadLayer) header.layer = layer;
    const bool open = mode == DrawingReadMode::Open;
    if (open) out.facts.read[static_cast<size_t>(header.layer)] = 1;
    size_t count = 1;

    // Once the rows are full, a record to keep is one too many.
    for (;;) {
        const bool full = count >= limit;
        DrawingObject& o = full ? unkept : rowAt(count);
        bool damaged = false;
        size_t lacking = 0;
        const RecordRead r = readObjectRecord(in, o, damaged, &lacking);
        if (r == RecordRead::End) break;
        // Our saves never cut a file: one that ends inside a record was cut
        // by an interrupted copy or sync, and more may be missing after it.
        if (r != RecordRead::Complete) {
            out.missingBytes = lacking;
            break;
        }
        // A layer file's names belong to the drawing it came from.
        const bool foreignName = mode == DrawingReadMode::LoadLayer && o.kind == Kind::LayerName;
        if (damaged || foreignName) {
            if (damaged) ++out.setAside;
            continue;
        }
        if (full) {
            out.outcome = FileOutcome::TooLarge;
            break;
        }
        o.colour = readColour(o.colour);
        if (mode == DrawingReadMode::LoadLayer) o.layer = layer;
        o.associateName = NoName;
        o.dxfTag.clear();
        o.status = Status::On;
        const auto row = static_cast<int32_t>(count++);
        if (o.kind == Kind::Text) out.texts.push_back(row);
        if (open) checkRow(o, row, out.facts, out.extents);
    }
    out.count = static_cast<int32_t>(count);
    if (in.failed()) out.outcome = FileOutcome::CannotRead;
    return out;
}

// Shows the extents with a margin, in the drawing area's proportions.
void zoomToExtents(AppState& s, const ExtentsBox& extents) {
    fitViewTo(s, extents.any, extents.left, extents.top, extents.right, extents.bottom);
}

// Frames the drawing just opened: the extents the read found, and the boxes
// of its texts (three corners each) measured as Zoom All measures them; a
// text set "out" adds nothing.
void frameOpenedDrawing(AppState& s, const PointBox& shapes, const std::vector<int32_t>& texts) {
    ExtentsBox extents;
    extents.add(shapes);
    std::vector<int32_t> shown;
    shown.reserve(texts.size());
    for (const int32_t i : texts)
        if (s.objects[i].status != Status::Out) shown.push_back(i);
    frameWithTexts(
        s, shown, TextCorners::Three, extents, [&extents](double x, double y) { extents.add(x, y); },
        [&s, &extents] { zoomToExtents(s, extents); });
}

void restoreSettings(AppState& s) {
    const DrawingObject& h = s.objects[0];
    DrawingSettings& d = s.settings;
    d.textSize = h.x1;
    d.arrowSize = h.y1;
    d.arrowStyle = toInt16(h.x2);
    d.textJustification = toInt16(h.y2);
    d.dimTolerance = h.x3;
    d.commaMetric = toInt16(h.y3);
    d.angularDisplay = toInt16(h.x4);
    d.fontName = h.fontName;
    d.unitsCode = h.text;
    d.workingLayer = h.layer;
    d.currentColour = h.colour;
    d.currentLineStyle = h.lineStyle;
    keepMenuDimensionSettings(d);
    keepSettingSizes(d);

    s.ui.settsColour = d.currentColour;
    s.ui.settsFontName = d.fontName;
    s.platform.pic1->setFontName(d.fontName);
    if (const std::string name = lineStyleName(d.currentLineStyle); !name.empty()) s.ui.setts = name;
    showSettingMarks(s);
}

void rebuildLayers(AppState& s, const LayerFacts& f) {
    LayerTable& layers = s.layers;
    for (int32_t r = 0; r < LayerTable::MaxLayers; ++r)
        if (f.read[static_cast<size_t>(r)]) layers.rows[static_cast<size_t>(r)].layerUsed = "Yes:";
    for (int32_t r = 0; r <= f.highestRow; ++r) {
        LayerTable::Row& row = layers.rows[static_cast<size_t>(r)];
        row.layerUsed = "No :";
        row.layerState = r == s.settings.workingLayer ? "Wk :" : "On :";
        row.layerName = intText(r);
        // Of several names for one row the last in the file wins.
        if (f.namedBy[static_cast<size_t>(r)] > 0) row.layerName = s.objects[f.namedBy[static_cast<size_t>(r)]].text;
    }
    for (int32_t r = 0; r < LayerTable::MaxLayers; ++r)
        if (f.used[static_cast<size_t>(r)]) layers.rows[static_cast<size_t>(r)].layerUsed = "Yes:";
    layers.layerCount = f.highestRow + 1;
    s.ui.label3 = "Set Working Layer";
    listLayerRows(s);
}

// Takes over a drawing just read into `rows`: they replace the table's rows,
// the undo ring is emptied, the name and settings are the file's, and the
// layers and view follow it.
void openDrawing(AppState& s, ReadFile& read, std::vector<DrawingObject>& rows, const std::string& path) {
    ObjectTable& t = s.objects;
    const int32_t oldNext = t.nextObjectIndex;
    const int32_t next = read.count;
    if (&rows == &s.spareRows.rows) {
        // The spare rows become the table, and the table's rows the spare.
        s.spareRows.wrote(static_cast<size_t>(read.touched));
        s.spareRows.becomeTable(t.rows, static_cast<size_t>(next), static_cast<size_t>(oldNext));
    } else {
        for (int32_t i = 0; i < next; ++i) t[i] = std::move(rows[static_cast<size_t>(i)]);
        // Up to and with the old drawing's next row, which may hold one
        // being drawn.
        clearRowsPast(t.rows, static_cast<size_t>(next), static_cast<size_t>(oldNext) + 1);
    }
    t.nextObjectIndex = next;
    emptyUndoRing(s);
    forgetPickPoints(t, oldNext);
    // Before the repaint, which would leave out a row a pick of the old
    // drawing names.
    startOverInNewDrawing(s);
    s.zoom.zoomViewRecorded = 0;

    s.file.savedObjectCount = next;
    s.file.undoSinceSave = false;
    s.file.drawingName = fileTitleOf(path);

    frameOpenedDrawing(s, read.extents, read.texts);
    restoreSettings(s);
    rebuildLayers(s, read.facts);
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

void loadLayer(AppState& s, std::vector<DrawingObject>& rows, int32_t count, int16_t layer) {
    ObjectTable& t = s.objects;
    for (int32_t i = 0; i < count; ++i) t[t.nextObjectIndex++] = std::move(rows[static_cast<size_t>(i)]);
    markLayerUsed(s, layer);
    s.zoom.zoomViewRecorded = 0;
    fillLayerList(s);
    redrawAll(s);
}

// The rows a file is read into. A drawing that may fill more than half the
// table is read into the spare rows, made the table's size when first needed,
// which then change places with the table's; anything smaller into rows of
// its own, which are moved into the table.
std::vector<DrawingObject>& rowsToReadInto(AppState& s, DrawingReadMode mode, size_t room, size_t limit,
                                           std::vector<DrawingObject>& own) {
    if (mode == DrawingReadMode::Open && room > limit / 2) return s.spareRows.sizedFor(s.objects.rows.size());
    own.reserve(room);
    return own;
}

std::string notLoadedTail(DrawingReadMode mode) {
    return mode == DrawingReadMode::Open ? " The drawing was left as it was." : " Nothing was loaded.";
}

} // namespace

// Unlike Zoom All's fit (zoomAll in display/zoom.cpp), the width is rounded to
// whole units before and after fitting, and a rectangle of one point keeps the
// present view's size around it.
void fitViewTo(AppState& s, bool any, double left, double top, double right, double bottom) {
    Surface& pic = *s.platform.pic1;
    ViewState& v = s.view;
    if (any) {
        v.viewLeft = static_cast<float>(left);
        v.viewTop = static_cast<float>(top);
        v.viewRight = static_cast<float>(right);
        v.viewBottom = static_cast<float>(bottom);
    }
    const double aspect =
        pic.pixelWidth() > 0 && pic.pixelHeight() > 0 ? static_cast<double>(pic.pixelWidth()) / pic.pixelHeight() : 1.0;
    double w = roundHalfEven(static_cast<double>(v.viewRight) - v.viewLeft);
    double h = static_cast<double>(v.viewBottom) - v.viewTop;
    double x = v.viewLeft, y = v.viewTop;
    if (w <= 0 && h <= 0) {
        // Everything lies on one point: keep the present view's size around it.
        const ScaleRect now = pic.scale();
        h = now.height > 0 ? now.height : 1.0;
        w = now.width > 0 ? now.width : h * aspect;
        x -= w / 2;
        y -= h / 2;
    }
    if (h * aspect >= w) w = roundHalfEven(h * aspect);
    if (h * aspect <= w) h = w / aspect;
    assignFittedScale(s, x, y, w, h);
    updateViewBox(s);
}

DrawingWriteMode drawingWriteModeForTitle(const std::string& title) {
    if (title == "Save Layer") return DrawingWriteMode::Layer;
    if (title == "Save Selected") return DrawingWriteMode::Selected;
    return DrawingWriteMode::Whole;
}

DrawingReadMode drawingReadModeForTitle(const std::string& title) {
    return title == "Load Layer" ? DrawingReadMode::LoadLayer : DrawingReadMode::Open;
}

void storeDrawingHeader(AppState& s) {
    DrawingObject& h = s.objects[0];
    const DrawingSettings& d = s.settings;
    h.x1 = d.textSize;
    h.y1 = d.arrowSize;
    h.x2 = d.arrowStyle;
    h.y2 = d.textJustification;
    h.x3 = d.dimTolerance;
    h.y3 = d.commaMetric;
    h.x4 = d.angularDisplay;
    h.colour = d.currentColour;
    h.layer = d.workingLayer;
    h.lineStyle = d.currentLineStyle;
    h.kind = Kind::DrawingHeader;
    h.text = d.unitsCode;
    h.fontName = s.ui.settsFontName;
    h.status = Status::On;
}

FileResult writeDrawing(AppState& s, const std::string& path, DrawingWriteMode mode, int16_t layer) {
    std::vector<std::string>& cut = s.file.cutOffFiles;
    const auto cutFile =
        std::find_if(cut.begin(), cut.end(), [&path](const std::string& p) { return sameFile(p, path); });
    if (cutFile != cut.end()) {
        const char* with = mode == DrawingWriteMode::Whole      ? "the drawing as it is shown"
                           : mode == DrawingWriteMode::Selected ? "the selected objects"
                                                                : "the objects of the layer";
        const std::string question =
            "The file " + fileTitleOf(path) +
            " was cut off when it was opened, and may hold more than was read. Replace it with " + with + "?";
        if (s.platform.dialogs->messageBox(question, MsgButtons::YesNo, MsgIcon::Question, AppTitle) != MsgResult::Yes)
            return {FileOutcome::Declined, {}, 0, 0};
    }
    storeDrawingHeader(s);
    const ObjectTable& t = s.objects;
    const int32_t end = std::min(t.nextObjectIndex, ObjectTable::MaxObjects + 1);
    int32_t records = 0;
    bool tooLong = false;
    // The rows a whole save deselects once written, found on the way.
    std::vector<int32_t> selected;
    // Each record is written in place into the file's output.
    const auto writeRows = [&](FileOutput& out) {
        for (int32_t i = 0; i < end; ++i) {
            const DrawingObject& o = t[i];
            if (i > 0 && !writesRow(o, mode, layer)) continue;
            if (o.status == Status::Sel) selected.push_back(i);
            const char* recordEnd = putObjectRecord(out.room(objectRecordBound(o)), o);
            if (!recordEnd) {
                tooLong = true;
                return false;
            }
            out.commit(recordEnd);
            ++records;
        }
        return true;
    };
    std::string reason;
    const bool written = replaceFileWith(path, writeRows, reason);
    if (tooLong)
        return reportFailure(s, FileOutcome::CannotWrite,
                             "The drawing could not be saved to " + path +
                                 ": a text is longer than the 65,535 characters a drawing file can hold.");
    if (!written)
        return reportFailure(s, FileOutcome::CannotWrite,
                             "The drawing could not be saved to " + path + " (" + reason +
                                 "). Any file already there was left as it was.");

    // The file is whole again.
    if (cutFile != cut.end()) cut.erase(cutFile);
    if (mode == DrawingWriteMode::Whole) {
        for (const int32_t i : selected) s.objects[i].status = Status::On;
        s.file.savedObjectCount = s.objects.nextObjectIndex;
        s.file.undoSinceSave = false;
        s.file.drawingName = fileTitleOf(path);
    }
    FileResult r;
    r.records = records;
    return r;
}

FileResult readDrawing(AppState& s, const std::string& path, DrawingReadMode mode, int16_t layer) {
    if (mode == DrawingReadMode::LoadLayer && !isLayerRow(layer)) return {FileOutcome::CannotRead, {}, 0, 0};
    const std::string title = fileTitleOf(path);
    std::vector<DrawingObject> own;
    std::vector<DrawingObject>* rows = &own;
    ReadFile read;
    {
        ReadRefusal refusal;
        ReadableFile f = openFileForReading(path, &refusal);
        if (!f)
            return reportFailure(s, FileOutcome::CannotRead,
                                 "The file " + title + " could not be read" + unreadableTail(refusal) +
                                     notLoadedTail(mode));
        // An opened drawing holds its header and the table's objects; a
        // layer load only what the drawing has room for.
        const size_t limit = mode == DrawingReadMode::Open ? static_cast<size_t>(ObjectTable::MaxObjects) + 1
                                                           : static_cast<size_t>(std::max(0, s.objects.freeRows()));
        rows = &rowsToReadInto(s, mode, recordsIn(f.facts().size, limit), limit, own);
        read = readRecords(f, *rows, mode, layer, limit);
    }
    if (read.outcome != FileOutcome::Done && rows == &s.spareRows.rows)
        s.spareRows.wrote(static_cast<size_t>(read.touched));
    switch (read.outcome) {
    case FileOutcome::Done: break;
    case FileOutcome::NotADrawing:
        return reportFailure(s, read.outcome, "The file " + title + " is not a Pelmora drawing." + notLoadedTail(mode));
    case FileOutcome::TooLarge:
        if (mode == DrawingReadMode::LoadLayer) return reportFailure(s, read.outcome, DrawingFullMessage);
        return reportFailure(s, read.outcome,
                             "The file " + title + " holds more objects than a drawing can hold (79,900)." +
                                 notLoadedTail(mode));
    default:
        return reportFailure(s, FileOutcome::CannotRead,
                             "The file " + title + " could not be read." + notLoadedTail(mode));
    }

    FileResult r;
    r.records = read.count;
    r.setAside = read.setAside;
    r.missingBytes = read.missingBytes;
    if (mode == DrawingReadMode::Open) {
        openDrawing(s, read, *rows, path);
        // A save over the file it came from would replace the whole with
        // the part that was read: it asks first.
        std::vector<std::string>& cut = s.file.cutOffFiles;
        std::erase_if(cut, [&path](const std::string& p) { return p == path || sameFile(p, path); });
        if (read.missingBytes > 0) cut.push_back(path);
    } else {
        loadLayer(s, *rows, read.count, layer);
    }
    if (read.missingBytes > 0) {
        const size_t n = read.missingBytes;
        r.message =
            "The file " + title + " was cut off: at least " + groupedCount(static_cast<int64_t>(n)) +
            (n == 1 ? " byte is" : " bytes are") +
            " missing from its end (the rest of a record, and whatever followed it). What came before the cut " +
            (mode == DrawingReadMode::Open ? "is shown." : "was loaded.");
    }
    if (read.setAside > 0) {
        const bool one = read.setAside == 1;
        r.message += (r.message.empty() ? "" : " ") + intText(read.setAside) + (one ? " record of " : " records of ") +
                     title + (one ? " was damaged and was left out." : " were damaged and were left out.");
    }
    if (!r.message.empty())
        s.platform.dialogs->messageBox(r.message, MsgButtons::Ok,
                                       read.missingBytes > 0 ? MsgIcon::Exclamation : MsgIcon::Information, AppTitle);
    return r;
}

void startOverInNewDrawing(AppState& s) {
    s.cmd.step = 0;
    s.cmd.pickedIndex = -1;
}

} // namespace pel
