/*
 * Checks the Database wrapper over one SQLite file per test: open modes, statements with bound
 * values, text with NUL and null values, errors reported without exceptions, Transaction rollback,
 * and copyFile. Before each test the fixture creates t.db with table t(a TEXT, b INTEGER) in a
 * fresh TempFolder. crashInto turns that live connection into a crashed file pair: a database file
 * plus a hot journal. The recovery tests then check that a read-only open or a copy rolls that
 * journal back, so only the committed row "kept" remains.
 */
#include "platform/database/Database.h"
#include "tests/lexicon/LexiconFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // Create mode makes the file, so the later ReadOnly and ReadWrite opens in the tests find it
    // already there.
    void SetUp() override {
        db = Database::open(path(), Database::Mode::Create);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute(QStringLiteral("create table t (a TEXT, b INTEGER)")));
    }
    QString path() const { return folder.file(QStringLiteral("t.db")); }

    // Leaves at `target` what a crash in the middle of a write leaves: the file with some changed
    // pages written and a hot journal holding their old content. The committed row is "kept".
    void crashInto(const QString& target) {
        // This row is committed before the transaction starts, so it is the only row a rollback of
        // the crashed copy may keep.
        ASSERT_TRUE(db->execute(QStringLiteral("insert into t values ('kept', 1)")));
        // With a cache of two pages, 200 rows of 500 characters (about 100 KB of text) cannot stay
        // in memory. Changed pages therefore reach the file before commit, and their old content
        // goes into the journal.
        ASSERT_TRUE(db->execute(QStringLiteral("pragma cache_size=2")));
        ASSERT_TRUE(db->execute(QStringLiteral("begin")));
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(db->execute(QStringLiteral("insert into t values (?, ?)"), {QString(500, u'x'), i}));
        // Both files are copied while the transaction is still open, which freezes the
        // half-written state. This must happen before the rollback below, which restores the file
        // and removes the journal.
        ASSERT_TRUE(QFile::copy(path(), target));
        ASSERT_TRUE(QFile::copy(path() + QStringLiteral("-journal"), target + QStringLiteral("-journal")));
        ASSERT_TRUE(db->execute(QStringLiteral("rollback")));
    }

    // Declared before db, so the connection is destroyed first and the folder outlives it.
    TempFolder folder;
    std::unique_ptr<Database> db;
};

// SetUp already created path(), so only the missing none.db fails, in both modes that do not
// create.
TEST_F(DatabaseTest, OpensOnlyExistingFilesUnlessCreating) {
    EXPECT_FALSE(Database::open(folder.file(QStringLiteral("none.db")), Database::Mode::ReadOnly));
    EXPECT_FALSE(Database::open(folder.file(QStringLiteral("none.db")), Database::Mode::ReadWrite));
    EXPECT_TRUE(Database::open(path(), Database::Mode::ReadOnly));
}

TEST_F(DatabaseTest, AddsUpdatesAndDeletesWithBoundValues) {
    // execute returns the number of changed rows, 1 for each statement here. The quote characters
    // travel as bound data, never as SQL text.
    EXPECT_EQ(db->execute(QStringLiteral("insert into t values (?, ?)"), {QStringLiteral("x\"y'z"), 1}), 1);
    EXPECT_EQ(db->execute(QStringLiteral("insert into t values (?, ?)"), {QStringLiteral("二"), 2}), 1);
    EXPECT_EQ(db->execute(QStringLiteral("update t set b = ? where a = ?"), {5, QStringLiteral("x\"y'z")}),
              1);
    // Ordered by b: "二" has b 2 and the updated row has b 5, so "二" comes first.
    auto rows = db->rows(QStringLiteral("select a, b from t order by b"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0].toString(), QStringLiteral("二"));
    EXPECT_EQ((*rows)[1][0].toString(), QStringLiteral("x\"y'z"));
    EXPECT_EQ((*rows)[1][1].toLongLong(), 5);
    EXPECT_EQ(db->execute(QStringLiteral("delete from t where b = ?"), {2}), 1);
    EXPECT_EQ(db->rows(QStringLiteral("select a from t"))->size(), 1u);
}

