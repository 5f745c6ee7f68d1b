/*
 * Tests the search window Form4, the meaning window Form5, and the main window's menu items that
 * open them and Form2. SearchTest fills the library with six words and binds a Form4 to a
 * RichTextBox. Each search types its hits at that box's caret, one per line, with the word, spaces
 * and the transcription, and a CRLF at the end. MeaningTest keeps one meaning in wordqj and one in
 * a WordList. The opener tests run the whole shell and use zero-delay timers to act on modal
 * windows while their loops run.
 */
#include "tests/lexicontools/LexiconToolsFixture.h"

#include "annotation/PhoneticFont.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/shell/ShellFixture.h"
#include "tools/lexicon/Form2.h"
#include "tools/lexicon/Form4.h"
#include "tools/lexicon/Form5.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

class SearchTest : public LexiconToolsTest {
protected:
    SearchTest() {
        // Row order matters: fuzzy hits come back in this order, so nation and station come before
        // motion.
        writeLibrary({{u"nation"_qs, u"5neiFEn"_qs},
                      {u"cat"_qs, u"kAt"_qs},
                      {u"station"_qs, u"5steiFEn"_qs},
                      {u"o'clock"_qs, u"E5klCk"_qs},
                      {u"motion"_qs, u"5mEuFEn"_qs},
                      {u"tea"_qs, u"ti:"_qs}});
    }
    RichTextBox document;
    // Form4 writes into document, which must exist first. Members are built in declaration order.
    Form4 w{document};
};

