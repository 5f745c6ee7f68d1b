/*
 * Tests the lexicon's database lookups: LookupPhoneticDb, WordExistsDb and LookupMeaningDb read
 * data.dat in the current TempFolder. In that file, table word pairs headwords with transcriptions
 * in ipa13, and table wordqj pairs them with meanings in sjieshi. SetUp writes duplicates, empty
 * and null rows, apostrophes and a meaning that spans two lines. The tests check how input is
 * normalized and which row wins. They also check that commits, replacement and removal of the file
 * by other connections show at the next lookup, and that corrupt, locked or crafted files give
 * empty results. While a DbLookupRun lives, writes from other connections fail.
 */
#include "tests/lexicon/LexiconFixtures.h"

#include "lexicon/LexiconTables.h"
#include "platform/database/Database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Module1;
using namespace Qt::Literals::StringLiterals;

class LexiconDbTest : public ::testing::Test {
protected:
    // "dog" has an empty, a null and then two filled transcriptions, and a null then a filled
    // meaning. "null" has a row with no transcription, and "'em" has a meaning but no headword.
    void SetUp() override {
        writeLexiconDatabase(folder,
                             {{QStringLiteral("cat"), QStringLiteral("kAt")},
                              {QStringLiteral("dog"), QString()},
                              {QStringLiteral("dog"), std::nullopt},
                              {QStringLiteral("dog"), QStringLiteral("dCg")},
                              {QStringLiteral("dog"), QStringLiteral("dRg")},
                              {QStringLiteral("o'clock"), QStringLiteral("E5klCk")},
                              {QStringLiteral("icecream"), QStringLiteral("5aIskri:m")},
                              {QStringLiteral("em"), QStringLiteral("em")},
                              {QStringLiteral("null"), std::nullopt}},
                             {{QStringLiteral("cat"), QStringLiteral("猫\r\n家猫")},
                              {QStringLiteral("dog"), std::nullopt},
                              {QStringLiteral("dog"), QStringLiteral("狗")},
                              {QStringLiteral("'em"), QStringLiteral("他们")}});
    }
    // The file that writeLexiconDatabase writes, so tests can open, remove or overwrite it
    // directly.
    QString dataPath() const { return folder.file(QStringLiteral("data.dat")); }
    TempFolder folder;
};

TEST_F(LexiconDbTest, LooksUpTranscriptionHeadwordAndMeaning) {
    // Input is trimmed, case-folded and stripped of inner spaces and a leading apostrophe: "  CAT
    // " and "'cat" find cat, and "ice cream" finds icecream. Texts containing quotes are matched
    // as whole words, so "x' or '1'='1" matches no row at all.
    const struct {
        const char16_t* word;
        const char16_t* phonetic;
        const char16_t* headword;
    } cases[] = {
        {u"cat", u"kAt", u"cat"},
        {u"  CAT  ", u"kAt", u"cat"},
        {u"ice cream", u"5aIskri:m", u"icecream"},
        {u"'cat", u"kAt", u"cat"},
        {u"em", u"em", u"em"},
        {u"'em", u"", u""}, // an elision, not the letter name
        {u"o'clock", u"E5klCk", u"o'clock"},
        {u"''", u"", u""},
        {u"'", u"", u""},
        {u"mouse", u"", u""},
        {u"", u"", u""},
        {u"null", u"", u"null"},
        {u"ca\"t", u"", u""},
        {u"cat\" or \"1\"=\"1", u"", u""},
        {u"x' or '1'='1", u"", u""},
    };
    // Checking both functions side by side shows that "null" exists as a headword yet has no
    // transcription.
    for (const auto& c : cases) {
        const QString word = QString::fromUtf16(c.word);
        EXPECT_EQ(LookupPhoneticDb(word), QString::fromUtf16(c.phonetic)) << word.toStdString();
        EXPECT_EQ(WordExistsDb(word), QString::fromUtf16(c.headword)) << word.toStdString();
    }
}

TEST_F(LexiconDbTest, TakesTheFirstNonEmptyRow) {
    // The empty and null rows of dog are skipped, and dCg, the first filled one, wins over dRg.
    // The meaning lookup does the same, without regard to case.
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("dog")), QStringLiteral("dCg"));
    EXPECT_EQ(LookupMeaningDb(QStringLiteral("Dog")), QStringLiteral("狗"));
}

