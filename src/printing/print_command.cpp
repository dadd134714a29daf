// The Print and Printer Setup commands: the printer or PDF file, the print scale
// fitted or typed, and the pen weight.
#include "printing/printing.h"

#include "display/redraw.h"
#include "display/view.h"
#include "model/current_function.h"
#include "model/numbers.h"
#include "model/state.h"
#include "model/typed_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace pel {

namespace {

constexpr const char* NoPrinter = "No printer is available. Choose a printer or a PDF file in Printer Setup.";

// A scale as the prompt offers it or the user types it: a plain decimal, or
// the exponent form the offered scale takes when it is very large or small.
// A number too large for any scale reads as infinite, to be refused.
std::optional<double> readScale(const std::string& text) {
    if (std::optional<double> v = readDecimal(text)) return v;
    const size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    std::string_view t(text.data() + b, e + 1 - b);
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Digits first: never "inf" or "nan".
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.')) return std::nullopt;
    double d = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::general);
    if (r.ptr != t.data() + t.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) d = d == 0 ? HUGE_VAL : d;
    else if (r.ec != std::errc()) return std::nullopt;
    return negative ? -d : d;
}

bool printerReady(const AppState& s) {
    return s.platform.printer->page().available && s.print.pageWidth > 720 && s.print.pageHeight > 720;
}

void cancelPrint(AppState& s) {
    updateViewBox(s);
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel) s.objects[i].status = Status::On;
    redrawAll(s);
}

// The PDF file Printer Setup offers until one is chosen: in the folder the
// file dialogs start in, never in the process's own.
std::string proposedPdfFile(const AppState& s) {
    std::string folder = s.platform.documentsFolder;
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return folder + "print.pdf";
}

void printWeight(AppState& s, const char* item) {
    for (const char* w : {"prtwt2", "prtwt3", "prtwt4"}) s.ui.setChecked(w, false);
    s.ui.setChecked(item, true);
}

} // namespace

void computeFittedPrintScale(AppState& s) {
    const PrintExtents e = selectionExtents(s);
    const double w = static_cast<double>(e.right) - e.left, h = static_cast<double>(e.bottom) - e.top;
    float fitted = 1; // a selection without extent: a drawing inch to the paper inch
    if (w != 0 || h != 0) {
        const auto pw = static_cast<float>(s.print.pageWidth / 1440 - 0.5);
        const auto ph = static_cast<float>(s.print.pageHeight / 1440 - 0.5);
        fitted = heightDecides(w, h, s.print.pageWidth, s.print.pageHeight) ? static_cast<float>(h / 12) / ph
                                                                            : static_cast<float>(w / 12) / pw;
    }
    s.ui.calc = s.ui.calc2 = formatGeneral(fitted, 7);
}

void printCommand(AppState& s) {
    leaveCurrentFunction(s);
    s.cmd.step = 0;
    s.printMapping.printScaleRatio = 1.0f;
    bool any = false;
    for (int32_t i = 1; i < s.objects.nextObjectIndex && !any; ++i) any = s.objects[i].status == Status::Sel;
    if (!any) {
        s.ui.entry = "Nothing selected!";
        return;
    }
    if (!printerReady(s)) {
        s.platform.dialogs->messageBox(NoPrinter, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        return;
    }
    computeFittedPrintScale(s);
    const auto fitted = static_cast<float>(readScale(s.ui.calc).value_or(1));
    for (;;) {
        const std::optional<std::string> answer =
            s.platform.dialogs->inputBox("The fitted print scale is shown below.\n\rEnter a new scale or click OK to "
                                         "accept.\n\rThe new scale must be a larger value.",
                                         "Print Scale", s.ui.calc);
        s.ui.calc2 = answer.value_or("");
        const std::optional<double> typed = readScale(s.ui.calc2);
        // Cancel, an emptied answer, or one that is no number.
        if (!typed) {
            cancelPrint(s);
            return;
        }
        const auto entered = static_cast<float>(*typed);
        if (std::isfinite(entered) && entered >= fitted) {
            s.printMapping.printScaleRatio = fitted / entered;
            break;
        }
        if (s.platform.dialogs->messageBox("Value must be larger!", MsgButtons::OkCancel, MsgIcon::None, AppTitle) !=
            MsgResult::Ok) {
            cancelPrint(s);
            return;
        }
    }
    s.cmd.step = 0;
    printSelection(s);
}

void printerSetupCommand(AppState& s) {
    if (!s.platform.printer->page().available) {
        s.platform.dialogs->messageBox(NoPrinter, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        return;
    }
    if (!s.platform.dialogs->printerSetup(proposedPdfFile(s))) return;
    const PageInfo page = s.platform.printer->page();
    s.platform.printer->setOrientation(page.orientation);
    s.print.pageWidth = page.scaleWidth;
    s.print.pageHeight = page.scaleHeight;
    s.print.pageOrientation = page.orientation;
}

void installPrinting(Routines& r) {
    r.commands["picset"] = printCommand;
    r.commands["prtstp"] = printerSetupCommand;
    r.commands["prtwt2"] = [](AppState& s) { printWeight(s, "prtwt2"); };
    r.commands["prtwt3"] = [](AppState& s) { printWeight(s, "prtwt3"); };
    r.commands["prtwt4"] = [](AppState& s) { printWeight(s, "prtwt4"); };
}

} // namespace pel
