/*
 * Tests the tool windows reached from the main window for ownership, reuse, stacking and the
 * wizard's position. The fixture's open helper runs either a menu item or a wizard button. A
 * zero-delay timer closes any modal window the helper opens, so the call returns and reports
 * whether one was shown. TearDown closes every visible top-level widget, so modeless windows from
 * one test don't leak into the next. The stack cases run a sequence of openers against the one
 * statistics window (Form9). After each step they check which of its run buttons, which share one
 * place, is the one on top.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/richtext/RichTextBox.h"
#include "shell/Form3.h"
#include "tools/lexicon/Form2.h"
#include "tools/text/Form6.h"
#include "tools/text/Form9.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class ToolWindowsTest : public ShellTest {
protected:
    // Top-level windows here have no owner, so closing the main window would not close them; each
    // is closed explicitly.
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->close();
    }

    // Runs a menu item, or clicks a wizard button ("Command4"); a modal window it opens is closed once
    // shown, and whether one was shown is returned.
    bool open(frmMain& w, const QString& opener) {
        // Stays false unless the timer finds an active modal widget when it fires.
        bool modal = false;
        QTimer::singleShot(0, &w, [&modal] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                modal = true;
                shown->close();
            }
        });
        // Object names beginning with "Command" are taken as wizard buttons; everything else is
        // taken as a menu item.
        if (opener.startsWith(u"Command"))
            w.wizard().findChild<QPushButton*>(opener)->click();
        else
            chooseMenuItem(w, opener);
        // When nothing modal was shown, this lets the queued timer fire now, so modal is final
        // before it is returned.
        QCoreApplication::processEvents();
        return modal;
    }

    // The run button a click in the buttons' shared place reaches.
    static QString runButtonOnTop(Form9& window) {
        // childAt returns the topmost visible child at the point, so among the stacked run buttons
        // the one on top wins; an empty name means nothing is there.
        const QWidget* hit = window.childAt(window.Command1->geometry().center());
        return hit ? hit->objectName() : QString();
    }
};

// One step: the opener to run and the run button expected on top afterwards.
struct Step {
    const char* opener;
    const char* onTop;
};

struct StackCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

// The sequences revisit earlier openers, so raising a button must work again after others have
// been on top; the last sequence mixes menu items and wizard buttons.
const StackCase kStackCases[] = {
    {"MenuEachFinderInTurn",
     {{"mnuyinbiaotongji", "Command3"},
      {"mnulong", "Command2"},
      {"mnuzhongdu", "Command1"},
      {"mnucizhongyin", "Command5"},
      {"mnuchengyinjie", "Command6"},
      {"mnuyinbiaotongji", "Command3"},
      {"mnulong", "Command2"}}},
    {"WizardEachFinderInTurn",
     {{"Command4", "Command3"},
      {"Command7", "Command2"},
      {"Command8", "Command1"},
      {"Command9", "Command5"},
      {"Command10", "Command6"},
      {"Command4", "Command3"}}},
    {"WizardAfterMenu", {{"mnuchengyinjie", "Command6"}, {"Command8", "Command1"}, {"mnulong", "Command2"}}},
};

class RunButtonStack : public ToolWindowsTest, public ::testing::WithParamInterface<StackCase> {};

} // namespace

// The document gets text so the finders have content. Each step closes the statistics window, so
// the next opener opens it again.
TEST_P(RunButtonStack, ButtonTheOpenerShowsIsTheOneOnTop) {
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.opener);
        open(w, QString::fromLatin1(step.opener));
        Form9& stats = w.statisticsWindow();
        EXPECT_EQ(runButtonOnTop(stats), QString::fromLatin1(step.onTop));
        stats.close();
    }
}

// Instances are named after each sequence, e.g. RunButtonStack/Form9/WizardAfterMenu.
INSTANTIATE_TEST_SUITE_P(Form9, RunButtonStack, ::testing::ValuesIn(kStackCases),
                         [](const ::testing::TestParamInfo<StackCase>& info) {
                             return std::string(info.param.name);
                         });

// The two windows are created through their accessors without being shown. The font replacement
// window is found by scanning, and it must exist exactly once.
TEST_F(ToolWindowsTest, ToolWindowsHaveNoOwner) {
    frmMain& w = started();
    EXPECT_EQ(w.glossWindow().parentWidget(), nullptr);
    EXPECT_EQ(w.statisticsWindow().parentWidget(), nullptr);
    chooseMenuItem(w, u"mnupiliangzhuanhuan"_s);
    int found = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == u"Frmpiliangzhuanhuan") {
            ++found;
            EXPECT_EQ(top->parentWidget(), nullptr);
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(ToolWindowsTest, GlossWindowOpenedFromTheStartWizardTakesClicks) {
    // Built from a plain start, so Timer3_Timer shows the wizard modally, unlike started().
    mainWindow = std::make_unique<frmMain>(fakes.services(), start());
    frmMain& w = *mainWindow;
    w.show();
    bool wizardShown = false;
    bool ticked = true;
    // This runs inside the wizard's modal loop. It opens the gloss window with the third button
    // and clicks Check1 while the wizard is still up.
    QTimer::singleShot(0, &w, [&] {
        auto* wizard = qobject_cast<Form3*>(QApplication::activeModalWidget());
        if (!wizard)
            return;
        wizardShown = true;
        wizard->Command[2]->click();
        Form6& gloss = w.glossWindow();
        // Through the window system, which holds back input from windows a modal one blocks.
        QTest::mouseClick(gloss.windowHandle(), Qt::LeftButton, {},
                          gloss.Check1->mapTo(&gloss, gloss.Check1->rect().center()));
        // Read straight after the click, before the wizard closes.
        ticked = gloss.Check1->isChecked();
        wizard->close();
    });
    // Called directly rather than waiting for Timer3; it returns once the timer lambda has closed
    // the wizard.
    w.Timer3_Timer();
    EXPECT_TRUE(wizardShown);
    EXPECT_TRUE(w.glossWindow().isVisible());
    EXPECT_FALSE(ticked) << "the click reached the gloss window while the wizard was up";
}

// The wizard's buttons that show a window modally bring one already open modelessly to the front
// instead of running it a second time.
TEST_F(ToolWindowsTest, WizardBringsAnOpenWindowForwardInsteadOfShowingItModally) {
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    // Each case pairs a menu item that opens a window modelessly with the wizard button that opens
    // the same window.
    const struct {
        const char* menu;
        const char* button;
        std::function<QWidget&()> window;
    } cases[] = {
        {"mnulong", "Command4", [&]() -> QWidget& { return w.statisticsWindow(); }},
        {"mnuguanli3", "Command2", [&]() -> QWidget& { return w.entriesWindow(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // open returning false confirms the menu item showed the window without a modal loop.
        EXPECT_FALSE(open(w, QString::fromLatin1(c.menu)));
        QWidget& window = c.window();
        ASSERT_TRUE(window.isVisible());
        // A window shown modally a second time while open is modal without being the active modal
        // window; it is closed to end the nested loop.
        bool shownModally = false;
        // This fires either in a nested modal loop the button started or during the processEvents
        // call below.
        QTimer::singleShot(0, &w, [&] {
            shownModally = window.isModal();
            if (shownModally)
                window.close();
        });
        w.wizard().findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(shownModally);
        EXPECT_TRUE(window.isVisible());
        // The accessor must still return the same object, so no second instance was made.
        EXPECT_EQ(&c.window(), &window);
        window.close();
    }
    // The last button that brought the statistics window forward was Command4, and it leaves
    // Command3 on top, as in the stack cases.
    EXPECT_EQ(runButtonOnTop(w.statisticsWindow()), u"Command3"_s);
}

TEST_F(ToolWindowsTest, WizardReopensAtTheRightEdgeWhereverItWasLeft) {
    frmMain& w = started();
    chooseMenuItem(w, u"mnuxiangdao"_s);
    Form3& wizard = w.wizard();
    const QPoint placed = wizard.pos();
    // Moves the wizard 200 pixels left and 100 up. Reopening must put it back at its computed
    // spot, not where it was left.
    wizard.move(placed - QPoint(200, 100));
    ASSERT_NE(wizard.pos(), placed);
    wizard.close();
    chooseMenuItem(w, u"mnuxiangdao"_s);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.pos(), placed);
}
