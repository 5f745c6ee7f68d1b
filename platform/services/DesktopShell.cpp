#include "platform/services/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// xdg-mime is a short shell script; a machine this slow to answer has the answer taken as none.
constexpr int kAnswerMs = 10000;

QString askXdgMime(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), arguments);
    if (!process.waitForFinished(kAnswerMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Whether the desktop names a program for the file, looked up as xdg-open does. The launcher starts
// detached and reports nothing of a file type that no program takes.
bool hasProgramFor(const QString& path) {
    const QString type = askXdgMime({QStringLiteral("query"), QStringLiteral("filetype"), path});
    const QString mimeType = type.section(u';', 0, 0).trimmed();
    return !mimeType.isEmpty() &&
           !askXdgMime({QStringLiteral("query"), QStringLiteral("default"), mimeType}).isEmpty();
}

} // namespace

bool DesktopShell::open(const QString& target) {
    if (isAddress(target))
        return QDesktopServices::openUrl(QUrl(target));
    const QString path = QFileInfo(target).absoluteFilePath();
    if (!QFileInfo::exists(path) || !hasProgramFor(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
