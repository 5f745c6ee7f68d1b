/*
 * Turns the reason a text file was not read into a message for the user that ends with its path; a
 * file that cannot be opened is reported as missing when it does not exist.
 */
#include "reader/speech/ReadFailure.h"

#include <QFileInfo>

namespace ReadFailure {

QString message(const QString& path, TextFile::ReadFault fault) {
    switch (fault) {
    case TextFile::ReadFault::CannotOpen:
        if (!QFileInfo::exists(path))
            return QStringLiteral("文件不存在：") + path;
        return QStringLiteral("无法打开文件：") + path;
    case TextFile::ReadFault::NotAFile:
        return QStringLiteral("这不是普通文件，无法读取：") + path;
    case TextFile::ReadFault::TooLarge:
        // The limit is shown in whole megabytes, by integer division.
        return QStringLiteral("文件超过 %1 MB，无法读取：").arg(TextFile::kMaxReadBytes / (1024 * 1024)) +
               path;
    case TextFile::ReadFault::ReadFailed:
        break;
    }
    return QStringLiteral("无法读取文件：") + path;
}

} // namespace ReadFailure
