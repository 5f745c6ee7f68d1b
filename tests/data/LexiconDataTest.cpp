/*
 * Checks the shipped lexicon: the word list file, loaded once for each suite, and the database in
 * the program folder named by `PHONEXA_PROGRAM_FOLDER`. The tests compare fast list lookups with
 * database lookups and check the notation conversions, the derivation of unlisted forms, that
 * every entry and headword is covered, and that transcriptions use only code characters.
 * `annotated` runs WordScanner with the `CutWords` collector and passes each cut word through
 * `Lookup::chain`. This lets the parameterised suites compare each layout's chain on common forms,
 * corrected words and derived words. `SetUp` sets the program folder override and `TearDown`
 * clears it, so each test reads the data files in that folder.
 */
#include "annotation/Lookup.h"
#include "annotation/WordScanner.h"
#include "lexicon/Module1.h"
#include "lexicon/WordList.h"
#include "platform/core/ProgramFolder.h"
#include "platform/database/Database.h"
#include "platform/testing/FakeServices.h"

#include <gtest/gtest.h>

// Readable QString values in failure messages.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using namespace Module1;

class LexiconData : public ::testing::Test {
protected:
    // The override is set only while loading and is cleared afterwards. EXPECT_TRUE records a
    // failed load without aborting the suite's setup.
    static void SetUpTestSuite() {
        ProgramFolder::setOverride(QStringLiteral(PHONEXA_PROGRAM_FOLDER));
        FakeServices services;
        // Each suite of the fixture sets up again; the list keeps one copy of the file.
        list.clear();
        EXPECT_TRUE(LoadDictionary(list, services.messageBox, services.programExit));
        ProgramFolder::setOverride({});
    }
    void SetUp() override { ProgramFolder::setOverride(QStringLiteral(PHONEXA_PROGRAM_FOLDER)); }
    void TearDown() override { ProgramFolder::setOverride({}); }

    // A single list, shared by every test of this fixture and of the fixtures derived from it.
    static inline WordList list;
};

// Common words, their British transcription in the old notation and its two conversions.
const struct {
    const char16_t* word;
    const char16_t* old;
    const char16_t* fresh;
    const char16_t* american;
} kWords[] = {
    {u"dog", u"dCg", u"d2g", u"dBg"},
    {u"go", u"gEu", u"gEJ", u"go"},
    {u"the", u"TE", u"TE", u"TE"},
    {u"of", u"Cv", u"2v", u"Bv"},
    {u"and", u"And", u"And", u"And"},
    {u"water", u"5wC:tE", u"5wC:tE", u"5wCtE"},
    {u"nation", u"5neiFEn", u"5neIFEn", u"5neFEn"},
    {u"bottle", u"5bCtl", u"5b2tl", u"5bBtl"},
    {u"hair", u"hZE", u"heE", u"hZE"},
    {u"extraordinary", u"ek5strC:dinEri", u"ek5strC:dInErI", u"Zk5strCdInErI"},
};

// Both halves are the fast word list and the database. Each word must give the same transcription
// and meaning from both, and `WordExistsDb` must return the word itself.
TEST_F(LexiconData, CommonWordsReadTheSameInBothHalves) {
    for (const auto& w : kWords) {
        const QString word = QString::fromUtf16(w.word);
        SCOPED_TRACE(word.toStdString());
        EXPECT_EQ(LookupPhoneticFast(list, word), QString::fromUtf16(w.old));
        EXPECT_EQ(LookupPhoneticDb(word), QString::fromUtf16(w.old));
        EXPECT_EQ(ToNewNotation(QString::fromUtf16(w.old)), QString::fromUtf16(w.fresh));
        EXPECT_EQ(ToAmericanNotation(QString::fromUtf16(w.old)), QString::fromUtf16(w.american));
        const QString meaning = LookupMeaningFast(list, word);
        EXPECT_FALSE(meaning.isEmpty());
        EXPECT_EQ(LookupMeaningDb(word), meaning);
        EXPECT_EQ(WordExistsDb(word), word);
    }
}

