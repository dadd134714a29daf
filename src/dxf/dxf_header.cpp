// The HEADER and TABLES sections: a fixed template in which only the
// extents, a few sizes of the drawing settings, the layers and the texts'
// styles change, and the names those records take in the file.
#include "dxf/dxf_writer.h"

#include "dxf/dxf_table_names.h"
#include "dxf/dxf_text_codes.h"
#include "files/record_codec.h"
#include "model/kinds/dimension_text.h"
#include "model/state.h"

#include <algorithm>
#include <string_view>

namespace pel::dxf {

namespace {

// Each variable's groups, separated by ';': "70#1" a six-wide integer,
// "40=12.0" a fixed text written as it stands, "10@left" a computed value.
struct HeaderVariable {
    const char* name;
    // What follows the variable's name, in file order. An empty value is written with its mark
    // alone, as "1=", because Writer::header looks for a mark in each group before it can tell
    // code from value.
    const char* groups;
};

// Writer::header writes the rows in this order. A word after '@' has to be one that its chain of
// comparisons knows: with any other word the variable's name would go out with no value under it.
constexpr HeaderVariable HeaderTemplate[] = {
    {"$ACADVER", "1=AC1009"},
    {"$INSBASE", "10=0.0;20=0.0;30=0.0"},
    {"$EXTMIN", "10@left;20@bottom;30=0.0"},
    {"$EXTMAX", "10@right;20@top;30=0.0"},
    {"$LIMMIN", "10@left;20@bottom"},
    {"$LIMMAX", "10@right;20@top"},
    {"$ORTHOMODE", "70#1"},
    {"$REGENMODE", "70#1"},
    {"$FILLMODE", "70#1"},
    {"$QTEXTMODE", "70#0"},
    {"$MIRRTEXT", "70#1"},
    {"$DRAGMODE", "70#2"},
    {"$LTSCALE", "40=12.0"},
    {"$OSMODE", "70#0"},
    {"$ATTMODE", "70#1"},
    {"$TEXTSIZE", "40@textsize"},
    {"$TRACEWID", "40=0.05"},
    {"$TEXTSTYLE", "7=ROMANC"},
    {"$CLAYER", "8@clayer"},
    {"$CELTYPE", "6=CONTINUOUS"},
    {"$CECOLOR", "62#3"},
    {"$DIMSCALE", "40=1.0"},
    {"$DIMALTU", "70@units"},
    {"$DIMASZ", "40@arrow"},
    {"$DIMUNIT", "70@units"},
    {"$DIMEXO", "40@arrow"},
    {"$DIMDLI", "40=0.38"},
    {"$DIMRND", "40=0.0"},
    {"$DIMDLE", "40=0.0"},
    {"$DIMEXE", "40@gap"},
    {"$DIMTP", "40=0.005208"},
    {"$DIMTM", "40=0.005208"},
    {"$DIMTXT", "40@arrow"},
    {"$DIMCEN", "40=0.09"},
    {"$DIMTSZ", "40=0.0"},
    {"$DIMTOL", "70#0"},
    {"$DIMLIM", "70#0"},
    {"$DIMTIH", "70#0"},
    {"$DIMTOH", "70#1"},
    {"$DIMSE1", "70#0"},
    {"$DIMSE2", "70#0"},
    {"$DIMTAD", "70#1"},
    {"$DIMZIN", "70#1"},
    {"$DIMBLK", "1="},
    {"$DIMASO", "70#1"},
    {"$DIMSHO", "70#1"},
    {"$DIMPOST", "1="},
    {"$DIMAPOST", "1="},
    {"$DIMALT", "70#0"},
    {"$DIMALTD", "70#2"},
    {"$DIMALTF", "40=25.4"},
    {"$DIMLFAC", "40=1.0"},
    {"$DIMTOFL", "70#0"},
    {"$DIMTVP", "40@gap"},
    {"$DIMTIX", "70#0"},
    {"$DIMSOXD", "70#0"},
    {"$DIMSAH", "70#0"},
    {"$DIMBLK1", "1="},
    {"$DIMBLK2", "1="},
    {"$DIMSTYLE", "2=*UNNAMED"},
    {"$DIMCLRD", "70#0"},
    {"$DIMCLRE", "70#0"},
    {"$DIMCLRT", "70#0"},
    {"$DIMTFAC", "40=1.0"},
    {"$DIMGAP", "40=0.0"},
    {"$LUNITS", "70#2"},
    {"$LUPREC", "70#3"},
    {"$SKETCHINC", "40=0.1"},
    {"$FILLETRAD", "40@fillet"},
    {"$AUNITS", "70#0"},
    {"$AUPREC", "70#0"},
    {"$MENU", "1=acad"},
    {"$ELEVATION", "40=0.0"},
    {"$PELEVATION", "40=0.0"},
    {"$THICKNESS", "40=0.0"},
    {"$LIMCHECK", "70#0"},
    {"$BLIPMODE", "70#0"},
    {"$CHAMFERA", "40=0.5"},
    {"$CHAMFERB", "40=0.5"},
    {"$SKPOLY", "70#0"},
    {"$TDCREATE", "40=0.0"},
    {"$TDUPDATE", "40=0.0"},
    {"$TDINDWG", "40=0.0"},
    {"$TDUSRTIMER", "40=0.0"},
    {"$USRTIMER", "70#1"},
    {"$ANGBASE", "50=0.0"},
    {"$ANGDIR", "70#0"},
    {"$PDMODE", "70#0"},
    {"$PDSIZE", "40=0.0"},
    {"$PLINEWID", "40=0.0"},
    {"$COORDS", "70#1"},
    {"$SPLFRAME", "70#0"},
    {"$SPLINETYPE", "70#6"},
    {"$SPLINESEGS", "70#8"},
    {"$ATTDIA", "70#0"},
    {"$ATTREQ", "70#1"},
    {"$HANDLING", "70#0"},
    {"$HANDSEED", "5=0"},
    {"$SURFTAB1", "70#6"},
    {"$SURFTAB2", "70#6"},
    {"$SURFTYPE", "70#6"},
    {"$SURFU", "70#6"},
    {"$SURFV", "70#6"},
    {"$UCSNAME", "2="},
    {"$UCSORG", "10=0.0;20=0.0;30=0.0"},
    {"$UCSXDIR", "10=1.0;20=0.0;30=0.0"},
    {"$UCSYDIR", "10=0.0;20=1.0;30=0.0"},
    {"$PUCSNAME", "2="},
    {"$PUCSORG", "10=0.0;20=0.0;30=0.0"},
    {"$PUCSXDIR", "10=1.0;20=0.0;30=0.0"},
    {"$PUCSYDIR", "10=0.0;20=1.0;30=0.0"},
    {"$USERI1", "70#0"},
    {"$USERI2", "70#0"},
    {"$USERI3", "70#0"},
    {"$USERI4", "70#0"},
    {"$USERI5", "70#0"},
    {"$USERR1", "40=0.0"},
    {"$USERR2", "40=0.0"},
    {"$USERR3", "40=0.0"},
    {"$USERR4", "40=0.0"},
    {"$USERR5", "40=0.0"},
    {"$WORLDVIEW", "70#1"},
    {"$SHADEDGE", "70#3"},
    {"$SHADEDIF", "70#70"},
    {"$TILEMODE", "70#1"},
    {"$MAXACTVP", "70#16"},
    {"$PINSBASE", "10=0.0;20=0.0;30=0.0"},
    {"$PLIMCHECK", "70#0"},
    {"$PEXTMIN", "10=1.000000E+20;20=1.000000E+20;30=1.000000E+20"},
    {"$PEXTMAX", "10=-1.000000E+20;20=-1.000000E+20;30=-1.000000E+20"},
    {"$PLIMMIN", "10=0.0;20=0.0"},
    {"$PLIMMAX", "10=12.0;20=9.0"},
    {"$UNITMODE", "70#0"},
    {"$VISRETAIN", "70#0"},
    {"$PLINEGEN", "70#0"},
    {"$PSLTSCALE", "70#1"},
    {"$TREEDEPTH", "70#3020"},
    {"$DWGCODEPAGE", "3=ascii"},
};
// Adding or dropping a variable means changing this number too, so a row lost by accident stops
// the build.
static_assert(std::size(HeaderTemplate) == 138);

// The alternate and primary unit styles of the number styles; the metric
// ones are written as the other metric style, decimal.
int unitStyle(const std::string& unitsCode) {
    if (unitsCode == "us") return 4;
    if (unitsCode == "2f") return 3;
    if (unitsCode == "3i") return 2;
    return 1;
}

// Reads the group codes and '#' values of HeaderTemplate and nothing else, so it checks nothing:
// the text must be digits with at most a minus sign. "70" runs 7, then 7 * 10 + 0 = 70; an empty
// text gives 0.
int parseInt(std::string_view t) {
    int v = 0, sign = 1;
    for (char c : t) {
        if (c == '-') sign = -1;
        else v = v * 10 + (c - '0');
    }
    return sign * v;
}

struct LineType {
    const char* name;
    // Written as group 70 of the line type's record.
    int flags;
    const char* description;
    // The sum of the dashes without their signs, kept in step by hand: CENTER has 0.6 + 0.2 + 0.0
    // + 0.2 = 1.0 and BORDER 0.5 + 3 * 0.25 = 1.25. Both are texts, so the file gets the digits
    // exactly as typed here.
    const char* patternLength;
    // Positive for a stroke, negative for a gap, "0.0" for a dot. The list only refers to its
    // elements, which live as long as LineTypes because they are initialised in place there; a
    // copy of a LineType does not keep them alive by itself.
    std::initializer_list<const char*> dashes;
};

// The LTYPE table in Writer::tables states its number of records as a plain 5, so a row added here
// needs that number changed as well. CONTINUOUS has to stay, as the header's $CELTYPE and each
// LAYER record name it.
const LineType LineTypes[] = {
    {"CONTINUOUS", 0, "_______________________________________", "1.0", {"1.0"}},
    {"DASHED", 64, "___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ", "0.75", {"0.5", "-0.25"}},
    {"CENTER", 64, "___ . ___ . ___ . ___ . __ . __ . __ . ", "1.0", {"0.6", "-0.2", "0.0", "-0.2"}},
    {"BORDER", 64, "___ . . ___ . . ___ . . ___ . . __ . . ", "1.25", {"0.5", "-0.25", "0.0", "-0.25", "0.0", "-0.25"}},
    {"DOT", 64, ". . . . . . . . . . . . . . . . . . . . ", "0.25", {"0.0", "-0.25"}},
};

// The TrueType files of the faces most drawings name, as their systems
// install them; readers find a style's font by its file.
struct FontFile {
    const char* face; // as dxfNameKey gives it
    const char* file;
};
// Searched from top to bottom for an equal key, so a face spelled here in any form other than the
// one dxfNameKey gives would never be found.
constexpr FontFile KnownFontFiles[] = {
    {"arial", "arial.ttf"},
    {"arial black", "ariblk.ttf"},
    {"arial narrow", "arialn.ttf"},
    {"book antiqua", "bkant.ttf"},
    {"calibri", "calibri.ttf"},
    {"cambria", "cambria.ttc"},
    {"century gothic", "gothic.ttf"},
    {"comic sans ms", "comic.ttf"},
    {"consolas", "consola.ttf"},
    {"courier new", "cour.ttf"},
    {"franklin gothic medium", "framd.ttf"},
    {"garamond", "gara.ttf"},
    {"georgia", "georgia.ttf"},
    {"impact", "impact.ttf"},
    {"lucida console", "lucon.ttf"},
    {"lucida sans unicode", "l_10646.ttf"},
    {"microsoft sans serif", "micross.ttf"},
    {"palatino linotype", "pala.ttf"},
    {"segoe ui", "segoeui.ttf"},
    {"symbol", "symbol.ttf"},
    {"tahoma", "tahoma.ttf"},
    {"times new roman", "times.ttf"},
    {"trebuchet ms", "trebuc.ttf"},
    {"verdana", "verdana.ttf"},
    {"webdings", "webdings.ttf"},
    {"wingdings", "wingding.ttf"},
};

// A face's font file: its known file, otherwise the face's own name as a
// TrueType file, so that a reader that does not find it still knows the face.
std::string fontFileOf(std::string_view face) {
    const std::string key = dxfNameKey(face);
    // The whole key has to match: "arial black" gets its own file and not that of "arial", and a
    // face with an addition to its name falls through to the file made from its name.
    for (const FontFile& f : KnownFontFiles)
        if (key == f.face) return f.file;
    std::string file = writtenName(face);
    constexpr std::string_view Ending = ".ttf";
    // Cut before the ending is added, so that name and ".ttf" together stay within MaxFieldBytes
    // and the ending is never what gets lost.
    file.resize(std::min(file.size(), MaxFieldBytes - Ending.size()));
    return file.append(Ending);
}

// The font of a row the file writes a TEXT for; none for the others.
const std::string* writtenFont(const DrawingObject& o) {
    // The result points at the font and does not copy it, so it is good only as long as the row
    // stays unchanged. The range test that follows relies on the order of the Kind values: a
    // dimension kind placed outside OrthoDimension to AngularDimension would get no style.
    if (o.kind == Kind::Text) return &o.fontName;
    if (o.kind < Kind::OrthoDimension || o.kind > Kind::AngularDimension) return nullptr;
    // A leader without text writes only its lines.
    const DimensionTextFields t{o};
    return o.kind == Kind::Leader && t.string().empty() ? nullptr : &t.font();
}

} // namespace

// Settles all layer names in one go and leaves them in layerNames_, indexed by layer number. With
// highestLayer_ 3 and working layer 7 the list is 0, 1, 2, 3, 7; layerNames_ then has eight
// entries, of which 4 to 6 stay empty.
void Writer::nameLayers() {
    // The LAYER table's layers, then the working layer that $CLAYER names
    // where the table does not list it.
    std::vector<int16_t> layers;
    // Every layer up to the highest is taken, used by the selection or not. As nameHatchGroups
    // returns at least 0, layer 0 is always in the list and layers.back() has something to return.
    for (int16_t n = 0; n <= highestLayer_; ++n) layers.push_back(n);
    const int16_t working = s_.settings.workingLayer;
    // A working layer up to highestLayer_ is in the list already and would be named twice; one
    // from MaxLayers on has no row to take a name from.
    if (working > highestLayer_ && working < LayerTable::MaxLayers) layers.push_back(working);
    // Given its full size before the loop because the views in names may point into these strings;
    // growing the vector later could move them and leave the views dangling.
    std::vector<std::string> held(layers.size());
    std::vector<std::string_view> names;
    for (size_t i = 0; i < layers.size(); ++i)
        names.push_back(out_.heldToField(s_.layers.rows[static_cast<size_t>(layers[i])].layerName, held[i]));
    // All names go in together, since two that come out alike can only be told apart when both are
    // known. The answers come back in the order of the names, which the loop below relies on.
    std::vector<std::string> written = tableNames(names);
    // The list ascends, the working layer being added only when it is above the rest, so its last
    // entry is the largest index needed.
    layerNames_.assign(static_cast<size_t>(layers.back()) + 1, std::string());
    for (size_t i = 0; i < layers.size(); ++i) {
        // Compares what is read back from the written name with the name as held to the field, not
        // with the row's own, so a name that was merely cut is not reported as renamed. This has
        // to come before written[i] is moved away below.
        if (std::string read = nameRead(written[i]); read != names[i])
            renamed_.push_back({std::string(names[i]), std::move(read)});
        layerNames_[static_cast<size_t>(layers[i])] = std::move(written[i]);
    }
}

// Gathers the distinct fonts of the selected rows in order of first use and gives each a text
// style. The number in styleOfFont_ is the font's place in fonts and so also in fontStyles_: rows
// with Arial, Tahoma, Arial give Arial 0 and Tahoma 1, and two styles.
void Writer::nameStyles() {
    std::vector<const std::string*> fonts;
    for (int32_t i = 1; i < end_; ++i) {
        const DrawingObject& o = rows_[static_cast<size_t>(i)];
        if (o.status != Status::Sel) continue;
        const std::string* font = writtenFont(o);
        // The emplace succeeds only for a font not met before, and its number is the size of the
        // list before the font is added. A row with an empty font name gets no style here.
        if (font && !font->empty() && styleOfFont_.emplace(*font, fonts.size()).second) fonts.push_back(font);
    }
    std::vector<std::string> held(fonts.size());
    std::vector<std::string_view> faces;
    for (size_t i = 0; i < fonts.size(); ++i) faces.push_back(out_.heldToField(*fonts[i], held[i]));
    // Writer::tables writes STANDARD and ROMANC itself, so these names are handed over as well, to
    // keep a face of the same name from making a second record of either.
    std::vector<std::string> names = tableNames(faces, {"STANDARD", "ROMANC"});
    // One entry for each font and in the same order, or the numbers in styleOfFont_ would lead to
    // the wrong style. The file comes from the face, not from the style name, which may have been
    // altered to be unique.
    for (size_t i = 0; i < fonts.size(); ++i) fontStyles_.emplace_back(std::move(names[i]), fontFileOf(faces[i]));
}

// Walks HeaderTemplate and splits each row's groups as it writes them. "10@left;20@bottom;30=0.0"
// gives group 10 with e.left, group 20 with e.bottom and group 30 with the text 0.0.
void Writer::header(const Extents& e) {
    const DrawingSettings& d = s_.settings;
    out_.pair(0, "SECTION");
    out_.pair(2, "HEADER");
    for (const HeaderVariable& v : HeaderTemplate) {
        out_.pair(9, v.name);
        std::string_view groups = v.groups;
        while (!groups.empty()) {
            const size_t semi = groups.find(';');
            const std::string_view g = groups.substr(0, semi);
            // The last group has no ';' after it: substr has then taken all that was left, and the
            // empty view ends the loop.
            groups = semi == std::string_view::npos ? std::string_view() : groups.substr(semi + 1);
            // Only the first mark divides code from value. In "1=" it is the last character, and
            // the value is an empty text.
            const size_t mark = g.find_first_of("=#@");
            const int c = parseInt(g.substr(0, mark));
            const std::string_view value = g.substr(mark + 1);
            if (g[mark] == '=') {
                out_.pair(c, value);
            } else if (g[mark] == '#') {
                out_.int6(c, parseInt(value));
            } else if (value == "left") {
                out_.number(c, e.left);
            } else if (value == "right") {
                out_.number(c, e.right);
            } else if (value == "top") {
                out_.number(c, e.top);
            } else if (value == "bottom") {
                out_.number(c, e.bottom);
            } else if (value == "textsize") {
                // Sizes of the drawing settings are divided by 12 just as dxfSelectionExtents does
                // with the coordinates, so that both are in the file's inches.
                out_.number(c, d.textSize / 12.0f);
            } else if (value == "arrow") {
                out_.number(c, d.arrowSize / 12.0f);
            } else if (value == "gap") {
                // About two thirds of the arrow size: an arrowSize of 1.5 gives 0.125 * 0.666 =
                // 0.08325. It serves both $DIMEXE and $DIMTVP.
                out_.number(c, static_cast<double>(d.arrowSize) / 12.0 * 0.666);
            } else if (value == "fillet") {
                out_.number(c, d.filletRadius / 12.0f);
            } else if (value == "clayer") {
                // The name as the file spells it, which may differ from the drawing's. This is why
                // nameLayers also names a working layer above the highest one selected.
                out_.pair(c, layerName(d.workingLayer));
            } else if (value == "units") {
                out_.int6(c, unitStyle(d.unitsCode));
            }
        }
    }
    out_.pair(0, "ENDSEC");
}

// Writes each table as its name, its number of records in group 70, the records and ENDTAB. The
// numbers are stated ahead of the records, so each has to agree with what the loops after it
// write.
void Writer::tables(const Extents& e) {
    out_.pair(0, "SECTION");
    out_.pair(2, "TABLES");

    out_.pair(0, "TABLE");
    out_.pair(2, "VPORT");
    out_.int6(70, 1);
    out_.pair(0, "VPORT");
    out_.pair(2, "*ACTIVE");
    out_.int6(70, 0);
    out_.pair(10, "0.0");
    out_.pair(20, "0.0");
    out_.pair(11, "1.0");
    out_.pair(21, "1.0");
    // The only two values of the viewport that follow the drawing; all its others are fixed.
    out_.number(12, e.left);
    out_.number(22, e.top);
    // The first pair is spelled out so that the list has a type; the bare braces after it take
    // theirs from it.
    for (const auto& [c, v] : {std::pair{13, "0.0"},
                               {23, "0.0"},
                               {14, "12.0"},
                               {24, "12.0"},
                               {15, "0.0"},
                               {25, "0.0"},
                               {16, "0.0"},
                               {26, "0.0"},
                               {36, "1.0"},
                               {17, "0.0"},
                               {27, "0.0"},
                               {37, "0.0"},
                               {40, "97.407901"},
                               {41, "0.494615"},
                               {42, "50.0"},
                               {43, "0.0"},
                               {44, "0.0"},
                               {50, "0.0"},
                               {51, "0.0"}})
        out_.pair(c, v);
    for (const auto& [c, v] : {std::pair{71, 0}, {72, 100}, {73, 1}, {74, 1}, {75, 0}, {76, 0}, {77, 0}, {78, 0}})
        out_.int6(c, v);
    out_.pair(0, "ENDTAB");

    out_.pair(0, "TABLE");
    out_.pair(2, "LTYPE");
    out_.int6(70, 5);
    for (const LineType& t : LineTypes) {
        out_.pair(0, "LTYPE");
        out_.pair(2, t.name);
        out_.int6(70, t.flags);
        out_.pair(3, t.description);
        out_.int6(72, 65);
        out_.int6(73, static_cast<int>(t.dashes.size()));
        out_.pair(40, t.patternLength);
        for (const char* dash : t.dashes) out_.pair(49, dash);
    }
    out_.pair(0, "ENDTAB");

    out_.pair(0, "TABLE");
    out_.pair(2, "LAYER");
    // Layers count from 0, so with a highest layer of 3 there are four records.
    out_.int6(70, highestLayer_ + 1);
    for (int16_t n = 0; n <= highestLayer_; ++n) {
        out_.pair(0, "LAYER");
        out_.pair(2, layerName(n));
        out_.int6(70, 0);
        out_.int6(62, 3);
        out_.pair(6, "CONTINUOUS");
    }
    out_.pair(0, "ENDTAB");

    out_.pair(0, "TABLE");
    out_.pair(2, "STYLE");
    // The two fixed styles below and one for each font nameStyles found.
    out_.int6(70, 2 + static_cast<int>(fontStyles_.size()));
    const auto style = [this](std::string_view name, std::string_view font) {
        out_.pair(0, "STYLE");
        out_.pair(2, name);
        out_.int6(70, 0);
        // A height of 0 leaves the style without a fixed one, so each text brings its own.
        out_.pair(40, "0.0");
        out_.pair(41, "1.0");
        out_.pair(50, "0.0");
        out_.int6(71, 0);
        out_.pair(42, "0.2");
        out_.pair(3, font);
        out_.pair(4, "");
    };
    style("STANDARD", "txt");
    // The header's $TEXTSTYLE names this style, so its record has to be there even when no text
    // uses it.
    style("ROMANC", "ROMANC");
    for (const auto& [name, file] : fontStyles_) style(name, file);
    out_.pair(0, "ENDTAB");

    // Tables without records are still written, with a count of 0.
    for (const char* empty : {"VIEW", "UCS"}) {
        out_.pair(0, "TABLE");
        out_.pair(2, empty);
        out_.int6(70, 0);
        out_.pair(0, "ENDTAB");
    }

    out_.pair(0, "TABLE");
    out_.pair(2, "APPID");
    out_.int6(70, 1);
    out_.pair(0, "APPID");
    out_.pair(2, "ACAD");
    out_.int6(70, 64);
    out_.pair(0, "ENDTAB");

    out_.pair(0, "ENDSEC");
    // Opens the BLOCKS section and leaves it open, so blocks() has to be the next call, as it is
    // in withDxfFile.
    out_.pair(0, "SECTION");
    out_.pair(2, "BLOCKS");
}

} // namespace pel::dxf
