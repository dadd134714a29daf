// The values of an entity's groups as the scanner reads them: numbers,
// coordinates, angles and counts, where one that does not read leaves its
// entity out; its layer, line type and colour; and the layers made as the
// records and the entities name them.
#include "dxf/dxf_scanner.h"

#include "dxf/dxf_pairs.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_text_codes.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace pel::dxfscan {

// A value of a number the reader takes that does not read: the entity
// or record holding it is marked, and the value counted with its line
// (in a block, by the block, as what no insert names is never drawn).
// A block read again was counted by the first reading.
std::optional<double> Scanner::numberOf(const std::string& value) {
    auto v = readDxfNumber(value);
    if (!v) valueUnread();
    return v;
}

void Scanner::valueUnread() {
    valueUnread_ = true;
    // A value read into two fields (an ARC's angle) is one value.
    const int64_t line = pairs_.line();
    if (rereading_ >= 0 || line == lastLineUnread_) return;
    lastLineUnread_ = line;
    if (section_ == Section::Tables) scan_.tableValuesUnread.noteValue(line);
    else if (complete_ == &Scanner::keepBlock) recordValuesUnread_.noteValue(line);
    else unreadCounts().noteValue(line);
}

DxfValuesUnread& Scanner::unreadCounts() {
    return inBlock() ? scan_.blocks[currentBlockIndex_].valuesUnread : scan_.valuesUnread;
}

void Scanner::leftOutUnread() {
    if (rereading_ < 0) unreadCounts().noteEntity();
}

// A coordinate of a point (group 10 or 11 when `y` is false, 20 or 21
// when true): inside a block, from the block's base point. The base is
// taken off before the number is narrowed to the row's precision, so a
// block far from the origin keeps its members' detail.
void Scanner::coordinate(const std::string& value, float& field, bool y) {
    if (const auto v = numberOf(value)) field = toFloat(*v - (y ? blockBaseY_ : blockBaseX_));
}

// A text's coordinate, in drawing units at once; `read` keeps it as the
// file gives it.
bool Scanner::textCoordinate(const std::string& value, float& field, bool y, double& read) {
    const auto v = numberOf(value);
    if (v) {
        field = toFloat(*v - (y ? blockBaseY_ : blockBaseX_)) * (y ? -12.f : 12.f);
        read = *v;
    }
    return v.has_value();
}

void Scanner::number(const std::string& value, float& field) {
    if (const auto v = numberOf(value)) field = toFloat(*v);
}

void Scanner::number(const std::string& value, double& field) {
    if (const auto v = numberOf(value)) field = *v;
}

// The columns or rows of a grid, a 16-bit whole number from 1 on: any
// other value keeps the count before.
void Scanner::gridCount(const std::string& value, float& field) {
    if (const auto v = numberOf(value)) {
        const double n = roundHalfEven(*v);
        if (n >= 1 && n <= 32767) field = static_cast<float>(n);
    }
}

// Degrees to radians within one turn; one correction each way. An angle
// beyond one correction's reach is brought within a turn in degrees
// first, exactly, so that its arc lies where the file puts it and a
// round trip keeps it there; one past the coordinate bound places nothing
// where the file means it, and stays past it, for the arc to be left
// out as holding numbers no drawing can hold.
void Scanner::arcAngle(const std::string& value, double& field) {
    const auto v = numberOf(value);
    if (!v) return;
    if (!withinBound(*v)) {
        field = *v < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return;
    }
    const double degrees = *v < -360 || *v > 720 ? std::fmod(*v, 360.0) : *v;
    double a = degrees * RadiansPerDegree;
    if (a < 0) a += TwoPi;
    if (a > TwoPi) a -= TwoPi;
    field = a;
}

// A text's points and height are taken in drawing units at once.
bool Scanner::scaled(const std::string& value, float& field, float factor) {
    const auto v = numberOf(value);
    if (v) field = toFloat(*v) * factor;
    return v.has_value();
}

