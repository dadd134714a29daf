// The drawing area `pic1` of the main window.
#pragma once

#include <QWidget>

namespace pel {

class FrmMain;
class QtSurface;

// Shows the surface's picture and passes mouse and key events on to the
// window, which turns them into drawing units.
class DrawingArea : public QWidget {
    Q_OBJECT
public:
    DrawingArea(FrmMain* window, QtSurface& surface);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    FrmMain* window_;
    QtSurface& surface_;
};

} // namespace pel
