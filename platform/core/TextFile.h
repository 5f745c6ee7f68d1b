#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QSaveFile;

// Text files of the program, in the ANSI code page, and the one safe way to read and write a file whole.
namespace TextFile {

// Files are read whole into memory; a larger one is refused before it is read.
inline constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;

// Why a file was not read.
enum class ReadFault { CannotOpen, NotAFile, TooLarge, ReadFailed };

// The file's bytes, or nullopt when it cannot be opened, is no regular file (a folder, a device, a
// pipe), holds more than kMaxReadBytes, or a read fails or ends short of the file's size, so that a
// damaged medium never passes for a complete file. Opening never waits for a writer or a device.
// `fault`, when given, receives the reason of a nullopt.
[[nodiscard]] std::optional<QByteArray> readBytes(const QString& path, ReadFault* fault = nullptr);

// The file's lines, split at CR LF, CR or LF as a line input does; empty when it cannot be read whole.
// A final line break does not start an empty last line.
[[nodiscard]] std::optional<QStringList> readAnsiLines(const QString& path);

// Writes every line followed by CR LF, through a temporary file renamed over the target, so a
// failed write leaves the old file as it was. Returns false on failure.
[[nodiscard]] bool writeAnsiLines(const QString& path, const QStringList& lines);

// Writes raw bytes the same safe way. Every byte is on the disk before the rename, so a full disk or
// a failed write-back fails the write instead of leaving an empty or broken file in the target's place.
[[nodiscard]] bool writeBytes(const QString& path, const QByteArray& bytes);

// Puts a file written through QSaveFile in its target's place once its data is on the disk; when
// flushing or syncing fails, the temporary file goes, the target stays as it was, and the result is
// false. (QSaveFile::commit alone renames even when the sync failed.)
[[nodiscard]] bool commit(QSaveFile& file);

} // namespace TextFile