// Both statements must fail, because double-quoted text is read only as a column name and t has no
// column zzz or b.
TEST_F(DatabaseTest, DoubleQuotedTextIsNoStringLiteral) {
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t values ('a', 1)")));
    EXPECT_FALSE(db->rows(QStringLiteral("select a from t where a = \"zzz\"")));
    EXPECT_FALSE(db->execute(QStringLiteral("insert into t values (\"b\", 2)")));
}

TEST_F(DatabaseTest, TextKeepsNulCharactersAndNullReadsEmpty) {
    // Three UTF-16 units with a NUL in the middle; a length cut at the NUL would make the
    // comparison below fail.
    const QString withNul = QString::fromUtf16(u"a\0b", 3);
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t values (?, ?)"), {withNul, QVariant()}));
    auto stmt = db->prepare(QStringLiteral("select a, b from t"));
    ASSERT_TRUE(stmt);
    ASSERT_TRUE(stmt->next());
    EXPECT_EQ(stmt->text(0), withNul);
    // The null QVariant bound above is stored as SQL NULL: isNull reports it, and text gives a
    // null QString.
    EXPECT_TRUE(stmt->isNull(1));
    EXPECT_EQ(stmt->text(1), QString());
    // After the one row, next returns false while error stays false, which tells the end of the
    // rows apart from a failure.
    EXPECT_FALSE(stmt->next());
    EXPECT_FALSE(stmt->error());
}

TEST_F(DatabaseTest, BadStatementsFailWithoutThrowing) {
    // Neither call throws; a failure shows as a false result and a non-empty lastError.
    EXPECT_FALSE(db->prepare(QStringLiteral("select nothing from nowhere")));
    EXPECT_FALSE(db->execute(QStringLiteral("not sql")));
    EXPECT_FALSE(db->lastError().isEmpty());
    auto stmt = db->prepare(QStringLiteral("select a from t where a = ?"));
    ASSERT_TRUE(stmt);
    // The statement has one placeholder, so index 2 is out of range, and the failure only shows
    // when next runs the statement.
    stmt->bind(2, QStringLiteral("out of range"));
    EXPECT_FALSE(stmt->next());
    EXPECT_TRUE(stmt->error());
    // reset clears the failed state. With a valid bind the query runs, finds no row and reports no
    // error.
    stmt->reset();
    stmt->bind(1, QStringLiteral("x"));
    EXPECT_FALSE(stmt->next());
    EXPECT_FALSE(stmt->error());
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        // Leaving this scope without commit rolls the insert back.
        Transaction t(*db);
        ASSERT_TRUE(t.active());
        db->execute(QStringLiteral("insert into t values ('gone', 1)"));
    }
    EXPECT_TRUE(db->rows(QStringLiteral("select a from t"))->empty());
    {
        Transaction t(*db);
        db->execute(QStringLiteral("insert into t values ('kept', 1)"));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(db->rows(QStringLiteral("select a from t"))->size(), 1u);
}

TEST_F(DatabaseTest, ReadOnlyOpenRollsBackAJournalLeftByACrash) {
    // A separate folder keeps the crashed copy apart from the fixture's live t.db.
    TempFolder crashed;
    const QString copy = crashed.file(QStringLiteral("t.db"));
    crashInto(copy);

    // Even a read-only open must roll the hot journal back: only "kept" stays, and the journal
    // file is gone.
    auto reader = Database::open(copy, Database::Mode::ReadOnly);
    ASSERT_TRUE(reader);
    const auto rows = reader->rows(QStringLiteral("select a from t"));
    ASSERT_TRUE(rows) << reader->lastError().toStdString();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0][0].toString(), QStringLiteral("kept"));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
}

TEST_F(DatabaseTest, SchemaOfTheFileIsNotTrusted) {
    // Each open mode, and the fixture's Create connection below, must report trusted_schema as 0.
    // If rows fails, value_or gives an empty list and at(0) throws, which also fails the test.
    for (const auto mode : {Database::Mode::ReadOnly, Database::Mode::ReadWrite}) {
        auto other = Database::open(path(), mode);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->rows(QStringLiteral("pragma trusted_schema"))
                      .value_or(std::vector<QVariantList>{})
                      .at(0)
                      .at(0)
                      .toInt(),
                  0);
    }
    EXPECT_EQ(db->rows(QStringLiteral("pragma trusted_schema"))->at(0).at(0).toInt(), 0);
}

