/*
 * Searches the library's word table by spelling or by sound and hands each match to the caller's
 * Hit callback; typeHit writes a hit into an editor as the word in black followed by its
 * transcription in blue in the phonetic font. Both searches go through run, which opens the
 * library read-only, steps through the rows, stops once options.limit hits are reached and asks
 * the Next callback after every row whether to go on. Stored transcriptions pass through
 * Module1::ScrambleText and are then shown in new or old notation as options.ed15 chooses.
 */
#include "tools/lexicon/LexiconSearch.h"

#include "annotation/PhoneticFont.h"
#include "lexicon/LexiconTables.h"
#include "lexicon/LibraryFile.h"
#include "lexicon/Module1.h"
#include "platform/core/Vb.h"
#include "platform/database/Database.h"
#include "platform/richtext/RichTextBox.h"

namespace LexiconSearch {
namespace {

constexpr int kBlue = 0xFF0000; // blue-green-red

QString inNotation(const QString& code, bool ed15) {
    return ed15 ? Module1::ToNewNotation(code) : Module1::ToOldNotation(code);
}

template <typename Match>
bool run(const QString& sql, const QVariantList& values, const Options& options, const Hit& hit,
         const Next& next, Match match) {
    // False means the search failed; true with no hits means nothing was found.
    auto db = openLexicon(LibraryFile::readPath(), Database::Mode::ReadOnly, 0);
    if (!db)
        return false;
    auto stmt = db->prepare(sql);
    if (!stmt)
        return false;
    stmt->bindAll(values);
    int hits = 0;
    while (stmt->next()) {
        // Column 0 is the word and column 1 the raw transcription; match turns it into the shown
        // transcription, or an empty optional when the row does not qualify.
        if (std::optional<QString> transcription = match(stmt->text(1))) {
            ++hits;
            hit(stmt->text(0), *transcription);
            // Checked only after a hit, so a limit of 0 or below still reports one hit before
            // stopping.
            if (hits >= options.limit)
                break;
        }
        // Asked after every row, matched or not, so a caller can stop a long scan that finds
        // nothing.
        if (!next())
            break;
    }
    // A failure while stepping makes the whole search false, even when some hits were already
    // reported.
    const bool failed = stmt->error();
    stmt->reset();
    return !failed;
}

} // namespace

bool bySpelling(const QString& key, const Options& options, const Hit& hit, const Next& next) {
    const QString k = Vb::trim(key).toLower();
    const QString sql = options.fuzzy
                            ? QStringLiteral("select word,ipa13 from word where word like ?")
                            : QStringLiteral("select word,ipa13 from word where word=? collate nocase");
    // Fuzzy mode wraps the key in %, so "cat" also matches "concatenate"; exact mode compares
    // without regard to case.
    const QString value = options.fuzzy ? u'%' + k + u'%' : k;
    return run(sql, {value}, options, hit, next, [&](const QString& stored) {
        // The SQL has already filtered the rows, so every row is a hit and only needs converting.
        return std::optional<QString>(inNotation(Module1::ScrambleText(stored), options.ed15));
    });
}

bool bySound(const QString& typed, const Options& options, const Hit& hit, const Next& next) {
    // The typed key is put into the same notation as the stored transcriptions, so both sides are
    // compared alike.
    const QString key = inNotation(typed, options.ed15);
    // No where clause: a transcription can only be compared after it has been unscrambled and
    // converted, so every row is read.
    return run(QStringLiteral("select word,ipa13 from word"), {}, options, hit, next,
               [&](const QString& raw) -> std::optional<QString> {
                   QString stored = inNotation(Module1::ScrambleText(raw), options.ed15);
                   if (options.fuzzy ? stored.contains(key) : stored == key)
                       return stored;
                   return std::nullopt;
               });
}

void typeHit(RichTextBox& editor, const QString& word, const QString& transcription) {
    // Each font, size and colour setting applies to the text inserted after it, so the word and
    // the transcription keep separate styles.
    editor.setSelFontName(QStringLiteral("Times New Roman"));
    editor.setSelFontSize(14);
    editor.setSelColor(0);
    editor.setSelText(word + QStringLiteral("     "));
    editor.setSelFontName(PhoneticFont::family());
    editor.setSelFontSize(14);
    editor.setSelColor(kBlue);
    editor.setSelText(transcription + QStringLiteral("\r\n"));
}

} // namespace LexiconSearch
