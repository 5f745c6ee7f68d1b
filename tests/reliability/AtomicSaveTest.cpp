// Every writer of the programs replaces its file whole, under exactly the name chosen: a successful
// save leaves the old file's contents to whatever still holds it, and a save whose data did not reach
// the disk is reported and leaves the old file as it was.
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "reader/Sayloom.h"
#include "reader/TextBox.h"
#include "shell/Form1.h"
#include "shell/frmMain.h"
#include "shell/frmstep1.h"
#include "tests/reader/FakeSpeechVoice.h"
#include "tests/reliability/FailingSync.h"
#include "tests/support/TempFolder.h"
#include "tools/lexicon/Form2.h"
#include "tools/services/SaveCommand.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace {

// An unopenable file yields the text "<missing>" rather than an empty array, so it never equals
// old bytes that are empty.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class AtomicSaveTest : public ::testing::Test {
protected:
    struct Writer {
        const char* name;
        QString path;
        QByteArray old;
        // What the user is told when the file could not be written.
        QString failure;
        // Builds the windows or command it needs from this fixture's fakes and runs one save to
        // the writer's path; call it only after writeOld has put the old bytes there.
        std::function<void()> save;
    };

    // Each writer as the user reaches it, saving over an older file.
    std::vector<Writer> writers() {
        // These names mix Chinese characters, double quotes and an apostrophe. A writer that
        // quoted, escaped or re-encoded the path would save under another name, which the files()
        // comparison then catches.
        const QString document = folder.file(QStringLiteral("课文 \"one\" it's.rtf"));
        const QString export_ = folder.file(QStringLiteral("结果 \"one\" it's.csv"));
        const QString settings = folder.file(QStringLiteral("canshushezhi.txt"));
        const QString entries = folder.file(QStringLiteral("selfmake.dat"));
        const QString wave = folder.file(QStringLiteral("朗读 \"one\" it's.wav"));
        const QString text = folder.file(QStringLiteral("文本 \"one\" it's.txt"));
        const QString unwritable = QStringLiteral("无法写入文件：");
        return {
            {"document", document, "{\\rtf1 old}",
             QStringLiteral("无法保存文件：") + document + QStringLiteral("\r\n原有的文件没有改动。"),
             [this, document] {
                 frmstep1 start(fakes.services(), folder.file(QStringLiteral("phonexa.lock")));
                 frmMain window(fakes.services(), start);
                 window.Rich1->setText(QStringLiteral("new document"));
                 fakes.dialogs.saveAnswers.push_back({document});
                 window.mnuFileSaveAs_Click();
             }},
            {"tool window export", export_, "old,result", QStringLiteral("文件无法写入：") + export_,
             [this, export_] {
                 RichTextBox box;
                 box.setText(QStringLiteral("new,result"));
                 FileDialogRequest dialog;
                 fakes.dialogs.saveAnswers.push_back({export_, 3});
                 (void)runSaveCommand(
                     fakes.messageBox, fakes.dialogs, dialog,
                     {QStringLiteral("保存文件"),
                      QStringLiteral("富文本(*.rtf)|*.rtf|纯文本(*.txt)|*.txt|EXCEL文件|*.csv"),
                      {RichTextBox::FileFormat::Rtf, RichTextBox::FileFormat::Text}},
                     box);
             }},
            {"settings", settings, "canshu1=old\r\n",
             QStringLiteral("无法写入参数文件 canshushezhi.txt，新的设置只在本次运行中有效。"),
             [this] {
                 QLabel label5;
                 QLabel label21;
                 Form1 form(fakes.services(), label5, label21);
                 form.Command1_Click();
             }},
            {"own entry added", entries, "cat,kAt,old\r\n",
             QStringLiteral("自定义音标文件 selfmake.dat 无法写入，单词没有保存！"),
             [this] {
                 Form2 form(fakes.messageBox, fakes.yields, mainList1, mainList2);
                 form.Text1->setText(QStringLiteral("dog"));
                 form.Text2->setText(QStringLiteral("dCg"));
                 form.Cmdadd_Click();
             }},
            {"own entry deleted", entries, "cat,kAt,old\r\ndog,dCg,old\r\n",
             QStringLiteral("自定义音标文件 selfmake.dat 无法写入，记录没有改变！"),
             [this] {
                 Form2 form(fakes.messageBox, fakes.yields, mainList1, mainList2);
                 form.selectMode(form.Option2);
                 form.List1->setCurrentRow(0);
                 form.List1_Click();
                 form.Command5_Click();
             }},
            {"wave export", wave, "RIFF old", unwritable + wave,
             [this, wave] {
                 Sayloom w(fakes.services(), std::make_unique<FakeSpeechVoice>());
                 w.MainTxtBox->setText(QStringLiteral("spoken text"));
                 fakes.dialogs.saveAnswers.push_back({wave, 2});
                 w.menuFileSaveToWave_Click();
             }},
            {"reader text", text, "old text\r\n", unwritable + text,
             [this, text] {
                 Sayloom w(fakes.services(), std::make_unique<FakeSpeechVoice>());
                 w.MainTxtBox->setText(QStringLiteral("new text"));
                 fakes.dialogs.saveAnswers.push_back({text});
                 w.mnusavetotxt_Click();
             }},
        };
    }

    // ASSERT_TRUE in a void helper returns only from this helper. The test is marked failed, but
    // the calling loop carries on with the save.
    void writeOld(const Writer& w) const {
        QFile f(w.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(w.old) == w.old.size());
    }

    // Lists regular files only, so a leftover temporary file or a file saved under a different
    // name changes the list.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    TempFolder folder;
    FakeServices fakes;
    QStringList mainList1;
    QStringList mainList2;
};

