/*
 * Checks Form6's glossing rules on a small word list and lexicon database. The cases cover which
 * words get a meaning in brackets after them under the length option, entries that have no
 * meaning, derivation from a stem, and a start refused while the main window's annotation run is
 * active. window() builds the form lazily, so each test can set the document, List4, List5 and
 * mainRunActive before the form and its GlossHost exist.
 */
#include "annotation/Progress.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tools/text/Form6.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Discards captions, since these tests only look at the glossed text.
class SilentProgress final : public ProgressSink {
public:
    void setCaption(const QString&) override {}
};

// "an" and "f" are too short to be the stems of "and" and "for"; "cats" and "dogs" are words without
// a meaning.
const QStringList kWords = {
    QStringLiteral("an=|art. 一|En"),     QStringLiteral("and=|conj. 和|End"), QStringLiteral("cat=|猫|kAt"),
    QStringLiteral("cats=||kAts"),        QStringLiteral("dog=|狗|dCg"),       QStringLiteral("f=|故障|ef"),
    QStringLiteral("table=|桌子|5teibl"),
};

class GlossRulesTest : public StatisticsTest {
protected:
    // The database adds a transcription for dogs with no meaning, and a meaning for bird with no
    // transcription.
    GlossRulesTest() {
        useWords(kWords);
        writeLexiconDatabase(folder, {{QStringLiteral("dogs"), QStringLiteral("dCgz")}},
                             {{QStringLiteral("bird"), QStringLiteral("鸟")}});
    }

    // The host gets the document, word list, both result lists and a progress provider, plus no-op
    // unload and enable callbacks and a predicate that reads mainRunActive each time the form
    // asks.
    Form6& window() {
        if (!form)
            form = std::make_unique<Form6>(fakes.messageBox, fakes.dialogs, fakes.yields,
                                           GlossHost{document, words, List4, List5,
                                                     [this]() -> ProgressSink& { return progress; }, [] {},
                                                     [this] { return mainRunActive; }, [] {}});
        return *form;
    }

    // These hold the meaning of each glossed word and the position after it; a refused start must
    // leave both untouched.
    QStringList List4;
    QList<int> List5;
    SilentProgress progress;
    bool mainRunActive = false;
    std::unique_ptr<Form6> form;
};

struct RuleCase {
    std::string name;
    QString text;
    bool onlyLongWords;
    QString result;
};

// Lets gtest print a case by its name only.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class GlossRules : public GlossRulesTest, public ::testing::WithParamInterface<RuleCase> {};

} // namespace

// Each case sets the length option through Check1 before the click; every expected result ends in
// two blanks.
TEST_P(GlossRules, ShortWordsAndWordsOfTheLexicon) {
    document.setText(GetParam().text);
    window().Check1->setChecked(GetParam().onlyLongWords);
    window().cmdtranslate_Click();
    EXPECT_EQ(window().Rich1->text(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Form6, GlossRules,
    ::testing::Values(
        // With the option, a word under four letters has no gloss at all, not even a derived one.
        RuleCase{"ShortWordsWithTheOption", QStringLiteral("and for cat table"), true,
                 QStringLiteral("and for cat table(桌子)  ")},
        RuleCase{"ShortWordsWithoutTheOption", QStringLiteral("and for cat"), false,
                 QStringLiteral("and(conj. 和) for cat(猫)  ")},
        // A word with its own entry but no meaning gets none from the word it seems to derive from.
        RuleCase{"WordListEntryWithoutMeaning", QStringLiteral("cats"), false, QStringLiteral("cats  ")},
        RuleCase{"DatabaseEntryWithoutMeaning", QStringLiteral("dogs"), true, QStringLiteral("dogs  ")},
        RuleCase{"UnknownWordIsDerived", QStringLiteral("tables dogged"), true,
                 QStringLiteral("tables(桌子) dogged(狗)  ")}),
    caseName<RuleCase>);

// List4 and List5 hold another run's data. The refusal must show only the message and keep both
// lists, the start button and the check box as they were, with the result box still hidden.
TEST_F(GlossRulesTest, StartDuringAFullTextAnnotationIsRefusedAndTheWindowStays) {
    List4 = {QStringLiteral("kAt")};
    List5 = {4};
    mainRunActive = true;
    document.setText(QStringLiteral("table"));
    Form6& w = window();
    w.show();
    w.cmdtranslate_Click();

    ASSERT_EQ(fakes.messageBox.shown.size(), 1U);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("正在进行全文标注，请等标注完成后再翻译！"));
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Information);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmdtranslate->isVisible());
    EXPECT_TRUE(w.Check1->isVisible());
    EXPECT_FALSE(w.Rich1->isVisible());
    EXPECT_EQ(List4, QStringList{QStringLiteral("kAt")});
    EXPECT_EQ(List5, QList<int>{4});

    // Once the annotation has ended the same click glosses.
    mainRunActive = false;
    w.cmdtranslate_Click();
    EXPECT_EQ(w.Rich1->text(), QStringLiteral("table(桌子)  "));
    w.close();
}
