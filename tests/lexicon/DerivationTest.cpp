/*
 * Tests how a word built from a known stem plus an ending gets a transcription, a stem and a
 * meaning from two sources that must agree. One source is a WordList fed
 * "word=|meaning|transcription" lines, used by the Fast functions. The other is the lexicon
 * database that writeLexiconDatabase writes into the test's TempFolder, used by the Db functions.
 * SetUp fills both from kStems, and kDerived lists each word with its expected transcription and
 * stem. Later tests build small WordLists of their own to check endings after each kind of final
 * sound, every fixed ending, conversion into other notations, and words from which nothing may be
 * derived.
 */
#include "tests/lexicon/LexiconFixtures.h"

#include "platform/testing/FakeServices.h"

#include <gtest/gtest.h>

namespace {

using namespace Module1;

// The stems' transcriptions use the same notation as the expected results, so a derived
// transcription is the stem's transcription followed by the ending's sound.
const struct {
    const char16_t* word;
    const char16_t* meaning;
    const char16_t* phonetic;
} kStems[] = {
    {u"want", u"想要", u"wQnt"},      {u"stop", u"停止", u"stCp"},  {u"hate", u"恨", u"heit"},
    {u"hat", u"帽子", u"hAt"},        {u"city", u"城市", u"5sitI"}, {u"run", u"跑", u"rQn"},
    {u"friend", u"朋友", u"frend"},   {u"geo", u"地", u"5dVi:Eu"},  {u"host", u"主人", u"hEust"},
    {u"gang", u"帮", u"gAN"},         {u"cat", u"猫", u"kAt"},      {u"dog", u"狗", u"dCg"},
    {u"bus", u"公共汽车", u"bQs"},    {u"play", u"玩", u"plei"},    {u"make", u"做", u"meik"},
    {u"inform", u"通知", u"in5fC:m"}, {u"i", u"我", u"ai"},         {u"employ", u"雇用", u"im5plCi"},
    {u"age", u"年龄", u"eidV"},       {u"ski", u"滑雪", u"ski:"},
};

// An empty transcription and stem mean nothing may be derived. "  Cats " shows that the input is
// trimmed and case-folded before derivation.
const struct {
    const char16_t* word;
    const char16_t* phonetic; // stem transcription and ending
    const char16_t* stem;
} kDerived[] = {
    {u"wanted", u"5wQntid", u"want"},         // try 1 misses "wante", try 2 finds "want"
    {u"stopped", u"stCpt", u"stop"},          // "stoppe" and "stopp" miss, the doubled consonant goes
    {u"hated", u"5heitid", u"hate"},          // "hate" comes before "hat"
    {u"cities", u"5sitIz", u"city"},          // "citie" and "citi" miss, "y" restored
    {u"running", u"5rQniN", u"run"},          // "runn" misses
    {u"making", u"5meikiN", u"make"},         // "mak" and "ma" miss, "e" restored
    {u"hating", u"5heitiN", u"hate"},         // "hat" would double its t before "ing"
    {u"skiing", u"5ski:iN", u"ski"},          // "ing" after a vowel
    {u"friendship", u"5frendFip", u"friend"}, // a one-syllable stem takes the stress of two
    {u"geology", u"5dVi:EulEdVi", u"geo"},
    {u"hostess", u"5hEustis", u"host"},
    {u"gangster", u"5gANstE", u"gang"},
    {u"information", u"in7fC:m5eiFEn", u"inform"}, // a stressed ending leaves the stem a secondary stress
    {u"employee", u"im7plCi5i:", u"employ"},
    {u"ages", u"5eidViz", u"age"},
    {u"cats", u"kAts", u"cat"},
    {u"dogs", u"dCgz", u"dog"},
    {u"buses", u"5bQsiz", u"bus"},
    {u"played", u"pleid", u"play"},
    {u"hats", u"hAts", u"hat"},
    {u"  Cats ", u"kAts", u"cat"},
    {u"hater", u"", u""}, // "hat" would double its t before "er"
    {u"is", u"", u""},
    {u"unknownness", u"", u""},
    {u"", u"", u""},
};

class DerivationTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStringList lines;
        std::vector<WordRow> words;
        std::vector<MeaningRow> meanings;
        for (const auto& s : kStems) {
            const QString w = QString::fromUtf16(s.word);
            // Each line has the form word=|meaning|transcription, which list.add takes here.
            lines.append(w + QStringLiteral("=|") + QString::fromUtf16(s.meaning) + u'|' +
                         QString::fromUtf16(s.phonetic));
            words.push_back({w, QString::fromUtf16(s.phonetic)});
            meanings.push_back({w, QString::fromUtf16(s.meaning)});
        }
        list.add(lines);
        // The same stems go into the database, so the Db functions see exactly what the list
        // holds.
        writeLexiconDatabase(folder, words, meanings);
    }
    TempFolder folder;
    WordList list;
};