TEST_F(LexiconDbTest, MeaningComesBackOnOneLine) {
    // Spaces are dropped from the input and the stored \r\n from the meaning, so 猫\r\n家猫 comes
    // back as 猫家猫.
    EXPECT_EQ(LookupMeaningDb(QStringLiteral(" c a t ")), QStringLiteral("猫家猫"));
    // The meaning lookup keeps a leading apostrophe.
    EXPECT_EQ(LookupMeaningDb(QStringLiteral("'em")), QStringLiteral("他们"));
    // "em" is a headword but has no meaning row, so the result is empty.
    EXPECT_EQ(LookupMeaningDb(QStringLiteral("em")), QString());
}

TEST_F(LexiconDbTest, SeesWritesCommittedThroughAnotherConnection) {
    // Looking up before the writes lets the later lookups show that earlier lookups do not keep an
    // old view of the file.
    ASSERT_EQ(LookupPhoneticDb(QStringLiteral("bird")), QString());
    ASSERT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAt"));
    auto writer = Database::open(dataPath(), Database::Mode::ReadWrite);
    ASSERT_TRUE(writer);
    // ipa13 values are stored through ScrambleText, and the lookup returns the plain text bE:d.
    ASSERT_EQ(writer->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                              {QStringLiteral("bird"), ScrambleText(QStringLiteral("bE:d"))}),
              1);
    ASSERT_EQ(writer->execute(QStringLiteral("update word set ipa13 = ? where word = ?"),
                              {ScrambleText(QStringLiteral("kAts")), QStringLiteral("cat")}),
              1);
    ASSERT_EQ(writer->execute(QStringLiteral("insert into wordqj (word, sjieshi) values (?, ?)"),
                              {QStringLiteral("bird"), QStringLiteral("鸟")}),
              1);
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("bird")), QStringLiteral("bE:d"));
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAts"));
    EXPECT_EQ(WordExistsDb(QStringLiteral("bird")), QStringLiteral("bird"));
    EXPECT_EQ(LookupMeaningDb(QStringLiteral("bird")), QStringLiteral("鸟"));
    // Deleting the word row empties WordExistsDb even though the wordqj meaning for bird remains.
    ASSERT_EQ(writer->execute(QStringLiteral("delete from word where word = ?"), {QStringLiteral("bird")}),
              1);
    EXPECT_EQ(WordExistsDb(QStringLiteral("bird")), QString());
}

TEST_F(LexiconDbTest, EveryCommitIsSeenByTheNextLookupInBothJournalModes) {
    // Each mode runs 30 single-statement commits, each looked up twice, and the second call must
    // give what the first gave.
    for (const char* mode : {"delete", "wal"}) {
        SCOPED_TRACE(mode);
        auto writer = Database::open(dataPath(), Database::Mode::ReadWrite);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->execute(QStringLiteral("pragma journal_mode=%1").arg(QLatin1String(mode))));
        for (int i = 0; i < 30; ++i) {
            const QString phonetic = QStringLiteral("k%1t").arg(i);
            ASSERT_EQ(writer->execute(QStringLiteral("update word set ipa13 = ? where word = ?"),
                                      {ScrambleText(phonetic), QStringLiteral("cat")}),
                      1);
            EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), phonetic);
            EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), phonetic);
        }
        ASSERT_TRUE(writer->execute(QStringLiteral("begin")));
        ASSERT_EQ(writer->execute(QStringLiteral("update word set ipa13 = ? where word = ?"),
                                  {ScrambleText(QStringLiteral("kBt")), QStringLiteral("cat")}),
                  1);
        // The rolled-back update to kBt must not show, so the value is still the last commit's,
        // k29t from i = 29.
        ASSERT_TRUE(writer->execute(QStringLiteral("rollback")));
        EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("k29t"));
    }
}

TEST_F(LexiconDbTest, SeesADatabaseReplacedByAnother) {
    ASSERT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAt"));
    // Writing a new database over data.dat must show in the very next lookup.
    writeLexiconDatabase(folder, {{QStringLiteral("cat"), QStringLiteral("kBt")}});
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kBt"));
}

TEST_F(LexiconDbTest, MissingFileGivesEmptyResults) {
    ASSERT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAt"));
    // Once the file is removed, all three lookups give empty text rather than an earlier answer.
    ASSERT_TRUE(QFile::remove(dataPath()));
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QString());
    EXPECT_EQ(WordExistsDb(QStringLiteral("cat")), QString());
    EXPECT_EQ(LookupMeaningDb(QStringLiteral("cat")), QString());
}

