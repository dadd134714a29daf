// The values of an entity's groups the scanner reads out of line: one that
// does not read, counted with its line, and a grid's counts; and the layers,
// found by the names entities write and made as the records and the entities
// name them. The readers of the values nearly every pair holds stay inline in
// dxf_scanner.h.
#include "dxf/dxf_scanner.h"

#include "dxf/dxf_pairs.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_text_codes.h"
#include "model/numbers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace pel::dxfscan {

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

// The columns or rows of a grid, a 16-bit whole number from 1 on: any
// other value keeps the count before.
void Scanner::gridCount(const std::string& value, float& field) {
    if (const auto v = numberOf(value)) {
        const double n = roundHalfEven(*v);
        if (n >= 1 && n <= 32767) field = static_cast<float>(n);
    }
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

void Scanner::forgetNamesAsWritten() {
    lastLayerKnown_ = false;
    for (WrittenLately& lately : writtenLately_) lately.known = false;
    // Cleared only when it holds any: a hostile file's many code pages
    // between few names then cost no more than the names.
    if (!writtenLayerIndex_.empty()) writtenLayerIndex_.clear();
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