// Each derivation is built on a stem the lexicon holds: "wanted" is '5', then want's
// transcription, then "id"; "cities" is city's transcription plus 'z'; and "friendship" derives to
// the word "friend".
TEST_F(LexiconData, UnknownWordsAreDerivedFromRealStems) {
    EXPECT_EQ(DerivePhoneticFast(list, QStringLiteral("wanted")),
              u'5' + LookupPhoneticFast(list, QStringLiteral("want")) + QStringLiteral("id"));
    EXPECT_EQ(DerivePhoneticDb(QStringLiteral("cities")), LookupPhoneticDb(QStringLiteral("city")) + u'z');
    EXPECT_EQ(DeriveWordDb(QStringLiteral("friendship")), QStringLiteral("friend"));
    EXPECT_FALSE(DeriveMeaningFast(list, QStringLiteral("dogs")).isEmpty());
}

TEST_F(LexiconData, EveryWordListEntryIsFoundAtItsOwnPlaceWithItsTranscription) {
    // A lower bound on the size, so a truncated list file fails here rather than passing with few
    // entries.
    ASSERT_GE(list.count(), 45000);
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QString key = list.key(i);
        // `LookupPhoneticFast` also sets `foundWordIndex`. Requiring it to equal i proves each key
        // is found at its own entry and not at another with the same key. The ASSERTs stop at the
        // first failure instead of reporting each of the thousands of entries.
        const QString found = LookupPhoneticFast(list, key);
        ASSERT_FALSE(found.isEmpty()) << key.toStdString();
        ASSERT_EQ(found, list.phonetic(i)) << key.toStdString();
        ASSERT_EQ(foundWordIndex, i) << key.toStdString();
    }
}

TEST_F(LexiconData, TranscriptionsHoldOnlyCodeCharacters) {
    // The only characters a transcription may hold; in addition, '5' may appear at most once in
    // each.
    const QString code = QStringLiteral("57:abdefghijklmnprstuvwzABCEFNQTVWZ");
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QString transcription = list.phonetic(i);
        for (QChar c : transcription)
            ASSERT_TRUE(code.contains(c)) << list.item(i).toStdString();
        ASSERT_LE(transcription.count(u'5'), 1) << list.item(i).toStdString();
    }
}

// A stored form the word list lacked would be derived by the layouts that ask the word list's
// derivation before the database (been bi:, had hB:d).
TEST_F(LexiconData, WordListHoldsEveryDatabaseHeadword) {
    // Every database headword must be in the list in lower case, and the number of rows must equal
    // the number of list entries.
    auto db = Database::open(ProgramFolder::file(QStringLiteral("data.dat")), Database::Mode::ReadOnly);
    ASSERT_TRUE(db);
    auto words = db->prepare(QStringLiteral("select word from word"));
    ASSERT_TRUE(words);
    qsizetype count = 0;
    while (words->next()) {
        const QString word = words->text(0);
        ASSERT_GE(list.firstIndexOf(word.toLower()), 0) << word.toStdString();
        ++count;
    }
    EXPECT_EQ(count, list.count());
}

// Collects the words the scanner cuts from a text, as the layouts' recognition receives them.
struct CutWords {
    // Both members are references, so the text and the variant must outlive the collector.
    const QString& text;
    const ScanVariant& variant;
    QStringList words;
    // `CutWords` supplies the callbacks `WordScanner::scan` calls. It always reports that the scan
    // is still running and ignores progress, yields and non-letters.
    bool running() const { return true; }
    void progress(qsizetype, qsizetype) {}
    void yield() {}
    void nonLetter(qsizetype) {}
    // Positions are 1-based and j is one past the word's last letter: for "cat", i = 1 and j = 4
    // give mid(0, 3). Variants with `lowerCase` get the word trimmed and lowered.
    void word(qsizetype i, qsizetype j) {
        const QString cut = text.mid(i - 1, j - i);
        words << (variant.lowerCase ? cut.trimmed().toLower() : cut);
    }
};

// The transcriptions of the words the variant's scanner cuts, through its lookup chain, space-separated.
QString annotated(const ScanVariant& variant, const WordList& list, const QString& text) {
    // The codes are joined with spaces, so a word cut at an apostrophe shows its parts separately,
    // as "didn't" on the transcription line gives "5didn t". A single word with no code gives an
    // empty string.
    CutWords cut{text, variant, {}};
    WordScanner::scan(text, variant, cut);
    QStringList codes;
    for (const QString& word : cut.words)
        codes << Lookup::chain(variant, list, word);
    return codes.join(u' ');
}

