/*
 * Reads and changes word transcriptions in the library database. lookup reads from the read path,
 * while modify, remove and import open the write path read-write. Each of these works inside one
 * Transaction and commits only at its end, so an early return commits nothing. Transcriptions pass
 * through Module1::ScrambleText on the way in and on the way out.
 */
#include "tools/lexicon/LibraryEdit.h"

#include "lexicon/LexiconTables.h"
#include "lexicon/LibraryFile.h"
#include "lexicon/Module1.h"
#include "platform/database/Database.h"
#include "tools/lexicon/UserEntries.h"

namespace LibraryEdit {
namespace {

constexpr int kBusyMs = 3000;

using LibraryFile::Edit;
using LibraryFile::Editor;

} // namespace

// Gives the first non-empty transcription among the rows that match the word case-insensitively,
// and an empty string when the word is absent; an empty optional only means a failure.
std::optional<QString> lookup(const QString& word) {
    auto db = openLexicon(LibraryFile::readPath(), Database::Mode::ReadOnly, kBusyMs);
    if (!db)
        return std::nullopt;
    auto select = db->prepare(QStringLiteral("select ipa13 from word where word=? collate nocase"));
    if (!select)
        return std::nullopt;
    select->bind(1, word);
    QString result;
    while (select->next()) {
        result = Module1::ScrambleText(select->text(0));
        if (!result.isEmpty())
            break;
    }
    if (select->error())
        return std::nullopt;
    return result;
}

Change modify(const QString& word, const QString& transcription) {
    auto db = openLexicon(LibraryFile::writePath(), Database::Mode::ReadWrite, kBusyMs);
    if (!db)
        return Change::Failed;
    Transaction transaction(*db);
    Editor editor(*db);
    if (!transaction.active() || !editor.ready())
        return Change::Failed;
    // An empty optional is a failure and 0 means the word is absent, so modify never adds a word
    // that is not already there.
    const std::optional<qint64> id = editor.firstRow(word);
    if (!id)
        return Change::Failed;
    if (*id == 0)
        return Change::Missing;
    // Any outcome other than Updated counts as a failure and leaves the transaction uncommitted.
    if (editor.apply({Edit::Kind::Set, word, Module1::ScrambleText(transcription)}) !=
        Editor::Outcome::Updated)
        return Change::Failed;
    return transaction.commit() ? Change::Done : Change::Failed;
}

Change remove(const QString& word) {
    auto db = openLexicon(LibraryFile::writePath(), Database::Mode::ReadWrite, kBusyMs);
    if (!db)
        return Change::Failed;
    Transaction transaction(*db);
    Editor editor(*db);
    // Only Failed is an error here, so removing an absent word still commits and reports Done.
    if (!transaction.active() || !editor.ready() ||
        editor.apply({Edit::Kind::Remove, word, QString()}) == Editor::Outcome::Failed)
        return Change::Failed;
    return transaction.commit() ? Change::Done : Change::Failed;
}

ImportResult import(const QStringList& lines, bool replace, const std::function<void(const QString&)>& step) {
    ImportResult result;
    // entries always counts every line, even when the import fails before any of them is applied.
    result.entries = static_cast<int>(lines.size());
    auto db = openLexicon(LibraryFile::writePath(), Database::Mode::ReadWrite, kBusyMs);
    if (!db)
        return result;
    Transaction transaction(*db);
    Editor editor(*db);
    if (!transaction.active() || !editor.ready())
        return result;
    // Replacing sets the word's transcription whether the library holds it or not; keeping adds it
    // only where the library lacks it.
    const Edit::Kind kind = replace ? Edit::Kind::Set : Edit::Kind::Add;
    for (const QString& line : lines) {
        const QString word = UserEntries::wordOf(line);
        // A line tagged "new" has its transcription turned into the old notation before it is
        // scrambled and stored.
        switch (editor.apply({kind, word, Module1::ScrambleText(UserEntries::importTranscriptionOf(line))})) {
        case Editor::Outcome::Failed:
            // One failed line ends the import without a commit; the counts so far are returned
            // with ok false.
            return result;
        case Editor::Outcome::Added:
            ++result.additions;
            break;
        // Every other outcome, including a word replaced in replace mode, is counted as a
        // duplicate.
        default:
            ++result.duplicates;
            break;
        }
        // Called once for each applied line, after the edit, so the caller can show progress by
        // word.
        if (step)
            step(word);
    }
    result.ok = transaction.commit();
    return result;
}

} // namespace LibraryEdit
