#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The user's own entries in selfmake.dat: one "word,transcription,tag" line each, the tag "old" or
// "new". In the ANSI code page, or in UTF-8 or UTF-16 when the file starts with that byte-order mark
// (saved so by an editor); the writers keep the file's encoding and mark, write CR LF, and put back
// every line they keep with its own bytes. CR LF, LF and a lone CR end a line.
namespace UserEntries {

QString path();

struct Entry {
    QString word;
    QString line; // trimmed of blanks
};

// The entries of the file: trimmed lines holding a comma, in file order. A missing file gives none;
// empty optional when the file is there but cannot be read whole.
std::optional<std::vector<Entry>> load();

// Adds a line at the end of the file, creating it when missing; the whole file is replaced at once,
// so a failed write leaves it as it was.
[[nodiscard]] bool append(const QString& line);
// Replaces the file by these lines, each followed by CR LF, and one more CR LF.
[[nodiscard]] bool rewrite(const QStringList& lines);

enum class Removal { Deleted, Kept, Missing, Failed };
// Takes each of these lines out of the file once. The file is deleted when no entry is left (Deleted),
// else rewritten with the other entries in file order (Kept). A file that cannot be read or written
// stays as it was (Failed).
[[nodiscard]] Removal remove(const QStringList& lines);

// The text before the first comma.
QString wordOf(const QString& line);
// The transcription: between the first comma and the ",old"/",new" tag, or everything after the
// comma when the line carries no tag.
QString transcriptionOf(const QString& line);
// The transcription as the import writes it: tagged "new" lines converted to the "old" notation.
QString importTranscriptionOf(const QString& line);

// Where an entry goes in the two lists kept in step: ordered by word without regard to case, then by
// line, after equal ones.
qsizetype sortedIndex(const QStringList& words, const QStringList& lines, const QString& word,
                      const QString& line);
// Sorts the two lists in step by that order; equal entries keep their order.
void sortInStep(QStringList& words, QStringList& lines);

} // namespace UserEntries
