// What the desktop does with a window that asks to be maximised.
#pragma once

namespace pel {

// Whether the windowing system maximises a window shown maximised. Every
// platform does but an X display without a window manager: there nothing acts
// on the request, and the program fills the screen itself.
bool windowManagerMaximises();

} // namespace pel
