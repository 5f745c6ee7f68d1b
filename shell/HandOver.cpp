/*
 * Passes targets to the wrapped shell and, when the desktop declines one, shows a notice before
 * the caller's callback runs.
 */
#include "shell/HandOver.h"

#include "platform/services/MessageBox.h"
#include "platform/services/MessageTitles.h"

#include <QDir>
#include <QFileInfo>

void HandOver::open(const QString& target, QObject* caller, Opened opened) {
    // Without a caller the answer is tied to context; target and opened are copied into the
    // callback, so it does not depend on the arguments' lifetime.
    shell.open(target, caller ? caller : &context,
               [&messageBox = messageBox, target, opened = std::move(opened)](bool taken) {
                   if (!taken)
                       reportNotOpened(messageBox, target);
                   if (opened)
                       opened(taken);
               });
}

void HandOver::reportNotOpened(MessageBox& messageBox, const QString& target) {
    QString prompt;
    // Pages, existing files (path shown with native separators) and missing files each get their
    // own notice.
    if (Shell::isAddress(target))
        prompt = QStringLiteral("没有找到可以打开网页的程序：") + target;
    else if (QFileInfo::exists(target))
        prompt =
            QStringLiteral("没有找到可以打开此文件的程序。文件保存在：") + QDir::toNativeSeparators(target);
    else
        prompt = QStringLiteral("找不到文件：") + QDir::toNativeSeparators(target);
    messageBox.show(prompt, MsgBox::Information, MessageTitle::notice());
}