// Both sources must give the same transcription for every case. For example, "wanted" takes stem
// "want" (wQnt), adds "id" and, now having two syllables, gets a leading 5: 5wQntid. "cats" stays
// at one syllable, so kAts carries no mark.
TEST_F(DerivationTest, TranscriptionIsTheStemsWithTheEndingsSound) {
    for (const auto& c : kDerived) {
        const QString word = QString::fromUtf16(c.word);
        EXPECT_EQ(DerivePhoneticFast(list, word), QString::fromUtf16(c.phonetic)) << word.toStdString();
        EXPECT_EQ(DerivePhoneticDb(word), QString::fromUtf16(c.phonetic)) << word.toStdString();
    }
}

// DeriveWordDb gives the stem alone, and DeriveMeaningFast gives the stem's own meaning; for
// example, "cities" gets the meaning of "city", 城市. When there is no stem, both are empty.
TEST_F(DerivationTest, WordAndMeaningVariantsGiveTheStemAlone) {
    for (const auto& c : kDerived) {
        const QString word = QString::fromUtf16(c.word);
        const QString stem = QString::fromUtf16(c.stem);
        EXPECT_EQ(DeriveWordDb(word), stem) << word.toStdString();
        EXPECT_EQ(DeriveMeaningFast(list, word), stem.isEmpty() ? QString() : LookupMeaningFast(list, stem))
            << word.toStdString();
    }
}

// The chain converts a derived transcription from the stems' notation as it does a stored one.
TEST_F(DerivationTest, DerivedTranscriptionsConvertIntoEveryNotation) {
    // "friendhood" and "gangfold" appear in no table above; they are derived from "friend" and
    // "gang" with the endings "hood" and "fold".
    const struct {
        const char16_t* word;
        const char16_t* fresh;
        const char16_t* american;
    } cases[] = {
        {u"information", u"In7fC:m5eIFEn", u"In7fCm5eFEn"},
        {u"friendhood", u"5frendhJd", u"5frZndhJd"},
        {u"hostess", u"5hEJstIs", u"5hostIs"},
        {u"gangfold", u"5gANfEJld", u"5gANfold"},
    };
    for (const auto& c : cases) {
        // The derived text, still in the stems' notation, is the input to both conversions.
        const QString derived = DerivePhoneticFast(list, QString::fromUtf16(c.word));
        EXPECT_EQ(ToNewNotation(derived), QString::fromUtf16(c.fresh)) << derived.toStdString();
        EXPECT_EQ(ToAmericanNotation(derived), QString::fromUtf16(c.american)) << derived.toStdString();
    }
}

