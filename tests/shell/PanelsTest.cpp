/*
 * Checks the on-screen key panels: what each key types, and how the top, side and symbol panels
 * open, switch, blink and fit beside the editor. The helper typed clears the editor, runs one key
 * press, selects the whole text and reads back the text with the selection's font and colour, so
 * every key test compares the same three values. The top panel has two pages, Frame1 shown by
 * itself as page A and Frame0 as page B, switched by Label17 and Label18 and closed by Label20.
 * Timers are ticked by hand, and colour choices come from answers queued on the fake dialogs.
 */
#include "tests/shell/ShellFixture.h"

#include "annotation/PhoneticFont.h"
#include "platform/richtext/RichTextBox.h"
#include "shell/ForeColor.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
// The text a key typed, with the font and colour of that text; colour is -1 when the editor
// reports none.
struct Typed {
    QString text;
    QString font;
    int color;
};

// The editor is cleared first so the text read back is only what press typed; selecting all of it
// makes the font and colour those of the typed text.
Typed typed(frmMain& w, const std::function<void()>& press) {
    w.Rich1->setText(QString());
    press();
    w.Rich1->setSelStart(0);
    w.Rich1->setSelLength(static_cast<int>(w.Rich1->text().size()));
    return {w.Rich1->text(), w.Rich1->selFontName().value_or(QString()), w.Rich1->selColor().value_or(-1)};
}
} // namespace

TEST_F(ShellTest, PhoneticKeysOfEveryPanel) {
    frmMain& w = started();
    struct Case {
        QPushButton* key;
        const char* code;
    };
    // Expected codes for keys across the four phonetic key sets; some codes, such as "3:", come
    // from keys of two sets.
    const std::vector<Case> cases = {
        {w.cmdnew[66], ":"},   {w.cmdnew[67], "7"},     {w.cmdnew[68], "5"},    {w.Command1[62], ":"},
        {w.Command1[63], "5"}, {w.Command1[64], "7"},   {w.Command1[40], "3:"}, {w.cmdnew[17], "3:"},
        {w.Command1[0], "dV"}, {w.Command1[61], "ju:"}, {w.cmdnew1[0], "A"},    {w.cmdnew1[47], "r"},
        {w.c1[8], "G"},        {w.c1[29], "B"},         {w.cmdnew[0], "B:"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.key, nullptr);
        const Typed t = typed(w, [&] { c.key->click(); });
        EXPECT_EQ(t.text, QString::fromLatin1(c.code)) << c.key->objectName().toStdString();
        EXPECT_EQ(t.font, PhoneticFont::family());
        // Every phonetic key is expected to type in the phonetic font and in Label5's foreground
        // colour.
        EXPECT_EQ(t.color, foreColor(w.Label5));
    }
}

TEST_F(ShellTest, SidePanelAndPageBTypeTheSame) {
    frmMain& w = started();
    const Typed side = typed(w, [&] { w.cmdnew1_Click(0); }); // "A"
    // Key 28 of page B is expected to type exactly as key 0 of the side panel.
    const Typed pageB = typed(w, [&] { w.Command1_Click(28); });
    EXPECT_EQ(side.text, pageB.text);
    EXPECT_EQ(side.font, pageB.font);
    EXPECT_EQ(side.color, pageB.color);
}

TEST_F(ShellTest, SymbolAndBracketKeys) {
    frmMain& w = started();
    // Symbol keys take their colour from Label6, set here before the press.
    setForeColor(w.Label6, 0x0000FF);
    const Typed tick = typed(w, [&] { w.Commandadd[67]->click(); });
    EXPECT_EQ(tick.text, QStringLiteral("√"));
    EXPECT_EQ(tick.font, QStringLiteral("Times New Roman"));
    EXPECT_EQ(tick.color, 0x0000FF);
    EXPECT_EQ(typed(w, [&] { w.Commandadd_Click(117); }).text, QStringLiteral("Ⅻ"));
    // Symbol key 0 types nothing.
    EXPECT_EQ(typed(w, [&] { w.Commandadd_Click(0); }).text, QString());
    const Typed bracket = typed(w, [&] { w.Command2->click(); });
    EXPECT_EQ(bracket.text, QStringLiteral("["));
    EXPECT_EQ(bracket.font, QStringLiteral("Times New Roman"));
}

