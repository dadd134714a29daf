/*
 * Answers the program's dialog calls from queues a test fills beforehand, and plugs scripted
 * services into a fresh state. Each dialog method notes the call before it takes the front answer
 * of its own queue, so a test can still check what was asked when no answer was ready.
 */
#include "support/scripted.h"

#include "core/startup.h"
#include "wiring/wiring.h"

#include <gtest/gtest.h>

namespace pel::test {

namespace {
// ADD_FAILURE marks the test failed without stopping it. The fallback, a cancel or a refusal at
// the callers here, then lets the program code run on.
template <typename T>
T next(std::deque<T>& q, const char* what, T fallback) {
    if (q.empty()) {
        ADD_FAILURE() << "unscripted " << what;
        return fallback;
    }
    T v = std::move(q.front());
    q.pop_front();
    return v;
}
} // namespace

MsgResult ScriptedDialogs::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                      const std::string& title) {
    messages.push_back({text, buttons, icon, title});
    // A plain notice needs no script: OK is its only answer.
    if (buttons == MsgButtons::Ok && messageAnswers.empty()) return MsgResult::Ok;
    // Once answers are queued, a plain notice takes the front one too, so the script has to count
    // it.
    return next(messageAnswers, ("message box: " + text).c_str(), MsgResult::Cancel);
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText) {
    inputPrompts.push_back(prompt);
    inputTitles.push_back(title);
    inputDefaults.push_back(defaultText);
    return next(inputAnswers, "input box", std::optional<std::string>{});
}

std::optional<std::string> ScriptedDialogs::openFile(const FileRequest& r) {
    openRequests.push_back(r);
    return next(openAnswers, "open dialog", std::optional<std::string>{});
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileRequest& r) {
    saveRequests.push_back(r);
    return next(saveAnswers, "save dialog", std::optional<std::string>{});
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice&) {
    ++fontRequests;
    return next(fontAnswers, "font dialog", std::optional<FontChoice>{});
}

bool ScriptedDialogs::printerSetup(const std::string& proposedFile) {
    printerSetupProposals.push_back(proposedFile);
    return next(printerSetupAnswers, "printer setup", false);
}

TestApp::TestApp(bool load) {
    installRoutines(s.routines);
    s.platform.pic1 = &surface;
    s.platform.dialogs = &dialogs;
    s.platform.store = &store;
    s.platform.clipboard = &clipboard;
    s.platform.printer = &printer;
    s.platform.host = &host;
    s.platform.documentsFolder = DocumentsFolder;
    // Loading comes last, when the routines and the platform's pointers, which lead to members of
    // this object, are in place.
    if (load) formLoad(s);
}

} // namespace pel::test