TEST_F(DerivationTest, EndingFollowsTheStemsLastSound) {
    // Stems ending in each class of sound: voiceless, sibilant, "t" or "d", l, voiced; l before "ly".
    WordList sounds;
    sounds.add({QStringLiteral("hope=||hEup"), QStringLiteral("wish=||wiF"), QStringLiteral("reach=||ri:tF"),
                QStringLiteral("cache=||kAF"), QStringLiteral("rouge=||ru:V"), QStringLiteral("myth=||miW"),
                QStringLiteral("mend=||mend"), QStringLiteral("well=||wel"), QStringLiteral("smile=||smail"),
                QStringLiteral("bottle=||5bCtl"), QStringLiteral("control=||kEn5trEul"),
                QStringLiteral("rob=||rCb"), QStringLiteral("agree=||E5gri:"),
                QStringLiteral("rally=||5rAli"), QStringLiteral("typical=||5tipikl"),
                QStringLiteral("cruel=||5kru:El"), QStringLiteral("whole=||hEul")});
    // Traces of the rules: hope (hEup) ends voiceless, so it takes s, giving hEups. wish (wiF) is
    // a sibilant, so it takes iz and becomes two syllables, 5wiFiz. mend ends in d, so it takes
    // id, 5mendid. "controled" and "controlled" give the same result. cruel (5kru:El) plus "ly"
    // keeps one l, 5kru:Eli, while whole (hEul) keeps both, 5hEulli.
    const struct {
        const char16_t* word;
        const char16_t* phonetic;
    } cases[] = {
        {u"hopes", u"hEups"},           {u"hoped", u"hEupt"},      {u"myths", u"miWs"},
        {u"wishes", u"5wiFiz"},         {u"wished", u"wiFt"},      {u"reaches", u"5ri:tFiz"},
        {u"reached", u"ri:tFt"},        {u"cached", u"kAFt"},      {u"rouges", u"5ru:Viz"},
        {u"rouged", u"ru:Vd"},          {u"mended", u"5mendid"},   {u"wells", u"welz"},
        {u"welled", u"weld"},           {u"smiles", u"smailz"},    {u"smiled", u"smaild"},
        {u"bottles", u"5bCtlz"},        {u"bottled", u"5bCtld"},   {u"controled", u"kEn5trEuld"},
        {u"controlled", u"kEn5trEuld"}, {u"robs", u"rCbz"},        {u"robbed", u"rCbd"},
        {u"agrees", u"E5gri:z"},        {u"agreed", u"E5gri:d"},   {u"rallies", u"5rAliz"},
        {u"typically", u"5tipikli"},    {u"cruelly", u"5kru:Eli"}, {u"wholely", u"5hEulli"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DerivePhoneticFast(sounds, QString::fromUtf16(c.word)), QString::fromUtf16(c.phonetic))
            << QString::fromUtf16(c.word).toStdString();
}

TEST_F(DerivationTest, EveryFixedEndingAppendsItsTranscription) {
    WordList stems;
    // The stem has two syllables, 5lemEn. Most endings simply append their sound. Stressed endings
    // such as "ee", "ation" or "ology" turn the stem's 5 into 7 and put a 5 before themselves, so
    // "lemonation" gives 7lemEn5eiFEn.
    stems.add({QStringLiteral("lemon=||5lemEn")});
    const struct {
        const char16_t* ending;
        const char16_t* phonetic;
    } cases[] = {
        {u"er", u"5lemEnE"},          {u"ar", u"5lemEnE"},         {u"or", u"5lemEnE"},
        {u"ly", u"5lemEnli"},         {u"ic", u"5lemEnik"},        {u"th", u"5lemEnW"},
        {u"st", u"5lemEnst"},         {u"ee", u"7lemEn5i:"},       {u"ty", u"5lemEnti"},
        {u"ry", u"5lemEnri"},         {u"an", u"5lemEnEn"},        {u"en", u"5lemEnEn"},
        {u"fy", u"5lemEnfai"},        {u"ie", u"5lemEni"},         {u"ing", u"5lemEniN"},
        {u"ism", u"5lemEnizEm"},      {u"ate", u"5lemEneit"},      {u"age", u"5lemEnidV"},
        {u"ant", u"5lemEnEnt"},       {u"ent", u"5lemEnEnt"},      {u"ary", u"5lemEnEri"},
        {u"dom", u"5lemEndEm"},       {u"ean", u"5lemEniEn"},      {u"eer", u"7lemEn5iE"},
        {u"ery", u"5lemEnEri"},       {u"ese", u"7lemEn5i:z"},     {u"est", u"5lemEnist"},
        {u"ful", u"5lemEnfEl"},       {u"ial", u"5lemEniEl"},      {u"ian", u"5lemEniEn"},
        {u"ics", u"5lemEniks"},       {u"ify", u"5lemEnifai"},     {u"ise", u"5lemEnaiz"},
        {u"ish", u"5lemEniF"},        {u"ite", u"5lemEnait"},      {u"ity", u"5lemEniti"},
        {u"ive", u"5lemEniv"},        {u"ize", u"5lemEnaiz"},      {u"let", u"5lemEnlit"},
        {u"ory", u"5lemEnEri"},       {u"ous", u"5lemEnEs"},       {u"ure", u"5lemEnE"},
        {u"ule", u"5lemEnju:l"},      {u"ess", u"5lemEnis"},       {u"able", u"5lemEnEbl"},
        {u"ible", u"5lemEnEbl"},      {u"ance", u"5lemEnEns"},     {u"ence", u"5lemEnEns"},
        {u"ator", u"5lemEneitE"},     {u"cide", u"5lemEnsaid"},    {u"ette", u"7lemEn5et"},
        {u"fold", u"5lemEnfEuld"},    {u"hood", u"5lemEnhud"},     {u"less", u"5lemEnlis"},
        {u"like", u"5lemEnlaik"},     {u"ment", u"5lemEnmEnt"},    {u"most", u"5lemEnmEust"},
        {u"ness", u"5lemEnnis"},      {u"logy", u"5lemEnlEdVi"},   {u"ship", u"5lemEnFip"},
        {u"some", u"5lemEnsEm"},      {u"ward", u"5lemEnwEd"},     {u"ster", u"5lemEnstE"},
        {u"ware", u"5lemEnwZE"},      {u"ways", u"5lemEnweiz"},    {u"wise", u"5lemEnwaiz"},
        {u"arian", u"7lemEn5ZEriEn"}, {u"ation", u"7lemEn5eiFEn"}, {u"ative", u"5lemEnEtiv"},
        {u"cracy", u"5lemEnkrEsi"},   {u"esque", u"7lemEn5esk"},   {u"ology", u"7lemEn5ClEdVi"},
        {u"phile", u"5lemEnfail"},    {u"wards", u"5lemEnwEdz"},
    };
    for (const auto& c : cases) {
        // Each word is "lemon" followed by the ending; for example, "lemonly" gives 5lemEnli.
        const QString word = QStringLiteral("lemon") + QString::fromUtf16(c.ending);
        EXPECT_EQ(DerivePhoneticFast(stems, word), QString::fromUtf16(c.phonetic)) << word.toStdString();
    }
}

// Names and letters: a stem of one or two letters is a letter name or an abbreviation, and a stem
// that the word's spelling does not hold is another word.
TEST_F(DerivationTest, NothingIsInventedFromLettersOrStemsTheSpellingRulesOut) {
    // The stems include one- and two-letter entries and short words that names such as "kate" or
    // "susan" begin with. Every meaning is 字, so a found stem also yields a meaning.
    const struct {
        const char16_t* word;
        const char16_t* phonetic;
    } stems[] = {
        {u"f", u"ef"},          {u"s", u"z"},       {u"j", u"dVei"},       {u"v", u"vi:"},
        {u"k", u"kei"},         {u"t", u"ti:"},     {u"g", u"dVi:"},       {u"ma", u"mB:"},
        {u"kat", u"kB:t"},      {u"sus", u"sQs"},   {u"jam", u"dVAm"},     {u"meg", u"meg"},
        {u"lar", u"lB:"},       {u"nut", u"nQt"},   {u"ann", u"An"},       {u"ell", u"el"},
        {u"fix", u"fiks"},      {u"box", u"bCks"},  {u"hero", u"5hiErEu"}, {u"change", u"tFeindV"},
        {u"travel", u"5trAvl"}, {u"stop", u"stCp"}, {u"hate", u"heit"},    {u"symptom", u"5simptEm"},
    };
    std::vector<WordRow> rows;
    WordList letters;
    for (const auto& s : stems) {
        const QString w = QString::fromUtf16(s.word);
        letters.add({w + QStringLiteral("=|字|") + QString::fromUtf16(s.phonetic)});
        rows.push_back({w, QString::fromUtf16(s.phonetic)});
    }
    // Writes the lexicon database again, this time from these stems alone, with no meanings.
    writeLexiconDatabase(folder, rows);
    // An empty transcription means nothing may be derived. "stoped" and "hateing" spell their
    // stems wrongly, while "annie", "ellen", "fixed" and the cases after them must still derive.
    const struct {
        const char16_t* word;
        const char16_t* phonetic;
    } cases[] = {
        {u"fred", u""},
        {u"san", u""},
        {u"jen", u""},
        {u"vic", u""},
        {u"kate", u""},
        {u"tate", u""},
        {u"gary", u""},
        {u"mary", u""},
        {u"katie", u""},
        {u"susan", u""},
        {u"james", u""},
        {u"megan", u""},
        {u"larry", u""},
        {u"nutty", u""},
        {u"stoped", u""},
        {u"hateing", u""},
        {u"annie", u"5Ani"},
        {u"ellen", u"5elEn"},
        {u"fixed", u"fikst"},
        {u"boxes", u"5bCksiz"},
        {u"heroes", u"5hiErEuz"},
        {u"changeable", u"5tFeindVEbl"},
        {u"travelled", u"5trAvld"},
        {u"traveled", u"5trAvld"},
        {u"symptomize", u"5simptEmaiz"},
    };
    // All four functions must agree on whether anything is found: the Db word and the Fast meaning
    // are empty exactly where the transcription is.
    for (const auto& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        const QString phonetic = QString::fromUtf16(c.phonetic);
        EXPECT_EQ(DerivePhoneticFast(letters, word), phonetic) << word.toStdString();
        EXPECT_EQ(DerivePhoneticDb(word), phonetic) << word.toStdString();
        EXPECT_EQ(DeriveWordDb(word).isEmpty(), phonetic.isEmpty()) << word.toStdString();
        EXPECT_EQ(DeriveMeaningFast(letters, word).isEmpty(), phonetic.isEmpty()) << word.toStdString();
    }
}

TEST_F(DerivationTest, NothingFoundWithoutADatabase) {
    // A newly made TempFolder becomes the folder that lookups use, and it holds no database, so
    // both Db functions give empty text.
    TempFolder empty;
    EXPECT_EQ(DerivePhoneticDb(QStringLiteral("wanted")), QString());
    EXPECT_EQ(DeriveWordDb(QStringLiteral("cities")), QString());
}

} // namespace
