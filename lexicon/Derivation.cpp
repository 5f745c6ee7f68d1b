#include "lexicon/Module1.h"

#include "platform/core/Vb.h"

#include <functional>

namespace {

bool lastIn(const QString& p, const char16_t* letters) {
    return !p.isEmpty() && QStringView(letters).contains(p.back());
}

// Plural or third-person "s" after the stem's last sound: voiceless after p t k f θ, a syllable
// after a sibilant (ʃ closes tʃ, ʒ closes dʒ), voiced after every other sound, l included.
QString sEnding(const QString& p) {
    if (lastIn(p, u"ptkfhW"))
        return QStringLiteral("s");
    if (lastIn(p, u"szFV"))
        return QStringLiteral("iz");
    return QStringLiteral("z");
}

// Past tense "ed" after the stem's last sound: a syllable after t and d, voiceless after p k f s ʃ
// tʃ θ, voiced after every other sound, l included.
QString edEnding(const QString& p) {
    if (lastIn(p, u"td"))
        return QStringLiteral("id");
    if (lastIn(p, u"pkfsFhW"))
        return QStringLiteral("t");
    return QStringLiteral("d");
}

// Past tense "d" alone after the stem's last sound.
QString dEnding(const QString& p) {
    if (lastIn(p, u"td"))
        return QStringLiteral("id");
    if (lastIn(p, u"ptkfsFhW"))
        return QStringLiteral("t");
    return QStringLiteral("d");
}

// Adverb "ly" after the stem's last sound: an l after a schwa or a consonant (totally, cruelly) is
// said once, after a full vowel twice (wholly).
QString lyEnding(const QString& p) {
    const qsizetype n = p.size();
    if (n >= 2 && p.back() == u'l' &&
        (p[n - 2] == u'E' || !QStringView(u"aeiouABCIJQRZ:").contains(p[n - 2])))
        return QStringLiteral("i");
    return QStringLiteral("li");
}

QString ingEnding(const QString&) {
    return QStringLiteral("iN");
}

bool isVowelLetter(QChar c) {
    return QStringView(u"aeiou").contains(c);
}

// Whether the stem ends in one vowel letter and one consonant that doubles (not w, x or y).
bool endsInShortSyllable(QStringView stem) {
    const qsizetype n = stem.size();
    return n >= 2 && !isVowelLetter(stem[n - 1]) && !QStringView(u"wxy").contains(stem[n - 1]) &&
           isVowelLetter(stem[n - 2]) && (n == 2 || !isVowelLetter(stem[n - 3]));
}

// Groups of vowel letters, a y after a consonant among them (symptom).
int vowelGroups(QStringView stem) {
    int groups = 0;
    bool inGroup = false;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        const bool vowel = isVowelLetter(stem[i]) || (stem[i] == u'y' && i > 0 && !inGroup);
        groups += vowel && !inGroup;
        inGroup = vowel;
    }
    return groups;
}

// Spelling checks: whether the stem followed by the stripped letters is how English spells the stem
// with the ending. Otherwise the stem found is another word (kat in katie).

// "d" alone follows a silent e.
bool afterSilentE(QStringView stem, QStringView) {
    return stem.endsWith(u'e');
}

// "es" follows a sibilant or o.
bool afterSibilantOrO(QStringView stem, QStringView) {
    return stem.endsWith(u's') || stem.endsWith(u'x') || stem.endsWith(u'z') || stem.endsWith(u"sh") ||
           stem.endsWith(u"ch") || stem.endsWith(u'o');
}

// A doubled consonant follows a short syllable.
bool doubledAfterShortSyllable(QStringView stem, QStringView stripped) {
    return stripped.front() == stem.back() && endsInShortSyllable(stem);
}

// An ending that starts with a vowel drops a silent e (kept before a and o after c and g) and doubles
// the consonant of a one-syllable stem; a consonant and y after the same consonant are the y of a
// doubled one (nutty, larry; not cruelly).
bool plainEnding(QStringView stem, QStringView ending) {
    if (!isVowelLetter(ending.front()))
        return !(ending.endsWith(u'y') && ending.front() == stem.back() && stem.back() != u'l');
    if (stem.endsWith(u'e') && !isVowelLetter(stem[stem.size() - 2]))
        return (stem.endsWith(u"ce") || stem.endsWith(u"ge")) && QStringView(u"ao").contains(ending.front());
    return !(endsInShortSyllable(stem) && vowelGroups(stem) == 1);
}

// One try: a word that ends with letters gives the stem without its last strip letters, plus
// restored; the transcription appends what sound gives after the stem's transcription, or else
// appended, when spelled (if any) holds for the stem and the stripped letters. A strip longer than the
// ending takes a doubled consonant too. The endings are written in the "old" notation, as the stems'
// transcriptions are; a "5" marks an ending that takes the stress.
struct Rule {
    QStringView letters;
    qsizetype strip;
    QStringView restored;
    bool (*spelled)(QStringView stem, QStringView stripped);
    QString (*sound)(const QString&);
    QStringView appended;
};

// A plain ending, stripped alone.
constexpr Rule ending(QStringView letters, QStringView appended) {
    return {letters, letters.size(), u"", plainEnding, nullptr, appended};
}