TEST_F(LexiconDbTest, CorruptOrForeignFileGivesEmptyResults) {
    // Plain text and 8192 zero bytes are neither a SQLite database; each replaces data.dat in
    // turn.
    for (const QByteArray& content : {QByteArray("this is not a database"), QByteArray(8192, '\0')}) {
        ASSERT_TRUE(QFile::remove(dataPath()));
        folder.write(QStringLiteral("data.dat"), content);
        EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QString());
        EXPECT_EQ(WordExistsDb(QStringLiteral("cat")), QString());
        EXPECT_EQ(LookupMeaningDb(QStringLiteral("cat")), QString());
    }
    // A database without the lexicon's tables.
    ASSERT_TRUE(QFile::remove(dataPath()));
    // This connection stays open during the lookups; a database without word and wordqj gives
    // empty results.
    auto other = Database::open(dataPath(), Database::Mode::Create);
    ASSERT_TRUE(other->execute(QStringLiteral("create table other (x)")));
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QString());
    EXPECT_EQ(LookupMeaningDb(QStringLiteral("cat")), QString());
}

TEST_F(LexiconDbTest, FileWhoseTablesAreViewsIsRefused) {
    for (const char* table : {"word", "wordqj"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(QFile::remove(dataPath()));
        // The tables are made the normal way, and then one is swapped for a view that would answer
        // "cat" with 猫 and the scrambled kAt.
        auto crafted = Database::open(dataPath(), Database::Mode::Create);
        ASSERT_TRUE(crafted && createLexiconTables(*crafted));
        const QString name = QString::fromLatin1(table);
        ASSERT_TRUE(crafted->execute(QStringLiteral("drop table %1").arg(name)));
        ASSERT_TRUE(crafted->execute(
            QStringLiteral("create view %1 as select 'cat' as word, '%2' as ipa13, '猫' as sjieshi")
                .arg(name, ScrambleText(QStringLiteral("kAt")))));
        // The crafted connection is closed before the lookups, so no open handle of its own is
        // left on the file.
        crafted.reset();
        EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QString());
        EXPECT_EQ(LookupMeaningDb(QStringLiteral("cat")), QString());
        // openLexicon returns nullptr for such a file too.
        EXPECT_TRUE(openLexicon(dataPath(), Database::Mode::ReadOnly, 0) == nullptr);
    }
}

// Columns that are computed rather than read could stall every lookup (a printf building a huge
// string), so only plain stored columns are accepted.
TEST_F(LexiconDbTest, FileWithComputedColumnsIsRefused) {
    const struct {
        const char* name;
        const char* table;
        const char* create;
    } cases[] = {
        {"generated transcription", "word",
         "create table word (word TEXT, ipa13 TEXT generated always as (printf('%.*c', 1000, 'x')) virtual)"},
        {"stored generated transcription", "word",
         "create table word (word TEXT, ipa13 TEXT generated always as (printf('%.*c', 1000, 'x')) stored)"},
        {"generated word", "word", "create table word (ipa13 TEXT, word TEXT generated always as ('cat'))"},
        {"generated meaning", "wordqj",
         "create table wordqj (word TEXT, sjieshi TEXT generated always as (printf('%.*c', 1000, 'x')))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(dataPath()));
        auto crafted = Database::open(dataPath(), Database::Mode::Create);
        ASSERT_TRUE(crafted && createLexiconTables(*crafted));
        const QString table = QString::fromLatin1(c.table);
        ASSERT_TRUE(crafted->execute(QStringLiteral("drop table %1").arg(table)));
        ASSERT_TRUE(crafted->execute(QString::fromLatin1(c.create))) << crafted->lastError().toStdString();
        const QString column = table == u"word" ? QStringLiteral("ipa13") : QStringLiteral("sjieshi");
        const QString value = table == u"word" ? ScrambleText(QStringLiteral("kAt")) : QStringLiteral("猫");
        // The row of "cat", in whichever of its columns take values.
        const QString insert = QStringLiteral("insert into %1 (%2) values (%3)").arg(table);
        // A generated column takes no value, so when inserting both columns fails, each column is
        // filled in a row of its own. Those results are ignored because one of the two inserts may
        // fail.
        if (!crafted->execute(insert.arg(u"word, "_s + column, u"?, ?"_s), {QStringLiteral("cat"), value})) {
            (void)crafted->execute(insert.arg(u"word"_s, u"?"_s), {QStringLiteral("cat")});
            (void)crafted->execute(insert.arg(column, u"?"_s), {value});
        }
        crafted.reset();
        // Both open modes refuse the file, and no lookup returns a transcription, headword or
        // meaning.
        EXPECT_TRUE(openLexicon(dataPath(), Database::Mode::ReadOnly, 0) == nullptr);
        EXPECT_TRUE(openLexicon(dataPath(), Database::Mode::ReadWrite, 0) == nullptr);
        EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QString());
        EXPECT_EQ(WordExistsDb(QStringLiteral("cat")), QString());
        EXPECT_EQ(LookupMeaningDb(QStringLiteral("cat")), QString());
    }
}

