/*
 * Drives the main window through its menus and handlers with the fixture's fakes, then checks
 * resize layout, the exit prompt, the status-bar link, the recent-file menu, the menu bar and the
 * toolbar. Layout tests resize the widget and then call Form_Resize directly, comparing positions
 * in twips within one pixel's worth. The exit test queues message-box answers: a cancelled exit
 * leaves the window, text and files alone, while a confirmed one records exit code 0 and deletes
 * some copies. Recent files are checked as menu captions and as the value stored in the fake
 * settings.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/richtext/RichTextBox.h"
#include "shell/ToolbarIcons.h"

#include <QCloseEvent>
#include <QImage>
#include <QToolBar>

// Once mnuleft hides the side panel, the editor is expected to span the window width less 200
// twips.
TEST_F(ShellTest, ResizeWithTheSidePanelHidden) {
    frmMain& w = started();
    chooseMenuItem(w, QStringLiteral("mnuleft"));
    EXPECT_FALSE(w.Frame3.Visible());
    w.resize(900, 600);
    // Form_Resize is called by hand so the layout runs now, not when a resize event would arrive.
    w.Form_Resize();
    EXPECT_NEAR(w.Rich1.Width(), w.Width() - 200, Twips::kPerPixel);
}

TEST_F(ShellTest, ResizeWithTheSymbolPanelShown) {
    frmMain& w = started();
    chooseMenuItem(w, QStringLiteral("mnuviewline"));
    EXPECT_TRUE(w.Frmadd.Visible());
    w.resize(900, 600);
    w.Form_Resize();
    // With the symbol panel shown, the editor's height is the window's less the toolbar and status
    // bar, plus 50, and its width leaves room for the side panel and a 150-twip margin.
    EXPECT_NEAR(w.Rich1.Height(), w.Height() - w.tbToolBar.Height() - w.sbStatusBar.Height() + 50,
                Twips::kPerPixel);
    EXPECT_NEAR(w.Rich1.Width(), w.Width() - w.Frame3.Width() - 150, Twips::kPerPixel);
    EXPECT_NEAR(w.Frame3.Left(), w.Rich1.Left() + w.Rich1.Width(), Twips::kPerPixel);
    // The symbol panel follows the editor's width to within one twip.
    EXPECT_NEAR(w.Frmadd.Width(), w.Rich1.Width(), 1);
}

TEST_F(ShellTest, NarrowWindowSkipsTheFailingStepOnly) {
    frmMain& w = started();
    // The editor width before the resize, which the skipped step must leave untouched.
    const float before = w.Rich1.Width();
    // The minimum size is cleared so the resize can really reach 50 pixels.
    w.setMinimumSize(0, 0);
    w.resize(50, 600); // 750 twips: narrower than the side panel and its margin
    w.Form_Resize();
    ASSERT_LT(w.Width(), w.Frame3.Width() + 150);
    // The editor width step is the one left undone, yet the steps after it still run: the top
    // panel takes the window width and the editor sits 50 twips under the toolbar.
    EXPECT_EQ(w.Rich1.Width(), before);
    EXPECT_NEAR(w.Frame1.Width(), w.Width(), 1);
    EXPECT_NEAR(w.Rich1.Top(), w.tbToolBar.Top() + w.tbToolBar.Height() + 50, 1);
}

TEST_F(ShellTest, ShutdownAsksAndDeletesTemporaryCopiesOnlyWhenItEnds) {
    frmMain& w = started();
    w.show();
    // Only the two tmp…rtf files are expected to go at exit; keep.rtf and the .txt copy stay.
    for (const char* name : {"tmp1.rtf", "tmpab.rtf", "keep.rtf", "tmp2.txt"})
        folder.write(QString::fromLatin1(name), "x");
    const auto exists = [&](const char* name) {
        return QFile::exists(folder.file(QString::fromLatin1(name)));
    };
    // A Cancel answer keeps the window open with its text and records no exit.
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    w.Rich1->setText(QStringLiteral("my text"));
    chooseMenuItem(w, QStringLiteral("mnuFileExit"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Rich1->text(), QStringLiteral("my text"));
    // A word processor may still have a copy open while the program goes on.
    EXPECT_TRUE(exists("tmp1.rtf"));
    EXPECT_TRUE(exists("tmpab.rtf"));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("您确定要退出吗?"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, 289);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(fakes.programExit.exits.empty());

    // An Ok answer records one exit with code 0 and only then removes the temporary copies.
    fakes.messageBox.queueAnswer(MsgBox::Ok);
    chooseMenuItem(w, QStringLiteral("mnuFileExit"));
    EXPECT_EQ(fakes.programExit.exits, std::vector<int>{0});
    EXPECT_FALSE(exists("tmp1.rtf"));
    EXPECT_FALSE(exists("tmpab.rtf"));
    EXPECT_TRUE(exists("keep.rtf"));
    EXPECT_TRUE(exists("tmp2.txt"));
}

TEST_F(ShellTest, StatusBarPanelOneOpensTheWebPage) {
    frmMain& w = started();
    // Panel 2 hands nothing to the shell; only panel 1 opens the page.
    w.sbStatusBar_PanelClick(2);
    EXPECT_TRUE(fakes.shell.opened.isEmpty());
    w.sbStatusBar_PanelClick(1);
    ASSERT_EQ(fakes.shell.opened.size(), 1);
    EXPECT_TRUE(fakes.shell.opened[0].endsWith(QStringLiteral("articlecenter/article.asp?id=225")));
}

TEST_F(ShellTest, RecentFileMenu) {
    frmMain& w = started();
    EXPECT_EQ(w.mlastfile[0]->text(), QStringLiteral("无历史文件"));
    EXPECT_FALSE(w.mnuclearlist->isVisible());
    // Five files go in, but four entries show, newest first with &1 to &4 accelerators, so /a.rtf
    // drops off.
    for (const char* path : {"/a.rtf", "/b.rtf", "/c.rtf", "/d.rtf", "/e.rtf"})
        w.recentFiles().AddRecentFile(QString::fromLatin1(path));
    QStringList shown;
    for (QAction* item : w.mlastfile)
        shown << item->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&1 /e.rtf"), QStringLiteral("&2 /d.rtf"),
                                  QStringLiteral("&3 /c.rtf"), QStringLiteral("&4 /b.rtf")}));
    // Clearing brings back the placeholder entry and hides the other entries and the clear item.
    chooseMenuItem(w, QStringLiteral("mnuclearlist"));
    EXPECT_EQ(w.mlastfile[0]->text(), QStringLiteral("无历史文件"));
    EXPECT_FALSE(w.mlastfile[1]->isVisible());
    EXPECT_FALSE(w.mnuclearlist->isVisible());
    // After the clear, a new file is expected under the key File3 of the recentfiles section.
    w.recentFiles().AddRecentFile(QStringLiteral("/f.rtf"));
    EXPECT_EQ(fakes.settings.get(QStringLiteral("PhonexaDesk"), QStringLiteral("recentfiles"),
                                 QStringLiteral("File3"), {}),
              QStringLiteral("/f.rtf"));
}

TEST_F(ShellTest, MenuBarHasEveryTopLevelMenu) {
    frmMain& w = main();
    QStringList names;
    for (QAction* a : w.menuBar()->actions())
        names << a->objectName();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("mnufile"), QStringLiteral("mnuedit"), QStringLiteral("mnuview"),
                           QStringLiteral("mnubiaozhu"), QStringLiteral("mnuzizhu"),
                           QStringLiteral("mnutran"), QStringLiteral("mnutongji"), QStringLiteral("mnugeshi"),
                           QStringLiteral("mnuHelp"), QStringLiteral("mnuattach")}));
    EXPECT_EQ(w.mnupiliang->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(w.mnupiliang->text(), QStringLiteral("全文批量标注(&P)"));
    EXPECT_EQ(w.mnuHelpAbout->text(), QStringLiteral("关于...(&A) "));
}

TEST_F(ShellTest, ToolbarButtonsShowPicturesOfTheirCommands) {
    frmMain& w = started();
    int buttons = 0;
    for (QAction* a : w.tbToolBar->actions()) {
        if (a->isSeparator())
            continue;
        ++buttons;
        EXPECT_FALSE(a->icon().pixmap(16).isNull()) << a->objectName().toStdString();
    }
    // Fifteen non-separator buttons, each with a 16-pixel picture.
    EXPECT_EQ(buttons, 15);
    // Without a desktop theme our drawings stand in: each distinct, and greyed when disabled.
    using ToolbarIcons::Picture;
    QList<QImage> seen;
    // Every Picture value up to Colour is drawn; each must differ from those before it and from
    // its own Disabled rendering.
    for (int i = 0; i <= int(Picture::Colour); ++i) {
        const QIcon icon = ToolbarIcons::drawn(Picture(i));
        const QImage normal = icon.pixmap(16).toImage();
        EXPECT_FALSE(seen.contains(normal)) << i;
        EXPECT_NE(normal, icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage()) << i;
        seen.append(normal);
    }
}