struct TextForm {
    const char* text;
    const char16_t* inlineCode; // the whole word, an ASCII apostrophe kept
    const char16_t* lineCode;   // the transcription line cuts at every apostrophe
};

void PrintTo(const TextForm& f, std::ostream* os) {
    *os << f.text;
}

class CommonForms : public LexiconData, public ::testing::WithParamInterface<TextForm> {};

// Inflected forms whose stems would derive them wrongly, capitalised everyday words, a contraction
// American spellings and words the generator's stress and syllable rules decide: both layouts'
// chains give the stored transcription.
TEST_P(CommonForms, GiveTheStoredTranscriptionInBothLayouts) {
    const TextForm& f = GetParam();
    const QString text = QString::fromUtf8(f.text);
    EXPECT_EQ(annotated(ScanVariants::Inline(), list, text), QString::fromUtf16(f.inlineCode));
    EXPECT_EQ(annotated(ScanVariants::TranscriptionLine(), list, text), QString::fromUtf16(f.lineCode));
}

const TextForm kForms[] = {
    {"did", u"did", u"did"},
    {"been", u"bi:n", u"bi:n"},
    {"had", u"hAd", u"hAd"},
    {"were", u"wE:", u"wE:"},
    {"has", u"hAz", u"hAz"},
    {"heard", u"hE:d", u"hE:d"},
    {"says", u"sez", u"sez"},
    {"having", u"5hAviN", u"5hAviN"},
    {"using", u"5ju:ziN", u"5ju:ziN"},
    {"began", u"bi5gAn", u"bi5gAn"},
    {"Friday", u"5fraidei", u"5fraidei"},
    {"China", u"5tFainE", u"5tFainE"},
    {"London", u"5lQndEn", u"5lQndEn"},
    {"Mr", u"5mistE", u"5mistE"},
    {"TV", u"7ti:5vi:", u"7ti:5vi:"},
    {"didn't", u"5didnt", u"5didn t"},
    {"I'm", u"aim", u"ai m"},
    {"I\u2019m", u"ai m", u"ai m"},
    {"you're", u"jC:", u"ju: E"},
    {"he's", u"hi:z", u"hi: z"},
    {"I'd", u"aid", u"ai d"},
    {"Monday", u"5mQndei", u"5mQndei"},
    {"focussed", u"5fEukEst", u"5fEukEst"},
    {"color", u"5kQlE", u"5kQlE"},
    {"organization", u"7C:gEnai5zeiFEn", u"7C:gEnai5zeiFEn"},
    {"antagonistic", u"An7tAgE5nistik", u"An7tAgE5nistik"},
    {"impracticality", u"im7prAkti5kAliti", u"im7prAkti5kAliti"},
    {"necropolis", u"ne5krCpElis", u"ne5krCpElis"},
    {"unable", u"Qn5eibl", u"Qn5eibl"},
    {"concussion", u"kEn5kQFEn", u"kEn5kQFEn"},
};

INSTANTIATE_TEST_SUITE_P(Lexicon, CommonForms, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<TextForm>& info) {
                             QString name = QString::fromUtf8(info.param.text);
                             if (name.remove(u'\u2019').size() != QString::fromUtf8(info.param.text).size())
                                 name += QStringLiteral("_typographic");
                             name.remove(u'\'');
                             return name.toStdString();
                         });

struct CorrectedWord {
    // `group` is used only to build the test's name, such as "inflection_ones".
    const char* group;
    const char* text;
    const char16_t* code;
};

void PrintTo(const CorrectedWord& w, std::ostream* os) {
    *os << w.text;
}

class CorrectedWords : public LexiconData, public ::testing::WithParamInterface<CorrectedWord> {};

