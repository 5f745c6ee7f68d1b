/*
 * Checks WordApplication against a FakeShell that records the paths it is asked to open. Documents
 * added and typed into through selection() are written out as .docx files by showDocuments, which
 * hands them to the shell only while the application is visible. quit removes the written copies,
 * the documents and the visibility. The second test shows that a shell reporting failure still
 * counts as a successful show with no error text.
 */
#include "platform/word/WordApplication.h"
#include "platform/testing/FakeServices.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(WordApplication, DocumentsAreOpenedOnlyOnceShownAndRemovedOnQuit) {
    FakeShell shell;
    WordApplication word(shell);
    EXPECT_EQ(word.documentsCount(), 0);
    EXPECT_EQ(word.selection(), nullptr);
    word.addDocument();
    ASSERT_NE(word.selection(), nullptr);
    word.selection()->typeText(u"text"_s);

    // While hidden, showDocuments still returns true but passes nothing to the shell.
    EXPECT_TRUE(word.showDocuments());
    EXPECT_TRUE(shell.opened.isEmpty()) << "a hidden application shows nothing";

    word.setVisible(true);
    QString error;
    ASSERT_TRUE(word.showDocuments(&error)) << error.toStdString();
    ASSERT_EQ(shell.opened.size(), 1);
    const QString path = shell.opened[0];
    EXPECT_TRUE(path.endsWith(u".docx"));
    // The handed path is a real, non-empty file at this point, which quit must then delete.
    EXPECT_GT(QFileInfo(path).size(), 0);

    word.quit();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(word.documentsCount(), 0);
    EXPECT_FALSE(word.visible());
}

// Whether a program took the copy is the shell's to tell (the hand-over reports it); the copy stays
// for the user either way.
TEST(WordApplication, HandedCopyStaysForTheUserWhenNoProgramTakesIt) {
    FakeShell shell;
    // With succeed false, the fake shell reports that no program took the file.
    shell.succeed = false;
    WordApplication word(shell);
    word.addDocument();
    word.selection()->typeText(u"text"_s);
    word.setVisible(true);
    QString error;
    EXPECT_TRUE(word.showDocuments(&error));
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(shell.opened.size(), 1);
    const QString path = shell.opened[0];
    EXPECT_GT(QFileInfo(path).size(), 0) << "the written copy stays";
    word.quit();
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