// The tries in order; the first whose stem the spelling allows and the lookup knows decides the result.
constexpr Rule kRules[] = {
    {u"s", 1, u"", plainEnding, sEnding, u""},
    {u"d", 1, u"", afterSilentE, dEnding, u""},
    {u"es", 2, u"", afterSibilantOrO, sEnding, u""},
    {u"ed", 2, u"", plainEnding, edEnding, u""},
    ending(u"er", u"E"),
    ending(u"ar", u"E"),
    ending(u"or", u"E"),
    {u"ly", 2, u"", plainEnding, lyEnding, u""},
    ending(u"ic", u"ik"),
    ending(u"th", u"W"),
    ending(u"st", u"st"),
    ending(u"ee", u"5i:"),
    ending(u"ty", u"ti"),
    ending(u"ry", u"ri"),
    ending(u"an", u"En"),
    ending(u"en", u"En"),
    ending(u"fy", u"fai"),
    ending(u"ie", u"i"),
    {u"ed", 3, u"", doubledAfterShortSyllable, edEnding, u""},
    {u"ies", 3, u"y", nullptr, sEnding, u""},
    ending(u"ing", u"iN"),
    ending(u"ism", u"izEm"),
    ending(u"ate", u"eit"),
    ending(u"age", u"idV"),
    ending(u"ant", u"Ent"),
    ending(u"ent", u"Ent"),
    ending(u"ary", u"Eri"),
    ending(u"dom", u"dEm"),
    ending(u"ean", u"iEn"),
    ending(u"eer", u"5iE"),
    ending(u"ery", u"Eri"),
    ending(u"ese", u"5i:z"),
    ending(u"est", u"ist"),
    ending(u"ful", u"fEl"),
    ending(u"ial", u"iEl"),
    ending(u"ian", u"iEn"),
    ending(u"ics", u"iks"),
    ending(u"ify", u"ifai"),
    ending(u"ise", u"aiz"),
    ending(u"ish", u"iF"),
    ending(u"ite", u"ait"),
    ending(u"ity", u"iti"),
    ending(u"ive", u"iv"),
    ending(u"ize", u"aiz"),
    ending(u"let", u"lit"),
    ending(u"ory", u"Eri"),
    ending(u"ous", u"Es"),
    ending(u"ure", u"E"),
    ending(u"ule", u"ju:l"),
    ending(u"ess", u"is"),
    {u"ing", 4, u"", doubledAfterShortSyllable, ingEnding, u""},
    {u"ing", 3, u"e", nullptr, ingEnding, u""},
    ending(u"able", u"Ebl"),
    ending(u"ible", u"Ebl"),
    ending(u"ance", u"Ens"),
    ending(u"ence", u"Ens"),
    ending(u"ator", u"eitE"),
    ending(u"cide", u"said"),
    ending(u"ette", u"5et"),
    ending(u"fold", u"fEuld"),
    ending(u"hood", u"hud"),
    ending(u"less", u"lis"),
    ending(u"like", u"laik"),
    ending(u"ment", u"mEnt"),
    ending(u"most", u"mEust"),
    ending(u"ness", u"nis"),
    ending(u"logy", u"lEdVi"),
    ending(u"ship", u"Fip"),
    ending(u"some", u"sEm"),
    ending(u"ward", u"wEd"),
    ending(u"ster", u"stE"),
    ending(u"ware", u"wZE"),
    ending(u"ways", u"weiz"),
    ending(u"wise", u"waiz"),
    ending(u"arian", u"5ZEriEn"),
    ending(u"ation", u"5eiFEn"),
    ending(u"ative", u"Etiv"),
    ending(u"cracy", u"krEsi"),
    ending(u"esque", u"5esk"),
    ending(u"ology", u"5ClEdVi"),
    ending(u"phile", u"fail"),
    ending(u"wards", u"wEdz"),
};

// The stem's transcription with the ending's. A stressed ending leaves the stem a secondary stress;
// a one-syllable stem, unmarked, takes the stress of a longer word.
QString joined(const QString& stem, const QString& ending) {
    if (ending.startsWith(u'5'))
        return QString(stem).replace(u'5', u'7') + ending;
    const QString result = stem + ending;
    if (stem.contains(u'5') || stem.contains(u'7') || Module1::CountSyllables(stem) != 1 ||
        Module1::CountSyllables(result) < 2)
        return result;
    return u'5' + result;
}

// A stem of one or two letters is a letter name or an abbreviation, not the word's stem.
constexpr qsizetype kMinStem = 3;

using Lookup = std::function<QString(const QString&)>;

enum class Output { StemValueAndEnding, StemValue, StemWord };

QString derive(const QString& word, const Lookup& lookup, Output output) {
    const QString w = Vb::trim(word).toLower();
    for (const Rule& rule : kRules) {
        const qsizetype kept = w.size() - rule.strip;
        if (kept + rule.restored.size() < kMinStem || !w.endsWith(rule.letters))
            continue;
        if (rule.spelled && !rule.spelled(QStringView(w).first(kept), QStringView(w).sliced(kept)))
            continue;
        QString stem = w.first(kept);
        stem += rule.restored;
        const QString value = lookup(stem);
        if (value.isEmpty())
            continue;
        switch (output) {
        case Output::StemValueAndEnding:
            return joined(value, rule.sound ? rule.sound(value) : rule.appended.toString());
        case Output::StemValue:
            return value;
        case Output::StemWord:
            return stem;
        }
    }
    return {};
}

} // namespace

namespace Module1 {

QString DerivePhoneticFast(const WordList& list, const QString& word) {
    return derive(
        word, [&list](const QString& stem) { return LookupPhoneticFast(list, stem); },
        Output::StemValueAndEnding);
}

QString DerivePhoneticDb(const QString& word) {
    return derive(word, LookupPhoneticDb, Output::StemValueAndEnding);
}

QString DeriveMeaningFast(const WordList& list, const QString& word) {
    return derive(
        word, [&list](const QString& stem) { return LookupMeaningFast(list, stem); }, Output::StemValue);
}

QString DeriveWordDb(const QString& word) {
    return derive(word, WordExistsDb, Output::StemWord);
}

} // namespace Module1