TEST_F(DatabaseTest, NotADatabaseFailsToPrepare) {
    // 4096 bytes with no database header: the open succeeds, and the failure only shows when a
    // statement is prepared against the file.
    folder.write(QStringLiteral("junk.db"), QByteArray(4096, 'x'));
    auto junk = Database::open(folder.file(QStringLiteral("junk.db")), Database::Mode::ReadOnly);
    ASSERT_TRUE(junk);
    EXPECT_FALSE(junk->prepare(QStringLiteral("select 1 from t")));
}

// A crashed file in a folder nobody may write: the journal cannot be rolled back in place, so the
// copy takes it along and rolls it back there, leaving the crashed files as they were.
TEST_F(DatabaseTest, CopyRollsBackTheCrashedWriteInTheCopy) {
    QTemporaryDir crashed;
    QTemporaryDir target;
    const QString source = crashed.filePath(QStringLiteral("t.db"));
    crashInto(source);
    // The journal's bytes are saved so the end of the test can show that copyFile left the journal
    // unchanged.
    QFile journal(source + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QByteArray journalBytes = journal.readAll();
    journal.close();
    // The folder keeps read and search but loses write, so no journal can be removed or rolled
    // back in place.
    ASSERT_TRUE(QFile::setPermissions(crashed.path(), QFile::ReadOwner | QFile::ExeOwner));

    const QString copy = target.filePath(QStringLiteral("copy.db"));
    const bool copied = Database::copyFile(source, copy);
    // Write access is restored before the result is checked, so a failing ASSERT cannot leave
    // behind a folder the temporary directory cannot remove.
    ASSERT_TRUE(
        QFile::setPermissions(crashed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(copied);
    auto reader = Database::open(copy, Database::Mode::ReadWrite);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->rows(QStringLiteral("pragma integrity_check")).value_or(std::vector<QVariantList>{}),
              (std::vector<QVariantList>{{QStringLiteral("ok")}}));
    const auto rows = reader->rows(QStringLiteral("select a from t"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<QVariantList>{{QStringLiteral("kept")}}));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
    EXPECT_TRUE(QFileInfo(copy).permissions() & QFile::WriteOwner);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll(), journalBytes);
}

TEST_F(DatabaseTest, CopyTakesTheRowsStillInTheWriteAheadLog) {
    // With automatic checkpoints off, the committed row stays in t.db-wal and never moves into
    // t.db. A copy of the main file alone would therefore lack it.
    ASSERT_TRUE(db->execute(QStringLiteral("pragma journal_mode=wal")));
    ASSERT_TRUE(db->execute(QStringLiteral("pragma wal_autocheckpoint=0")));
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t values ('logged', 1)")));
    ASSERT_TRUE(QFileInfo(path() + QStringLiteral("-wal")).size() > 0);
    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("copy.db"));
    ASSERT_TRUE(Database::copyFile(path(), copy));
    auto reader = Database::open(copy, Database::Mode::ReadOnly);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->rows(QStringLiteral("select a from t")).value_or(std::vector<QVariantList>{}),
              (std::vector<QVariantList>{{QStringLiteral("logged")}}));
}

TEST_F(DatabaseTest, CopyThatCannotBeMadeSoundLeavesNothing) {
    // junk.db has no database header, and taken.db is an existing target that copyFile must not
    // overwrite.
    folder.write(QStringLiteral("junk.db"), QByteArray(4096, 'x'));
    folder.write(QStringLiteral("taken.db"), "mine");
    const struct {
        const char* name;
        QString from;
        QString to;
    } cases[] = {
        {"not a database", folder.file(QStringLiteral("junk.db")), folder.file(QStringLiteral("a.db"))},
        {"missing", folder.file(QStringLiteral("none.db")), folder.file(QStringLiteral("b.db"))},
        {"target taken", path(), folder.file(QStringLiteral("taken.db"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Database::copyFile(c.from, c.to));
    }
    // A failed copy leaves no file at a.db or b.db and keeps taken.db's content as it was.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("a.db"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("b.db"))));
    EXPECT_EQ(folder.read(QStringLiteral("taken.db")), QByteArray("mine"));
}

} // namespace
