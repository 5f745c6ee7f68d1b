/*
 * Drives the main window, frmMain, through its menu items, toolbar buttons and handlers.
 * FakeServices answers its dialogs, message boxes and shell calls, and a temporary folder holds
 * every file. Each test queues dialog and message-box answers and triggers a command. It then
 * checks the editor text and selection formats, the current-path label, the window title, the
 * recent-file items, the enabled items and what the fakes recorded. The tests cover opening,
 * saving, handing a copy to a word processor, clipboard commands, font and colour dialogs,
 * appendix windows and the update check.
 */
#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "shell/Form1.h"
#include "shell/Frmchayi.h"
#include "shell/frmMain.h"
#include "shell/frmstep1.h"
#include "tests/support/LocalFileServer.h"
#include "tests/support/MenuItems.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserDataFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Window titles end in four spaces followed by this text, with the current path, if there is one,
// in front.
const QString kTitle = QStringLiteral("英语Phonexa企业版");

class DocumentsTest : public ::testing::Test {
protected:
    // folder and fakes are declared before start and window, so they are built first and destroyed
    // last. Both constructors take the fake services, and start takes a lock file inside the
    // folder.
    DocumentsTest()
        : start(fakes.services(), folder.file(QStringLiteral("phonexa.lock"))),
          window(fakes.services(), start) {}

    RichTextBox& rich() { return *window.Rich1; }

    // Selects and lets the editor report the new selection, as it does once the view follows.
    void select(int start, int length) {
        rich().setSelStart(start);
        rich().setSelLength(length);
        QCoreApplication::processEvents();
    }

    // Writes the bytes to a file of that name in the temporary folder and returns its full path.
    // The loop in OpensPlainTextInEitherEncoding rewrites the same name each round.
    QString document(const QString& name, const QByteArray& bytes) {
        folder.write(name, bytes);
        return folder.file(name);
    }

    // Lists the texts of the visible recent-file items in menu order. When no file has been
    // opened, the single visible item is the placeholder text.
    QStringList recent() const {
        QStringList out;
        for (QAction* item : window.mlastfile)
            if (item->isVisible())
                out.append(item->text());
        return out;
    }

    TempFolder folder;
    FakeServices fakes;
    frmstep1 start;
    frmMain window;
};

} // namespace

