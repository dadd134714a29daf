// A DXF file whose entities name many layers in turn, each layer in several
// spellings, and the layer each of its rows must come out on, as each name
// finds it looked up alone, however the reader keeps the names it met lately.
#pragma once

#include "dxf_support.h"
#include "support/numbered.h"

#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/records.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace pel::test {

// A layer as the drawing must list it, and the colour its entities drawn "by
// layer" take from it (green where no record gives one).
struct WantedLayer {
    std::string name;
    int32_t colour = Colour::Green;
};

// A way an entity's group 8 names a layer: the bytes written (none at all
// where `named` is false) and the layer they must find, an index of
// `LayersInTurn::layers`.
struct Spelling {
    std::string written;
    size_t layer = 0;
    bool named = true;
};

// The file, in Windows-1251 by its header:
// - a LAYER table of "0", names alike but for case, blanks kept, a name
//   written through escapes, Cyrillic names the drawing shows alike
//   ("?????"), names whose bytes are UTF-8 capitals and small letters (other
//   names in this code page) and 24 numbered layers;
// - a block inserted twice whose members name each spelling once, behind a
//   library of more lines than a drawing holds, so that it is let go and
//   read again once the file is read; a block after the library, read once,
//   whose members name them all again;
// - entities naming every spelling in turn, forward, backward and by a
//   stride, each of its own kind in turn (LINE, CIRCLE, ARC, POLYLINE whose
//   vertex names a layer of its own, TEXT) at its own x, with a second table
//   between the rounds: the record of a layer entities named before it, a
//   second record of WALLS in another colour, and a new layer;
// - an undefined name, empty names and entities naming none, names past 32
//   in a row, so that every slot of a small table of recent names is taken
//   over and over, by names of the same length too.
// Each row is found again by its place: the x of its first point (file
// units) or the number its text ends in.
struct LayersInTurn {
    std::string bytes;
    std::vector<WantedLayer> layers; // in the order the drawing must list them
    std::map<int, size_t> layerAt;   // each row's place: its layer
    std::map<int, std::string> what; // each row's place: what wrote it
};

namespace layers_in_turn {

// Where the inserts place the blocks' copies, right of the entities.
constexpr int RoomAt[] = {10000, 10200};
constexpr int SeatAt = 10400;
constexpr size_t NoLayer = static_cast<size_t>(-1);

struct Builder {
    LayersInTurn f;
    std::vector<Spelling> spellings;
    std::vector<size_t> order; // the wanted layers as the file brings them in
    std::vector<char> listed;
    std::map<std::string, size_t> label;

    size_t layer(const std::string& tag, WantedLayer w) {
        label[tag] = f.layers.size();
        f.layers.push_back(std::move(w));
        listed.push_back(0);
        return f.layers.size() - 1;
    }
    void spell(const std::string& written, const std::string& tag) { spellings.push_back({written, label.at(tag)}); }
    // A layer enters the drawing's list where its record or its first use
    // stands in the file; a name no record gives is spelt as first written.
    void met(size_t l, const std::string& written) {
        if (listed[l]) return;
        listed[l] = 1;
        order.push_back(l);
        if (f.layers[l].name.empty()) f.layers[l].name = written;
    }
    Pairs record(const std::string& written, const std::string& tag, int colour) {
        met(label.at(tag), written);
        return {{0, "LAYER"}, {2, written}, {70, "0"}, {62, std::to_string(colour)}};
    }
    void expect(int at, size_t layer, const std::string& what) {
        f.layerAt[at] = layer;
        f.what[at] = what + " at " + std::to_string(at);
    }

