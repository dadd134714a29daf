// Save DXF: the selected objects written as a Release 12 text DXF file in inches,
// header, tables, hatch blocks and entities.
#include "dxf/dxf_export.h"

#include "display/extent_points.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "dxf/dxf_text_aspect.h"
#include "dxf/dxf_text_codes.h"
#include "files/file_io.h"
#include "files/file_names.h"
#include "files/file_result.h"
#include "model/angles.h"
#include "model/kinds/text.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace pel {

namespace {

// The text's box from its output point: along the text for its measured
// width, then down the screen for its height, each corner built on the
// rounded one before it.
void addTextBox(AppState& s, ExtentsBox& c, const DrawingObject& o) {
    const TextFields t{o};
    const double w = measureTextWidth(s, t.font(), t.height(), t.string());
    const double h = t.height();
    const double a = t.angle() * RadiansPerDegree;
    double b = a - HalfPi;
    if (b < 0) b += TwoPi;
    const double p1x = std::nearbyint(t.outputPoint().x), p1y = std::nearbyint(t.outputPoint().y);
    c.add(p1x, p1y);
    const double p2x = std::nearbyint(p1x + w * std::cos(a)), p2y = std::nearbyint(p1y - w * std::sin(a));
    c.add(p2x, p2y);
    c.add(p1x + h * std::cos(b), p1y - h * std::sin(b));
    c.add(p2x + h * std::cos(b), p2y - h * std::sin(b));
}

void addRow(AppState& s, ExtentsBox& c, const DrawingObject& o) {
    if (o.kind == Kind::Text) addTextBox(s, c, o);
    else addShapePoints(o, [&c](double x, double y) { c.add(x, y); });
}

int32_t tableEnd(const AppState& s) { return std::min(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1); }

} // namespace

dxf::Extents dxfSelectionExtents(AppState& s) {
    ExtentsBox c;
    const int32_t end = tableEnd(s);
    // The texts are measured all at once, in the order the loop asks for them.
    Surface& pic = *s.platform.pic1;
    std::vector<TextAhead> texts;
    for (int32_t i = 1; i < end; ++i)
        if (const DrawingObject& o = s.objects[i]; o.status == Status::Sel && o.kind == Kind::Text) {
            const TextFields t{o};
            texts.push_back({t.font(), measuredTextSize(pic, t.height()), t.string()});
        }
    pic.measureAhead(texts);
    for (int32_t i = 1; i < end; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status == Status::Sel) addRow(s, c, o);
    }
    pic.measureAhead({});
    return {static_cast<float>(c.left) / 12.0f, static_cast<float>(c.top) / -12.0f, static_cast<float>(c.right) / 12.0f,
            static_cast<float>(c.bottom) / -12.0f};
}

int16_t nameHatchGroups(AppState& s) {
    int16_t highest = 0;
    int32_t group = 1;
    bool open = false;
    const int32_t end = tableEnd(s);
    for (int32_t i = 1; i < end; ++i) {
        DrawingObject& o = s.objects[i];
        if (o.status != Status::Sel) continue;
        if (o.layer > highest) highest = std::min<int16_t>(o.layer, LayerTable::MaxLayers - 1);
        // A group met while another is still open (its last member was not
        // selected) takes a number of its own, so no two blocks share a name.
        if (o.text == "Beginhatch") {
            if (open) ++group;
            open = true;
        }
        const bool member = open && (o.text == "Beginhatch" || o.text == "Hatch" || o.text == "Endhatch");
        o.dxfTag = member ? "HCH" + intText(group) : "ENT";
        if (member && o.text == "Endhatch") {
            ++group;
            open = false;
        }
    }
    return highest;
}

namespace {

// Builds the whole file of the current selection in the writer's one buffer
// and hands the writer to `use`.
template <typename Use>
auto withDxfFile(AppState& s, Use use) {
    const dxf::Extents e = dxfSelectionExtents(s);
    const int16_t highest = nameHatchGroups(s);
    dxf::Writer w(s, highest);
    w.header(e);
    w.tables(e);
    w.blocks();
    w.dimensions();
    w.entities();
    return use(w);
}

// "A, B and C": the items given, the first ten of them, the rest counted.
constexpr size_t ListedByName = 10;
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    const size_t named = std::min(items.size(), ListedByName);
    for (size_t i = 0; i < named; ++i) {
        const char* joint = i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        text += joint + items[i];
    }
    if (const size_t others = items.size() - named; others > 0)
        text += " and " + groupedCount(static_cast<int64_t>(others)) + (others == 1 ? " other" : " others");
    return text;
}

} // namespace

std::string hiddenLayersLeftOutText(const AppState& s) {
    const int32_t layerCount = std::clamp(s.layers.layerCount, 0, LayerTable::MaxLayers);
    std::vector<int64_t> perLayer(static_cast<size_t>(layerCount), 0);
    int64_t total = 0;
    const int32_t end = tableEnd(s);
    for (int32_t i = 1; i < end; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::Off || !Kind::isDrawable(o.kind) || o.layer < 0 || o.layer >= layerCount) continue;
        if (s.layers.rows[static_cast<size_t>(o.layer)].layerState != "Off:") continue;
        ++perLayer[static_cast<size_t>(o.layer)];
        ++total;
    }
    if (total == 0) return {};
    std::vector<std::string> layers;
    for (int32_t l = 0; l < layerCount; ++l)
        if (perLayer[static_cast<size_t>(l)] > 0)
            layers.push_back(shownBlockName(s.layers.rows[static_cast<size_t>(l)].layerName));
    const bool one = total == 1;
    return groupedCount(total) + (one ? " object" : " objects") + " on the hidden " +
           (layers.size() == 1 ? "layer " : "layers ") + listed(layers) +
           (one ? " was not selected and is not in the file." : " were not selected and are not in the file.");
}

