#include "tests/shell/ShellFixture.h"

#include "platform/richtext/RichTextBox.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A command that hands a file or page to the desktop, with no program there to take it.
struct HandOverCase {
    const char* name;
    const char* placement; // the output placement the run command uses
    std::function<void(frmMain&, TempFolder&)> command;
    QString prompt; // what the message starts with
    bool fileStays; // the handed file is on disk after the message
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kNoProgram = u"没有找到可以打开此文件的程序。文件保存在："_s;

const HandOverCase kCases[] = {
    {"WordProcessorCopy", "dangqian", [](frmMain& w, TempFolder&) { chooseMenuItem(w, u"mnuintoword"_s); },
     kNoProgram, true},
    {"Help", "dangqian",
     [](frmMain& w, TempFolder& folder) {
         folder.write(u"help.doc"_s, "{\\rtf1 help}");
         chooseMenuItem(w, u"mnuHelpSearchForHelpOn"_s);
     },
     kNoProgram, true},
    {"HelpMissing", "dangqian",
     [](frmMain& w, TempFolder&) { chooseMenuItem(w, u"mnuHelpSearchForHelpOn"_s); }, u"找不到文件："_s,
     false},
    {"HtmlPage", "dangqian",
     [](frmMain& w, TempFolder&) {
         Module1::useLucidaFont = true;
         chooseMenuItem(w, u"mnupiliang"_s);
         Module1::useLucidaFont = false;
     },
     kNoProgram, true},
    {"WordExport", "word1", [](frmMain& w, TempFolder&) { chooseMenuItem(w, u"mnupiliang"_s); }, kNoProgram,
     true},
    {"SitePage", "dangqian", [](frmMain& w, TempFolder&) { w.sbStatusBar_PanelClick(1); },
     u"没有找到可以打开网页的程序："_s, false},
};

class HandOvers : public ShellTest, public ::testing::WithParamInterface<HandOverCase> {
protected:
    void TearDown() override {
        // The word processor's copies live in a folder of their own, which the user keeps.
        for (const QString& path : fakes.shell.opened)
            if (path.endsWith(u".docx"))
                QDir(QFileInfo(path).path()).removeRecursively();
    }
};

} // namespace

TEST_P(HandOvers, NoProgramToOpenItIsToldWithTheFileThatStays) {
    const HandOverCase& c = GetParam();
    folder.write(u"canshushezhi.txt"_s,
                 QByteArray("canshu1=new\r\ncanshu2=[\r\ncanshu4=") + c.placement + "\r\n[end]\r\n");
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    fakes.shell.succeed = false;
    c.command(w, folder);

    ASSERT_EQ(fakes.shell.opened.size(), 1);
    const QString target = fakes.shell.opened[0];
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const auto& shown = fakes.messageBox.shown[0];
    EXPECT_TRUE(shown.prompt.startsWith(c.prompt)) << shown.prompt.toStdString();
    EXPECT_TRUE(shown.prompt.endsWith(QDir::toNativeSeparators(target))) << shown.prompt.toStdString();
    EXPECT_EQ(shown.title, u"友情提示"_s);
    EXPECT_EQ(QFileInfo::exists(target), c.fileStays);
    EXPECT_TRUE(w.Rich1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Shell, HandOvers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShellTest, HandOverThatOpensSaysNothing) {
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    chooseMenuItem(w, u"mnuintoword"_s);
    EXPECT_EQ(fakes.shell.opened.size(), 1);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// The desktop's answer comes after the command returned: the window answers meanwhile, and the user
// hears of a copy no program took when the answer comes, not before.
TEST_F(ShellTest, WindowAnswersWhileTheDesktopLooksForAProgram) {
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    fakes.shell.holdAnswers = true;
    fakes.shell.succeed = false;
    chooseMenuItem(w, u"mnuintoword"_s);
    ASSERT_EQ(fakes.shell.opened.size(), 1);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    // A second command goes through while the first answer is awaited.
    chooseMenuItem(w, u"mnuintoword"_s);
    EXPECT_EQ(fakes.shell.opened.size(), 2);
    EXPECT_TRUE(w.Rich1->isEnabled());
    fakes.shell.answerHeld();
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_TRUE(fakes.messageBox.shown[0].prompt.endsWith(QDir::toNativeSeparators(fakes.shell.opened[0])));
    EXPECT_TRUE(fakes.messageBox.shown[1].prompt.endsWith(QDir::toNativeSeparators(fakes.shell.opened[1])));
}

TEST_F(ShellTest, AnswerAfterTheWindowClosedTellsNothing) {
    started().Rich1->setText(u"the cat"_s);
    fakes.shell.holdAnswers = true;
    fakes.shell.succeed = false;
    chooseMenuItem(main(), u"mnuintoword"_s);
    restart();
    fakes.shell.answerHeld();
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}