TEST_F(SearchTest, FuzzySpellingStopsAtTheLimitAndTypesTwoRunsPerHit) {
    // With a limit of 2 the search stops after nation and station, although motion also contains
    // tion.
    w.Slider1->setValue(2);
    w.Text1->setText(QStringLiteral("tion"));
    // With Check2 unchecked the transcriptions appear as stored. Left checked, they go through
    // ToNewNotation, as the quote test below expects.
    w.Check2->setChecked(false);
    w.Command10_Click();
    EXPECT_EQ(document.text(), QStringLiteral("nation     5neiFEn\r\nstation     5steiFEn\r\n"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("tion"));
    // After the run the search button is shown again and the stop button is hidden.
    EXPECT_TRUE(w.Command10->isVisibleTo(&w));
    EXPECT_FALSE(w.Command2->isVisibleTo(&w));
    // Characters 0 to 5 are the word nation in the plain font. From index 11, after the five
    // spaces, the seven characters of 5neiFEn use the phonetic family and the colour checked
    // below.
    document.setSelStart(0);
    document.setSelLength(6);
    EXPECT_EQ(document.selFontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(document.selFontSize(), 14);
    EXPECT_EQ(document.selColor(), 0);
    document.setSelStart(11);
    document.setSelLength(7);
    EXPECT_EQ(document.selFontName(), PhoneticFont::family());
    EXPECT_EQ(document.selColor(), 0xFF0000);
}

TEST_F(SearchTest, HitLimitRunsFromOneTo1400AndStartsAtFour) {
    EXPECT_EQ(w.Slider1->minimum(), 1);
    EXPECT_EQ(w.Slider1->maximum(), 1400);
    EXPECT_EQ(w.Slider1->value(), 4);
}

TEST_F(SearchTest, HitsGoInAtTheCaretReplacingTheSelection) {
    // The selected X is replaced by the hit line, so B follows the line's CRLF.
    document.setText(QStringLiteral("AXB"));
    document.setSelStart(1);
    document.setSelLength(1);
    w.Check1->setChecked(false);
    w.Check2->setChecked(false);
    w.Text1->setText(QStringLiteral("cat"));
    w.Command10_Click();
    EXPECT_EQ(document.text(), QStringLiteral("Acat     kAt\r\nB"));
}

TEST_F(SearchTest, ExactSpellingLowerCasesAndBindsQuotes) {
    // Check1 unchecked means exact spelling. Check1 left at its default, as in the fuzzy test
    // above, means fuzzy. The typed Cat still matches the lower-case row.
    w.Check1->setChecked(false);
    w.Text1->setText(QStringLiteral("Cat"));
    w.Command10_Click();
    EXPECT_EQ(document.text(), QStringLiteral("cat     kAt\r\n"));
    document.setText({});
    w.Text1->setText(QStringLiteral("o'clock"));
    w.Command10_Click();
    // Check2 keeps its default here, so the transcription is shown through ToNewNotation.
    EXPECT_EQ(document.text(), QStringLiteral("o'clock     ") +
                                   Module1::ToNewNotation(QStringLiteral("E5klCk")) + QStringLiteral("\r\n"));
    document.setText({});
    // Back in fuzzy mode, a key of one double quote and one single quote matches no word, and
    // nothing is inserted.
    w.Check1->setChecked(true);
    w.Text1->setText(QStringLiteral("\"'"));
    w.Command10_Click();
    EXPECT_TRUE(document.text().isEmpty());
}

TEST_F(SearchTest, ExactSpellingFindsACapitalisedRow) {
    // This replaces the constructor's library. Both casings find the row stored as London and
    // print its stored spelling.
    writeLibrary({{u"London"_qs, u"5lQndEn"_qs}, {u"NATO"_qs, u"5neitEu"_qs}});
    w.Check1->setChecked(false);
    w.Check2->setChecked(false);
    for (const QString& typed : {QStringLiteral("london"), QStringLiteral("LONDON")}) {
        document.setText({});
        w.Text1->setText(typed);
        w.Command10_Click();
        EXPECT_EQ(document.text(), QStringLiteral("London     5lQndEn\r\n"));
    }
}

TEST_F(SearchTest, EmptyFuzzyKeysMatchEveryRowUpToTheLimit) {
    // With an empty key, the fuzzy spelling search matches every row and stops after 3 lines. In
    // sound mode it stops at 6, which is all the rows.
    w.Slider1->setValue(3);
    w.Command10_Click();
    EXPECT_EQ(document.text().count(QStringLiteral("\r\n")), 3);
    document.setText({});
    w.selectMode(w.Option2);
    w.Slider1->setValue(6);
    w.Command10_Click();
    EXPECT_EQ(document.text().count(QStringLiteral("\r\n")), 6);
}

TEST_F(SearchTest, SoundSearchComparesInTheChosenNotationAndEmptiesTheKey) {
    w.selectMode(w.Option2);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("请输入音标："));
    EXPECT_TRUE(w.Frame5->isVisibleTo(&w));
    // Typed in the 13th edition, found in the 15th: both sides are converted.
    w.Text2->setText(QStringLiteral("ti:"));
    w.Command10_Click();
    EXPECT_EQ(document.text(), QStringLiteral("tea     ") + Module1::ToNewNotation(QStringLiteral("ti:")) +
                                   QStringLiteral("\r\n"));
    EXPECT_TRUE(w.Text2->text().isEmpty());
    document.setText({});
    w.Check1->setChecked(false);
    w.Check2->setChecked(false);
    // Both boxes are unchecked, and Check2_Click updates the caption. The stored kAt is then
    // compared and shown as it is.
    w.Check2_Click();
    EXPECT_EQ(w.Check2->text(), QStringLiteral("第13版国际音标显示(&A)"));
    w.Text2->setText(QStringLiteral("kAt"));
    w.Command10_Click();
    EXPECT_EQ(document.text(), QStringLiteral("cat     kAt\r\n"));
}

TEST_F(SearchTest, StopEndsTheSearchAfterTheCurrentRow) {
    // At the maximum limit, only the stop can end a sound search over all six rows early.
    w.Slider1->setValue(1400);
    w.selectMode(w.Option2);
    // The stop button is pressed while the search lets events through.
    QTimer::singleShot(0, &w, [this] { w.Command2->click(); });
    w.Command10_Click();
    const int lines = static_cast<int>(document.text().count(QStringLiteral("\r\n")));
    EXPECT_LT(lines, 6);
    document.setText({});
    w.Command10_Click();
    EXPECT_EQ(document.text().count(QStringLiteral("\r\n")), 6);
}

TEST_F(SearchTest, ClosingTheWindowEndsTheSearch) {
    w.Slider1->setValue(1400);
    w.selectMode(w.Option2);
    QTimer::singleShot(0, &w, [this] {
        // Escape sent mid-run closes the dialog, and closing also ends the search before all six
        // rows.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &escape);
    });
    w.Command10_Click();
    EXPECT_LT(document.text().count(QStringLiteral("\r\n")), 6);
}

TEST_F(SearchTest, KeypadTypesIntoTheTranscriptionKey) {
    // Keypad buttons type into Text2, and this pair of presses gives the three characters 8dV.
    w.c1_Click(7);
    w.Command1_Click(0);
    EXPECT_EQ(w.Text2->text(), QStringLiteral("8dV"));
}

class MeaningTest : public LexiconToolsTest {
protected:
    MeaningTest() {
        // Meanings come from two sources: icecream in wordqj, with a line break inside its
        // meaning, and cat in the WordList entry.
        writeLibrary({}, {{u"icecream"_qs, u"冰\r\n淇淋"_qs}});
        (void)words.add(QStringList{u"cat=|猫|kAt"_qs});
    }
    RichTextBox document;
    WordList words;
};

TEST_F(MeaningTest, PrefillsTheSelectionAndLooksUpTheJoinedWords) {
    document.setText(QStringLiteral("ice cream"));
    document.setSelStart(0);
    document.setSelLength(9);
    // Form5 takes the document's selected text as its key and selects all of it.
    Form5 w(fakes.messageBox, fakes.dialogs, document, words);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("ice cream"));
    EXPECT_EQ(w.Text1->selectedText(), QStringLiteral("ice cream"));
    // ice cream is looked up with its space removed, and the shown meaning has no line break. Each
    // lookup appends one line, and zzq gets the not-found text.
    w.Command1_Click();
    w.Text1->setText(QStringLiteral("cat"));
    w.Command1_Click();
    w.Text1->setText(QStringLiteral("zzq"));
    w.Command1_Click();
    EXPECT_EQ(w.Rich1->text(), QStringLiteral("icecream  :  冰淇淋\r\ncat  :  猫\r\nzzq  :  没找到！\r\n"));
    EXPECT_FALSE(w.Command1->isEnabled());
}