TEST_F(LexiconDbTest, FileWithoutTheCaseBlindIndexGetsIt) {
    auto old = Database::open(dataPath(), Database::Mode::ReadWrite);
    // Leaves the file without the index word_word_nocase.
    ASSERT_TRUE(old && old->execute(QStringLiteral("drop index word_word_nocase")));
    old.reset();
    // Even a read-only openLexicon adds the index, which the query plan below must then name.
    ASSERT_TRUE(openLexicon(dataPath(), Database::Mode::ReadOnly, 0));
    auto check = Database::open(dataPath(), Database::Mode::ReadOnly);
    ASSERT_TRUE(check);
    const auto plan =
        check->rows(QStringLiteral("explain query plan select ipa13 from word where word=? collate nocase"),
                    {QStringLiteral("CAT")});
    ASSERT_TRUE(plan && !plan->empty());
    // The last column of the last plan row holds its detail text, which names the index the search
    // uses.
    EXPECT_TRUE(plan->back().back().toString().contains(QStringLiteral("word_word_nocase")))
        << plan->back().back().toString().toStdString();
}

TEST_F(LexiconDbTest, LockedDatabaseGivesEmptyResultsThenRecovers) {
    auto writer = Database::open(dataPath(), Database::Mode::ReadWrite);
    ASSERT_TRUE(writer);
    // An exclusive transaction blocks readers, so both lookups give empty text while it is held.
    ASSERT_TRUE(writer->execute(QStringLiteral("begin exclusive")));
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QString());
    EXPECT_EQ(LookupMeaningDb(QStringLiteral("cat")), QString());
    // After commit the same lookup gives kAt again; the earlier failure did not stick.
    ASSERT_TRUE(writer->execute(QStringLiteral("commit")));
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAt"));
}

TEST_F(LexiconDbTest, FollowsTheProgramFolder) {
    ASSERT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAt"));
    // Making another TempFolder moves lookups to it, and it has no data.dat until
    // writeLexiconDatabase writes one.
    TempFolder other;
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QString());
    writeLexiconDatabase(other, {{QStringLiteral("cat"), QStringLiteral("kQt")}});
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kQt"));
}

TEST_F(LexiconDbTest, ALookupRunAnswersAsSingleLookupsAndItsEndLetsWritesThrough) {
    {
        // Lookups inside a run, nested runs included, must give what single lookups give; "'cat"
        // still finds cat.
        const DbLookupRun run;
        EXPECT_EQ(LookupPhoneticDb(QStringLiteral("dog")), QStringLiteral("dCg"));
        EXPECT_EQ(WordExistsDb(QStringLiteral("'cat")), QStringLiteral("cat"));
        EXPECT_EQ(WordExistsDb(QStringLiteral("bird")), QString());
        {
            const DbLookupRun inner;
            EXPECT_EQ(LookupMeaningDb(QStringLiteral("cat")), QStringLiteral("猫家猫"));
        }
        EXPECT_EQ(WordExistsDb(QStringLiteral("icecream")), QStringLiteral("icecream"));
    }
    // The writer opens only after the outer run has ended, so its insert succeeds and shows both
    // outside a run and in a new one.
    auto writer = Database::open(dataPath(), Database::Mode::ReadWrite);
    ASSERT_TRUE(writer);
    ASSERT_EQ(writer->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                              {QStringLiteral("bird"), ScrambleText(QStringLiteral("bE:d"))}),
              1);
    EXPECT_EQ(WordExistsDb(QStringLiteral("bird")), QStringLiteral("bird"));
    const DbLookupRun next;
    EXPECT_EQ(LookupPhoneticDb(QStringLiteral("bird")), QStringLiteral("bE:d"));
}

TEST_F(LexiconDbTest, WritesOfOtherConnectionsWaitForTheRunsEnd) {
    auto writer = Database::open(dataPath(), Database::Mode::ReadWrite);
    ASSERT_TRUE(writer);
    const QString remove = QStringLiteral("delete from word where word = ?");
    {
        const DbLookupRun run;
        ASSERT_EQ(LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAt"));
        // While the run lives the delete fails, and cat is still found inside the run.
        EXPECT_FALSE(writer->execute(remove, {QStringLiteral("cat")}));
        EXPECT_EQ(WordExistsDb(QStringLiteral("cat")), QStringLiteral("cat"));
    }
    // Once the run ends, the same delete changes one row, and cat is gone.
    EXPECT_EQ(writer->execute(remove, {QStringLiteral("cat")}), 1);
    EXPECT_EQ(WordExistsDb(QStringLiteral("cat")), QString());
}

} // namespace