TEST_F(ShellTest, OutOfTableKeyDeletesTheSelection) {
    frmMain& w = started();
    w.Rich1->setText(QStringLiteral("abc"));
    w.Rich1->setSelStart(0);
    w.Rich1->setSelLength(3);
    // Pressing key 50 of this set removes the selected "abc" and types nothing in its place.
    w.cmdnew_Click(50);
    EXPECT_EQ(w.Rich1->text(), QString());
}

TEST_F(ShellTest, TopPanelMovesTheEditorAndBack) {
    frmMain& w = started();
    const float top = w.Rich1.Top();
    const float height = w.Rich1.Height();
    chooseMenuItem(w, QStringLiteral("mnuviewzhedie"));
    EXPECT_TRUE(w.mnuviewzhedie->isChecked());
    EXPECT_TRUE(w.Frame1.Visible());
    EXPECT_FALSE(w.Frame0.Visible()); // page B waits behind "切换"
    // Opening the top panel pushes the editor down by the panel's height and shrinks it by the
    // same amount; closing restores both exactly.
    EXPECT_FLOAT_EQ(w.Rich1.Top(), top + w.Frame1.Height());
    EXPECT_FLOAT_EQ(w.Rich1.Height(), height - w.Frame1.Height());
    chooseMenuItem(w, QStringLiteral("mnuviewzhedie"));
    EXPECT_FLOAT_EQ(w.Rich1.Top(), top);
    EXPECT_FLOAT_EQ(w.Rich1.Height(), height);
}

TEST_F(ShellTest, SidePanelOnTheRightWidensTheEditorInPlace) {
    frmMain& w = started();
    const float left = w.Rich1.Left();
    const float width = w.Rich1.Width();
    chooseMenuItem(w, QStringLiteral("mnuleft"));
    EXPECT_FALSE(w.Frame3.Visible());
    EXPECT_FLOAT_EQ(w.Rich1.Left(), left);
    // Hiding the side panel keeps the editor's left edge and adds the panel's width to it.
    EXPECT_FLOAT_EQ(w.Rich1.Width(), width + w.Frame3.Width());
}

TEST_F(ShellTest, FoldLabelHidesItselfOnceRight) {
    frmMain& w = started();
    const float frameLeft = w.Frame3.Left();
    // Clicking Label1 hides only the label; the side panel stays where it was and the menu item
    // still hides it afterwards.
    w.Label1_Click();
    EXPECT_TRUE(w.Label1->isHidden());
    EXPECT_FLOAT_EQ(w.Frame3.Left(), frameLeft);
    chooseMenuItem(w, QStringLiteral("mnuleft"));
    EXPECT_FALSE(w.Frame3.Visible());
}

TEST_F(ShellTest, PageSwitchAndClose) {
    frmMain& w = started();
    chooseMenuItem(w, QStringLiteral("mnuviewzhedie"));
    w.Label17_Click();
    EXPECT_TRUE(w.Frame0.Visible());
    EXPECT_FALSE(w.Frame1.Visible());
    // Switching to page B also sets lblcaidan to "3".
    EXPECT_EQ(w.lblcaidan->text(), QStringLiteral("3"));
    w.Label18_Click();
    EXPECT_TRUE(w.Frame1.Visible());
    EXPECT_FALSE(w.Frame0.Visible());
    // Label20 closes both pages and unchecks the menu item.
    w.Label20_Click();
    EXPECT_FALSE(w.mnuviewzhedie->isChecked());
    EXPECT_FALSE(w.Frame1.Visible());
    EXPECT_FALSE(w.Frame0.Visible());
}

TEST_F(ShellTest, ManualPanelBlinksTwiceAndStaysOpen) {
    frmMain& w = started();
    // mnuhand opens the top panel and starts Timer2, whose ticks are then run by hand.
    chooseMenuItem(w, QStringLiteral("mnuhand"));
    EXPECT_TRUE(w.mnuviewzhedie->isChecked());
    EXPECT_TRUE(w.Timer2->isActive());
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        w.Timer2_Timer();
        seen.push_back(w.Frame1.Visible());
    }
    // Four ticks hide and show page A twice, ending visible, and the timer stops itself.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(w.Timer2->isActive());
}

