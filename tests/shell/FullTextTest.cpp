/*
 * Drives the main window's full-document annotation command end to end, writing a settings file
 * before each start, then checks the rewritten text, the lists it fills, the locking and unlocking
 * of the controls, and the progress window. The fixture's fake yields count the run's steps across
 * runs and fire callbacks at chosen step numbers; that is how mid-run checks, stop clicks and a
 * window close are injected. Module1's stop flags and font switch are shared by all tests, so the
 * tests that set them directly put them back. The last tests drive the progress window's two-stage
 * stop label on its own.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/richtext/RichTextBox.h"
#include "shell/Frmjincheng.h"
#include "tests/support/Mouse.h"

#include <QDir>

#include <QLabel>
#include <QToolBar>

#include <gmock/gmock.h>

namespace {
// Passes a Latin-1 notation literal through Module1::ToNewNotation so that expectations match the
// form the run writes into the text.
QString code(const char* raw) {
    return Module1::ToNewNotation(QString::fromLatin1(raw));
}
} // namespace

class FullTextTest : public ShellTest {
protected:
    // Writes the settings file with the given value on the canshu4 line before started() is
    // called, then loads the text into the new window.
    frmMain& ready(const QString& text, const char* placement = "dangqian") {
        folder.write(QStringLiteral("canshushezhi.txt"),
                     QByteArray("canshu1=new\r\ncanshu2=[\r\ncanshu4=") + placement + "\r\n[end]\r\n");
        frmMain& w = started();
        w.Rich1->setText(text);
        return w;
    }
    // Few of its words are known, so the insertion stays short.
    static constexpr int kBlockWords = 5002;
    // Each block is "the cat" plus 5000 "qq", which makes 5002 words; seventy blocks make 350140
    // words, so a run is long enough to reach the steps the tests aim at.
    static QString longText() {
        return (QStringLiteral("the cat ") + QStringLiteral("qq ").repeated(kBlockWords - 2)).repeated(70);
    }
    // Checks the six controls that every run, whether it finishes, stops or fails, must leave
    // enabled.
    static bool unlocked(frmMain& w) {
        return w.Rich1->isEnabled() && w.tbToolBar->isEnabled() && w.Frame0->isEnabled() &&
               w.mnupiliang->isEnabled() && w.mnuFileExit->isEnabled() &&
               w.mnufile->menuAction()->isEnabled();
    }
};

// Each word is followed by its bracketed notation and spaces, and List5 gets 4 and 8. After the
// run both stop flags are true again and the progress window is hidden, with the finished title.
TEST_F(FullTextTest, AnnotatesTheWholeDocumentInline) {
    frmMain& w = ready(QStringLiteral("the cat"));
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(w.Rich1->text(), QStringLiteral("the[") + code("DE") + QStringLiteral("]  cat[") + code("kAt") +
                                   QStringLiteral("] "));
    EXPECT_EQ(w.List5, (QList<int>{4, 8}));
    EXPECT_TRUE(unlocked(w));
    EXPECT_FALSE(w.progressWindow().isVisible());
    EXPECT_EQ(w.progressWindow().windowTitle(), QStringLiteral("植入完成：100%"));
    EXPECT_TRUE(Module1::stopAnnotateFlag);
    EXPECT_TRUE(Module1::stopInsertFlag);
    EXPECT_TRUE(fakes.shell.opened.isEmpty()); // Lucida off: no page
}

TEST_F(FullTextTest, LucidaSettingWritesAndOpensThePage) {
    frmMain& w = ready(QStringLiteral("cat"));
    Module1::useLucidaFont = true;
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    // The font switch is cleared straight after the run so that later tests start with it off.
    Module1::useLucidaFont = false;
    EXPECT_EQ(fakes.shell.opened, QStringList{folder.file(QStringLiteral("tmpHTML.htm"))});
    EXPECT_TRUE(folder.read(QStringLiteral("tmpHTML.htm")).endsWith("</span>  </body></html>\r\n"));
}

TEST_F(FullTextTest, EmptyDocumentDoesNothing) {
    // The document holds only spaces, so the progress window never gets a title and the text stays
    // as it was.
    frmMain& w = ready(QStringLiteral("   "));
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_FALSE(w.progressWindow().isVisible());
    EXPECT_TRUE(w.progressWindow().windowTitle().isEmpty());
    EXPECT_EQ(w.Rich1->text(), QStringLiteral("   "));
}

TEST_F(FullTextTest, PlacementNamingNoLayoutUnlocksTheWindow) {
    // Uppercase UP, unlike the lowercase up used below, leaves the text untouched, yet every
    // control must still be released.
    frmMain& w = ready(QStringLiteral("the cat"), "UP");
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(w.Rich1->text(), QStringLiteral("the cat"));
    EXPECT_TRUE(unlocked(w));
    EXPECT_FALSE(w.progressWindow().isVisible());
}

TEST_F(FullTextTest, WindowIsLockedDuringTheRun) {
    frmMain& w = ready(longText());
    bool lockedSeen = false;
    // Step 1 is the run's first yield, so by then the controls must be locked and the progress
    // window shown.
    fakes.yields.at(1, [&] {
        lockedSeen = !w.Rich1->isEnabled() && !w.Frame0->isEnabled() && !w.mnupiliang->isEnabled() &&
                     !w.mnuviewzhedie->isEnabled() && !w.mnuedit->menuAction()->isEnabled() &&
                     w.progressWindow().isVisible();
    });
    // This item is disabled before the run, so the unlock must restore its earlier state rather
    // than enable it.
    w.mnuviewline->setEnabled(false); // stays as it was after the run
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(fakes.yields.arrived, std::vector<int>{1});
    EXPECT_TRUE(lockedSeen);
    EXPECT_TRUE(unlocked(w));
    EXPECT_FALSE(w.mnuviewline->isEnabled());
}

TEST_F(FullTextTest, FirstStopClickKeepsWhatWasFound) {
    const QString text = longText();
    frmMain& w = ready(text);
    // One step a word: the click comes after three blocks and the next "the".
    fakes.yields.at(kBlockWords * 3 + 1, [&] { w.progressWindow().Label3_Click(); });
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(fakes.yields.arrived, std::vector<int>{kBlockWords * 3 + 1});
    // Three blocks give 6 found words and the click step's own "the" makes 7; all of them are
    // inserted, so the text has one '[' per entry.
    EXPECT_EQ(w.List4.size(), 3 * 2 + 1);
    EXPECT_EQ(w.Rich1->text().count(u'['), w.List4.size());
    EXPECT_TRUE(unlocked(w));
}

TEST_F(FullTextTest, SecondStopClickStopsTheInsertion) {
    const QString text = longText();
    frmMain& w = ready(text);
    fakes.yields.at(kBlockWords * 3 + 1, [&] {
        // The first click stops the search and the second stops the insertion, so the entries stay
        // listed but the text is left exactly as it was.
        w.progressWindow().Label3_Click();
        w.progressWindow().Label3_Click();
    });
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(fakes.yields.arrived, std::vector<int>{kBlockWords * 3 + 1});
    EXPECT_EQ(w.List4.size(), 3 * 2 + 1);
    EXPECT_EQ(w.Rich1->text(), text.left(text.size()));
    EXPECT_TRUE(unlocked(w));
    EXPECT_TRUE(Module1::stopAnnotateFlag);
}

TEST_F(FullTextTest, StopClickArrivesDuringTheInsertion) {
    const QString text = QStringLiteral("the cat ").repeated(50);
    frmMain& w = ready(text);
    // A whole run first: its last steps, one a word, are the insertion's, which works from the last word
    // back.
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    ASSERT_EQ(w.List4.size(), 100);
    const int runSteps = fakes.yields.steps;
    ASSERT_GT(runSteps, 100);
    w.Rich1->setText(text);
    // The step counter carries on across runs: the second run starts after runSteps steps, its
    // search takes runSteps - 100, and the click lands on the insertion's tenth step. Nine words
    // are inserted, the cat of pair 46 and pairs 47 to 50, so the first 45 pairs come through
    // unchanged.
    const int clickStep = runSteps + (runSteps - 100) + 10;
    fakes.yields.at(clickStep, [&] {
        w.progressWindow().Label3_Click();
        w.progressWindow().Label3_Click();
    });
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(fakes.yields.arrived, std::vector<int>{clickStep});
    const QString result = w.Rich1->text();
    EXPECT_EQ(result.count(u'['), 9);
    EXPECT_TRUE(result.startsWith(QStringLiteral("the cat ").repeated(45) + QStringLiteral("the cat[")));
    EXPECT_TRUE(unlocked(w));
}

TEST(Frmjincheng, TwoStageStop) {
    Frmjincheng window;
    // No run sets the flags here, so they are set by hand after load().
    window.load();
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
    // The first click clears only the search flag, relabels the label and keeps the window up; the
    // second clears the insertion flag, disables the label and hides the window.
    window.Label3_Click();
    EXPECT_FALSE(Module1::stopAnnotateFlag);
    EXPECT_TRUE(Module1::stopInsertFlag);
    EXPECT_EQ(window.Label3->text(), QStringLiteral("停止植入"));
    EXPECT_TRUE(window.isVisible());
    window.Label3_Click();
    EXPECT_FALSE(Module1::stopInsertFlag);
    EXPECT_FALSE(window.Label3->isEnabled());
    EXPECT_FALSE(window.isVisible());
    Module1::stopInsertFlag = true;
    window.Label3_Click(); // a late click changes nothing
    EXPECT_TRUE(Module1::stopInsertFlag);
    // load() resets the label's text and enables it again for the next run.
    window.load();
    EXPECT_EQ(window.Label3->text(), QStringLiteral("停止"));
    EXPECT_TRUE(window.Label3->isEnabled());
    // Restored because the flag is shared with later tests.
    Module1::stopAnnotateFlag = true;
}

TEST_F(FullTextTest, StopClickIsSeenWhileTranscriptionLinesAreBuilt) {
    // Each line is 31 characters plus CRLF, and the up placement builds one List31 entry per line.
    frmMain& w = ready(QStringLiteral("the cat the cat the cat the cat\r\n").repeated(3000), "up");
    // A line and its five appended blanks take a step a character: the click comes in line 11.
    fakes.yields.at(36 * 10 + 5, [&] { w.progressWindow().Label3_Click(); });
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(fakes.yields.arrived, std::vector<int>{36 * 10 + 5});
    ASSERT_EQ(w.List31.size(), 3000);
    EXPECT_EQ(w.List31.count(w.List31.first()), 10);
    EXPECT_NE(w.List31[10], w.List31.first());
    // Lines after the click get a single blank.
    EXPECT_EQ(w.List31.count(QStringLiteral(" ")), 3000 - 11);
    // Even after the stop, the text holds two CRLFs per original line.
    EXPECT_EQ(w.Rich1->text().count(QStringLiteral("\r\n")), 2 * 3000);
    EXPECT_TRUE(unlocked(w));
}

TEST_F(FullTextTest, UnwritableWorkFileEndsTheRunUnrebuiltAndReported) {
    // A folder in place of the work file fails the write whatever the user's rights.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("putcenter.txt")));
    // The file inside keeps the folder non-empty.
    folder.write(QStringLiteral("putcenter.txt/old.txt"), "old text");
    // Both placements hit the failed write. Each must leave the text unchanged, show one critical
    // message naming the file and open nothing.
    for (const char* placement : {"up", "down"}) {
        // Cleared on each pass so that the size check counts only this run's message.
        fakes.messageBox.shown.clear();
        frmMain& w = ready(QStringLiteral("the cat"), placement);
        chooseMenuItem(w, QStringLiteral("mnupiliang"));
        EXPECT_EQ(w.Rich1->text(), QStringLiteral("the cat")) << placement;
        EXPECT_TRUE(unlocked(w)) << placement;
        EXPECT_FALSE(w.progressWindow().isVisible()) << placement;
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u) << placement;
        EXPECT_TRUE(fakes.messageBox.shown[0].prompt.contains(QStringLiteral("putcenter.txt")));
        EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
        EXPECT_TRUE(fakes.shell.opened.isEmpty()) << placement;
    }
}

TEST_F(FullTextTest, QuittingDuringARunStopsItAndOpensNothing) {
    // Each of four placements gets one quit, and restart() at the end of each pass gives the next
    // one a fresh window.
    for (const char* placement : {"dangqian", "up", "self", "word1"}) {
        fakes.programExit.exits.clear();
        frmMain& w = ready(longText(), placement);
        const QString before = w.Rich1->text();
        Module1::useLucidaFont = true;
        bool closed = false;
        // The counter carries on from earlier runs, so adding one targets this run's very next
        // yield.
        const int step = fakes.yields.steps + 1;
        // close() during the run must succeed, exit with code 0 once and open no page, even with
        // the font switch on.
        fakes.yields.at(step, [&] { closed = w.close(); });
        chooseMenuItem(w, QStringLiteral("mnupiliang"));
        EXPECT_THAT(fakes.yields.arrived, ::testing::Contains(step)) << placement;
        Module1::useLucidaFont = false;
        // The interrupted run can leave the flags cleared, so they are set back for the next pass.
        Module1::stopAnnotateFlag = true;
        Module1::stopInsertFlag = true;
        EXPECT_TRUE(closed) << placement;
        EXPECT_EQ(fakes.programExit.exits, std::vector<int>{0}) << placement;
        EXPECT_TRUE(fakes.shell.opened.isEmpty()) << placement;
        // The appended layout adds what it listed before the stop below the text, as a stop click does.
        if (std::string_view(placement) == "self")
            EXPECT_TRUE(w.Rich1->text().startsWith(before));
        else
            EXPECT_EQ(w.Rich1->text(), before) << placement;
        EXPECT_FALSE(w.progressWindow().isVisible()) << placement;
        restart();
    }
}

TEST_F(FullTextTest, ProgressWindowStartsCentredOverTheMainWindowWithoutTheLastFigure) {
    frmMain& w = ready(QStringLiteral("the cat"));
    // The main window is placed and shown so that its frame has a known centre to compare against.
    w.setGeometry(200, 150, 800, 600);
    w.show();
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    ASSERT_EQ(w.progressWindow().windowTitle(), QStringLiteral("植入完成：100%"));
    // Reloading clears the finished title; a gap of up to two pixels between the centres allows
    // for rounding.
    w.progressWindow().load();
    EXPECT_TRUE(w.progressWindow().windowTitle().isEmpty());
    const QPoint offset = w.progressWindow().frameGeometry().center() - w.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    w.progressWindow().unload();
}

TEST(Frmjincheng, StopLabelClicksStayInTheLabel) {
    Frmjincheng window;
    window.load();
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
    // Real mouse clicks on the label must take the same two steps as direct Label3_Click calls.
    leftClick(window.Label3);
    EXPECT_FALSE(Module1::stopAnnotateFlag);
    EXPECT_TRUE(Module1::stopInsertFlag);
    leftClick(window.Label3);
    EXPECT_FALSE(Module1::stopInsertFlag);
    EXPECT_FALSE(window.isVisible());
    // Both flags are restored for later tests.
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
}
