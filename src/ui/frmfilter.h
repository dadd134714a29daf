// The filter and change-properties dialog: a modeless window that shows the
// filter choices; what its controls do belongs to the selection code.
#pragma once

#include <QMainWindow>

class QListWidget;
class QLineEdit;

namespace pel {

class FrmMain;

class FrmFilter : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmFilter(FrmMain* main);
    void mirror();

private:
    FrmMain* main_;
    QListWidget* list1_;
    QLineEdit* text_[5];
};

} // namespace pel
