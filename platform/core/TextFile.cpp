#include "platform/core/TextFile.h"

#include "platform/core/Ansi.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

std::optional<QByteArray> readBytes(const QString& path, ReadFault* fault) {
    const auto refuse = [fault](ReadFault why) {
        if (fault)
            *fault = why;
        return std::optional<QByteArray>();
    };
    // Without O_NONBLOCK, opening a pipe waits for a writer; the type is checked before any read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(ReadFault::CannotOpen);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(ReadFault::NotAFile);
    if (info.st_size > kMaxReadBytes)
        return refuse(ReadFault::TooLarge);
    // Read on to the end: files that report no size (as in /proc) or grow meanwhile hold more.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > kMaxReadBytes)
                return refuse(ReadFault::TooLarge);
            bytes.resize(qMin<qsizetype>(2 * filled + 4096, kMaxReadBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuse(ReadFault::ReadFailed);
        if (got == 0)
            break;
        filled += got;
    }
    if (filled < info.st_size)
        return refuse(ReadFault::ReadFailed);
    bytes.resize(filled);
    return bytes;
}

std::optional<QStringList> readAnsiLines(const QString& path) {
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    const QString text = Ansi::decode(*bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

namespace {

bool syncData(int fd) {
    for (;;) {
        if (::fdatasync(fd) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // A file system that cannot sync at all has nothing to report.
        return errno == EINVAL || errno == ENOTSUP;
    }
}

} // namespace

bool commit(QSaveFile& file) {
    // A small write only fills Qt's buffer, and commit() would neither notice that flushing it failed
    // nor that the data did not reach the disk.
    if (!file.flush() || file.error() != QFileDevice::NoError || !syncData(file.handle())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return commit(file);
}

bool writeAnsiLines(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += u"\r\n";
    }
    return writeBytes(path, Ansi::encode(text));
}

} // namespace TextFile