TEST_F(DocumentsTest, OpensPlainTextInEitherEncoding) {
    const QString text = QStringLiteral("音标 phonetic\r\n第二行");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The same text as UTF-8, as UTF-8 after a byte order mark and as GB18030 through Ansi::encode
    // must all open to it, CR LF included.
    const Case cases[] = {
        {"utf-8", text.toUtf8()},
        {"utf-8 with byte order mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"gb18030", Ansi::encode(text)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = document(QStringLiteral("doc.txt"), c.bytes);
        // Each queued answer is taken by the next open dialog, and every round answers with the
        // same path.
        fakes.dialogs.openAnswers.push_back({path});

        // chooseMenuItem triggers the item by its object name. Each round then expects the file's
        // text, its path in the label and in the title, and Save As enabled.
        chooseMenuItem(window, "mnuFileopen");

        EXPECT_EQ(rich().text(), text);
        EXPECT_EQ(window.lblfile->text(), path);
        EXPECT_EQ(window.windowTitle(), path + QStringLiteral("    ") + kTitle);
        EXPECT_TRUE(window.mnuFileSaveAs->isEnabled());
    }
    ASSERT_EQ(fakes.dialogs.openRequests.size(), 3u);
    // The filter is written as pipe-separated pairs of description and pattern.
    EXPECT_EQ(fakes.dialogs.openRequests[0].filter, QStringLiteral("纯文本(*.txt)|*.txt|全部(*.*)|*.*"));
    EXPECT_EQ(fakes.dialogs.openRequests[0].title, QStringLiteral("打开文件|Phonexa"));
    // The same path opened again stays one entry.
    EXPECT_EQ(recent(), QStringList{QStringLiteral("&1 ") + folder.file(QStringLiteral("doc.txt"))});
}

// The old text was selected and made red. After opening a plain-text file, its text must show in
// 宋体 with colour 0 rather than in a format left over from the old document.
TEST_F(DocumentsTest, OpenedPlainTextTakesTheDefaultTypingFont) {
    rich().setText(QStringLiteral("old"));
    select(0, 3);
    rich().setSelColor(0x0000FF);
    fakes.dialogs.openAnswers.push_back({document(QStringLiteral("a.txt"), "plain words")});
    chooseMenuItem(window, "mnuFileopen");
    select(0, 5);
    EXPECT_EQ(rich().selFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(rich().selColor(), 0);
}

TEST_F(DocumentsTest, OpensRtfWithItsFormattingAndSavesTextFilesAsRtf) {
    // \ansicpg936 decides the two escaped bytes. After \b0 the first space only ends the control
    // word, and the second space is text.
    const QString rtf =
        document(QStringLiteral("doc.rtf"), "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil Arial;}}"
                                            "\\f0\\fs24 plain \\b bold\\b0  \\'d2\\'f4\\par second}");
    fakes.dialogs.openAnswers.push_back({rtf});
    chooseMenuItem(window, "mnuFileopen");
    // The \par reads back as CR LF, so "bold" sits at 6 to 9 and "plain" at 0 to 4.
    EXPECT_EQ(rich().text(), QStringLiteral("plain bold 音\r\nsecond"));
    select(6, 4);
    EXPECT_EQ(rich().selBold(), true);
    select(0, 5);
    EXPECT_EQ(rich().selBold(), false);
    EXPECT_EQ(window.lblfile->text(), rtf);

    // A plain-text document saved with Save is written as RTF to its own path.
    const QString txt = document(QStringLiteral("notes.txt"), "some notes");
    fakes.dialogs.openAnswers.push_back({txt});
    chooseMenuItem(window, "mnuFileopen");
    rich().setText(QStringLiteral("some notes, edited"));
    // An empty message list afterwards means this Save neither asked for a name nor reported an
    // error.
    chooseMenuItem(window, "mnuFileSave");
    EXPECT_TRUE(folder.read(QStringLiteral("notes.txt")).startsWith("{\\rtf"));
    EXPECT_EQ(rich().text(), QStringLiteral("some notes, edited"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(DocumentsTest, CancelledOpenChangesNothing) {
    rich().setText(QStringLiteral("keep me"));
    // An empty optional answers the open dialog as a cancel.
    fakes.dialogs.openAnswers.push_back({std::nullopt});
    chooseMenuItem(window, "mnuFileopen");
    EXPECT_EQ(rich().text(), QStringLiteral("keep me"));
    EXPECT_TRUE(window.lblfile->text().isEmpty());
    // With no file ever opened, the recent list shows only its placeholder item.
    EXPECT_EQ(recent(), QStringList{QStringLiteral("无历史文件")});
}

TEST_F(DocumentsTest, UnreadableFileIsReportedAndChangesNothing) {
    rich().setText(QStringLiteral("keep me"));
    // A directory named like a text file gets past the dialog but cannot be read as a file, so the
    // open must fail with a critical message.
    QDir(folder.path()).mkdir(QStringLiteral("folder.txt"));
    fakes.dialogs.openAnswers.push_back({folder.file(QStringLiteral("folder.txt"))});

    chooseMenuItem(window, "mnuFileopen");

    EXPECT_EQ(rich().text(), QStringLiteral("keep me"));
    EXPECT_TRUE(window.lblfile->text().isEmpty());
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_EQ(recent(), QStringList{QStringLiteral("无历史文件")});
}

TEST_F(DocumentsTest, PasteTooTallToLayOutIsUndoneAndReported) {
    rich().setText(QStringLiteral("keep me"));
    // With the caret at the end, size 1000 becomes the typing format, so the pasted lines take it.
    rich().setSelStart(7);
    // 13,000 lines at 1000 pt pass the height the editor can lay out.
    rich().setSelFontSize(1000);
    QApplication::clipboard()->setText(QStringLiteral("a\r\n").repeated(13000));
    chooseMenuItem(window, "mnupaste");
    // Clearing the clipboard keeps the 39,000 pasted characters from outliving the test, and
    // pumping events lets whatever the paste queued run before the checks.
    QApplication::clipboard()->clear();
    QCoreApplication::processEvents();

    EXPECT_EQ(rich().text(), QStringLiteral("keep me"));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt,
              QStringLiteral("这次改动使文档超出了编辑框能排版的长度，已经撤销。"));
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
}

// Five files are opened into four slots. The newest comes first with accelerator &1, and the
// oldest, a.txt, falls off. Each file holds its own name as text.
TEST_F(DocumentsTest, RecentFileRingFollowsTheOpenedFiles) {
    QStringList paths;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        paths.append(document(QLatin1String(name), QByteArray(name)));
    for (const QString& path : paths) {
        fakes.dialogs.openAnswers.push_back({path});
        chooseMenuItem(window, "mnuFileopen");
    }
    EXPECT_EQ(recent(), (QStringList{QStringLiteral("&1 ") + paths[4], QStringLiteral("&2 ") + paths[3],
                                     QStringLiteral("&3 ") + paths[2], QStringLiteral("&4 ") + paths[1]}));

    // Opening a listed file moves it to the front; choosing an item opens it and moves it too.
    fakes.dialogs.openAnswers.push_back({paths[2]});
    chooseMenuItem(window, "mnuFileopen");
    EXPECT_EQ(recent().first(), QStringLiteral("&1 ") + paths[2]);
    // After c.txt is reopened the order is c, e, d, b, so item 3 is b.txt, whose text is its own
    // name.
    window.mlastfile[3]->trigger();
    EXPECT_EQ(rich().text(), QStringLiteral("b.txt"));
    EXPECT_EQ(window.lblfile->text(), paths[1]);
    EXPECT_EQ(recent().first(), QStringLiteral("&1 ") + paths[1]);
}

TEST_F(DocumentsTest, MissingRecentFileIsReportedAndStaysListed) {
    const QString path = document(QStringLiteral("gone.txt"), "x");
    fakes.dialogs.openAnswers.push_back({path});
    chooseMenuItem(window, "mnuFileopen");
    rich().setText(QStringLiteral("current"));
    // The file is deleted after it entered the list. Choosing it must report the missing path,
    // leave the editor alone and keep the entry.
    QFile::remove(path);

    window.mlastfile[0]->trigger();

    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt,
              QStringLiteral("要打开的文件：") + path + QStringLiteral(" 不存在！"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(rich().text(), QStringLiteral("current"));
    EXPECT_EQ(recent(), QStringList{QStringLiteral("&1 ") + path});
}

// A document that was never saved has no path, so Save opens the save dialog. A cancelled answer
// leaves the title with an empty path part.
TEST_F(DocumentsTest, SavingANeverSavedDocumentAsksForAName) {
    rich().setText(QStringLiteral("text"));
    ASSERT_TRUE(window.mnuFileSave->isEnabled());
    fakes.dialogs.saveAnswers.push_back({std::nullopt});

    chooseMenuItem(window, "mnuFileSave");

    EXPECT_EQ(fakes.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("    ") + kTitle);
    // Nothing was saved, so Save stays available.
    EXPECT_TRUE(window.mnuFileSave->isEnabled());

    const QString path = folder.file(QStringLiteral("new.rtf"));
    fakes.dialogs.saveAnswers.push_back({path});
    chooseMenuItem(window, "mnuFileSave");

    ASSERT_EQ(fakes.dialogs.saveRequests.size(), 2u);
    // After a successful save, Save is disabled until the next change.
    EXPECT_EQ(fakes.dialogs.saveRequests[1].filter, QStringLiteral("富文本(*.rtf)|*.rtf|"));
    EXPECT_EQ(fakes.dialogs.saveRequests[1].title, QStringLiteral("保存文件(富文本才能保存格式)"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(window.lblfile->text(), path);
    EXPECT_EQ(window.windowTitle(), path + QStringLiteral("    ") + kTitle);
    EXPECT_FALSE(window.mnuFileSave->isEnabled());
    EXPECT_TRUE(fakes.messageBox.shown.empty());

    // With a current path Save writes there without asking.
    rich().setText(QStringLiteral("changed"));
    // Any edit enables Save again. With a current path, the save writes without a new dialog, so
    // the request count stays at 2.
    EXPECT_TRUE(window.mnuFileSave->isEnabled());
    chooseMenuItem(window, "mnuFileSave");
    EXPECT_EQ(fakes.dialogs.saveRequests.size(), 2u);
    EXPECT_FALSE(window.mnuFileSave->isEnabled());
}

TEST_F(DocumentsTest, OpenAndSaveDialogsStartInTheCurrentDocumentsFolder) {
    QDir().mkpath(folder.file(QStringLiteral("lessons")));
    const QString opened = document(QStringLiteral("lessons/a.txt"), "text");
    fakes.dialogs.openAnswers.push_back({opened});
    // The handlers are called directly instead of through menus. The folder of the opened document
    // must become the starting folder of the next save dialog and of the next open dialog.
    window.mnuFileopen_Click();
    fakes.dialogs.saveAnswers.push_back({std::nullopt});
    window.mnuFileSaveAs_Click();
    fakes.dialogs.openAnswers.push_back({std::nullopt});
    window.mnuFileopen_Click();
    ASSERT_EQ(fakes.dialogs.openRequests.size(), 2u);
    ASSERT_EQ(fakes.dialogs.saveRequests.size(), 1u);
    // Before any document the dialog service chooses (the last folder used, else the documents folder).
    EXPECT_TRUE(fakes.dialogs.openRequests[0].initialDir.isEmpty());
    EXPECT_EQ(fakes.dialogs.saveRequests[0].initialDir, folder.file(QStringLiteral("lessons")));
    EXPECT_EQ(fakes.dialogs.openRequests[1].initialDir, folder.file(QStringLiteral("lessons")));
}

TEST_F(DocumentsTest, SaveAsOntoAnExistingFileAsksFirst) {
    const QByteArray old = "old contents";
    const QString target = document(QStringLiteral("exists.rtf"), old);
    const QString current = folder.file(QStringLiteral("current.rtf"));
    rich().setText(QStringLiteral("text"));
    fakes.dialogs.saveAnswers.push_back({current});
    // current.rtf does not exist yet, so this first Save As asks nothing and makes it the current
    // path.
    chooseMenuItem(window, "mnuFileSaveAs");
    ASSERT_EQ(window.lblfile->text(), current);

    // Cancel: the chosen file stays as it was, the document is saved to its own path instead.
    rich().setText(QStringLiteral("more text"));
    fakes.dialogs.saveAnswers.push_back({target});
    // The overwrite question comes only because exists.rtf is already there, and the queued Cancel
    // answers it.
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    chooseMenuItem(window, "mnuFileSaveAs");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt,
              QStringLiteral("文件名已经存在，将覆盖原文件！您确定要覆盖它吗？"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::OkCancel | MsgBox::Question);
    // Cancel keeps the target's bytes. Save being disabled shows that the text was written to
    // current.rtf instead.
    EXPECT_EQ(folder.read(QStringLiteral("exists.rtf")), old);
    EXPECT_EQ(window.lblfile->text(), current);
    EXPECT_FALSE(window.mnuFileSave->isEnabled());

    // OK: the chosen file is replaced and becomes the current path.
    fakes.dialogs.saveAnswers.push_back({target});
    fakes.messageBox.queueAnswer(MsgBox::Ok);
    chooseMenuItem(window, "mnuFileSaveAs");
    EXPECT_NE(folder.read(QStringLiteral("exists.rtf")), old);
    EXPECT_EQ(window.lblfile->text(), target);
    EXPECT_EQ(window.windowTitle(), target + QStringLiteral("    ") + kTitle);
}

TEST_F(DocumentsTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    // A folder where the document should go makes the write fail whatever the user's rights.
    const QString path = folder.file(QStringLiteral("doc.rtf"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("doc.rtf")));
    folder.write(QStringLiteral("doc.rtf/old.txt"), "old");

    rich().setText(QStringLiteral("text"));
    fakes.dialogs.saveAnswers.push_back({path});
    // The existing directory brings the overwrite question, answered with OK, and the failed write
    // then brings the second, critical box.
    fakes.messageBox.queueAnswer(MsgBox::Ok);
    chooseMenuItem(window, "mnuFileSaveAs");

    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_EQ(fakes.messageBox.shown[1].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[1].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(folder.read(QStringLiteral("doc.rtf/old.txt")), QByteArrayLiteral("old"));
    // The failed target never becomes the current path, Save stays enabled, and the directory and
    // its file stay as they were.
    EXPECT_TRUE(window.lblfile->text().isEmpty());
    EXPECT_TRUE(window.mnuFileSave->isEnabled());
    EXPECT_EQ(rich().text(), QStringLiteral("text"));
}

TEST_F(DocumentsTest, FailedHandOverSaysTheCopyCouldNotBeWritten) {
    // Files in place of the program folder and of the user's data folder: no copy can be written
    // there, whatever the user's rights.
    rich().setText(QStringLiteral("text"));
    const QString blocked = folder.file(QStringLiteral("blocked"));
    folder.write(QStringLiteral("blocked"), "not a folder");
    const UserDataFolder userData;
    // A plain file created where the user data folder should be blocks that location as well.
    QFile userBlocked(userData.folder());
    ASSERT_TRUE(userBlocked.open(QIODevice::WriteOnly));
    userBlocked.close();
    // The program folder points at the blocking file only during the hand-over and is then set
    // back to the temporary folder.
    ProgramFolder::setOverride(blocked);
    chooseMenuItem(window, "mnuintoword");
    ProgramFolder::setOverride(folder.path());
    EXPECT_TRUE(fakes.shell.opened.isEmpty());
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].prompt.startsWith(
        QStringLiteral("无法写入交给文字处理软件打开的文档副本：")))
        << fakes.messageBox.shown[0].prompt.toStdString();
    // The prompt speaks of the copy only and leaves out the wording about the original file,
    // because the hand-over writes no document file of its own.
    EXPECT_FALSE(fakes.messageBox.shown[0].prompt.contains(QStringLiteral("原有的文件没有改动")));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::OkOnly | MsgBox::Critical);
}

TEST_F(DocumentsTest, HandOversWriteDistinctTemporaryFiles) {
    rich().setText(QStringLiteral("C:\\temp"));
    chooseMenuItem(window, "mnuintoword");
    chooseMenuItem(window, "mnuintoword");
    ASSERT_EQ(fakes.shell.opened.size(), 2);
    EXPECT_NE(fakes.shell.opened[0], fakes.shell.opened[1]);
    for (const QString& path : fakes.shell.opened) {
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("tmp")));
        EXPECT_TRUE(path.endsWith(QStringLiteral(".rtf")));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    }
    EXPECT_EQ(rich().text(), QStringLiteral("C:\\temp"));
    EXPECT_TRUE(window.lblfile->text().isEmpty());
}

TEST_F(DocumentsTest, HelpOpensTheHelpDocument) {
    // The help item must ask the shell to open help.doc in the temporary folder and nothing else.
    chooseMenuItem(window, "mnuHelpSearchForHelpOn");
    EXPECT_EQ(fakes.shell.opened, QStringList{folder.file(QStringLiteral("help.doc"))});
}

TEST_F(DocumentsTest, BackslashesSurviveSaveAndOpen) {
    // Backslashes, braces and a CR LF must survive Save As, Save and a fresh open unchanged, with
    // no message shown.
    const QString text = QStringLiteral("C:\\temp\\new {braces}\r\n\\\\server");
    rich().setText(text);
    const QString path = folder.file(QStringLiteral("slashes.rtf"));
    fakes.dialogs.saveAnswers.push_back({path});
    chooseMenuItem(window, "mnuFileSaveAs");
    EXPECT_EQ(rich().text(), text);
    chooseMenuItem(window, "mnuFileSave");
    EXPECT_EQ(rich().text(), text);

    rich().setText(QString());
    fakes.dialogs.openAnswers.push_back({path});
    chooseMenuItem(window, "mnuFileopen");
    EXPECT_EQ(rich().text(), text);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(DocumentsTest, VersionCheckItemIsHidden) {
    // The action with object name update exists but is hidden.
    auto* update = window.findChild<QAction*>(QStringLiteral("update"));
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->isVisible());
}

TEST_F(DocumentsTest, EditorChangesSwitchTheSaveItems) {
    // setText enables both save items. Deleting all the text disables Save As, and typing enables
    // it again.
    rich().setText(QStringLiteral("a"));
    EXPECT_TRUE(window.mnuFileSave->isEnabled());
    EXPECT_TRUE(window.mnuFileSaveAs->isEnabled());
    select(0, 1);
    rich().setSelColor(0x00FF00);
    rich().setSelText(QString());
    EXPECT_FALSE(window.mnuFileSaveAs->isEnabled());
    QCoreApplication::processEvents();
    rich().setSelText(QStringLiteral("b"));
    EXPECT_TRUE(window.mnuFileSaveAs->isEnabled());
    // The typed "b" replaced green text, yet it must take 宋体 and colour 0 rather than the deleted
    // text's green.
    select(0, 1);
    EXPECT_EQ(rich().selFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(rich().selColor(), 0);
}

TEST_F(DocumentsTest, SelectionSwitchesTheCutAndCopyButtons) {
    // Toolbar buttons are found by their captions. Cut and copy follow whether the selection is
    // empty.
    QAction* cut = window.toolButton(QStringLiteral("剪切"));
    QAction* copy = window.toolButton(QStringLiteral("复制"));
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(copy, nullptr);
    rich().setText(QStringLiteral("hello"));
    select(0, 2);
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_TRUE(copy->isEnabled());
    select(1, 0);
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    // The menu's cut and copy items stay enabled with an empty selection, unlike the toolbar
    // buttons.
    EXPECT_TRUE(window.mnucut->isEnabled());
    EXPECT_TRUE(window.mnucopy->isEnabled());
}

TEST_F(DocumentsTest, RightButtonChoosesTheContextMenu) {
    rich().setText(QStringLiteral("hello world"));
    // Rich1_MouseUp takes button, shift and position. Button values 1 and 4 open no menu, while 2
    // opens popmenu1 without a selection and popmenu2 with one. Each shown menu is hidden again so
    // the next check starts with both closed.
    window.Rich1_MouseUp(1, 0, 150, 150);
    window.Rich1_MouseUp(4, 0, 150, 150);
    EXPECT_FALSE(window.popmenu1->isVisible());
    EXPECT_FALSE(window.popmenu2->isVisible());

    window.Rich1_MouseUp(2, 0, 150, 150);
    EXPECT_TRUE(window.popmenu1->isVisible());
    window.popmenu1->hide();

    select(0, 5);
    window.Rich1_MouseUp(2, 0, 150, 150);
    EXPECT_TRUE(window.popmenu2->isVisible());
    EXPECT_FALSE(window.popmenu1->isVisible());
    window.popmenu2->hide();
}

TEST_F(DocumentsTest, CutCopyAndPasteGoThroughTheClipboard) {
    rich().setText(QStringLiteral("hello world"));
    select(6, 5);
    // "world" is made red, so the check after the cut shows that typing at the start does not take
    // the red of the text that follows.
    rich().setSelColor(0x0000FF);
    chooseMenuItem(window, "mnucopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("world"));
    EXPECT_EQ(rich().text(), QStringLiteral("hello world"));

    select(0, 6);
    // The toolbar handler is called with the button's caption and must cut the selection to the
    // clipboard.
    window.tbToolBar_ButtonClick(QStringLiteral("剪切"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello "));
    EXPECT_EQ(rich().text(), QStringLiteral("world"));
    rich().setSelText(QStringLiteral("x"));
    select(0, 1);
    EXPECT_EQ(rich().selFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(rich().selColor(), 0);

    QApplication::clipboard()->setText(QStringLiteral("pasted\r\ntext"));
    select(0, 1);
    // mnuppaste replaces the selected "x" with the clipboard text and keeps its CR LF.
    window.mnuppaste->trigger();
    EXPECT_EQ(rich().text(), QStringLiteral("pasted\r\ntextworld"));
}

TEST_F(DocumentsTest, AttributeTogglesMakeMixedSelectionsUniform) {
    using Get = std::optional<bool> (RichTextBox::*)() const;
    using Set = void (RichTextBox::*)(bool);
    struct Case {
        const char* item;
        Get get;
        Set set;
    };
    // Member function pointers pair each menu item with its getter and setter, so one loop covers
    // all four attributes.
    const Case cases[] = {
        {"mnub", &RichTextBox::selBold, &RichTextBox::setSelBold},
        {"mnuxie", &RichTextBox::selItalic, &RichTextBox::setSelItalic},
        {"mnushanchu", &RichTextBox::selStrikeThru, &RichTextBox::setSelStrikeThru},
        {"mnuxiahua", &RichTextBox::selUnderline, &RichTextBox::setSelUnderline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        rich().setText(QStringLiteral("abcdef"));
        select(0, 3);
        (rich().*c.set)(true);
        select(0, 6);
        ASSERT_EQ((rich().*c.get)(), std::nullopt);
        chooseMenuItem(window, c.item);
        EXPECT_EQ((rich().*c.get)(), true);
        chooseMenuItem(window, c.item);
        EXPECT_EQ((rich().*c.get)(), false);
    }
}

// Sets every attribute over the whole text and colours it through the colour dialog. It then
// recolours the first half, so the colour is mixed before the font dialog opens.
TEST_F(DocumentsTest, FontDialogOpensOnTheSelectionAndCancelChangesNothing) {
    rich().setText(QStringLiteral("abcdef"));
    select(0, 6);
    rich().setSelFontName(QStringLiteral("Courier"));
    rich().setSelFontSize(18);
    rich().setSelBold(true);
    rich().setSelStrikeThru(true);
    rich().setSelUnderline(true);
    fakes.dialogs.colorAnswers.push_back(0x0000FF);
    chooseMenuItem(window, "mnugeshifont");
    select(0, 3);
    rich().setSelColor(0x00FF00);
    select(0, 6);

    // On cancel, the dialog must have been offered the selection's name, size and flags, and
    // nothing in the text may change.
    fakes.dialogs.fontAnswers.push_back(std::nullopt);
    chooseMenuItem(window, "mnufont");

    ASSERT_EQ(fakes.dialogs.fontRequests.size(), 1u);
    const FontChoice& offered = fakes.dialogs.fontRequests[0];
    EXPECT_EQ(offered.name, QStringLiteral("Courier"));
    EXPECT_EQ(offered.size, 18.0);
    EXPECT_TRUE(offered.bold);
    EXPECT_FALSE(offered.italic);
    EXPECT_TRUE(offered.underline);
    EXPECT_TRUE(offered.strikethru);
    EXPECT_EQ(rich().selFontName(), QStringLiteral("Courier"));
    EXPECT_EQ(rich().selFontSize(), 18.0);
    EXPECT_EQ(rich().selBold(), true);
    EXPECT_EQ(rich().selStrikeThru(), true);
    EXPECT_EQ(rich().selUnderline(), true);
    EXPECT_EQ(rich().selColor(), std::nullopt) << "both colours stay";
    select(0, 3);
    EXPECT_EQ(rich().selColor(), 0x00FF00);

    // OK keeps the colours too, as the dialog offers none.
    select(0, 6);
    // Only underline differs from what was offered, so only underline changes, and strike-through
    // stays.
    FontChoice chosen = offered;
    chosen.underline = false;
    fakes.dialogs.fontAnswers.push_back(chosen);
    chooseMenuItem(window, "mnufont");
    EXPECT_EQ(rich().selUnderline(), false);
    EXPECT_EQ(rich().selStrikeThru(), true);
    EXPECT_EQ(rich().selColor(), std::nullopt);
}

// Name and italic differ across the selection, so the dialog gets the base font name and italic
// off. Cancelling leaves the first half in Courier and italic.
TEST_F(DocumentsTest, FontDialogKeepsItsValueForAMixedAttribute) {
    rich().setText(QStringLiteral("abcdef"));
    select(0, 3);
    rich().setSelFontName(QStringLiteral("Courier"));
    rich().setSelItalic(true);
    select(3, 3);
    rich().setSelFontName(QStringLiteral("Serif"));
    select(0, 6);
    fakes.dialogs.fontAnswers.push_back(std::nullopt);
    chooseMenuItem(window, "mnufont");
    ASSERT_EQ(fakes.dialogs.fontRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.fontRequests[0].name, rich().baseFontName());
    EXPECT_FALSE(fakes.dialogs.fontRequests[0].italic);
    select(0, 3);
    EXPECT_EQ(rich().selItalic(), true);
    EXPECT_EQ(rich().selFontName(), QStringLiteral("Courier"));
}

TEST_F(DocumentsTest, ChosenFontIsApplied) {
    rich().setText(QStringLiteral("abc"));
    select(0, 3);
    FontChoice chosen;
    chosen.name = QStringLiteral("Serif");
    chosen.size = 20;
    chosen.bold = true;
    chosen.italic = true;
    fakes.dialogs.fontAnswers.push_back(chosen);
    chooseMenuItem(window, "mnufont");
    EXPECT_EQ(rich().selFontName(), QStringLiteral("Serif"));
    EXPECT_EQ(rich().selFontSize(), 20.0);
    EXPECT_EQ(rich().selBold(), true);
    EXPECT_EQ(rich().selItalic(), true);
}

TEST_F(DocumentsTest, ColourDialogCannotApplyBlack) {
    rich().setText(QStringLiteral("abc"));
    select(0, 3);
    rich().setSelColor(0x00FF00);
    // Each pair holds the dialog's answer and the colour expected afterwards. An answer of 0 and a
    // cancel both leave green, while 0x000001, one step above 0, is applied. Every request opens
    // the dialog at 0 whatever the selection's colour.
    const std::pair<std::optional<int>, int> cases[] = {
        {0, 0x00FF00}, {std::nullopt, 0x00FF00}, {0xFF0000, 0xFF0000}, {0x000001, 0x000001}};
    for (const auto& [answer, expected] : cases) {
        fakes.dialogs.colorAnswers.push_back(answer);
        chooseMenuItem(window, "mnugeshifont");
        EXPECT_EQ(fakes.dialogs.colorRequests.back(), 0);
        EXPECT_EQ(rich().selColor(), expected);
    }
}

TEST_F(DocumentsTest, AppendixPictures) {
    // Before the pictures exist, the appendix item reports the missing file in an information box.
    chooseMenuItem(window, "mnucha2");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("文件 houzhui.gif 丢失，请咨询作者！"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Information);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Qt writes no GIF; the reader goes by the content.
    ASSERT_TRUE(picture.save(folder.file(QStringLiteral("houzhui.gif")), "PNG"));
    ASSERT_TRUE(picture.save(folder.file(QStringLiteral("chayi.gif")), "PNG"));

    chooseMenuItem(window, "mnucha2");
    // After mnucha2 the appendix window is shown with its title and the picture at its 40 by 30
    // size.
    Frmchayi& window2 = window.chayiWindow();
    EXPECT_TRUE(window2.isVisible());
    EXPECT_EQ(window2.windowTitle(), QStringLiteral("英语常见后缀的发音"));
    EXPECT_EQ(window2.Image1->pixmap().size(), QSize(40, 30));

    // The first appendix reuses the open window, which stays modeless.
    chooseMenuItem(window, "mnucha1");
    EXPECT_TRUE(window2.isVisible());
    // While the window is already open from mnucha2, the first appendix takes it over, changes its
    // title and leaves it modeless.
    EXPECT_FALSE(window2.isModal());
    EXPECT_EQ(window2.windowTitle(), QStringLiteral("英美发音差异"));
    window2.hide();

    // Shown on its own, the first appendix is modal until closed.
    bool wasModal = false;
    // The zero-delay timer runs inside the window's own modal loop. It records whether the window
    // is modal and visible, then rejects it so that chooseMenuItem can return.
    QTimer::singleShot(0, &window2, [&] {
        wasModal = window2.isModal() && window2.isVisible();
        window2.reject();
    });
    chooseMenuItem(window, "mnucha1");
    EXPECT_TRUE(wasModal);
}

// Also where folder permissions do not hold (a run as root): a target below a plain file.
TEST_F(DocumentsTest, SaveToAnImpossiblePathIsReported) {
    // Opening current.txt sets a current path. The Save As target lies below that plain file, so
    // it cannot be created, and since it does not exist no overwrite question comes first.
    const QString current = document(QStringLiteral("current.txt"), "old");
    fakes.dialogs.openAnswers.push_back({current});
    chooseMenuItem(window, "mnuFileopen");
    rich().setText(QStringLiteral("edited"));
    fakes.dialogs.saveAnswers.push_back({current + QStringLiteral("/doc.rtf")});

    chooseMenuItem(window, "mnuFileSaveAs");

    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_EQ(window.lblfile->text(), current);
    EXPECT_EQ(window.windowTitle(), current + QStringLiteral("    ") + kTitle);
    EXPECT_TRUE(window.mnuFileSave->isEnabled());
    EXPECT_EQ(rich().text(), QStringLiteral("edited"));
    EXPECT_EQ(folder.read(QStringLiteral("current.txt")), QByteArrayLiteral("old"));
}

TEST_F(DocumentsTest, EveryOptionsOpenerShowsTheDialogModally) {
    // Five ways to open the options dialog: two menu items, two other menu actions and a toolbar
    // button.
    const std::function<void()> openers[] = {
        [&] { chooseMenuItem(window, "mnuset"); },
        [&] { chooseMenuItem(window, "mnutooloption"); },
        [&] { window.mnupcanshu->trigger(); },
        [&] { window.mnupcanshu2->trigger(); },
        [&] { window.tbToolBar_ButtonClick(QStringLiteral("设置")); },
    };
    for (const auto& open : openers) {
        Form1* shown = nullptr;
        // The timer fires inside the modal loop and closes the active modal Form1 through
        // Command2_Click. A dialog shown without a modal loop lets open() return before the timer
        // fires, which leaves shown null.
        QTimer::singleShot(0, &window, [&] {
            shown = qobject_cast<Form1*>(QApplication::activeModalWidget());
            if (shown)
                shown->Command2_Click();
        });
        open();
        EXPECT_NE(shown, nullptr);
    }
}

TEST_F(DocumentsTest, VersionCheckFromTheWindowUsesItsServer) {
    // The local update.txt names an older version than the one served. The check must make exactly
    // one request and then start update.exe from the temporary folder.
    folder.write(QStringLiteral("update.txt"), "version:10.0\r\n");
    LocalFileServer server;
    server.files.insert(QStringLiteral("/update.txt"), "version:10.5\r\n");
    window.updateServerFile = server.url(QStringLiteral("/update.txt"));

    window.update_Click();

    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(fakes.shell.started, QStringList{folder.file(QStringLiteral("update.exe"))});
}
