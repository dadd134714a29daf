// Change Select Font and Scale Select Font: the selected texts, dimensions and
// leaders replaced by copies in another font or size.
#include "text/restyle.h"

#include "core/size_dialog.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/dimension_arrows.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/state.h"
#include "model/typed_number.h"
#include "text/text_layout.h"

#include <cmath>
#include <utility>
#include <vector>

namespace pel {

namespace {

bool restyled(const DrawingObject& o) { return o.status == Status::Sel && o.kind >= Kind::Text; }

int32_t countRestyled(const AppState& s) {
    int32_t n = 0;
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r)
        if (restyled(s.objects[r])) ++n;
    return n;
}

void message(AppState& s, const char* text) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::None, AppTitle);
}

// Nothing changed but the selection, which is dropped.
void deselectEnding(AppState& s) {
    deselectAll(s);
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

// The fields a restyled copy keeps from its source, by kind; the command then
// changes the font or the size.
DrawingObject keptFields(const DrawingObject& src) {
    DrawingObject o;
    o.x1 = src.x1, o.y1 = src.y1, o.x2 = src.x2, o.y2 = src.y2, o.x3 = src.x3;
    o.startAngle = src.startAngle;
    if (src.kind == Kind::Text || src.kind < Kind::OrthoDimension || src.kind > Kind::AngularDimension) {
        o.x4 = src.x4, o.y4 = src.y4;
        o.radius = src.radius;
        o.kind = Kind::Text;
    } else {
        o.y3 = src.y3;
        o.x5 = src.x5, o.y5 = src.y5;
        if (src.kind != Kind::Leader) o.x4 = src.x4, o.y4 = src.y4;
        o.arrowStyle = src.arrowStyle, o.arrowSize = src.arrowSize, o.endAngle = src.endAngle;
        if (src.kind == Kind::AngularDimension) {
            o.radius = src.radius;
            o.textAngle = src.textAngle;
            o.lineStyle = src.lineStyle; // this kind keeps its arrow style there
        }
        o.kind = src.kind;
    }
    o.text = src.text;
    o.fontName = src.fontName;
    o.layer = src.layer;
    o.colour = src.colour;
    o.status = Status::On;
    return o;
}

// The frame both commands share, once the user has answered: every copy is
// made and checked before the first is appended, so the command changes all
// or nothing, and its records end in the command's group, which has room
// for them.
template <typename MakeCopy>
void replaceSelection(AppState& s, UndoGroup&, MakeCopy makeCopy) {
    const int32_t end = s.objects.nextObjectIndex;
    std::vector<std::pair<int32_t, DrawingObject>> copies;
    for (int32_t r = 1; r < end; ++r) {
        const DrawingObject& src = s.objects[r];
        if (!restyled(src)) continue;
        DrawingObject copy = makeCopy(src);
        if (!rowWithinBound(copy)) {
            message(s, RestyleBeyondBoundMessage);
            deselectEnding(s);
            return;
        }
        copies.emplace_back(r, std::move(copy));
    }
    for (int32_t r = 1; r < end; ++r)
        if (s.objects[r].status == Status::Sel && s.objects[r].kind < Kind::Text) s.objects[r].status = Status::On;
    for (auto& [source, copy] : copies) {
        newRow(s) = std::move(copy);
        commitNewRow(s);
        retireRow(s, source);
    }
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

// The checks before the question: something to change, room for every copy
// and, when the ring cannot keep them, the user's word to go on unrecorded.
// False when the command ends here.
bool readyToRestyle(AppState& s, UndoGroup& group) {
    const int32_t count = countRestyled(s);
    if (count == 0) {
        message(s, NoValidEntityMessage);
        deselectEnding(s);
        return false;
    }
    return group.reserve(count, 2 * static_cast<int64_t>(count));
}

} // namespace

void changeSelectFont(AppState& s) {
    UndoGroup group(s);
    if (!readyToRestyle(s, group)) return;
    FontChoice initial;
    initial.name = s.ui.settsFontName;
    const std::optional<FontChoice> chosen = s.platform.dialogs->chooseFont(initial);
    if (!chosen || chosen->name.empty()) {
        deselectEnding(s);
        return;
    }
    const std::string font = chosen->name;
    // Every restyled text is measured in the new font: the surface may
    // measure them all at once.
    Surface& pic = *s.platform.pic1;
    std::vector<TextAhead> ahead;
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r)
        if (const DrawingObject& o = s.objects[r]; restyled(o) && o.kind == Kind::Text)
            ahead.push_back({font, measuredTextSize(pic, TextFields{o}.height()), TextFields{o}.string()});
    pic.measureAhead(ahead);
    replaceSelection(s, group, [&s, &font](const DrawingObject& src) {
        DrawingObject o = keptFields(src);
        o.fontName = font;
        if (o.kind == Kind::Text) {
            // Measured at the size the text is drawn at, so a right-justified
            // or centred copy still ends at (or centres on) its insertion point.
            const TextFields from{src};
            const RowPoint<DrawingObject> out = TextFields{o}.outputPoint();
            const PointF in = from.insertionPoint();
            const float width = measureTextWidth(s, font, from.height(), from.string());
            textOriginFromInsertion(in.x, in.y, width, from.justification(), from.angle(), out.x, out.y);
        }
        return o;
    });
    pic.measureAhead({});
}

