// Whether the desktop's window manager maximises a window that asks to be.
#include "qt/window_manager.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb) && defined(PELMORA_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace pel {

#if QT_CONFIG(xcb) && defined(PELMORA_XCB)
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The window a window's _NET_SUPPORTING_WM_CHECK names, or none.
xcb_window_t checkWindowOf(xcb_connection_t* c, xcb_window_t w, xcb_atom_t check) {
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    if (!r || r->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(r.get()) < 4) return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

} // namespace
#endif

bool windowManagerMaximises() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
#if QT_CONFIG(xcb) && defined(PELMORA_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return true;
    // A window manager names a window of its own on the root window, and that
    // window names itself; one that has gone may leave the first name behind.
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t named = checkWindowOf(c, root, atom->atom);
    return named != XCB_WINDOW_NONE && checkWindowOf(c, named, atom->atom) == named;
#else
    return true;
#endif
}

} // namespace pel
