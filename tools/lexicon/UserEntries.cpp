#include "tools/lexicon/UserEntries.h"

#include "lexicon/Module1.h"
#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/core/Vb.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace UserEntries {
namespace {

// The file's text; empty optional when it cannot be read whole, also when it is missing.
std::optional<QString> readText() {
    const std::optional<QByteArray> bytes = TextFile::readBytes(path());
    if (!bytes)
        return std::nullopt;
    static constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
    if (bytes->startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes->sliced(3));
    return Ansi::decode(*bytes);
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
    const std::optional<QString> text = readText();
    if (!text)
        return QFile::exists(path()) ? std::nullopt : std::optional(std::vector<Entry>{});
    std::vector<Entry> entries;
    // Every CR and LF ends a line; the empty line between CR and LF is skipped as blank.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text->size(); ++i) {
        if (i < text->size() && text->at(i) != u'\r' && text->at(i) != u'\n')
            continue;
        const QStringView line = Vb::trim(QStringView(*text).sliced(start, i - start));
        start = i + 1;
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0)
            entries.push_back({line.first(comma).toString(), line.toString()});
    }
    return entries;
}

bool append(const QString& line) {
    const std::optional<QString> old = readText();
    // A file that is there but cannot be read is never replaced by the new line alone.
    if (!old && QFile::exists(path()))
        return false;
    QString text = old.value_or(QString());
    if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r'))
        text += u"\r\n";
    text += line + QStringLiteral("\r\n");
    return TextFile::writeBytes(ProgramFolder::writePath(QStringLiteral("selfmake.dat")), Ansi::encode(text));
}

bool rewrite(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    text += u"\r\n";
    return TextFile::writeBytes(ProgramFolder::writePath(QStringLiteral("selfmake.dat")), Ansi::encode(text));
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
