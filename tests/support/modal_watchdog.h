// Fails the running test, naming the box, when a modal dialog stays open
// longer than a test leaves one it expects (those answer at once). A window
// test that meets an unexpected question then fails within seconds instead of
// hanging until the suite's timeout; the dialog is closed as by Esc, so the
// test runs on to its end.
#pragma once

namespace pel::test {

inline constexpr int ModalGraceMs = 2000;

// Starts watching for the rest of the run; every test program calls it once.
void startModalWatchdog();

} // namespace pel::test
