// Names typed into the save dialogs of the real main window: one without an
// extension gets the dialog's own, the overwrite question names the file that
// will really be written, and a name with any extension is kept as typed.
#include "support/main_window.h"
#include "support/scratch_home.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace pel;

namespace {

struct Saver : test::MainWindow {
    void line(QPoint a, QPoint b) {
        click("funkli");
        press(a);
        press(b);
        QTest::keyClick(pic1(), Qt::Key_Escape);
    }
    // Two lines drawn and held in a selection window.
    void twoLinesSelected() {
        line({100, 100}, {300, 100});
        line({100, 160}, {300, 160});
        click("funkws");
        press({80, 80});
        press({320, 180});
    }
    // A name typed into the entry box where a command asks for one.
    void typeName(const char* name) {
        auto* entry = find<QLineEdit>("entry");
        entry->setFocus();
        entry->clear();
        QTest::keyClicks(entry, QString::fromLatin1(name));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    void clickRow(int row) {
        auto* list = find<QListWidget>("List1");
        ASSERT_NE(list->item(row), nullptr) << row;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

// The next file dialog, once it is up: the name typed into its name box and
// its Save button clicked, as a user does. Its title is kept in `title`.
void typeIntoNextFileDialog(const QString& name, QString* title, std::function<void()> beforeSave = {}) {
    test::onNextDialog<QFileDialog>([name, title, beforeSave](QFileDialog* d) {
        if (title) *title = d->windowTitle();
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* box = d->findChild<QDialogButtonBox*>();
        if (!edit || !box) {
            ADD_FAILURE() << "no name box or buttons in the file dialog";
            d->reject();
            return;
        }
        edit->setFocus();
        edit->setText(name);
        if (beforeSave) beforeSave();
        QAbstractButton* save = box->button(QDialogButtonBox::Save);
        if (!save) save = box->button(QDialogButtonBox::Open);
        QTest::mouseClick(save, Qt::LeftButton);
        // A dialog the click left open (a question answered No) is closed.
        if (d->isVisible()) d->reject();
    });
}

// The files in a folder, by name, as one line.
std::string filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name).join(QStringLiteral(", ")).toStdString();
}

// Each save dialog as a user brings it up, from a new window.
void saveDrawing(Saver& w) {
    w.line({100, 100}, {300, 100});
    w.choose("fil7");
}
void saveSelected(Saver& w) {
    w.line({100, 100}, {300, 100});
    w.click("funksl");
    w.choose("fil9");
}
void saveLayer(Saver& w) {
    w.line({100, 100}, {300, 100});
    w.choose("ly15");
    w.clickRow(1);
}
void saveDxf(Saver& w) {
    w.line({100, 100}, {300, 100});
    w.click("funksl");
    w.choose("fildxf2");
}
// A library item created from the selection under `name` with one press,
// then its Save menu item and its row.
void saveLibraryItem(Saver& w, const char* create, const char* name, const char* save) {
    w.twoLinesSelected();
    w.choose(create);
    w.typeName(name);
    w.press({90, 90});
    if (std::string(create) == "ht5") w.press({330, 190}); // a pattern's second corner
    w.choose(save);
    w.clickRow(0);
}
void saveHatch(Saver& w) { saveLibraryItem(w, "ht5", "brick", "ht7"); }
void saveMultipleLines(Saver& w) { saveLibraryItem(w, "ml3", "wall", "ml5"); }
void saveAssociate(Saver& w) { saveLibraryItem(w, "ass7", "door", "ass9"); }

} // namespace

TEST(SaveNamesWindow, EverySaveDialogAddsItsExtensionToANameTypedWithoutOne) {
    const struct Case {
        const char* title;
        void (*upToTheDialog)(Saver&);
        const char* typed;
        const char* written;
    } cases[] = {
        {"Save Drawing", saveDrawing, "house", "house.pmd"},
        {"Save Selected", saveSelected, "house", "house.pmd"},
        {"Save Layer", saveLayer, "house", "house.pmd"},
        {"Save DXF File", saveDxf, "house", "house.dxf"},
        {"Save Hatch", saveHatch, "house", "house.pmh"},
        {"Save Multiple Lines", saveMultipleLines, "house", "house.pmm"},
        {"Save Associate", saveAssociate, "house", "house.pma"},
        // A name with an extension of its own, whatever it is, is kept.
        {"Save Drawing", saveDrawing, "house.v2", "house.v2"},
        {"Save Hatch", saveHatch, "house.pmd", "house.pmd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + ", typed " + c.typed);
        test::ScratchHome home;
        ASSERT_TRUE(home.makeDocuments());
        Saver w;
        QString title;
        typeIntoNextFileDialog(QString::fromLatin1(c.typed), &title);
        c.upToTheDialog(w);
        EXPECT_EQ(title.toStdString(), c.title);
        EXPECT_EQ(filesIn(home.path("Documents")), c.written);
    }
}

// On a real display as in the offscreen runs: Save Drawing with a name typed
// without its extension over a drawing saved before under that name asks
// about that file, and the drawing takes its name.
TEST(OnTheDisplay, SaveDrawingAsksAboutTheFileItWillWriteWhenTheNameHasNoExtension) {
    test::ScratchHome home;
    ASSERT_TRUE(home.makeDocuments());
    Saver w;
    w.line({100, 100}, {300, 100});
    typeIntoNextFileDialog(QStringLiteral("house"), nullptr);
    w.choose("fil7");
    const QString written = home.path("Documents/house.pmd");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_TRUE(w.caption().contains(QStringLiteral("house.pmd"))) << w.caption().toStdString();
    const qint64 oneLine = QFileInfo(written).size();

    // Saved again under the same typed name: the question is about house.pmd.
    w.line({100, 200}, {300, 200});
    QString asked;
    typeIntoNextFileDialog(QStringLiteral("house"), nullptr,
                           [&asked] { test::answerNextMessageBox(QMessageBox::Yes, &asked); });
    w.choose("fil7");
    EXPECT_EQ(asked.toStdString(), "house.pmd already exists.\nDo you want to replace it?");
    EXPECT_GT(QFileInfo(written).size(), oneLine) << "replaced by the drawing of two lines";
    EXPECT_EQ(filesIn(home.path("Documents")), "house.pmd");
}
