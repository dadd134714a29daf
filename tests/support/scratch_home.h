// HOME pointed at a scratch folder for the life of the object, so neither the
// file dialogs nor the documents folder reach the user's own. Made before the
// window, whose desktop reads the documents folder when it starts.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace pel::test {

struct ScratchHome {
    QTemporaryDir dir;
    QByteArray saved = qgetenv("HOME");
    bool hadHome = qEnvironmentVariableIsSet("HOME");
    ScratchHome() { qputenv("HOME", QFile::encodeName(dir.path())); }
    ~ScratchHome() {
        if (hadHome) qputenv("HOME", saved);
        else qunsetenv("HOME");
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A documents folder in it, as most desktops make one.
    bool makeDocuments() const { return QDir(dir.path()).mkpath(QStringLiteral("Documents")); }
};

} // namespace pel::test