TEST_F(MeaningTest, EmptyInputIsRefusedAndResultsSaveAsText) {
    Form5 w(fakes.messageBox, fakes.dialogs, document, words);
    // Command1 is enabled only while Text1 holds text. Spaces count for enabling, but the click
    // then refuses them with a prompt.
    EXPECT_FALSE(w.Command1->isEnabled());
    w.Text1->setText(QStringLiteral("  "));
    EXPECT_TRUE(w.Command1->isEnabled());
    w.Command1_Click();
    EXPECT_EQ(prompts(), QStringList{u"您没有选定单词！"_qs});
    w.Text1->setText(QStringLiteral("cat"));
    w.Command1_Click();
    // The queued path is what the fake save dialog returns. The results are written there in ANSI,
    // starting with the cat line.
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("out.txt"))});
    w.Image1_Click();
    ASSERT_EQ(fakes.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.saveRequests[0].title, QStringLiteral("保存文件"));
    EXPECT_EQ(fakes.dialogs.saveRequests[0].filter, QStringLiteral("文本文件|*.txt"));
    EXPECT_TRUE(
        Ansi::decode(folder.read(QStringLiteral("out.txt"))).startsWith(QStringLiteral("cat  :  猫")));
}

class OpenersTest : public ShellTest {};

TEST_F(OpenersTest, MenuItemsStandInTheirPlaces) {
    frmMain& w = started();
    QStringList tools;
    for (QAction* a : w.mnuzizhu->actions())
        tools.append(a->objectName());
    ASSERT_GE(tools.size(), 7);
    EXPECT_EQ(tools.mid(0, 7),
              (QStringList{u"mnuguanli"_qs, u"mnuguanli2"_qs, u"mnuguanli3"_qs, u"mnutoolline1"_qs,
                           u"mnutoolword"_qs, u"mnutoolphonetic"_qs, u"mnuline4"_qs}));
    // mnuguanli opens on F4 and mnujieshi on F9. mnujieshi is also the first item of the mnutran
    // menu.
    EXPECT_EQ(w.mnuguanli->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(w.mnujieshi->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(w.mnutran->actions().value(0), w.mnujieshi);
    const QList<QAction*> pop = w.popmenu2->actions();
    // In the pop-up menu, mnupline4 comes directly after mnupjieshi.
    EXPECT_EQ(pop.indexOf(w.mnupjieshi) + 1, pop.indexOf(w.findChild<QAction*>(u"mnupline4"_qs)));
}

TEST_F(OpenersTest, ModelessOpenersSetTheModeOnTheSameWindow) {
    frmMain& w = started();
    // mnutoolphonetic shows the search window modeless in sound mode. mnutoolword reuses the same
    // window, switches it to spelling mode and keeps the slider value.
    chooseMenuItem(w, QStringLiteral("mnutoolphonetic"));
    Form4& search = w.searchWindow();
    EXPECT_TRUE(search.isVisible());
    EXPECT_FALSE(search.isModal());
    EXPECT_TRUE(search.Option2->isChecked());
    EXPECT_TRUE(search.Frame5->isVisible());
    EXPECT_EQ(search.height(), 5610 / 15);
    search.Slider1->setValue(9);
    chooseMenuItem(w, QStringLiteral("mnutoolword"));
    EXPECT_EQ(&w.searchWindow(), &search);
    EXPECT_TRUE(search.Option1->isChecked());
    EXPECT_EQ(search.Slider1->value(), 9);
    search.close();

    // mnuguanli3 shows the entries window in Option7 mode.
    chooseMenuItem(w, QStringLiteral("mnuguanli3"));
    EXPECT_TRUE(w.entriesWindow().Option7->isChecked());
    EXPECT_TRUE(w.entriesWindow().isVisible());
    w.entriesWindow().close();
}

TEST_F(OpenersTest, ModalOpenersShowTheModeAndClosingRefillsTheMainLists) {
    frmMain& w = started();
    folder.write(QStringLiteral("selfmake.dat"), "cat,kAt,old\r\n");
    bool sawManageMode = false;
    // The timer fires inside the modal loop that chooseMenuItem starts, reads the window's mode
    // and closes it. Closing refills w.List1 from selfmake.dat.
    QTimer::singleShot(0, &w, [&] {
        Form2& entries = w.entriesWindow();
        sawManageMode = entries.isModal() && entries.Option2->isChecked() && entries.Frame2->isVisible();
        entries.close();
    });
    chooseMenuItem(w, QStringLiteral("mnuguanli2"));
    EXPECT_TRUE(sawManageMode);
    EXPECT_EQ(w.List1, QStringList{u"cat"_qs});

    w.Rich1->setText(QStringLiteral("cat"));
    w.Rich1->setSelStart(0);
    w.Rich1->setSelLength(3);
    QString prefill;
    // Same pattern for the meaning window, whose Text1 is prefilled with the selected cat.
    QTimer::singleShot(0, &w, [&] {
        prefill = w.meaningWindow().Text1->text();
        w.meaningWindow().close();
    });
    chooseMenuItem(w, QStringLiteral("mnujieshi"));
    EXPECT_EQ(prefill, QStringLiteral("cat"));
}

// A modal opener while its window is open modelessly brings that window to the front with the
// opener's steps, instead of a second, nested modal run.
struct ModalAgainCase {
    const char* name;
    const char16_t* modeless;
    const char16_t* modal;
};
void PrintTo(const ModalAgainCase& c, std::ostream* os) {
    *os << c.name;
}

class ModalOpenerOnAnOpenWindow : public ShellTest, public ::testing::WithParamInterface<ModalAgainCase> {};

TEST_P(ModalOpenerOnAnOpenWindow, ShowsTheSameWindowWithoutANestedRun) {
    frmMain& w = started();
    chooseMenuItem(w, QString::fromUtf16(GetParam().modeless));
    // Picks the window that the modal item opens, by comparing against the entries item.
    const bool entries = GetParam().modal == std::u16string_view(u"mnuguanli2");
    QDialog* window = entries ? static_cast<QDialog*>(&w.entriesWindow()) : &w.meaningWindow();
    ASSERT_TRUE(window->isVisible());
    bool nested = false;
    // This timer could fire only inside a nested loop started by the modal item. The test expects
    // chooseMenuItem to return first, with the window still shown.
    QTimer::singleShot(0, window, [&] {
        nested = true;
        window->close();
    });
    chooseMenuItem(w, QString::fromUtf16(GetParam().modal));
    EXPECT_FALSE(nested);
    EXPECT_TRUE(window->isVisible());
    if (entries) {
        EXPECT_TRUE(w.entriesWindow().Option2->isChecked());
    }
    window->close();
}

INSTANTIATE_TEST_SUITE_P(Openers, ModalOpenerOnAnOpenWindow,
                         ::testing::Values(ModalAgainCase{"entries", u"mnuguanli3", u"mnuguanli2"},
                                           ModalAgainCase{"meaning", u"mnupjieshi", u"mnujieshi"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTest, DocumentHeldByARunReceivesNoHits) {
    // A disabled document receives no hits, and the search button is still restored.
    document.setEnabled(false);
    w.Text1->setText(QStringLiteral("tion"));
    w.Command10_Click();
    EXPECT_TRUE(document.text().isEmpty());
    EXPECT_TRUE(w.Command10->isVisibleTo(&w));
}
