#include "platform/services/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace {

// xdg-mime is a short shell script; a machine this slow to answer has the answer taken as none.
constexpr int kAnswerMs = 10000;

// Runs xdg-mime without waiting for it: the window goes on answering meanwhile.
void askXdgMime(const QStringList& arguments, QObject* context, std::function<void(QString)> answer) {
    auto* process = new QProcess;
    const QPointer<QObject> caller(context);
    const bool bound = context != nullptr;
    auto answered = std::make_shared<bool>(false);
    // The answer is given once: when the process ends, fails to start, or is killed for taking too long.
    const auto finish = [process, caller, bound, answered, answer = std::move(answer)](bool ran) {
        if (*answered)
            return;
        *answered = true;
        const QString output =
            ran && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
                ? QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed()
                : QString();
        process->deleteLater();
        if (!bound || caller)
            answer(output);
    };
    QObject::connect(process, &QProcess::finished, process, [finish] { finish(true); });
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    QTimer::singleShot(kAnswerMs, process, [process] { process->kill(); });
    process->start(QStringLiteral("xdg-mime"), arguments);
}

} // namespace

DesktopShell::DesktopShell() : DesktopShell(askXdgMime, QDesktopServices::openUrl) {}

DesktopShell::DesktopShell(MimeQuery query, Launch launch)
    : query(std::move(query)), launch(std::move(launch)) {}

// A file goes to its program only when the desktop names one for its type: the launcher starts
// detached and reports nothing of a file type that no program takes.
void DesktopShell::open(const QString& target, QObject* context, Opened opened) {
    const auto tell = [opened](bool result) {
        if (opened)
            opened(result);
    };
    if (isAddress(target)) {
        tell(launch(QUrl(target)));
        return;
    }
    const QString path = QFileInfo(target).absoluteFilePath();
    if (!QFileInfo::exists(path)) {
        tell(false);
        return;
    }
    // The second question waits for the first answer; both come back on the UI thread.
    query({QStringLiteral("query"), QStringLiteral("filetype"), path}, context,
          [this, path, context, tell](const QString& type) {
              const QString mimeType = type.section(u';', 0, 0).trimmed();
              if (mimeType.isEmpty()) {
                  tell(false);
                  return;
              }
              query({QStringLiteral("query"), QStringLiteral("default"), mimeType}, context,
                    [this, path, tell](const QString& program) {
                        tell(!program.isEmpty() && launch(QUrl::fromLocalFile(path)));
                    });
          });
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}