    // One entity at x = `at` naming its layer as `s` spells it, of the
    // `kind`-th kind: LINE, CIRCLE, ARC, POLYLINE (whose vertex names a
    // layer of its own, which no vertex makes) or TEXT.
    static Pairs entity(int at, const Spelling& s, int kind) {
        const std::string x = std::to_string(at), further = x + ".25";
        Pairs out;
        if (s.named) out.push_back({8, s.written});
        switch (kind) {
        case 0: return Pairs{{0, "LINE"}} + out + Pairs{{10, x}, {20, "0"}, {11, x}, {21, "1"}};
        case 1: return Pairs{{0, "CIRCLE"}} + out + Pairs{{10, x}, {20, "0"}, {40, "0.25"}};
        case 2: return Pairs{{0, "ARC"}} + out + Pairs{{10, x}, {20, "0"}, {40, "0.25"}, {50, "0"}, {51, "90"}};
        case 3:
            return Pairs{{0, "POLYLINE"}} + out + Pairs{{66, "1"},     {0, "VERTEX"}, {8, "VERTEX ONLY"},
                                                        {10, x},       {20, "0"},     {0, "VERTEX"},
                                                        {10, further}, {20, "1"},     {0, "SEQEND"}};
        default: return Pairs{{0, "TEXT"}} + out + Pairs{{10, x}, {20, "0"}, {40, "1"}, {1, "T" + x}};
        }
    }
    // Every spelling but those of the layer `skip`, the n-th use taking
    // spelling `next(n)`, as entities at x = `from` on, of `kinds` kinds in
    // turn; `used` gets each one's x and spelling.
    template <class Next>
    Pairs round(int from, size_t skip, int kinds, Next next, std::vector<std::pair<int, size_t>>& used) {
        Pairs out;
        int at = from;
        for (size_t n = 0; n < spellings.size(); ++n) {
            const size_t k = next(n);
            if (spellings[k].layer == skip) continue;
            met(spellings[k].layer, spellings[k].written);
            out = out + entity(at, spellings[k], at % kinds);
            used.emplace_back(at++, k);
        }
        return out;
    }
    // A round of entities outside blocks, each expected on its own layer.
    template <class Next>
    std::string entities(int from, size_t skip, Next next) {
        std::vector<std::pair<int, size_t>> used;
        const Pairs p = round(from, skip, 5, next, used);
        for (const auto& [at, k] : used) expect(at, spellings[k].layer, "an entity on " + shown(k));
        return dxfText(p);
    }
    // A block whose members are a round; each copy an insert at x makes,
    // one member on "0" on the insert's layer.
    template <class Next>
    std::string block(const std::string& name, size_t skip, Next next,
                      const std::vector<std::pair<int, size_t>>& inserts) {
        std::vector<std::pair<int, size_t>> used;
        const Pairs members = round(0, skip, 4, next, used);
        for (const auto& [x, insertLayer] : inserts)
            for (const auto& [at, k] : used)
                expect(x + at, spellings[k].layer == 0 ? insertLayer : spellings[k].layer,
                       name + "'s member on " + shown(k) + ", copied");
        return dxfText(Pairs{{0, "BLOCK"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}} + members +
                       Pairs{{0, "ENDBLK"}});
    }
    std::string shown(size_t k) const {
        return spellings[k].named ? ::testing::PrintToString(spellings[k].written) : std::string("no name");
    }
};

} // namespace layers_in_turn