// Words of each class of error the lexicon's checker and review found, through both layouts' chains.
TEST_P(CorrectedWords, ReadAsDecidedInBothLayouts) {
    // The same code is expected from both layouts' chains, since none of these words contains an
    // apostrophe.
    const CorrectedWord& w = GetParam();
    const QString text = QString::fromUtf8(w.text);
    EXPECT_EQ(annotated(ScanVariants::Inline(), list, text), QString::fromUtf16(w.code));
    EXPECT_EQ(annotated(ScanVariants::TranscriptionLine(), list, text), QString::fromUtf16(w.code));
}

const CorrectedWord kCorrected[] = {
    {"inflection", "ones", u"wQnz"},
    {"inflection", "websites", u"5websaits"},
    {"inflection", "usefully", u"5ju:sfEli"},
    {"inflection", "massed", u"mAst"},
    {"inflection", "zloties", u"5zlCtiz"},
    {"stress", "amputees", u"Ampju5ti:z"},
    {"weak_form", "does", u"dQz"},
    {"homograph", "lived", u"livd"},
    {"homograph", "bass", u"beis"},
    {"homograph", "lives", u"laivz"},
    {"homograph", "buffeting", u"5bQfitiN"},
    {"american", "scurried", u"5skQrid"},
    {"american", "turrets", u"5tQrits"},
    {"american", "profited", u"5prCfitid"},
    {"american", "leverage", u"5li:vEridV"},
    {"american", "haematin", u"5hi:mEtin"},
    {"american", "commemorator", u"kE5memEreitE"},
    {"bath_trap", "mass", u"mAs"},
    {"bath_trap", "rascal", u"5rB:skl"},
    {"bath_trap", "masquerade", u"7mAskE5reid"},
    {"bath_trap", "drastically", u"5drAstikli"},
    {"bath_trap", "tapdance", u"5tApdB:ns"},
    {"stress", "theses", u"5Wi:si:z"},
    {"stress", "baptized", u"bAp5taizd"},
    {"ng", "tingled", u"5tiNgld"},
    {"ng", "singled", u"5siNgld"},
    {"ng", "banged", u"bANd"},
    {"ng", "slinger", u"5sliNE"},
    {"yod", "juror", u"5dVuErE"},
    {"doubled", "exsert", u"ik5sE:t"},
    {"schwa", "Washington", u"5wCFiNtEn"},
    {"schwa", "Boston", u"5bCstEn"},
    {"inflection", "gets", u"gets"},
    {"inflection", "ages", u"5eidViz"},
    {"inflection", "Americans", u"E5merikEnz"},
    {"inflection", "trips", u"trips"},
    {"name", "Kate", u"keit"},
    {"name", "Jim", u"dVim"},
    {"name", "Lucy", u"5lu:si"},
    {"name", "Mary", u"5mZEri"},
    {"name", "Fred", u"fred"},
    {"name", "Susan", u"5su:zn"},
    {"place", "Miami", u"mai5Ami"},
    {"american_spelling", "math", u"mAW"},
    {"american_spelling", "jewelry", u"5dVu:Elri"},
    {"american_spelling", "specialty", u"5speFElti"},
    {"re_again", "rebuild", u"7ri:5bild"},
    {"re_again", "reset", u"7ri:5set"},
    {"weak_prefix", "escape", u"i5skeip"},
    {"weak_prefix", "entire", u"in5taiE"},
    {"weak_prefix", "experiment", u"ik5sperimEnt"},
    {"weak_prefix", "unless", u"En5les"},
    {"weak_prefix", "arrived", u"E5raivd"},
    {"weak_prefix", "anxious", u"5ANkFEs"},
    {"teen", "fifteen", u"7fif5ti:n"},
    {"pretonic_stress", "conversation", u"7kCnvE5seiFEn"},
    {"pretonic_stress", "opportunity", u"7CpE5tju:niti"},
    {"weak_u", "argument", u"5B:gjumEnt"},
    {"ending", "coups", u"ku:z"},
    {"ending", "welshed", u"welFt"},
    {"ending", "subbed", u"sQbd"},
};

INSTANTIATE_TEST_SUITE_P(Lexicon, CorrectedWords, ::testing::ValuesIn(kCorrected),
                         [](const ::testing::TestParamInfo<CorrectedWord>& info) {
                             return std::string(info.param.group) + "_" + info.param.text;
                         });

