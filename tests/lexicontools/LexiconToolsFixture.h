/*
 * Gives lexicon-tool tests a temporary program folder and a set of service doubles whose
 * message-box prompts tests can read. The folder holds data.dat, a database whose word table
 * stores each transcription after Module1::ScrambleText, and selfmake.dat, which is read and
 * written through the Ansi codec. writeLibrary builds the database from scratch before a form
 * opens. libraryRows then reopens it read-only to check what a form changed, applying ScrambleText
 * again to get plain text back.
 */
#pragma once

#include "lexicon/LexiconTables.h"
#include "lexicon/Module1.h"
#include "platform/core/Ansi.h"
#include "platform/database/Database.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/TempFolder.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A program folder with a data.dat of given rows (plain transcriptions, stored scrambled), and the
// service doubles.
class LexiconToolsTest : public ::testing::Test {
protected:
    // Turning on Qt's test mode makes QStandardPaths return test-only locations, so lookups made
    // by the forms under test stay out of the user's real folders.
    LexiconToolsTest() { QStandardPaths::setTestModeEnabled(true); }

    void writeLibrary(const std::vector<std::pair<QString, QString>>& rows,
                      const std::vector<std::pair<QString, QString>>& meanings = {}) {
        // The old file is removed so that Create mode starts from an empty database. A second call
        // therefore replaces the earlier rows instead of adding to them.
        const QString path = folder.file(QStringLiteral("data.dat"));
        QFile::remove(path);
        auto db = Database::open(path, Database::Mode::Create);
        // An ASSERT in a void helper returns only from this helper. The calling test carries on
        // after a failure unless it checks HasFatalFailure.
        ASSERT_TRUE(db);
        ASSERT_TRUE(createLexiconTables(*db));
        // Each transcription is scrambled before insertion, so rows look the way the program
        // stores them. Every insert must report exactly one changed row.
        for (const auto& [word, ipa] : rows)
            ASSERT_EQ(db->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                                  {word, Module1::ScrambleText(ipa)}),
                      1);
        // Meanings go to the separate wordqj table unscrambled, keyed by the same word text.
        for (const auto& [word, meaning] : meanings)
            ASSERT_EQ(db->execute(QStringLiteral("insert into wordqj (word, sjieshi) values (?, ?)"),
                                  {word, meaning}),
                      1);
    }

    // Every stored transcription of the word, unscrambled, in row order.
    std::vector<QString> libraryRows(const QString& word) const {
        // The file is reopened on each call, so it shows what the form under test committed. A
        // missing or unopenable file gives an empty list rather than a failure.
        auto db = Database::open(folder.file(QStringLiteral("data.dat")), Database::Mode::ReadOnly);
        std::vector<QString> out;
        if (!db)
            return out;
        // A failed query also gives no rows, through value_or. Ordering by rowid keeps insertion
        // order, so tests can tell which of two duplicate rows a change touched.
        for (const QVariantList& row :
             db->rows(QStringLiteral("select ipa13 from word where word=? order by rowid"), {word})
                 .value_or(std::vector<QVariantList>{}))
            out.push_back(Module1::ScrambleText(row[0].toString()));
        return out;
    }

    void writeEntries(const QString& text) const {
        // Entries pass through Ansi::encode, and entriesFile reads them back through Ansi::decode,
        // so tests compare plain text.
        folder.write(QStringLiteral("selfmake.dat"), Ansi::encode(text));
    }
    QString entriesFile() const { return Ansi::decode(folder.read(QStringLiteral("selfmake.dat"))); }

    // These are the texts of every message box shown, in order. Tests that need a box's style or
    // title read fakes.messageBox.shown directly.
    QStringList prompts() const { return fakes.messageBox.prompts(); }

    TempFolder folder;
    FakeServices fakes;
};
