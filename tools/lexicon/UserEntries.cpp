#include "tools/lexicon/UserEntries.h"

#include "lexicon/Module1.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/Vb.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <deque>

namespace UserEntries {
namespace {

using TextEncoding::Encoding;

// The file as it is on disk: its encoding, given by a byte-order mark or else the ANSI code page, and
// each line's bytes (without the line break) with its text, so that a rewrite can put back the lines
// it keeps byte for byte.
struct FileLines {
    Encoding encoding = Encoding::Ansi;
    struct Line {
        QByteArray bytes;
        QString text;
    };
    std::vector<Line> lines;
    bool endsWithBreak = true;
};

// Every CR and LF ends a line, in units of the encoding's width.
FileLines split(const QByteArray& bytes) {
    FileLines file;
    file.encoding = TextEncoding::markedEncoding(bytes).value_or(Encoding::Ansi);
    const QByteArrayView body = QByteArrayView(bytes).sliced(TextEncoding::mark(file.encoding).size());
    const QByteArray cr = TextEncoding::encodeUnmarked(QStringLiteral("\r"), file.encoding);
    const QByteArray lf = TextEncoding::encodeUnmarked(QStringLiteral("\n"), file.encoding);
    const qsizetype unit = cr.size();
    TextEncoding::Decoder decode(file.encoding);
    qsizetype start = 0;
    for (qsizetype i = 0; i + unit <= body.size(); i += unit) {
        const QByteArrayView at = body.sliced(i, unit);
        if (at != cr && at != lf)
            continue;
        const QByteArray line = body.sliced(start, i - start).toByteArray();
        file.lines.push_back({line, decode(line)});
        start = i + unit;
    }
    if (start < body.size()) {
        const QByteArray line = body.sliced(start).toByteArray();
        file.lines.push_back({line, decode(line)});
        file.endsWithBreak = false;
    }
    return file;
}

// The file's lines; empty optional when it cannot be read whole, also when it is missing.
std::optional<FileLines> readLines() {
    const std::optional<QByteArray> bytes = TextFile::readBytes(path());
    if (!bytes)
        return std::nullopt;
    return split(*bytes);
}

bool write(const QByteArray& bytes) {
    return TextFile::writeBytes(ProgramFolder::writePath(QStringLiteral("selfmake.dat")), bytes);
}

int compareEntries(const QString& word1, const QString& line1, const QString& word2, const QString& line2) {
    const int c = word1.compare(word2, Qt::CaseInsensitive);
    return c != 0 ? c : line1.compare(line2, Qt::CaseInsensitive);
}

bool hasTag(const QString& line) {
    return line.endsWith(u"old") || line.endsWith(u"new");
}

} // namespace

QString path() {
    return ProgramFolder::readPath(QStringLiteral("selfmake.dat"));
}

std::optional<std::vector<Entry>> load() {
    const std::optional<FileLines> file = readLines();
    if (!file)
        return QFile::exists(path()) ? std::nullopt : std::optional(std::vector<Entry>{});
    std::vector<Entry> entries;
    for (const FileLines::Line& raw : file->lines) {
        const QString line = Vb::trim(raw.text);
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0)
            entries.push_back({line.first(comma), line});
    }
    return entries;
}

bool append(const QString& line) {
    const std::optional<QByteArray> old = TextFile::readBytes(path());
    // A file that is there but cannot be read is never replaced by the new line alone.
    if (!old && QFile::exists(path()))
        return false;
    const QByteArray bytes = old.value_or(QByteArray());
    const FileLines file = split(bytes);
    const QString added =
        (file.endsWithBreak ? QString() : QStringLiteral("\r\n")) + line + QStringLiteral("\r\n");
    return write(bytes + TextEncoding::encodeUnmarked(added, file.encoding));
}

bool rewrite(const QStringList& lines) {
    const FileLines file = readLines().value_or(FileLines());
    // A line kept as it was read goes back with its own bytes, whatever they decode to.
    QHash<QString, std::deque<QByteArray>> kept;
    for (const FileLines::Line& raw : file.lines)
        kept[Vb::trim(raw.text)].push_back(raw.bytes);
    const QByteArray lineBreak = TextEncoding::encodeUnmarked(QStringLiteral("\r\n"), file.encoding);
    QByteArray bytes = TextEncoding::mark(file.encoding);
    for (const QString& line : lines) {
        std::deque<QByteArray>& same = kept[line];
        if (same.empty()) {
            bytes += TextEncoding::encodeUnmarked(line, file.encoding);
        } else {
            bytes += same.front();
            same.pop_front();
        }
        bytes += lineBreak;
    }
    return write(bytes + lineBreak);
}

Removal remove(const QStringList& lines) {
    if (!QFile::exists(path()))
        return Removal::Missing;
    const std::optional<std::vector<Entry>> entries = load();
    if (!entries)
        return Removal::Failed;
    QHash<QString, int> taken;
    for (const QString& line : lines)
        ++taken[line];
    QStringList kept;
    for (const Entry& e : *entries) {
        int& count = taken[e.line];
        if (count > 0)
            --count;
        else
            kept.append(e.line);
    }
    if (kept.isEmpty())
        return QFile::remove(path()) ? Removal::Deleted : Removal::Failed;
    return rewrite(kept) ? Removal::Kept : Removal::Failed;
}

QString wordOf(const QString& line) {
    return line.left(line.indexOf(u','));
}

QString transcriptionOf(const QString& line) {
    const qsizetype comma = line.indexOf(u',');
    const QString rest = line.mid(comma + 1);
    if (!hasTag(line))
        return rest;
    // A line too short to hold its tag after the comma has no transcription.
    return rest.left(std::max<qsizetype>(0, rest.size() - 4));
}

QString importTranscriptionOf(const QString& line) {
    const QString t = transcriptionOf(line);
    return line.endsWith(u"new") ? Module1::ToOldNotation(t) : t;
}

qsizetype sortedIndex(const QStringList& words, const QStringList& lines, const QString& word,
                      const QString& line) {
    qsizetype lo = 0;
    qsizetype hi = words.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (compareEntries(words[mid], lines[mid], word, line) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void sortInStep(QStringList& words, QStringList& lines) {
    // Each word case-folded once, so that most comparisons are plain ones; the index keeps equal
    // entries in their order.
    struct Key {
        QString word;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i)
        keys.push_back({words[i].toCaseFolded(), i});
    std::sort(keys.begin(), keys.end(), [&lines](const Key& a, const Key& b) {
        int c = a.word.compare(b.word);
        if (c == 0)
            c = lines[a.index].compare(lines[b.index], Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    QStringList sortedWords;
    QStringList sortedLines;
    sortedWords.reserve(words.size());
    sortedLines.reserve(lines.size());
    for (const Key& key : keys) {
        sortedWords.append(words[key.index]);
        sortedLines.append(lines[key.index]);
    }
    words = std::move(sortedWords);
    lines = std::move(sortedLines);
}

} // namespace UserEntries