inline LayersInTurn layersInTurnFile() {
    using layers_in_turn::NoLayer;
    layers_in_turn::Builder b;
    // Cyrillic "Стены", "стены", "Двери", "Й" and "й" in Windows-1251.
    const std::string walls = "\xD1\xF2\xE5\xED\xFB", smallWalls = "\xF1\xF2\xE5\xED\xFB",
                      doors = "\xC4\xE2\xE5\xF0\xE8", shortI = "\xC9", smallShortI = "\xE9";
    // The pens of the records' colour numbers; 2, green, is the colour of
    // the layers no record names.
    const int pens[] = {1, 3, 4, 5, 6, 7, 8};
    const auto pen = [](int number) { return Colour::Pens[number - 1]; };

    const struct {
        const char* tag;
        std::string written; // in the first LAYER table
        std::string name;    // as the drawing lists it
        int colour;
    } records[] = {
        {"0", "0", "0", 7},
        {"WALLS", "WALLS", "WALLS", 1},
        {" Doors ", " Doors ", " Doors ", 3},
        {"ETAGE", "\\U+00C9TAGE", "\xC3\x89TAGE", 4},
        {"walls", walls, "?????", 5},
        {"doors", doors, "?????", 6},
        // The bytes of UTF-8 "É" and "é", here other letters ("Г‰" and
        // "Г©"), neither the capital of the other.
        {"G-permille", "\xC3\x89TAGE", "?\xE2\x80\xB0TAGE", 8},
        {"G-copyright", "\xC3\xA9TAGE", "?\xC2\xA9TAGE", 1},
    };
    for (const auto& r : records) b.layer(r.tag, {r.name, pen(r.colour)});
    for (int i = 0; i < 24; ++i) b.layer(numbered("L", i), {numbered("L", i), pen(pens[i % 7])});
    // The names no record gives, spelt as their first use writes them.
    for (int i = 0; i < 24; ++i) b.layer(numbered("U", i), {});
    for (const char* tag : {"Doors", "GHOST"}) b.layer(tag, {});
    b.layer("small walls", {"?????"});
    b.layer("short I", {"?TAGE"});
    b.layer("small short I", {"?TAGE"});
    // Named by members and entities first, then by a record in another case
    // that gives it its colour.
    b.layer("LATE", {"", pen(4)});
    const size_t newRecord = b.layer("NEWREC", {"NEWREC", pen(3)});

    const std::pair<std::string, const char*> spellings[] = {
        {"0", "0"},
        {"WALLS", "WALLS"},
        {"walls", "WALLS"},
        {"Walls", "WALLS"},
        {" Doors ", " Doors "},
        {" DOORS ", " Doors "},
        {"Doors", "Doors"},
        {"GHOST", "GHOST"},
        {"LATE", "LATE"},
        {"late", "LATE"},
        {"\\U+00C9TAGE", "ETAGE"},
        {"\\U+00e9tage", "ETAGE"},
        {"\\U+00C9tage", "ETAGE"},
        {walls, "walls"},
        {"\\U+0421\\U+0442\\U+0435\\U+043D\\U+044B", "walls"},
        {smallWalls, "small walls"},
        {doors, "doors"},
        {"\xC3\x89TAGE", "G-permille"},
        {"\xC3\xA9TAGE", "G-copyright"},
        {shortI + "TAGE", "short I"},
        {smallShortI + "TAGE", "small short I"},
        {"NEWREC", "NEWREC"},
        {"newrec", "NEWREC"},
    };
    for (const auto& [written, tag] : spellings) b.spell(written, tag);
    // An empty name and none at all: layer "0".
    b.spellings.push_back({"", 0});
    b.spellings.push_back({"", 0, false});
    for (int i = 0; i < 24; ++i) {
        b.spell(numbered("L", i), numbered("L", i));
        b.spell(numbered("U", i), numbered("U", i));
        if (i % 3 == 0) b.spell(numbered("l", i), numbered("L", i));
        if (i % 4 == 1) b.spell(numbered("u", i), numbered("U", i));
    }
    const size_t count = b.spellings.size();
    const auto forward = [](size_t n) { return n; };
    const auto backward = [count](size_t n) { return count - 1 - n; };
    const auto byStride = [count](size_t stride) { return [count, stride](size_t n) { return n * stride % count; }; };

    std::string file = dxfText({{0, "SECTION"},
                                {2, "HEADER"},
                                {9, "$ACADVER"},
                                {1, "AC1009"},
                                {9, "$DWGCODEPAGE"},
                                {3, "ANSI_1251"},
                                {0, "ENDSEC"}});
    Pairs table{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}};
    for (const auto& r : records) table = table + b.record(r.written, r.tag, r.colour);
    for (int i = 0; i < 24; ++i) table = table + b.record(numbered("L", i), numbered("L", i), pens[i % 7]);
    file += dxfText(table + Pairs{{0, "ENDTAB"}, {0, "ENDSEC"}});

    // ROOM, inserted on L3 and on WALLS; a library nothing inserts, longer
    // than a drawing, with which ROOM is let go, to be read again at the
    // end; SEAT, read once, inserted on the Cyrillic WALLS. No member names
    // the layer a later record makes.
    file += dxfText({{0, "SECTION"}, {2, "BLOCKS"}});
    file += b.block("ROOM", newRecord, backward,
                    {{layers_in_turn::RoomAt[0], b.label.at("L3")}, {layers_in_turn::RoomAt[1], b.label.at("WALLS")}});
    file += dxfText({{0, "BLOCK"}, {2, "LIBRARY"}, {70, "0"}, {10, "0"}, {20, "0"}});
    const std::string unitLine = dxfText({{0, "LINE"}, {11, "1"}});
    for (int i = 0; i < 80000; ++i) file += unitLine;
    file += dxfText({{0, "ENDBLK"}});
    file += b.block("SEAT", newRecord, byStride(7), {{layers_in_turn::SeatAt, b.label.at("walls")}});
    file += dxfText({{0, "ENDSEC"}});

    // Every spelling forward (none of the later record's), the second
    // table, every spelling backward and by a stride, and the inserts.
    file += dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
    file += b.entities(1, newRecord, forward);
    file += dxfText({{0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}});
    file += dxfText(b.record("Late", "LATE", 4) + b.record("walls", "WALLS", 6) + b.record("NEWREC", "NEWREC", 3));
    file += dxfText({{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
    file += b.entities(1000, NoLayer, backward);
    file += b.entities(2000, NoLayer, byStride(11));
    const auto insert = [](const std::string& layer, const char* block, int x) {
        return dxfText({{0, "INSERT"}, {8, layer}, {2, block}, {10, std::to_string(x)}, {20, "0"}});
    };
    file += insert("l3", "ROOM", layers_in_turn::RoomAt[0]) + insert("Walls", "room", layers_in_turn::RoomAt[1]) +
            insert(walls, "SEAT", layers_in_turn::SeatAt);
    file += dxfText({{0, "ENDSEC"}, {0, "EOF"}});
    b.f.bytes = std::move(file);

    // The wanted layers as the drawing lists them.
    std::vector<WantedLayer> listed;
    std::vector<size_t> at(b.f.layers.size(), NoLayer);
    for (const size_t l : b.order) {
        at[l] = listed.size();
        listed.push_back(b.f.layers[l]);
    }
    b.f.layers = std::move(listed);
    for (auto& [place, l] : b.f.layerAt) l = at[l];
    return b.f;
}

// The place a row of the file was written at: the x of its first point in
// file units, or the number its text ends in.
inline int placeOf(const DrawingObject& o) {
    float x = 0;
    switch (o.kind) {
    case Kind::Line: x = LineFields{o}.start().x; break;
    case Kind::Circle: x = CircleFields{o}.centre().x; break;
    case Kind::Arc: x = ArcFields{o}.centre().x; break;
    case Kind::Text: return std::stoi(TextFields{o}.string().substr(1));
    default: return -1;
    }
    return static_cast<int>(std::lround(x / 12));
}

// Each row shown on the layer its spelling names, by its place in the layer
// table and by that layer's name, in that layer's colour; the table lists
// the file's layers in the order they came, each once; every row is there
// once.
inline void expectEachRowOnItsLayer(const AppState& s, const LayersInTurn& f) {
    std::vector<std::string> names, wanted;
    for (int32_t l = 0; l < s.layers.layerCount; ++l) names.push_back(s.layers.rows[static_cast<size_t>(l)].layerName);
    for (const WantedLayer& l : f.layers) wanted.push_back(l.name);
    EXPECT_EQ(names, wanted);
    // A wrong cache puts most of some 1,800 rows wrong: the first few tell
    // how, and the count how many.
    std::vector<std::string> wrong;
    const auto expect = [&wrong](bool holds, const std::string& what, const std::string& how) {
        if (!holds) wrong.push_back(what + ": " + how);
    };
    std::map<int, int> seen;
    for (const DrawingObject& o : visibleRows(s)) {
        const int at = placeOf(o);
        const auto it = f.layerAt.find(at);
        if (it == f.layerAt.end()) {
            wrong.push_back("a row of kind " + std::to_string(o.kind) +
                            " at no place of the file: " + std::to_string(at));
            continue;
        }
        ++seen[at];
        const std::string& what = f.what.at(at);
        const WantedLayer& layer = f.layers[it->second];
        if (o.layer < 0 || o.layer >= s.layers.layerCount) {
            wrong.push_back(what + ": on no layer of the table, " + std::to_string(o.layer));
            continue;
        }
        const std::string& shown = s.layers.rows[static_cast<size_t>(o.layer)].layerName;
        expect(shown == layer.name, what, "on \"" + shown + "\", not \"" + layer.name + "\"");
        expect(o.layer == static_cast<int16_t>(it->second), what,
               "on layer " + std::to_string(o.layer) + ", not " + std::to_string(it->second) +
                   ": a layer shown alike is another");
        expect(o.colour == layer.colour, what,
               "in colour " + std::to_string(o.colour) + ", not " + std::to_string(layer.colour));
    }
    for (const auto& [at, l] : f.layerAt)
        expect(seen[at] == 1, f.what.at(at), "shown " + std::to_string(seen[at]) + " times, not once");
    constexpr size_t Shown = 10;
    for (size_t i = 0; i < std::min(wrong.size(), Shown); ++i) ADD_FAILURE() << wrong[i];
    if (wrong.size() > Shown) ADD_FAILURE() << wrong.size() << " wrong in all";
}

} // namespace pel::test
