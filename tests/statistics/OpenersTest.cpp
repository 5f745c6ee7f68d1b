/*
 * Checks, through the main window's menu, that each statistics and gloss item opens its window in
 * the expected state. The statistics window is one shared Form9 whose run buttons are unhidden as
 * their items are chosen. The vocabulary item opens Form8 modally. The gloss item reuses the main
 * window's Form6, List4 and progress window.
 */
#include "platform/richtext/RichTextBox.h"
#include "shell/Frmjincheng.h"
#include "tests/shell/ShellFixture.h"
#include "tools/text/Form6.h"
#include "tools/text/Form8.h"
#include "tools/text/Form9.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

class OpenersTest : public ShellTest {
protected:
    // Both flags start set, the state a finished gloss run leaves them in.
    OpenersTest() {
        Module1::stopAnnotateFlag = true;
        Module1::stopInsertFlag = true;
    }
    // Uses isHidden rather than isVisible so the answer depends on each button's own hidden state;
    // names come out in a fixed button order.
    static std::vector<QString> visibleRunButtons(Form9& w) {
        std::vector<QString> out;
        for (QPushButton* b : {w.Command1, w.Command2, w.Command5, w.Command6, w.Command3})
            if (!b->isHidden())
                out.push_back(b->objectName());
        return out;
    }
};

TEST_F(OpenersTest, FinderOpenersKeepEarlierButtonsVisible) {
    frmMain& w = started();
    chooseMenuItem(w, QStringLiteral("mnulong"));
    Form9& stats = w.statisticsWindow();
    EXPECT_TRUE(stats.isVisible());
    EXPECT_EQ(visibleRunButtons(stats), std::vector<QString>{QStringLiteral("Command2")});
    chooseMenuItem(w, QStringLiteral("mnuzhongdu"));
    EXPECT_EQ(visibleRunButtons(stats),
              (std::vector<QString>{QStringLiteral("Command1"), QStringLiteral("Command2")}));
    EXPECT_EQ(&w.statisticsWindow(), &stats);
}

TEST_F(OpenersTest, MenuRowsRunTheirOpeners) {
    frmMain& w = started();
    const std::pair<const char*, const char*> rows[] = {
        {"mnuyinbiaotongji", "Command3"}, {"mnucizhongyin", "Command5"}, {"mnuchengyinjie", "Command6"}};
    for (const auto& [item, button] : rows) {
        chooseMenuItem(w, QLatin1String(item));
        EXPECT_FALSE(w.statisticsWindow().findChild<QPushButton*>(QLatin1String(button))->isHidden()) << item;
    }
    // The statistics menu holds seven actions, the second of them a separator.
    EXPECT_EQ(w.mnutongji->actions().size(), 7);
    EXPECT_EQ(w.mnutongji->actions()[1]->objectName(), QStringLiteral("mnutongjiline"));
    EXPECT_TRUE(w.mnutongji->actions()[1]->isSeparator());
}

TEST_F(OpenersTest, VocabularyOpenerRefusesAnEmptyDocument) {
    frmMain& w = started();
    w.Rich1->setText(QString());
    chooseMenuItem(w, QStringLiteral("mnuptongji"));
    ASSERT_EQ(fakes.messageBox.shown.size(), 1U);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("当前文档界面内容为空，不必统计"));
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Information);

    w.Rich1->setText(QStringLiteral("cat"));
    bool shownModal = false;
    // Because the vocabulary window is modal, the zero-delay timer fires inside its event loop. It
    // records whether a Form8 is the active modal widget and closes it; without this the menu call
    // would block.
    QTimer::singleShot(0, &w, [&] {
        auto* form = qobject_cast<Form8*>(QApplication::activeModalWidget());
        shownModal = form != nullptr;
        if (form)
            form->close();
    });
    chooseMenuItem(w, QStringLiteral("mnucitongji"));
    EXPECT_TRUE(shownModal);
    // A non-empty document adds no message.
    EXPECT_EQ(fakes.messageBox.shown.size(), 1U);
}

TEST_F(OpenersTest, GlossOpenerShowsTheStartButtonAgain) {
    frmMain& w = started();
    w.Rich1->setText(QStringLiteral("the cat"));
    chooseMenuItem(w, QStringLiteral("mnupfanyi"));
    Form6& gloss = w.glossWindow();
    EXPECT_TRUE(gloss.isVisible());
    EXPECT_TRUE(gloss.cmdtranslate->isVisible());
    gloss.Check1->setChecked(false);
    gloss.cmdtranslate_Click();
    // The gloss fills the main window's List4, and afterwards its progress window is hidden with
    // the completion caption as title.
    EXPECT_EQ(gloss.Rich1->text(), QStringLiteral("the(\u8fd9) cat(\u732b)  "));
    EXPECT_EQ(w.List4, (QStringList{QStringLiteral("\u8fd9"), QStringLiteral("\u732b")}));
    EXPECT_FALSE(w.progressWindow().isVisible());
    EXPECT_EQ(w.progressWindow().windowTitle(), QStringLiteral("翻译完成：100%"));
    EXPECT_FALSE(gloss.cmdtranslate->isVisible());
    // Choosing the gloss item again shows the start button, while the length option stays hidden.
    chooseMenuItem(w, QStringLiteral("mnutrans"));
    EXPECT_TRUE(gloss.cmdtranslate->isVisible());
    EXPECT_FALSE(gloss.Check1->isVisible());
}

TEST_F(OpenersTest, MainWindowStaysUsableAndItsAnnotationWaitsForTheGloss) {
    folder.write(QStringLiteral("canshushezhi.txt"),
                 "canshu1=old\r\ncanshu2=[\r\ncanshu4=dangqian\r\n[end]\r\n");
    frmMain& w = started();
    // 15000 lines of 20 words make 300000 words. At the first yield the main text box, mnupiliang
    // and the progress window must be usable, and triggering mnupiliang there must neither change
    // the text nor cut the gloss short.
    const QString text = (QStringLiteral("the cat ").repeated(10) + QStringLiteral("\r\n")).repeated(15000);
    w.Rich1->setText(text);
    Form6& gloss = w.glossWindow();
    gloss.Check1->setChecked(false);
    bool usable = false;
    fakes.yields.at(1, [&] {
        usable = w.Rich1->isEnabled() && w.mnupiliang->isEnabled() && w.progressWindow().isVisible();
        w.mnupiliang->trigger();
    });
    gloss.cmdtranslate_Click();
    EXPECT_EQ(fakes.yields.arrived, std::vector<int>{1});
    EXPECT_TRUE(usable);
    EXPECT_EQ(w.Rich1->text(), text);
    EXPECT_EQ(w.List4.size(), 300000);
    EXPECT_EQ(gloss.Rich1->text().count(u'('), 300000);
}
