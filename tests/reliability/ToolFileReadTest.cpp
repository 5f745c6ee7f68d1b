// The lexicon and text tools meet files whose reading fails part-way: nothing read in part is shown
// as the whole file or written back over it.
#include "platform/core/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "tests/reliability/FaultyDisks.h"
#include "tools/lexicon/Form2.h"
#include "tools/text/Frmpiliangzhuanhuan.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Builds count lines of the form zzqN,zEk,old with CRLF endings; 5000 of them run far past the
// 4096 bytes that read.
QByteArray entries(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "zzq" + QByteArray::number(i) + ",zEk,old\r\n";
    return out;
}

class ToolFileReadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Whatever is written as tmp001.rtf reads its first 2 KB, then fails.
        disk = new FailingReads({{QStringLiteral("selfmake.dat"), {entries(5000), 4096}},
                                 {QStringLiteral("tmp001.rtf"), {QByteArray(), 2048}}},
                                true);
    }
    static void TearDownTestSuite() {
        delete disk;
        disk = nullptr;
    }
    void SetUp() override {
        // Without the mount the tests are skipped, and the error from the mount is given as the
        // reason.
        if (!disk->mounted())
            GTEST_SKIP() << "no FUSE file system for the failing reads: " << disk->error;
        // The program folder points at the mount, so the tools find selfmake.dat and write their
        // temporary files there.
        ProgramFolder::setOverride(QFileInfo(disk->file(QStringLiteral("selfmake.dat"))).path());
    }
    void TearDown() override { ProgramFolder::setOverride(QString()); }

    QStringList prompts() const { return fakes.messageBox.prompts(); }

    static inline FailingReads* disk = nullptr;
    FakeServices fakes;
};

TEST_F(ToolFileReadTest, OwnEntriesReadInPartAreNeitherListedNorWrittenBack) {
    const QString path = disk->file(QStringLiteral("selfmake.dat"));
    const qint64 size = QFileInfo(path).size();
    // The reported size is the full 5000 entries even though reads fail partway, so a size check
    // alone cannot catch the failure.
    ASSERT_EQ(size, entries(5000).size());
    QStringList mainList1{QStringLiteral("kept")};
    QStringList mainList2{QStringLiteral("kept,kEpt,old")};
    // Form2 reads selfmake.dat as it is built; the checks right after show that nothing read in
    // part is listed.
    Form2 w(fakes.messageBox, fakes.yields, mainList1, mainList2);
    EXPECT_TRUE(w.List2.isEmpty());
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("自定义音标文件 selfmake.dat 无法读取！")});
    w.Text1->setText(QStringLiteral("newword"));
    w.Text2->setText(QStringLiteral("nju:"));
    // Adding a word after a failed read is refused, so a write cannot replace the file with the
    // part that was read.
    w.Cmdadd_Click();
    EXPECT_EQ(prompts().last(), QStringLiteral("自定义音标文件 selfmake.dat 无法写入，单词没有保存！"));
    EXPECT_EQ(QFileInfo(path).size(), size);
    // Closing the window must leave the caller's two lists as they were.
    w.done(0);
    EXPECT_EQ(mainList1, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(mainList2, QStringList{QStringLiteral("kept,kEpt,old")});
}

TEST_F(ToolFileReadTest, FontReplacementKeepsTheDocumentWhenTheTemporaryFileReadsInPart) {
    RichTextBox document;
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1 of a long document\r\n").arg(i);
    document.setText(text);
    document.setSelStart(0);
    document.setSelLength(4);
    // The first four characters get the font that the replacement below starts from.
    document.setSelFontName(QStringLiteral("宋体"));
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    fakes.dialogs.fontAnswers.push_back(FontChoice{QStringLiteral("宋体")});
    window.Label3_Click();
    fakes.dialogs.fontAnswers.push_back(FontChoice{QStringLiteral("Arial")});
    window.Label4_Click();
    // Label3 and Label4 pick the source and target fonts from the queued answers, and Command1
    // runs the replacement through tmp001.rtf.
    window.Command1_Click();
    const QString tmp = disk->file(QStringLiteral("tmp001.rtf"));
    // The temporary file must be longer than 2048 bytes, or its read would not fail and the test
    // would prove nothing.
    ASSERT_GT(QFileInfo(tmp).size(), 2048) << "the saved document is longer than what reads back";
    EXPECT_EQ(document.text(), text);
    document.setSelStart(0);
    document.setSelLength(4);
    // The first four characters still carrying the old font show that no partial result replaced
    // the document.
    EXPECT_EQ(document.selFontName(), QStringLiteral("宋体"));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("无法读取临时文件：") + tmp);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_FALSE(document.isHidden());
}

} // namespace
