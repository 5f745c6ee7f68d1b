/*
 * Looks up a word's transcription along a variant's chain of sources, and caches the converted
 * results per word for one run. Lookup::chain returns the first non-empty result. On a miss,
 * CachedLookup calls chain, converts the result with ToChosenNotation and stores it. Empty results
 * are stored too, so a word the lexicon lacks is also asked only once.
 */
#include "annotation/Lookup.h"

#include "lexicon/Module1.h"

namespace Lookup {

QString chain(const ScanVariant& variant, const WordList& list, const QString& word) {
    QString result;
    // The order of variant.chain decides which source wins. For example, the field variant of
    // WordExport tries the word list, then the database, then the two derivations.
    for (const LexiconSource source : variant.chain) {
        if (!result.isEmpty())
            break;
        switch (source) {
        case LexiconSource::WordList:
            result = Module1::LookupPhoneticFast(list, word);
            break;
        case LexiconSource::Database:
            result = Module1::LookupPhoneticDb(word);
            break;
        case LexiconSource::DeriveWordList:
            result = Module1::DerivePhoneticFast(list, word);
            break;
        case LexiconSource::DeriveDatabase:
            result = Module1::DerivePhoneticDb(word);
            break;
        }
    }
    return result;
}

} // namespace Lookup

QString CachedLookup::operator()(QStringView word) {
    // The probe borrows the caller's characters; only a new word is copied, as its key.
    const auto it = known.constFind(QString::fromRawData(word.data(), word.size()));
    if (it != known.constEnd())
        return *it;
    const QString key = word.toString();
    const QString result = Module1::ToChosenNotation(Lookup::chain(variant, list, key));
    known.insert(key, result);
    return result;
}
