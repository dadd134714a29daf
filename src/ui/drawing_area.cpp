// The drawing area pic1: the surface's picture shown, and the mouse and key events
// passed on to the command core.
#include "ui/drawing_area.h"

#include "model/routines.h"
#include "qt/qt_surface.h"
#include "ui/frmMain.h"
#include "ui/key_codes.h"

#include <QMouseEvent>
#include <QPainter>

namespace pel {

DrawingArea::DrawingArea(FrmMain* window, QtSurface& surface) : QWidget(window), window_(window), surface_(surface) {
    setObjectName(QStringLiteral("pic1"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, so plain pointer motion
    // would not reach the window.
    setMouseTracking(true);
    // Qt no longer erases the background, so paintEvent has to cover the whole widget; its black
    // fill does so wherever the image falls short.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void DrawingArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, surface_.image());
}

namespace {

int buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return Button::Left;
    case Qt::RightButton: return Button::Right;
    case Qt::MiddleButton: return Button::Middle;
    // Any other button gives 0, which mousePressEvent drops.
    default: return 0;
    }
}

} // namespace

void DrawingArea::mousePressEvent(QMouseEvent* e) {
    const int b = buttonCode(e->button());
    if (b) window_->pic1MouseDown(b, shiftState(e->modifiers()), e->position());
}

void DrawingArea::mouseMoveEvent(QMouseEvent* e) {
    // Built from the buttons held during the move, not one that changed: left and right together
    // give both codes or-ed, none gives 0.
    int b = 0;
    if (e->buttons() & Qt::LeftButton) b |= Button::Left;
    if (e->buttons() & Qt::RightButton) b |= Button::Right;
    if (e->buttons() & Qt::MiddleButton) b |= Button::Middle;
    window_->pic1MouseMove(b, shiftState(e->modifiers()), e->position());
}

// QWidget's own handler is not called, so the event stays accepted unless the window ignores it.
void DrawingArea::keyPressEvent(QKeyEvent* e) { window_->pic1KeyDown(e); }
void DrawingArea::keyReleaseEvent(QKeyEvent* e) { window_->pic1KeyUp(e); }

} // namespace pel
