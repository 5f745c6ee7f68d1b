/*
 * Tests start-up: the splash's hand-over to the main window, the single-instance lock, the About
 * and splash windows, the main window's deferred start-up and the reading of the settings file.
 * The splash's Timer1 and the main window's Timer3 are ticked by hand so each step can be checked
 * between ticks. The lock lives in the temporary folder as phonexa.lock; a lock held by a live
 * QLockFile refuses the start, while one left by a finished process is taken over silently.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/richtext/RichTextBox.h"
#include "shell/InstanceLock.h"
#include "shell/ProductSite.h"
#include "tests/support/Mouse.h"

#include <QLockFile>
#include <QProcess>
#include <QTimer>

TEST_F(ShellTest, SplashShowsTheMainWindowOnTheThirdTick) {
    ASSERT_TRUE(start().Form_Load());
    start().show();
    start().Timer1->start();
    // Two ticks leave the main window unmade; the third makes and shows it and stops Timer1.
    start().Timer1_Timer();
    start().Timer1_Timer();
    EXPECT_FALSE(mainWindow);
    start().Frame1_Click(); // hiding the splash early does not stop the hand-over
    EXPECT_FALSE(start().isVisible());
    start().Timer1_Timer();
    ASSERT_TRUE(mainWindow);
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(start().Timer1->isActive());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(ShellTest, SecondInstanceIsRefused) {
    // A QLockFile held on the same path stands for a running instance: Form_Load returns false,
    // shows a critical message and records exit code 0.
    QLockFile first(folder.file(QStringLiteral("phonexa.lock")));
    ASSERT_TRUE(first.tryLock(0));
    EXPECT_FALSE(start().Form_Load());
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("已经有实例在运行！"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_EQ(fakes.programExit.exits, std::vector<int>{0});
    EXPECT_FALSE(mainWindow);
}

TEST_F(ShellTest, LockOfACrashedInstanceIsTakenOver) {
    QProcess gone;
    // Runs "true" and waits for it to end, to get the PID of a process that no longer runs.
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // A lock as this machine writes it, left by a process that no longer runs.
    const QString path = folder.file(QStringLiteral("phonexa.lock"));
    QByteArray lines;
    {
        // Locking once yields the file as QLockFile writes it; its first line is then replaced by
        // the finished process's PID.
        QLockFile own(path);
        ASSERT_TRUE(own.tryLock(0));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        lines = written.readAll();
    }
    folder.write(QStringLiteral("phonexa.lock"), QByteArray::number(pid) + lines.mid(lines.indexOf('\n')));
    EXPECT_TRUE(start().Form_Load());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(ShellTest, AboutWindowOpensAgainAndAgain) {
    frmMain& w = main();
    for (int i = 0; i < 2; ++i) {
        // A zero-delay timer queues a Frame1 click that closes the About window once events run;
        // doing it twice checks the window opens again and Timer1 is not left running.
        QTimer::singleShot(0, &start(), [this] { start().Frame1_Click(); });
        chooseMenuItem(w, QStringLiteral("mnuHelpAbout"));
        EXPECT_FALSE(start().isVisible());
    }
    EXPECT_FALSE(start().Timer1->isActive());
}

TEST_F(ShellTest, SplashLinkOpensTheSiteAndKeepsTheWindow) {
    start().show();
    // Label12 opens the product's home page and keeps the splash; a click on Frame1 hides it.
    leftClick(start().Label12);
    EXPECT_EQ(fakes.shell.opened, QStringList{ProductSite::home()});
    EXPECT_TRUE(start().isVisible());
    leftClick(start().Frame1);
    EXPECT_FALSE(start().isVisible());
}

TEST_F(ShellTest, DeferredStartUpArrangesPanelsAndLoadsTheWordList) {
    // started() includes the deferred start-up: top and symbol panels closed, side panel open with
    // "<<", two words loaded and Timer3 stopped.
    frmMain& w = started();
    EXPECT_FALSE(w.mnuviewzhedie->isChecked());
    EXPECT_FALSE(w.Frame1.Visible());
    EXPECT_FALSE(w.Frame0.Visible());
    EXPECT_FALSE(w.mnuviewline->isChecked());
    EXPECT_FALSE(w.Frmadd.Visible());
    EXPECT_TRUE(w.mnuleft->isChecked());
    EXPECT_TRUE(w.Frame3.Visible());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("<<"));
    EXPECT_EQ(w.Listword.count(), 2);
    EXPECT_FALSE(w.Timer3->isActive());
    // A further tick loads nothing again, so the count stays at two.
    w.Timer3_Timer(); // later ticks do nothing
    EXPECT_EQ(w.Listword.count(), 2);
}

// The deferred start-up comes a second after the first show; the panels are arranged before that
// show, so they are never drawn over each other and the editor.
TEST_F(ShellTest, FirstShowDrawsThePanelsAsTheStartUpLeavesThem) {
    frmMain& w = main();
    w.show();
    // The panels are in their start-up state and the side panel lies right of the editor without
    // overlapping it.
    const auto arranged = [&w] {
        const QRect editor = w.Rich1->geometry();
        return !w.Frame1.Visible() && !w.Frame0.Visible() && !w.Frmadd.Visible() && w.Frame3.Visible() &&
               w.Label1->text() == QStringLiteral("<<") && w.Frame3->geometry().left() >= editor.right() &&
               !w.Frame3->geometry().intersects(editor);
    };
    EXPECT_TRUE(arranged());
    // No words are loaded until Timer3 fires.
    EXPECT_EQ(w.Listword.count(), 0);
    w.Timer3_Timer();
    EXPECT_TRUE(arranged());
    EXPECT_FALSE(w.mnuviewzhedie->isChecked());
    EXPECT_FALSE(w.mnuviewline->isChecked());
    EXPECT_EQ(w.Listword.count(), 2);
}

TEST_F(ShellTest, MissingWordListEndsTheProgram) {
    // Without dictionary.txt, start-up shows a message naming the file and records exit code 0.
    QFile::remove(folder.file(QStringLiteral("dictionary.txt")));
    started();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown[0].prompt.contains(QStringLiteral("dictionary.txt")));
    EXPECT_EQ(fakes.programExit.exits, std::vector<int>{0});
}

TEST_F(ShellTest, LoadReadsTheSettings) {
    // canshu4 becomes outputPlacement and canshu2 the left bracket; both stop flags end up true.
    folder.write(QStringLiteral("canshushezhi.txt"), "canshu2=[\r\ncanshu4=dangqian\r\n[end]\r\n");
    main();
    EXPECT_EQ(Module1::outputPlacement, QStringLiteral("dangqian"));
    EXPECT_EQ(Module1::leftBracket, QStringLiteral("["));
    EXPECT_TRUE(Module1::stopAnnotateFlag);
    EXPECT_TRUE(Module1::stopInsertFlag);
}