class DerivedWords : public LexiconData, public ::testing::WithParamInterface<CorrectedWord> {};

// Words that neither half of the lexicon holds, of each class the derivation got wrong, through the
// lookup chains of the inline layout, of the other whole-text layouts and of the transcription line:
// each gives the stem's transcription with the ending's, or nothing.
TEST_P(DerivedWords, ReadAsDerivedInEveryChain) {
    // The word must be absent from both the list and the database, so any code must come from
    // derivation. An empty expected code means the chain gives nothing for the word.
    const CorrectedWord& w = GetParam();
    const QString text = QString::fromUtf8(w.text);
    const QString code = QString::fromUtf16(w.code);
    ASSERT_EQ(LookupPhoneticFast(list, text.toLower()), QString());
    ASSERT_EQ(LookupPhoneticDb(text), QString());
    EXPECT_EQ(annotated(ScanVariants::Inline(), list, text), code);
    EXPECT_EQ(annotated(ScanVariants::Appended(), list, text), code);
    EXPECT_EQ(annotated(ScanVariants::TranscriptionLine(), list, text), code);
}

const CorrectedWord kDerived[] = {
    {"letter_stem", "bement", u""},
    {"letter_stem", "colet", u""},
    {"letter_stem", "zite", u""},
    {"letter_stem", "bly", u""},
    {"letter_stem", "neth", u""},
    {"letter_stem", "sted", u""},
    {"spelling", "Brookes", u""},
    {"spelling", "Fowles", u""},
    {"spelling", "Sumer", u""},
    {"spelling", "Medan", u""},
    {"spelling", "Gramling", u""},
    {"l_voiced", "xylitols", u"5zailitClz"},
    {"l_voiced", "descrambled", u"di5skrAmbld"},
    {"l_voiced", "kerfuffled", u"kE5fQfld"},
    {"sh_ed", "overwatched", u"7EuvE5wCtFt"},
    {"sh_ed", "glitched", u"glitFt"},
    {"sh_ed", "uprushed", u"5QprQFt"},
    {"stress", "fishful", u"5fiFfEl"},
    {"stress", "ladhood", u"5lAdhud"},
    {"stress", "spoonways", u"5spu:nweiz"},
    {"ending", "phonotypically", u"7fEunEu5tipikEli"},
    {"ending", "ponderate", u"5pCndEeit"},
    {"ending", "servanthood", u"5sE:vEnthud"},
    {"ending", "wordsmithery", u"5wE:dsmiWEri"},
    {"ending", "disinhibitory", u"7disin5hibitEri"},
    {"ending", "nondescriptive", u"5nCndiskriptiv"},
    {"ending", "disturbative", u"di5stE:bEtiv"},
    {"ending", "painture", u"5peintE"},
    {"ending", "pinkster", u"5piNkstE"},
    {"ending", "steelware", u"5sti:lwZE"},
    {"ending", "stairwise", u"5stZEwaiz"},
    {"ending", "chantie", u"5tFB:nti"},
    {"stressed_ending", "trampette", u"trAmp5et"},
    {"stressed_ending", "jargoneer", u"7dVB:gEn5iE"},
    {"stressed_ending", "londonese", u"7lQndEn5i:z"},
    {"stressed_ending", "japanesque", u"dVE7pAn5esk"},
    {"stressed_ending", "anythingarian", u"7eniWiN5ZEriEn"},
};

INSTANTIATE_TEST_SUITE_P(Lexicon, DerivedWords, ::testing::ValuesIn(kDerived),
                         [](const ::testing::TestParamInfo<CorrectedWord>& info) {
                             return std::string(info.param.group) + "_" + info.param.text;
                         });

// The database drops a leading apostrophe to find a quoted word, but an elided word is not the letter
// name that its remaining letters spell.
TEST_F(LexiconData, ElidedWordIsNoLetterName) {
    ASSERT_FALSE(LookupPhoneticDb(QStringLiteral("em")).isEmpty());
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("'em")), QString());
    EXPECT_EQ(WordExistsDb(QStringLiteral("'em")), QString());
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("'hello")), LookupPhoneticDb(QStringLiteral("hello")));
}

} // namespace
