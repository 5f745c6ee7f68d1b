#include "platform/core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}

QString inFolder(QString folder, const QString& name) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + name;
}

// access() lets root write anywhere; a folder whose permissions let nobody write counts as read-only
// for root too, so that root gets what everyone else gets from an installed program folder.
bool writable(const QString& folder) {
    static const bool root = ::geteuid() == 0;
    const QByteArray name = QFile::encodeName(folder);
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return false;
    struct stat info {};
    return !root ||
           (::stat(name.constData(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0);
}

QString userFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/phonexa");
}
} // namespace

namespace ProgramFolder {

QString path() {
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

QString file(const QString& name) {
    return inFolder(path(), name);
}

QString writeFolder() {
    const QString folder = path();
    return writable(folder) ? folder : userFolder();
}

QString readPath(const QString& name) {
    const QString folder = writeFolder();
    const QString copy = inFolder(folder, name);
    return folder == path() || QFile::exists(copy) ? copy : file(name);
}

QString writePath(const QString& name) {
    const QString folder = writeFolder();
    const QString target = inFolder(folder, name);
    if (folder == path() || QFile::exists(target))
        return target;
    const QString original = file(name);
    if (!QFile::exists(original))
        return QDir().mkpath(folder) ? target : original;
    QFile copy(original);
    if (!QDir().mkpath(folder) || !copy.copy(target))
        return original;
    // The copy keeps the installed file's permissions, which may leave its owner unable to write.
    (void)QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return target;
}

void setOverride(const QString& folder) {
    overrideFolder() = folder;
}

} // namespace ProgramFolder
