// The main window's layout at every size, and the least size that leaves
// every control whole.
#include "ui/frmMain.h"

#include "display/zoom.h"
#include "model/one_shot_snaps.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "qt/window_manager.h"
#include "ui/caption_fit.h"
#include "ui/drawing_area.h"
#include "ui/frmMain_parts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace pel {

void FrmMain::applyLayout() {
    const QSize outer = frameGeometry().size();
    laidOutAt_ = outer;
    layoutMainWindow(layout_, outer.width() * TwipsPerPixel, outer.height() * TwipsPerPixel);
    for (auto it = layout_.controls.begin(); it != layout_.controls.end(); ++it) {
        if (QWidget* w = controls_.value(q(it->first))) w->setGeometry(pixels(it->second));
    }
    if (QWidget* line = controls_.value(QStringLiteral("Line1")))
        line->setGeometry(layout_.line1X1 / TwipsPerPixel, layout_.line1Y / TwipsPerPixel,
                          (layout_.line1X2 - layout_.line1X1) / TwipsPerPixel, 1);
    fitCaptions(central_);
    fitAutoSizedLabels();
    fitMenuBar(menuBar(), font(), width());
    const QSize before(surface_.pixelWidth(), surface_.pixelHeight());
    surface_.resizePixels(pic1_->width(), pic1_->height());
    recordViewEdges(s_);
    // Until the program plugs the surface in, there is nothing to show.
    if (QSize(surface_.pixelWidth(), surface_.pixelHeight()) != before && s_.platform.pic1 == &surface_)
        showDrawingAfterResize(s_);
}

void FrmMain::fitAutoSizedLabel(QLabel* l) {
    // As wide as its caption, whatever the font, within the room the layout
    // leaves it; a caption wider than that room is fitted to it.
    const QRect room = pixels(layout_.at(l->objectName().toStdString()));
    l->setGeometry(room);
    refitCaption(l);
    l->resize(std::max(std::min(l->sizeHint().width(), room.width()), 1), room.height());
}

void FrmMain::fitAutoSizedLabels() {
    for (const char* name : {"Label1", "snaplab"})
        fitAutoSizedLabel(static_cast<QLabel*>(controls_.value(QString::fromLatin1(name))));
}

void FrmMain::measureMinimumSize() {
    // At the design size, each label sized to its caption shows its widest
    // caption in the font fitted there; the menu bar shows every title in its
    // font fitted there. The window never gets narrower than they need.
    auto widest = [this](const char* name, const QStringList& captions) {
        auto* l = static_cast<QLabel*>(controls_.value(QString::fromLatin1(name)));
        const QString shown = l->text();
        int most = 0;
        for (const QString& caption : captions) {
            l->setText(caption);
            fitAutoSizedLabel(l);
            most = std::max(most, l->sizeHint().width());
        }
        l->setText(shown);
        fitAutoSizedLabel(l);
        return most;
    };
    QStringList snaps{QString::fromLatin1(ZoomWindowOn)};
    for (const OneShotSnap& snap : OneShotSnaps) snaps << q(snap.parkedCaption);
    const int label1 = widest("Label1", {static_cast<QLabel*>(controls_.value(QStringLiteral("Label1")))->text()});
    const int snaplab = widest("snaplab", snaps);
    const auto px = [](int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; };
    leastOuter_ = QSize(px(minimumWindowWidth(s_.routines, label1 * TwipsPerPixel, snaplab * TwipsPerPixel)),
                        px(minimumWindowHeight(s_.routines)));
    leastMenuBar_ = menuBar()->sizeHint().width();
}

void FrmMain::keepMinimumSize() {
    // The least size is the window's outer one; the frame around the client
    // area is known once the window is framed, and changes when maximised.
    const QSize frame = frameGeometry().size() - size();
    const QSize least(std::max(leastOuter_.width() - frame.width(), leastMenuBar_),
                      leastOuter_.height() - frame.height());
    if (minimumSize() != least) setMinimumSize(least);
}

void FrmMain::showMaximizedAtStart() {
    // The size a restore returns to is the design size, centred on the
    // screen's available area: a window the user can move and size again.
    // Without a window manager nothing maximises the window, nor restores
    // it: it takes the available area itself.
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = sc->availableGeometry();
        QRect normal = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area);
        normal.moveTopLeft(QPoint(std::max(normal.left(), area.left()), std::max(normal.top(), area.top())));
        setGeometry(windowManagerMaximises() ? normal : area);
    }
    showMaximized();
}

void FrmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    keepMinimumSize();
    applyLayout();
    showState();
}

void FrmMain::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    // A window manager may tell of its frame only once it has placed the
    // window, with a move and no resize: the layout reads the outer size, so
    // it is taken again whenever that size is not the one laid out, and the
    // drawing area gets at once the size a restore and maximise would give.
    if (frameGeometry().size() == laidOutAt_) return;
    applyLayout();
    showState();
}

} // namespace pel