std::string dxfFileBytes(AppState& s, DxfFileNotes* notes) {
    return withDxfFile(s, [notes](const dxf::Writer& w) {
        if (notes) *notes = {w.textsCut(), w.renamedLayers()};
        return std::string(w.bytes());
    });
}

namespace {

// A name's characters, each as its UTF-8 bytes.
std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

// A name of a renamed layer as the message shows it: whole where it is
// short, otherwise the characters [from, to) that changed with a few that
// stayed on either side of them, and where the changes themselves run long,
// the first and the last of them.
std::string shownAroundChange(const std::vector<std::string_view>& name, size_t from, size_t to) {
    constexpr size_t Whole = 64, Around = 12, Changes = 40;
    const auto piece = [&name](size_t a, size_t b) {
        std::string text;
        for (size_t i = a; i < b; ++i) text += name[i];
        return text;
    };
    if (name.size() <= Whole) return piece(0, name.size());
    const size_t first = from > Around ? from - Around : 0, last = std::min(name.size(), to + Around);
    std::string shown = first > 0 ? "..." : "";
    if (to - from <= Changes) shown += piece(first, last);
    else shown += piece(first, from + Changes / 2) + "..." + piece(to - Changes / 2, last);
    return last < name.size() ? shown + "..." : shown;
}

// "old as new": each name whole, or cut alike round what changed.
std::string renamedPair(const dxf::RenamedLayer& r) {
    const std::string wasText = shownNameWhole(r.was), isText = shownNameWhole(r.is);
    const std::vector<std::string_view> was = charactersOf(wasText), is = charactersOf(isText);
    size_t same = 0;
    while (same < was.size() && same < is.size() && was[same] == is[same]) ++same;
    size_t sameAtEnd = 0;
    while (sameAtEnd < was.size() - same && sameAtEnd < is.size() - same &&
           was[was.size() - 1 - sameAtEnd] == is[is.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    return shownAroundChange(was, same, was.size() - sameAtEnd) + " as " +
           shownAroundChange(is, same, is.size() - sameAtEnd);
}

} // namespace

std::string renamedLayersText(const std::vector<dxf::RenamedLayer>& renamed) {
    if (renamed.empty()) return {};
    std::vector<std::string> pairs;
    pairs.reserve(renamed.size());
    // Only the first few are named; the rest are counted.
    for (const dxf::RenamedLayer& r : renamed)
        pairs.push_back(pairs.size() < ListedByName ? renamedPair(r) : std::string());
    const bool one = renamed.size() == 1;
    return groupedCount(static_cast<int64_t>(renamed.size())) +
           (one ? " layer was written under another name" : " layers were written under other names") +
           ", as a DXF name holds none of <>/\\\":;?*|=` and readers take names alike in any case for one: " +
           listed(pairs) + ".";
}

bool writeDxfFile(AppState& s, const std::string& path, DxfFileNotes* notes) {
    std::string reason;
    const bool written = withDxfFile(s, [&](const dxf::Writer& w) {
        if (notes) *notes = {w.textsCut(), w.renamedLayers()};
        return replaceFile(path, w.bytes(), reason);
    });
    if (written) return true;
    reportFailure(s, FileOutcome::CannotWrite,
                  "The DXF file could not be saved to " + path + " (" + reason +
                      "). Any file already there was left as it was.");
    return false;
}

namespace {

// What the user is told once the file is written: what it holds otherwise
// than the drawing, and what it leaves out without being asked to.
void sayWhatTheFileLeftOut(AppState& s, const DxfFileNotes& notes) {
    std::string text;
    const int32_t cut = notes.textsCut;
    if (cut > 0)
        text = groupedCount(cut) + (cut == 1 ? " text or name was" : " texts or names were") +
               " longer than the 65,535 characters a text can hold and " + (cut == 1 ? "was" : "were") +
               " cut there in the file.";
    for (const std::string& more : {renamedLayersText(notes.renamedLayers), hiddenLayersLeftOutText(s)})
        if (!more.empty()) text += (text.empty() ? "" : " ") + more;
    if (!text.empty()) s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::Information, AppTitle);
}

} // namespace

void saveDxf(AppState& s) {
    if (!anySelected(s)) {
        s.ui.entry = "Nothing Selected!";
        s.ui.focus = Focus::Pic1;
        return;
    }
    FileRequest r;
    r.title = "Save DXF File";
    r.initialFolder = dialogFolder(s, s.folders.dxfFolder);
    r.fileName = "untitled.dxf";
    r.filter = DxfFilter;
    r.overwritePrompt = true;
    const std::optional<std::string> path = s.platform.dialogs->saveFile(r);
    if (path) {
        s.folders.dxfFolder = folderOf(*path);
        if (s.platform.host) s.platform.host->setWaitCursor(true);
        DxfFileNotes notes;
        const bool written = writeDxfFile(s, *path, &notes);
        if (s.platform.host) s.platform.host->setWaitCursor(false);
        if (written) sayWhatTheFileLeftOut(s, notes);
    }
    // Written, refused or cancelled, the selection has served its purpose.
    deselectAll(s);
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

void installDxf(Routines& r) {
    r.commands["fildxf2"] = saveDxf;
    installDxfTextAspect(r);
}

} // namespace pel
