// The folders the file dialogs of the real main window open in: the user's
// documents folder (or home) until the user chooses one, then that one.
#include "qt/qt_services.h"
#include "support/main_window.h"
#include "support/scratch_home.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pel;

namespace {

using test::ScratchHome;

// Resolves symbolic links, so two spellings of one folder compare equal. A path that does not
// exist gives an empty string, so create the folders before comparing.
std::string canonical(const QString& path) { return QDir(path).canonicalPath().toStdString(); }

} // namespace

TEST(WorkFolders, TheDocumentsFolderOrElseHome) {
    struct Case {
        const char* what;
        bool folder, file; // a Documents folder, or a file of that name
        const char* want;
    } cases[] = {
        {"a documents folder", true, false, "Documents"},
        {"no documents folder", false, false, ""},
        {"a file where the folder would be", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home for each case keeps the Documents entry of one from reaching the next.
        ScratchHome home;
        if (c.folder) {
            ASSERT_TRUE(QDir(home.dir.path()).mkdir(QStringLiteral("Documents")));
        }
        if (c.file) {
            // Opening for writing is enough to create the file, and f closes at the end of this
            // block, before the lookup.
            QFile f(home.path("Documents"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(canonical(QString::fromStdString(userDocumentsFolder())), canonical(home.path(c.want)));
    }
}

TEST(WorkFoldersWindow, TheFirstSaveOpensInTheDocumentsFolderAndTheNextInTheFolderChosen) {
    ScratchHome home;
    ASSERT_TRUE(QDir(home.dir.path()).mkpath(QStringLiteral("Documents")));
    ASSERT_TRUE(QDir(home.dir.path()).mkpath(QStringLiteral("plans")));
    test::MainWindow w;
    std::string openedIn;
    // Only registers the answer, so it must come before the menu choice that opens the dialog. The
    // handler runs after saveAs returns, hence path is captured by value.
    auto saveAs = [&openedIn](const QString& path) {
        test::onNextDialog<QFileDialog>([&openedIn, path](QFileDialog* d) {
            // Read before selectFile, which moves the dialog to the folder of an absolute path.
            openedIn = canonical(d->directory().absolutePath());
            d->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's version.
            static_cast<QDialog*>(d)->accept();
        });
    };

    saveAs(home.path("plans/house.pmd"));
    w.choose("fil7");
    EXPECT_EQ(openedIn, canonical(home.path("Documents")));
    EXPECT_TRUE(QFile::exists(home.path("plans/house.pmd")));

    // Documents still exists here, so opening in plans shows that the last choice wins over the
    // default.
    saveAs(home.path("plans/house 2.pmd"));
    w.choose("fil7");
    EXPECT_EQ(openedIn, canonical(home.path("plans")));
    EXPECT_TRUE(QFile::exists(home.path("plans/house 2.pmd")));
}
