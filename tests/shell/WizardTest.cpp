/*
 * Tests the start wizard (Form3) and every window that its buttons and the main menu items open.
 * StartOptions decides from the arguments and PHONEXA_NO_WIZARD whether the wizard appears at
 * start. withWizard builds frmMain from a plain start, so a direct Timer3_Timer call shows it.
 * Most tests queue a zero-delay QTimer before acting: it fires inside the modal loop the action
 * starts, inspects or closes the modal window, and lets the action return. Two tables pair each
 * opener with a window object name, a modality and a predicate on its state, all checked through
 * openedBy. Other tests cover placement beside the wizard, reuse of open windows, locking during a
 * long run, and the messages for an empty document.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/richtext/RichTextBox.h"
#include "shell/Form1.h"
#include "shell/Form3.h"
#include "shell/WizardPlacement.h"
#include "tests/shell/OpenedWindow.h"
#include "tools/lexicon/Form4.h"
#include "tools/text/Form9.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

TEST(StartOptions, WizardIsLeftOutBySwitchOrEnvironment) {
    // The first argument is the program name, so "--no-wizard" alone there does not count. An
    // environment value of "0" leaves the wizard on.
    const struct {
        const char* name;
        QStringList arguments;
        const char* environment;
        bool wizard;
    } cases[] = {
        {"plain start", {u"phonexa"_s}, nullptr, true},
        {"switch", {u"phonexa"_s, u"--no-wizard"_s}, nullptr, false},
        {"switch after a file", {u"phonexa"_s, u"a.rtf"_s, u"--no-wizard"_s}, nullptr, false},
        {"program named like the switch", {u"--no-wizard"_s}, nullptr, true},
        {"environment", {u"phonexa"_s}, "1", false},
        {"environment off", {u"phonexa"_s}, "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh, empty environment per case keeps the real process environment out of the
        // result.
        QProcessEnvironment environment;
        if (c.environment)
            environment.insert(u"PHONEXA_NO_WIZARD"_s, QString::fromLatin1(c.environment));
        EXPECT_EQ(StartOptions::from(c.arguments, environment).wizardAtStart, c.wizard);
    }
}

class WizardTest : public ShellTest {
protected:
    // The main window as a plain start makes it, with the wizard.
    frmMain& withWizard() {
        // Replaces the fixture's mainWindow, so the fixture owns and destroys it like any other
        // main window.
        mainWindow = std::make_unique<frmMain>(fakes.services(), start());
        return *mainWindow;
    }
};

TEST_F(WizardTest, ShownOnceModallyAfterTheWordListLoads) {
    frmMain& w = withWizard();
    int shown = 0;
    qsizetype words = 0;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(0, &w, [&] {
        if (auto* wizard = qobject_cast<Form3*>(QApplication::activeModalWidget())) {
            ++shown;
            // Read while the wizard is up. Two words means the word list finished loading before
            // the wizard was shown.
            words = w.Listword.count();
            modality = wizard->windowModality();
            wizard->close();
        }
    });
    w.Timer3_Timer();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(words, 2);
    // Modal to the main window alone: the tool windows it opens modelessly stay usable.
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_FALSE(w.wizard().isVisible());
    // Timer3 is stopped after its first run. The second direct call below must not show the wizard
    // again, so shown stays 1.
    EXPECT_FALSE(w.Timer3->isActive());
    w.Timer3_Timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
}

TEST_F(WizardTest, MissingWordListEndsTheProgramWithoutTheWizard) {
    // Removed before construction, so the start step finds no word list. It must exit with code 0
    // through the fake and show no modal window.
    QFile::remove(folder.file(u"dictionary.txt"_s));
    frmMain& w = withWizard();
    bool shown = false;
    QTimer::singleShot(0, &w, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    w.Timer3_Timer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(fakes.programExit.exits, std::vector<int>{0});
}

TEST_F(WizardTest, HelpMenuShowsTheSameWizardModelessly) {
    frmMain& w = started();
    // The Help item shows the wizard without modality. Reopening after close must give the same
    // object, not a new one.
    chooseMenuItem(w, u"mnuxiangdao"_s);
    Form3& wizard = w.wizard();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(wizard.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    wizard.close();
    chooseMenuItem(w, u"mnuxiangdao"_s);
    EXPECT_EQ(&w.wizard(), &wizard);
    EXPECT_TRUE(wizard.isVisible());
    wizard.close();
}

TEST_F(WizardTest, WindowTellsHowToReopenItAndStaysOnTopAtTheRightEdge) {
    frmMain& w = started();
    Form3& wizard = w.wizard();
    EXPECT_EQ(wizard.windowTitle(), u"功能向导（从帮助－打开向导 可打开本窗口）"_s);
    EXPECT_EQ(wizard.Skinlb1->text(), u"从主窗口打开文档或输入内容后进行如下操作"_s);
    EXPECT_TRUE(wizard.windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect area = w.screen()->availableGeometry();
    const int sidePanel = qRound(w.Frame3.Width() / Twips::kPerPixel);
    // QRect::right() is the last pixel, hence + 1. The side panel's width is Frame3's twips
    // converted to pixels, and frame edge plus panel must meet the area's edge within one pixel.
    EXPECT_NEAR(wizard.frameGeometry().right() + 1 + sidePanel, area.right() + 1, 1);
    EXPECT_GE(wizard.x(), area.left());
}

// Wherever the main window stands, the wizard is level with its editor and left of its side panel: the
// main window's title bar with its buttons, its menus, its toolbar and its keys are never under it.
TEST_F(WizardTest, MainWindowsTitleBarMenusAndToolbarStayClear) {
    frmMain& w = started();
    w.show();
    // Filling the screen's width, and a smaller window lower down.
    for (const QRect at : {QRect(0, 0, 1011, 700), QRect(20, 150, 620, 420)}) {
        SCOPED_TRACE(at.y());
        w.setGeometry(at);
        chooseMenuItem(w, u"mnuxiangdao"_s);
        Form3& wizard = w.wizard();
        const QRect frame = wizard.frameGeometry();
        // The frame may not start above the toolbar's bottom edge, in global coordinates.
        EXPECT_GE(frame.top(), w.tbToolBar->mapToGlobal(QPoint(0, w.tbToolBar->height())).y());
        EXPECT_TRUE(w.screen()->availableGeometry().contains(frame));
        // The frame may not overlap the side panel Frame3 at its global position.
        EXPECT_FALSE(frame.intersects(QRect(w.Frame3->mapToGlobal(QPoint(0, 0)), w.Frame3->size())));
        wizard.close();
    }
}
TEST_F(WizardTest, BatchButtonOnlyHints) {
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    // The first button only shows an information hint; the document text must come back unchanged.
    w.wizard().Command[0]->click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, u"点击主窗口，按键盘上的\u3000F3"_s);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Information);
    EXPECT_EQ(fakes.messageBox.shown[0].title, u"友情提示"_s);
    EXPECT_EQ(w.Rich1->text(), u"the cat"_s);
}

namespace {

// What a button or menu item opens: the window, modal or not, and what it shows.
struct OpenerCase {
    const char* command; // a wizard button or a menu item
    const char* window;
    bool modal;
    // The default accepts any window, for entries where only the name and modality are checked.
    std::function<bool(QWidget&)> state = [](QWidget&) { return true; };
};

void PrintTo(const OpenerCase& c, std::ostream* out) {
    *out << c.command;
}

// Also false when the window has no button of that name.
bool checked(QWidget& window, const char* option) {
    auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(option));
    return button && button->isChecked();
}

// True only when the title matches and the named text box is both present and visible.
bool titled(QWidget& window, const QString& title, const char* box) {
    auto* shown = window.findChild<QWidget*>(QString::fromLatin1(box));
    return window.windowTitle() == title && shown && shown->isVisible();
}

// The finder buttons of the phonetic statistics window that are shown.
QStringList findersShown(QWidget& window) {
    // The order comes from the fixed name list, not from stacking, so comparisons with a
    // QStringList depend on that order.
    QStringList shown;
    for (const char* name : {"Command1", "Command2", "Command3", "Command5", "Command6"})
        if (auto* b = window.findChild<QPushButton*>(QString::fromLatin1(name)); b && b->isVisible())
            shown << b->objectName();
    return shown;
}

bool heightInTwips(QWidget& window, int twips) {
    // The pixel height is converted to twips and may differ from the target by up to one pixel's
    // worth, allowing for rounding.
    return std::abs(window.height() * Twips::kPerPixel - twips) <= Twips::kPerPixel;
}

// The shared predicate for every entry that opens the converter.
const auto converter = [](QWidget& w) { return w.windowTitle() == u"音标转换器"_s; };

// Entries are in button order from Command2 on; Command1 only shows a hint and is tested
// separately. Each statistics button shows just its own finder.
const OpenerCase kWizardButtons[] = {
    {"Command2", "Form2", true, [](QWidget& w) { return checked(w, "Option7"); }},
    {"Command3", "Form6", false,
     [](QWidget& w) { return w.findChild<QPushButton*>(u"cmdtranslate"_s)->isVisible(); }},
    {"Command4", "Form9", true, [](QWidget& w) { return findersShown(w) == QStringList{u"Command3"_s}; }},
    {"Command5", "Frmconvert", true, converter},
    {"Command6", "Frmnumber", true, [](QWidget& w) { return titled(w, u"标数字"_s, "Text1"); }},
    {"Command7", "Form9", true, [](QWidget& w) { return findersShown(w) == QStringList{u"Command2"_s}; }},
    {"Command8", "Form9", true, [](QWidget& w) { return findersShown(w) == QStringList{u"Command1"_s}; }},
    {"Command9", "Form9", true, [](QWidget& w) { return findersShown(w) == QStringList{u"Command5"_s}; }},
    {"Command10", "Form9", true, [](QWidget& w) { return findersShown(w) == QStringList{u"Command6"_s}; }},
    {"Command11", "Form8", true},
    {"Command12", "Form1", true},
    {"Command13", "Frmconvert", true, converter},
    {"Command14", "Frmconvert", true, converter},
    {"Command15", "Frmconvert", true, converter},
    {"Command16", "Frmnumber", true, [](QWidget& w) { return titled(w, u"标年份"_s, "Text2"); }},
    {"Command17", "Frmnumber", true, [](QWidget& w) { return titled(w, u"标电话号码"_s, "Text3"); }},
    {"Command18", "Form2", true, [](QWidget& w) { return checked(w, "Option1"); }},
    {"Command19", "Form2", true, [](QWidget& w) { return checked(w, "Option2"); }},
    {"Command20", "Form4", false, [](QWidget& w) { return checked(w, "Option1") && heightInTwips(w, 2175); }},
};

// The same windows reached from the menus; here the statistics finders and some others open
// without modality.
const OpenerCase kMenuOpeners[] = {
    {"mnuset", "Form1", true},
    {"mnutooloption", "Form1", true},
    {"mnuconvert", "Frmconvert", true, converter},
    {"mnupiliangzhuanhuan", "Frmpiliangzhuanhuan", false},
    {"mnushuzi", "Frmnumber", true, [](QWidget& w) { return titled(w, u"标数字"_s, "Text1"); }},
    {"mnuyear", "Frmnumber", true, [](QWidget& w) { return titled(w, u"标年份"_s, "Text2"); }},
    {"mnutele", "Frmnumber", true, [](QWidget& w) { return titled(w, u"标电话号码"_s, "Text3"); }},
    {"mnuguanli", "Form2", true, [](QWidget& w) { return checked(w, "Option1"); }},
    {"mnuguanli2", "Form2", true, [](QWidget& w) { return checked(w, "Option2"); }},
    {"mnuguanli3", "Form2", false, [](QWidget& w) { return checked(w, "Option7"); }},
    {"mnutoolword", "Form4", false,
     [](QWidget& w) { return checked(w, "Option1") && heightInTwips(w, 2175); }},
    {"mnutoolphonetic", "Form4", false,
     [](QWidget& w) { return checked(w, "Option2") && heightInTwips(w, 5610); }},
    {"mnujieshi", "Form5", true},
    {"mnupjieshi", "Form5", false},
    {"mnutrans", "Form6", false,
     [](QWidget& w) { return w.findChild<QPushButton*>(u"cmdtranslate"_s)->isVisible(); }},
    {"mnupfanyi", "Form6", false,
     [](QWidget& w) { return w.findChild<QPushButton*>(u"cmdtranslate"_s)->isVisible(); }},
    {"mnucitongji", "Form8", true},
    {"mnuptongji", "Form8", true},
    {"mnuyinbiaotongji", "Form9", false,
     [](QWidget& w) { return findersShown(w) == QStringList{u"Command3"_s}; }},
    {"mnulong", "Form9", false, [](QWidget& w) { return findersShown(w) == QStringList{u"Command2"_s}; }},
    {"mnuzhongdu", "Form9", false, [](QWidget& w) { return findersShown(w) == QStringList{u"Command1"_s}; }},
    {"mnucizhongyin", "Form9", false,
     [](QWidget& w) { return findersShown(w) == QStringList{u"Command5"_s}; }},
    {"mnuchengyinjie", "Form9", false,
     [](QWidget& w) { return findersShown(w) == QStringList{u"Command6"_s}; }},
};

// The separate suites below share this TearDown.
class Openers : public WizardTest, public ::testing::WithParamInterface<OpenerCase> {
protected:
    void TearDown() override {
        // Modeless windows shown by one case must not count as opened by the next.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->close();
    }
};

std::string caseNameOf(const ::testing::TestParamInfo<OpenerCase>& info) {
    // caseName, declared outside this file, builds each instance's name from its table index and
    // its command name.
    return caseName(info.index, info.param.command);
}

} // namespace

// Two suites over one fixture give the two tables their own test names.
class WizardButtons : public Openers {};
class MenuOpeners : public Openers {};

TEST_P(WizardButtons, OpenTheirWindowInTheirMode) {
    const OpenerCase& c = GetParam();
    frmMain& w = started();
    // The document gets text so the tools that need content open their window instead of warning.
    w.Rich1->setText(u"the cat"_s);
    Form3& wizard = w.wizard();
    auto* button = wizard.findChild<QPushButton*>(QString::fromLatin1(c.command));
    ASSERT_NE(button, nullptr);

    bool state = false;
    // openedBy runs the click, hands the window it opens to the lambda and returns that window's
    // name and modality.
    const OpenedWindow opened = openedBy(
        &w, [&] { button->click(); }, [&](QWidget& window) { state = c.state(window); });
    EXPECT_EQ(opened.name, QString::fromLatin1(c.window));
    EXPECT_EQ(opened.modal, c.modal);
    EXPECT_TRUE(state);
    // A button that opens its window must not also show a message box.
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, WizardButtons, ::testing::ValuesIn(kWizardButtons), caseNameOf);

TEST_P(MenuOpeners, OpenTheirWindowInTheirMode) {
    const OpenerCase& c = GetParam();
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    bool state = false;
    const OpenedWindow opened = openedBy(
        &w, [&] { chooseMenuItem(w, QString::fromLatin1(c.command)); },
        [&](QWidget& window) { state = c.state(window); });
    EXPECT_EQ(opened.name, QString::fromLatin1(c.window));
    EXPECT_EQ(opened.modal, c.modal);
    EXPECT_TRUE(state);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuOpeners, ::testing::ValuesIn(kMenuOpeners), caseNameOf);

TEST_F(WizardTest, ButtonsCarryTheirCaptions) {
    // Captions in button order: entry i belongs to wizard.Command[i], the button named Command
    // followed by i + 1.
    const char16_t* captions[] = {
        u"批量标音", u"管理系统音标", u"翻译文档", u"按音节归类单词", u"音标转换",
        u"标数字",   u"长音",         u"重音",     u"次重音",         u"成音节",
        u"词汇统计", u"设置参数",     u"13——>15",  u"15——>13",        u"13——>KK",
        u"标年份",   u"标电话号码",   u"添加音标", u"管理自定义",     u"搜字母组合读音",
    };
    Form3& wizard = started().wizard();
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        SCOPED_TRACE(i + 1);
        QPushButton* button = wizard.Command[i];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), u"Command"_s + QString::number(i + 1));
        EXPECT_EQ(button->text(), QString::fromUtf16(captions[i]));
    }
}

TEST_F(WizardTest, SecondOpeningOfAnOpenSearchWindowRerunsItsStepsOnIt) {
    frmMain& w = started();
    // The menu opens the search window in the mode with Option2 checked. Command20 must reuse that
    // same window, switching it to Option1 and to a height of 2175 twips.
    chooseMenuItem(w, u"mnutoolphonetic"_s);
    Form4& search = w.searchWindow();
    ASSERT_TRUE(search.isVisible());
    EXPECT_TRUE(checked(search, "Option2"));
    w.wizard().findChild<QPushButton*>(u"Command20"_s)->click();
    EXPECT_EQ(&w.searchWindow(), &search);
    EXPECT_TRUE(search.isVisible());
    EXPECT_TRUE(checked(search, "Option1"));
    EXPECT_TRUE(heightInTwips(search, 2175));
    search.close();
}

TEST_F(WizardTest, ButtonsWaitWhileARunHoldsTheDocument) {
    frmMain& w = started();
    chooseMenuItem(w, u"mnuxiangdao"_s);
    Form3& wizard = w.wizard();
    // About 900,000 characters (60 copies of "the cat " plus 5000 "qq "), long enough for the
    // batch run to yield.
    w.Rich1->setText((u"the cat "_s + u"qq "_s.repeated(5000)).repeated(60));
    bool lockedSeen = false;
    // Runs at the run's first yield point: the wizard and its twelfth button must be disabled
    // while the run holds the document.
    fakes.yields.at(1, [&] { lockedSeen = !wizard.isEnabled() && !wizard.Command[11]->isEnabled(); });
    chooseMenuItem(w, u"mnupiliang"_s);
    // Exactly one yield point is reached, and afterwards the wizard is enabled and visible again.
    EXPECT_EQ(fakes.yields.arrived, std::vector<int>{1});
    EXPECT_TRUE(lockedSeen);
    EXPECT_TRUE(wizard.isEnabled());
    EXPECT_TRUE(wizard.isVisible());
    wizard.close();
}

// Each window a button opens goes beside the wizard where the screen leaves room; one too large for
// that is kept above the wizard while it is shown.
TEST_F(WizardTest, OpenedWindowsGoBesideTheWizardOrAboveIt) {
    frmMain& w = started();
    w.show();
    w.Rich1->setText(u"the cat"_s);
    chooseMenuItem(w, u"mnuxiangdao"_s);
    Form3& wizard = w.wizard();
    const QRect area = wizard.screen()->availableGeometry();
    // Button numbers are 1-based, so each one indexes Command at button - 1.
    for (const int button : {2, 6, 12, 19}) {
        SCOPED_TRACE(button);
        QRect placed;
        WizardPlacement::Spot expected{};
        bool keptAbove = false;
        // The window's native window may go once it is closed.
        QPointer<QWindow> shown;
        const OpenedWindow opened = openedBy(
            &w, [&] { wizard.Command[static_cast<std::size_t>(button - 1)]->click(); },
            [&](QWidget& window) {
                placed = window.frameGeometry();
                // The expected spot is computed from the window's actual frame size while it is
                // shown, against the wizard's current frame.
                expected = WizardPlacement::opened(area, wizard.frameGeometry(), placed.size());
                shown = window.windowHandle();
                keptAbove = shown->transientParent() == wizard.windowHandle();
            });
        ASSERT_TRUE(opened.modal);
        EXPECT_EQ(placed.topLeft(), expected.topLeft);
        // The window is held above the wizard, with the wizard as its transient parent, exactly
        // when no clear spot beside it exists.
        EXPECT_EQ(keptAbove, !expected.clear);
        if (expected.clear) {
            EXPECT_FALSE(placed.intersects(wizard.frameGeometry()));
        }
        // Closed, it is no longer held above the wizard.
        EXPECT_TRUE(!shown || shown->transientParent() != wizard.windowHandle());
    }
    wizard.close();
}

TEST_F(WizardTest, EmptyDocumentIsNotCountedWithTheWizardsOwnWords) {
    frmMain& w = started();
    // Command[10] on an empty document opens no window and shows one information message instead.
    const OpenedWindow opened = openedBy(&w, [&] { w.wizard().Command[10]->click(); });
    EXPECT_TRUE(opened.name.isEmpty());
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, u"文档界面还没有内容，有内容后再统计"_s);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Information);
    EXPECT_EQ(fakes.messageBox.shown[0].title, u"友情提示"_s);
    fakes.messageBox.shown.clear();
    // The menu route for the same count gives its own message for an empty document.
    chooseMenuItem(w, u"mnucitongji"_s);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, u"当前文档界面内容为空，不必统计"_s);
}

TEST_F(WizardTest, FinderButtonsAddUp) {
    frmMain& w = started();
    w.Rich1->setText(u"the cat"_s);
    QStringList shown;
    const auto inspect = [&](QWidget& window) { shown = findersShown(window); };
    // Command[6] shows only Command2. Command[7] then adds Command1 to it rather than replacing
    // it, so the finders add up across openings.
    openedBy(
        &w, [&] { w.wizard().Command[6]->click(); }, inspect);
    EXPECT_EQ(shown, QStringList{u"Command2"_s});
    openedBy(
        &w, [&] { w.wizard().Command[7]->click(); }, inspect);
    EXPECT_EQ(shown, (QStringList{u"Command1"_s, u"Command2"_s}));
    // The menu shows the open window first; the buttons it had stay.
    chooseMenuItem(w, u"mnuchengyinjie"_s);
    EXPECT_EQ(findersShown(w.statisticsWindow()), (QStringList{u"Command1"_s, u"Command2"_s, u"Command6"_s}));
    chooseMenuItem(w, u"mnulong"_s);
    EXPECT_EQ(findersShown(w.statisticsWindow()), (QStringList{u"Command1"_s, u"Command2"_s, u"Command6"_s}));
    w.statisticsWindow().close();
}
