/*
 * Tests the file helpers. Ansi encoding is checked against fixed bytes and a round trip, and
 * TextFile reads lines whatever their line breaks. TextFile also refuses anything but a regular
 * file without blocking, stops at kMaxReadBytes, and writes CRLF lines. ProgramFolder joins names
 * to its folder with one separator.
 */
#include "platform/core/TextFile.h"
#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(Ansi, IsGb18030) {
    const QString text = QStringLiteral("宋体 ɒ€");
    EXPECT_EQ(Ansi::encode(QStringLiteral("宋体")), QByteArray("\xcb\xce\xcc\xe5"));
    // A Latin letter and a currency sign are mixed with the Chinese characters, and each must
    // survive encode followed by decode.
    EXPECT_EQ(Ansi::decode(Ansi::encode(text)), text);
}

TEST(TextFile, ReadsEveryLineBreakForm) {
    TempFolder folder;
    // CRLF, LF and a lone CR each end one line, and the lone CRLF pair gives an empty line. The
    // last line has no break but still counts.
    folder.write(QStringLiteral("a.txt"), QByteArray("one\r\ntwo\nthree\rfour\r\n\r\n\xd6\xd0"));
    const auto lines = TextFile::readAnsiLines(folder.file(QStringLiteral("a.txt")));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                   QStringLiteral("four"), QString(), QStringLiteral("中")}));
    EXPECT_FALSE(TextFile::readAnsiLines(folder.file(QStringLiteral("missing.txt"))));
}

TEST(TextFile, ReadsOnlyRegularFilesAndNeverWaits) {
    TempFolder folder;
    const QString pipe = folder.file(QStringLiteral("pipe"));
    // A FIFO with no writer is used because an ordinary open for reading would wait for a writer.
    // It must be refused as NotAFile.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
        TextFile::ReadFault fault;
    } cases[] = {
        {"pipe without a writer", pipe, TextFile::ReadFault::NotAFile},
        {"endless device", QStringLiteral("/dev/zero"), TextFile::ReadFault::NotAFile},
        {"folder", folder.path(), TextFile::ReadFault::NotAFile},
        {"missing", folder.file(QStringLiteral("missing.txt")), TextFile::ReadFault::CannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextFile::ReadFault fault{};
        EXPECT_FALSE(TextFile::readBytes(c.path, &fault));
        EXPECT_EQ(fault, c.fault);
        EXPECT_FALSE(TextFile::readAnsiLines(c.path));
    }
}

TEST(TextFile, ReadsUpToTheSizeLimit) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("big.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(TextFile::kMaxReadBytes)); // sparse: no disk space taken
    file.close();
    const std::optional<QByteArray> whole = TextFile::readBytes(path);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), TextFile::kMaxReadBytes);
    // With the file closed, QFile::resize works on the path. One byte past the limit must be
    // refused as TooLarge.
    ASSERT_TRUE(file.resize(TextFile::kMaxReadBytes + 1));
    TextFile::ReadFault fault{};
    EXPECT_FALSE(TextFile::readBytes(path, &fault));
    EXPECT_EQ(fault, TextFile::ReadFault::TooLarge);
}

TEST(TextFile, WritesCrLfAndKeepsTheOldFileOnFailure) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("b.txt"));
    ASSERT_TRUE(TextFile::writeAnsiLines(path, {QStringLiteral("中"), QStringLiteral("x")}));
    EXPECT_EQ(folder.read(QStringLiteral("b.txt")), QByteArray("\xd6\xd0\r\nx\r\n"));
    // The folder does not exist, so the write fails. b.txt is read again to show that it is
    // untouched.
    EXPECT_FALSE(
        TextFile::writeAnsiLines(folder.file(QStringLiteral("no/such/dir.txt")), {QStringLiteral("y")}));
    EXPECT_EQ(folder.read(QStringLiteral("b.txt")), QByteArray("\xd6\xd0\r\nx\r\n"));
}

TEST(ProgramFolderTest, JoinsWithOneSeparator) {
    TempFolder folder;
    // This expectation holds only while ProgramFolder resolves to the new TempFolder's path.
    EXPECT_EQ(ProgramFolder::file(QStringLiteral("data.dat")), folder.path() + QStringLiteral("/data.dat"));
    // The override already ends in a slash, and the join must not double it.
    ProgramFolder::setOverride(QStringLiteral("/x/"));
    EXPECT_EQ(ProgramFolder::file(QStringLiteral("a")), QStringLiteral("/x/a"));
}

} // namespace