// Groups 8, 6 and 62 of an entity; true when the code was one of them.
bool Scanner::attribute(int32_t code, const std::string& value, DrawingObject& row) {
    if (code == 8) {
        layerOf(value, row);
        return true;
    }
    if (code == 6) {
        // A line type the program has no style for keeps the style of
        // the entity's group 6 before, or is drawn solid.
        const int16_t style = dxfLineStyle(value);
        if (style != -1) row.lineStyle = style;
        else if (row.lineStyle < 0) row.lineStyle = 0;
        return true;
    }
    if (code == 62) {
        // A number that is no 16-bit whole number keeps the colour number
        // of the import's previous group 62.
        if (const auto v = numberOf(value)) {
            const double n = roundHalfEven(*v);
            if (n >= -32768 && n <= 32767) colourNumber_ = static_cast<int32_t>(n);
        }
        row.colour = colourNumber_ == 256 ? DxfColourByLayer
                     : colourNumber_ == 0 ? DxfColourByBlock
                                          : dxfPenColour(colourNumber_);
        return true;
    }
    return false;
}

// The layer a group 8 names: its record's, or one of its own where no
// record names it. An empty name names none: layer "0".
void Scanner::layerOf(const std::string& value, DrawingObject& row) {
    // Entities that follow one another mostly name the same layer.
    if (!lastLayerKnown_ || !sameName(value, lastLayerWritten_)) {
        lastLayerWritten_ = value;
        lastLayer_ = value.empty() ? LayerZeroLater : layerIndexOf(value);
        lastLayerKnown_ = true;
    }
    row.layer = lastLayer_;
}

// The layer a name as written names, made at its first use where no
// record names it.
int16_t Scanner::layerIndexOf(const std::string& value) {
    WrittenLately& lately = writtenLately_[latelySlot(value)];
    if (lately.known && sameName(value, lately.name)) return lately.layer;
    const int16_t layer = layerFirstLookedUp(value);
    lately.name = value;
    lately.layer = layer;
    lately.known = true;
    return layer;
}

int16_t Scanner::layerFirstLookedUp(const std::string& value) {
    // Most names are plain ASCII, the same bytes in any code; the others
    // are read once each.
    if (plainName(value)) {
        dxfNameKey(value, nameKey_);
        const auto it = layerIndex_.find(nameKey_);
        return it != layerIndex_.end() ? it->second : usedLayer(value, nameKey_);
    }
    const auto it = writtenLayerIndex_.find(value);
    if (it != writtenLayerIndex_.end()) return it->second;
    const std::string name = decoding_->unicode(value, false);
    std::string key = dxfNameKey(name);
    const auto named = layerIndex_.find(key);
    const int16_t layer = named != layerIndex_.end() ? named->second : usedLayer(name, std::move(key));
    if (writtenLayerIndex_.size() < LayerNamesToldApart) writtenLayerIndex_.emplace(value, layer);
    return layer;
}

size_t Scanner::latelySlot(const std::string& name) {
    uint32_t sum = 0;
    for (const char c : name) sum = sum * 31 + static_cast<unsigned char>(c);
    return (sum ^ (sum >> 7)) % 32;
}

bool Scanner::layerNamesToldApart() const { return layerIndex_.size() < LayerNamesToldApart; }

int16_t Scanner::addLayer(const std::string& name, std::string key, bool recorded) {
    if (static_cast<int32_t>(scan_.layerNames.size()) >= LayerTable::MaxLayers) {
        if (layerNamesToldApart()) layerIndex_.emplace(std::move(key), LayerZeroLater);
        return LayerZeroLater;
    }
    const auto index = static_cast<int16_t>(scan_.layerNames.size());
    if (key == "0") scan_.layerZero = index;
    layerIndex_.emplace(std::move(key), index);
    scan_.layerNames.push_back(DxfTextDecoder::kept(name, &scan_.charactersReplaced));
    if (cutToField(scan_.layerNames.back())) ++scan_.textsCut;
    scan_.layerStyles.push_back(recorded ? layerStyle_ : DxfLayerStyle{});
    layerRecorded_.push_back(recorded ? 1 : 0);
    return index;
}

// The layer of a name entities use that no record names, made at its
// first use; past the layer table, layer "0", and the name counted.
int16_t Scanner::usedLayer(const std::string& name, std::string key) {
    const bool toldApart = layerNamesToldApart();
    const int16_t layer = addLayer(name, std::move(key), false);
    if (layer != LayerZeroLater) return layer;
    if (toldApart) ++scan_.layerNamesLeftOut;
    else scan_.moreLayerNamesLeftOut = true;
    return layer;
}

// Layer "0", made when the file has no record of it; past the layer
// table, the first layer stands for it.
int16_t Scanner::layerZero() {
    if (scan_.layerZero < 0 && addLayer("0", "0", false) == LayerZeroLater) return 0;
    return scan_.layerZero;
}

} // namespace pel::dxfscan