std::optional<std::string> cleanScaleAnswer(const std::string& answer) {
    std::string cleaned;
    for (char c : answer) {
        if (c == ',') c = '.';
        if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
        cleaned += c;
    }
    return cleaned;
}

void scaleSelectFont(AppState& s) {
    UndoGroup group(s);
    if (!readyToRestyle(s, group)) return;
    const std::optional<std::string> answer = s.platform.dialogs->inputBox(
        "Enter font scale factor:\n\r(Factor must be > 0.25 and < 4.)", "Scale Select Font", "");
    if (!answer || answer->empty()) {
        deselectEnding(s);
        return;
    }
    const std::optional<std::string> cleaned = cleanScaleAnswer(*answer);
    if (!cleaned) {
        // The selection stays, so the command can be chosen again at once.
        message(s, InvalidCharacterMessage);
        return;
    }
    // Text1 keeps the line being typed: the answer needs no register.
    const std::optional<double> read = readDecimal(*cleaned);
    if (!read || !(*read > 0.25) || !(*read < 4)) {
        message(s, ScaleFactorMessage);
        deselectEnding(s);
        return;
    }
    const double f = *read;
    replaceSelection(s, group, [f](const DrawingObject& src) {
        DrawingObject o = keptFields(src);
        if (o.kind == Kind::Text) {
            const TextFields from{src};
            const TextFields to{o};
            to.height() = static_cast<float>(from.height() * f);
            if (from.justification() > 0) {
                // The output point scales about the insertion point.
                const PointF in = from.insertionPoint(), out = from.outputPoint();
                const double dx = static_cast<double>(in.x) - out.x;
                const double dy = static_cast<double>(out.y) - in.y;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double c = d == 0 ? 0 : dx / d;
                const double sn = d == 0 ? 0 : dy / d;
                to.outputPoint() = PointF{static_cast<float>(in.x - d * f * c), static_cast<float>(in.y + d * f * sn)};
            }
            return o;
        }
        const float height = DimensionTextFields{src}.height();
        DimensionTextFields{o}.height() = static_cast<float>(height * f);
        // The arrow size follows: kept as a double by kinds 7 to 9 (an ortho
        // dimension scales its own copy), in the arrow style field by the
        // angular dimension.
        if (o.kind == Kind::OrthoDimension) {
            DimensionArrowFields{o}.arrowSizeAsDouble() = DimensionArrowFields{src}.arrowSizeAsDouble() * f;
        } else if (o.kind == Kind::AngularDimension) {
            AngularDimensionFields{o}.arrowSize() = static_cast<float>(height * f);
        } else {
            DimensionArrowFields{o}.arrowSizeAsDouble() = height * f;
        }
        return o;
    });
}

} // namespace pel