TEST_F(ShellTest, PhoneticColourDialog) {
    frmMain& w = started();
    // The first queued answer is green; choosing it through Label5 colours Label21 as well.
    fakes.dialogs.colorAnswers.push_back(0x00FF00);
    w.Label5_Click();
    EXPECT_EQ(fakes.dialogs.colorRequests.size(), 1u);
    EXPECT_EQ(foreColor(w.Label5), 0x00FF00);
    EXPECT_EQ(foreColor(w.Label21), 0x00FF00);
    // A nullopt answer, as from a cancelled dialog, leaves the colour as it was.
    fakes.dialogs.colorAnswers.push_back(std::nullopt);
    w.Label21_Click();
    EXPECT_EQ(foreColor(w.Label5), 0x00FF00);
    // The next phonetic key types in the colour chosen before.
    EXPECT_EQ(typed(w, [&] { w.cmdnew_Click(1); }).color, 0x00FF00);
}

TEST_F(ShellTest, TopPanelOpensOnPageAAlone) {
    frmMain& w = started(); // the start-up closes the top panel
    ASSERT_TRUE(w.Frame1->isHidden());
    for (const char* opener : {"mnuviewzhedie", "mnuhand"}) {
        // The panel is closed first when the previous opener left it open, so each opener starts
        // from a closed panel.
        if (w.mnuviewzhedie->isChecked())
            w.mnuviewzhedie_Click();
        chooseMenuItem(w, QString::fromLatin1(opener));
        EXPECT_FALSE(w.Frame1->isHidden()) << opener;
        EXPECT_TRUE(w.Frame0->isHidden()) << opener;
        w.Label17_Click();
        EXPECT_TRUE(w.Frame1->isHidden()) << opener;
        EXPECT_FALSE(w.Frame0->isHidden()) << opener;
        w.Label20_Click();
    }
}

TEST_F(ShellTest, SidePanelKeysKeepTheirSizeInALowWindow) {
    frmMain& w = started();
    // A window 300 pixels tall, laid out through processEvents, must still give each side key at
    // least 18 pixels.
    w.resize(1011, 300);
    w.show();
    QCoreApplication::processEvents();
    for (QPushButton* key : w.cmdnew1)
        EXPECT_GE(key->height(), 18) << key->objectName().toStdString();
}

TEST_F(ShellTest, ManualPanelBlinksPageAAloneAfterASwitch) {
    frmMain& w = started();
    chooseMenuItem(w, QStringLiteral("mnuviewzhedie"));
    w.Label17_Click();
    ASSERT_TRUE(w.Frame0.Visible());
    chooseMenuItem(w, QStringLiteral("mnuhand"));
    EXPECT_FALSE(w.Frame0.Visible());
    // A switch to page B in the second tick must never leave both pages visible; the blink still
    // ends on page A with the timer stopped.
    for (int tick = 1; tick <= 4; ++tick) {
        // A switch to page B while the blink runs.
        if (tick == 2)
            w.Label17_Click();
        w.Timer2_Timer();
        EXPECT_FALSE(w.Frame1.Visible() && w.Frame0.Visible()) << "tick " << tick;
    }
    EXPECT_TRUE(w.Frame1.Visible());
    EXPECT_FALSE(w.Frame0.Visible());
    EXPECT_FALSE(w.Timer2->isActive());
}

TEST_F(ShellTest, SymbolKeysShowTheirWholeCaptionsInTheStartingWindow) {
    frmMain& w = main();
    w.show();
    QCoreApplication::processEvents();
    // The deferred start-up is run at once, before the symbol panel is shown.
    w.Timer3_Timer();
    chooseMenuItem(w, QStringLiteral("mnuviewline"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.Frmadd->isVisible());
    for (QPushButton* key : w.Commandadd) {
        if (!key)
            continue;
        // The style's contents rectangle for each key is compared with the caption's width, so a
        // clipped caption fails.
        QStyleOptionButton option;
        option.initFrom(key);
        option.text = key->text();
        const QRect text = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
        EXPECT_GE(text.width(), key->fontMetrics().horizontalAdvance(key->text()))
            << key->text().toStdString();
        // Nor does a key run under the labels beside the keys.
        for (const QLabel* label : {w.Label6, w.Label2})
            EXPECT_FALSE(key->geometry().intersects(label->geometry())) << key->text().toStdString();
    }
    // Each label must be wide enough for its text and end inside the symbol panel's contents.
    for (const QLabel* label : {w.Label6, w.Label2}) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_LE(label->geometry().right(), w.Frmadd->contentsRect().right());
    }
}