TEST_F(AtomicSaveTest, SaveReplacesTheOldFileUnderExactlyTheChosenName) {
    // Each writer starts from its own old file and deletes it before the next writer runs, because
    // both entry writers use selfmake.dat.
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        writeOld(w);
        // A second name of the old file: a save that wrote into the old file in place would change it.
        const QString link = folder.file(QStringLiteral("old link"));
        // A hard link gives the same inode a second name. Truncating and rewriting in place would
        // show the new bytes under the link as well. Replacing the name by rename leaves the link
        // holding the old bytes.
        ASSERT_EQ(::link(QFile::encodeName(w.path).constData(), QFile::encodeName(link).constData()), 0);
        // Taken after the link exists, so after the save the expected list is the target, the link
        // and nothing more.
        const QStringList before = files();
        fakes.messageBox.shown.clear();
        w.save();
        // Only this writer's own failure text is ruled out; other prompts may be shown.
        EXPECT_FALSE(fakes.messageBox.prompts().contains(w.failure));
        EXPECT_NE(contents(w.path), w.old);
        EXPECT_EQ(contents(link), w.old);
        EXPECT_EQ(files(), before);
        QFile::remove(link);
        // Both names are removed so the next writer, which may use the same path, finds no stale
        // link or file.
        QFile::remove(w.path);
    }
}

TEST_F(AtomicSaveTest, FailedSyncIsReportedAndKeepsTheOldFile) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        writeOld(w);
        fakes.messageBox.shown.clear();
        {
            // Syncs fail only inside this scope, so later writers and the cleanup run with working
            // syncs.
            FailingSync sync;
            w.save();
            // Requires the writer to have tried at least one sync; a writer that never syncs
            // passes no data check at all.
            EXPECT_GT(sync.failed(), 0);
        }
        // A writer that moved its new file over the old one despite the failed sync, or wrote in
        // place, leaves different bytes here.
        EXPECT_EQ(contents(w.path), w.old);
        // On a mismatch, every prompt that was shown is printed, joined with |.
        EXPECT_TRUE(fakes.messageBox.prompts().contains(w.failure))
            << fakes.messageBox.prompts().join(u'|').toStdString();
        QFile::remove(w.path);
    }
}

} // namespace
