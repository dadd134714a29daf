// The scanner's sections, the header's version and code page, and the layer
// and text style records of the tables, with the style heights texts take.
#include "dxf/dxf_scanner.h"

#include "dxf/dxf_pairs.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_text_codes.h"
#include "model/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pel::dxfscan {

void Scanner::readSectionName(int32_t code, const std::string& value) {
    if (code != 2) return;
    const std::string_view name = trimBlanks(value);
    section_ = name == "HEADER"     ? Section::Header
               : name == "TABLES"   ? Section::Tables
               : name == "BLOCKS"   ? Section::Blocks
               : name == "ENTITIES" ? Section::Entities
                                    : Section::Other;
    // A new section ends the block being read, and a polyline in it, as
    // its ENDSEC would have.
    endPolyline();
    endBlock();
    // The header's variables follow its name without a group 0.
    if (section_ == Section::Header) read_ = &Scanner::readHeader;
    else read_ = &Scanner::ignore;
}

void Scanner::endSection() {
    endPolyline();
    attributes_ = Attributes::None;
    section_ = Section::None;
    table_ = Table::None;
    sectionEnded_ = sectionEnded_ || sectionOpen_;
    sectionOpen_ = false;
    endBlock();
}

void Scanner::readHeader(int32_t code, const std::string& value) {
    if (code == 9) variable_ = trimBlanks(value);
    else if (code == 1 && variable_ == "$ACADVER") headerSetting(true, trimBlanks(value));
    else if (code == 3 && variable_ == "$DWGCODEPAGE") headerSetting(false, trimBlanks(value));
}

// A version or a code page the header declares, the first of them kept
// in order: a block read again is read in the code page its first
// reading knew.
void Scanner::headerSetting(bool version, std::string_view value) {
    if (version) decoder_.setVersion(value);
    else decoder_.setCodePage(value);
    forgetNamesAsWritten();
    if (headerSettings_.size() < MostHeaderSettingsKept) headerSettings_.emplace_back(version, value);
    ++headerSettingsRead_;
}

void Scanner::tableRecord(std::string_view type) {
    if (type == "TABLE") read_ = &Scanner::readTableName;
    else if (type == "ENDTAB") table_ = Table::None;
    else if (type == "LAYER" && table_ == Table::Layer) startNamed(&Scanner::keepLayer);
    else if (type == "STYLE" && table_ == Table::Style) startNamed(&Scanner::keepStyle);
}

void Scanner::readTableName(int32_t code, const std::string& value) {
    if (code != 2) return;
    const std::string_view name = trimBlanks(value);
    table_ = name == "LAYER" ? Table::Layer : name == "STYLE" ? Table::Style : Table::None;
}

// A layer record, a block definition or a text style: its name, a
// block's base point and a style's fixed height (0 where its texts give
// their own).
void Scanner::startNamed(Step keep) {
    name_.clear();
    haveName_ = false;
    baseX_ = baseY_ = 0;
    styleHeight_ = 0;
    layerStyle_ = {};
    valueUnread_ = false;
    read_ = &Scanner::readName;
    complete_ = keep;
}

// Each record's numbers are read only where it has them, so that a
// value the record does not need is never counted as one that does not
// read.
void Scanner::readName(int32_t code, const std::string& value) {
    if (code == 2) {
        name_ = decoding_->unicode(value, false);
        haveName_ = true;
    } else if (complete_ == &Scanner::keepBlock) {
        if (code == 10) number(value, baseX_);
        else if (code == 20) number(value, baseY_);
    } else if (complete_ == &Scanner::keepStyle) {
        if (code == 40) number(value, styleHeight_);
    } else {
        layerGroup(code, value);
    }
}

// A layer record's colour (a negative one is the layer's, and says the
// layer is off; one no layer can have gives none), line type and flags
// (bit 1: frozen).
void Scanner::layerGroup(int32_t code, const std::string& value) {
    const auto v = code == 62 || code == 70 ? numberOf(value) : std::nullopt;
    const double n = v ? roundHalfEven(*v) : 0;
    if (code == 62 && v && n >= -32768 && n <= 32767) {
        const auto number = static_cast<int32_t>(std::abs(n));
        layerStyle_.colour = number >= 1 && number <= 255 ? dxfPenColour(number) : DxfColourByLayer;
        layerStyle_.off = n < 0;
    } else if (code == 70 && v && n >= 0 && n <= 32767) {
        layerStyle_.frozen = (static_cast<int32_t>(n) & 1) != 0;
    } else if (code == 6) {
        // A line type the program has no style for is drawn solid.
        layerStyle_.lineStyle = std::max<int16_t>(dxfLineStyle(value), 0);
    }
}

void Scanner::keepLayer() {
    if (!haveName_) return;
    // Names are matched without regard to case, and two records of one
    // name are one layer: the first stands. Names are told apart in
    // full, though the drawing's code page may show two alike. A layer
    // entities named before its record came takes the record's look.
    std::string key = dxfNameKey(name_);
    lastLayerKnown_ = false;
    for (WrittenLately& lately : writtenLately_) lately.known = false;
    if (const auto it = layerIndex_.find(key); it != layerIndex_.end()) {
        const auto at = static_cast<size_t>(it->second);
        if (it->second >= 0 && !layerRecorded_[at]) {
            scan_.layerStyles[at] = layerStyle_;
            layerRecorded_[at] = 1;
        }
        return;
    }
    if (addLayer(name_, std::move(key), true) == LayerZeroLater) ++scan_.layersLeftOut;
}

// Names are matched as layer names are; of two records of one name the
// first stands.
void Scanner::keepStyle() {
    if (haveName_) styleHeights_.emplace(dxfNameKey(name_), StyleHeight{styleHeight_, styleHeights_.size()});
}

// The fixed height, in drawing units, of the text style a TEXT names
// (group 7, "STANDARD" when it names none); 0 when the file gives none.
float Scanner::styleHeight(const std::string& written) {
    const auto it = styleHeights_.find(dxfNameKey(decoding_->unicode(written.empty() ? "STANDARD" : written, false)));
    if (it == styleHeights_.end() || it->second.order >= stylesKnown_) return 0;
    const float height = it->second.height;
    return height > 0 ? height * 12 : 0;
}

} // namespace pel::dxfscan
