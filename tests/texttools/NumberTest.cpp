/*
 * Checks Frmnumber, a window with three modes (number, year, telephone) that turns the digits in
 * the mode's box into bracketed phonetic words written into Rich1, with a colour set for each
 * stretch. Each ReadOut case puts its input in the box of its mode and clicks that mode's command.
 * It then expects either one critical message with Rich1 untouched, or Rich1's exact text split
 * into coloured pieces. NumberWindowMode checks which group of label, box and button showMode
 * displays, and how the label pastes from the clipboard. Further tests cover writing the
 * normalised number back, saving Rich1 as RTF, and the words that each setting of the global
 * phoneticSystem gives.
 */
#include "lexicon/Module1.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/TempFolder.h"
#include "tools/text/Frmnumber.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Module1;

namespace {

// Colour values as Rich1's selColor() reports them; the test compares the plain integers, so only
// these exact values pass.
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;

// One stretch of the expected read-out and the colour it must carry; a colour of 0 is expected for
// the bracketed word that FullWidthWithZeros places between its whole and fractional parts.
struct Piece {
    QString text;
    int color;
};

// Wraps a word in the bracket globals, which each fixture's SetUp sets; b() is therefore only
// called inside the pieces lambdas, which run in the test body, because calling it while kCases is
// built would use the brackets as they stood before any SetUp.
QString b(const char16_t* word) {
    return leftBracket + QString::fromUtf16(word) + rightBracket;
}

// A case expects a refusal when message is non-empty (pieces is then nullptr and never called),
// otherwise exactly its pieces; an empty piece list with no message, as in YearFiveDigits, means
// Rich1 must end up empty.
struct ReadOutCase {
    const char* name;
    Frmnumber::Mode mode;
    QString input;
    std::function<std::vector<Piece>()> pieces; // what the box holds, in order
    QString message;                            // a refusal instead
};

// gtest prints a parameter through this overload, so failures show the case name instead of a byte
// dump of the struct.
void PrintTo(const ReadOutCase& c, std::ostream* os) {
    *os << c.name;
}

using M = Frmnumber::Mode;
// The digit readings come from the Read* helpers, so what these cases pin down is how digits are
// grouped, the bracketed words between groups, the blanks inside the brackets and the colours.
const ReadOutCase kCases[] = {
    {"FullWidthWithZeros",
     M::Number,
     QStringLiteral("０１２.５００"),
     [] {
         // Full-width digits are accepted and zeros that change nothing are dropped: "０１２.５００"
         // reads as "12", the bracketed word, then the fraction "5"; the normalising test below
         // sees the same input written back as "12.5".
         return std::vector<Piece>{{ReadTwoDigits(QStringLiteral("12")), kBlue},
                                   {b(u" pCint "), 0},
                                   {ReadDigitWithZero(QStringLiteral("5")), kBlue}};
     },
     {}},
    {"ThirteenDigitsCutToTwelve",
     M::Number,
     QStringLiteral("1234567890123"),
     [] {
         // Only the first twelve of the thirteen digits are read, as "123", "456", "789" and
         // "012"; each group but the last carries a bracketed word, and the colours run red, blue,
         // red, blue.
         return std::vector<Piece>{{ReadThreeDigits(QStringLiteral("123")) + b(u"5bIljEn"), kRed},
                                   {ReadThreeDigits(QStringLiteral("456")) + b(u"5mIljEn"), kBlue},
                                   {ReadThreeDigits(QStringLiteral("789")) + b(u"5WaJzEnd"), kRed},
                                   {ReadThreeDigits(QStringLiteral("012")), kBlue}};
     },
     {}},
    {"OneMillion",
     M::Number,
     QStringLiteral("1000000"),
     [] {
         // Groups of all zeros yield no piece: "1000000" is a single piece, the digit and its
         // bracketed word, and the two "000" groups add nothing.
         return std::vector<Piece>{{ReadDigit(QStringLiteral("1")) + b(u"5mIljEn"), kBlue}};
     },
     {}},
    {"OneBillion",
     M::Number,
     QStringLiteral("1000000000"),
     [] {
         // Shaped like OneMillion, but this single piece is expected in red.
         return std::vector<Piece>{{ReadDigit(QStringLiteral("1")) + b(u"5bIljEn"), kRed}};
     },
     {}},
    {"TwelveThousand",
     M::Number,
     QStringLiteral("12000"),
     [] {
         // The bracketed word here has blanks inside it, unlike TwoThousand after a single digit,
         // so the padding is part of what is checked.
         return std::vector<Piece>{{ReadTwoDigits(QStringLiteral("12")) + b(u" 5WaJzEnd "), kBlue}};
     },
     {}},
    {"TwoThousand",
     M::Number,
     QStringLiteral("2000"),
     [] {
         return std::vector<Piece>{{ReadDigit(QStringLiteral("2")) + b(u"5WaJzEnd"), kBlue}};
     },
     {}},
    {"TwoHundredThousandAndOne",
     M::Number,
     QStringLiteral("200001"),
     [] {
         // The middle zeros split the reading: "200" with its bracketed word in blue, then the
         // last group read as "001" in red.
         return std::vector<Piece>{{ReadThreeDigits(QStringLiteral("200")) + b(u"5WaJzEnd"), kBlue},
                                   {ReadThreeDigits(QStringLiteral("001")), kRed}};
     },
     {}},
    {"Comma", M::Number, QStringLiteral("1,000"), nullptr, QStringLiteral("存在非数字字符！")},
    {"Letter", M::Number, QStringLiteral("12a"), nullptr, QStringLiteral("存在非数字字符！")},
    {"Year2000",
     M::Year,
     QStringLiteral("2000"),
     [] {
         // In year mode "2000" reads the first digit and a padded bracketed word; like every year
         // case, the whole year is one blue piece.
         return std::vector<Piece>{{ReadDigit(QStringLiteral("2")) + b(u" 5WaJzEnd "), kBlue}};
     },
     {}},
    {"Year1900",
     M::Year,
     QStringLiteral("1900"),
     [] {
         // "1900" reads as the two-digit "19" and one bracketed word.
         return std::vector<Piece>{{ReadTwoDigits(QStringLiteral("19")) + b(u"5hQndrId"), kBlue}};
     },
     {}},
    {"Year2005",
     M::Year,
     QStringLiteral("2005"),
     [] {
         // "2005" gives the digit 2, the word of Year2000 padded only on the right, a separate
         // bracketed word, then the digit 5.
         return std::vector<Piece>{
             {ReadDigit(QStringLiteral("2")) + b(u"5WaJzEnd ") + b(u"End") + ReadDigit(QStringLiteral("5")),
              kBlue}};
     },
     {}},
    {"Year1905",
     M::Year,
     QStringLiteral("1905"),
     [] {
         // "1905" gives "19", the bracketed word that Year2005 has unpadded, now padded, then the
         // digit 5.
         return std::vector<Piece>{
             {ReadTwoDigits(QStringLiteral("19")) + b(u" End ") + ReadDigit(QStringLiteral("5")), kBlue}};
     },
     {}},
    {"Year1998",
     M::Year,
     QStringLiteral("1998"),
     [] {
         // A year without zeros splits into two two-digit halves, "19" then "98"; Year2010 shows
         // the same for "20" and "10".
         return std::vector<Piece>{
             {ReadTwoDigits(QStringLiteral("19")) + ReadTwoDigits(QStringLiteral("98")), kBlue}};
     },
     {}},
    {"Year2010",
     M::Year,
     QStringLiteral("2010"),
     [] {
         return std::vector<Piece>{
             {ReadTwoDigits(QStringLiteral("20")) + ReadTwoDigits(QStringLiteral("10")), kBlue}};
     },
     {}},
    {"YearLeadingZero",
     M::Year,
     QStringLiteral("0800"),
     [] {
         // The leading zero is dropped: "0800" is read from the 8, with the bracketed word
         // Year1900 uses, a padded bracketed word, then ReadTwoDigits of "00".
         return std::vector<Piece>{{ReadDigit(QStringLiteral("8")) + b(u"5hQndrId") + b(u" End ") +
                                        ReadTwoDigits(QStringLiteral("00")),
                                    kBlue}};
     },
     {}},
    {"YearFiveDigits", M::Year, QStringLiteral("12345"), [] { return std::vector<Piece>{}; }, {}},
    {"TelephoneLeadingZero",
     M::Telephone,
     QStringLiteral("0105"),
     [] {
         // Telephone numbers are read digit by digit, the leading zero included, each digit in its
         // own bracket pair and in blue; the pairs are built from the globals directly because
         // ReadPhoneDigit already returns a QString.
         return std::vector<Piece>{{leftBracket + ReadPhoneDigit(QStringLiteral("0")) + rightBracket, kBlue},
                                   {leftBracket + ReadPhoneDigit(QStringLiteral("1")) + rightBracket, kBlue},
                                   {leftBracket + ReadPhoneDigit(QStringLiteral("0")) + rightBracket, kBlue},
                                   {leftBracket + ReadPhoneDigit(QStringLiteral("5")) + rightBracket, kBlue}};
     },
     {}},
    {"TelephoneHyphen", M::Telephone, QStringLiteral("12-34"), nullptr, QStringLiteral("存在非数字符号！")},
    {"TelephoneBlank", M::Telephone, QStringLiteral("12 34"), nullptr, QStringLiteral("存在非数字符号！")},
};

// Sets the bracket globals for every ReadOut case before the test body builds the window and the
// expected pieces.
class ReadOut : public ::testing::TestWithParam<ReadOutCase> {
protected:
    void SetUp() override {
        bracketMode = QStringLiteral("[");
        DeriveBrackets();
    }
};

TEST_P(ReadOut, WritesTheWordsInTheirColours) {
    const ReadOutCase& c = GetParam();
    FakeServices fakes;
    Frmnumber window(fakes.messageBox, fakes.dialogs);
    window.showMode(c.mode);
    // The mode picks the box and, below, the command: Number uses Text1 and Command1, Year uses
    // Text2 and Command3, Telephone uses Text3 and Command2.
    QLineEdit* box = c.mode == M::Number ? window.Text1 : c.mode == M::Year ? window.Text2 : window.Text3;
    box->setText(c.input);
    // A known earlier text lets a refused case prove that Rich1 was left alone, and a read case
    // prove that it was replaced rather than appended to.
    window.Rich1->setText(QStringLiteral("previous"));
    if (c.mode == M::Number)
        window.Command1_Click();
    else if (c.mode == M::Year)
        window.Command3_Click();
    else
        window.Command2_Click();

    // Refusal path: exactly one message, in the critical style, with the fixed title and the
    // case's text, and Rich1 still holding "previous".
    if (!c.message.isEmpty()) {
        ASSERT_EQ(fakes.messageBox.shown.size(), 1U);
        EXPECT_EQ(fakes.messageBox.shown[0].prompt, c.message);
        EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
        EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
        EXPECT_EQ(window.Rich1->text(), QStringLiteral("previous"));
        return;
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    QString whole;
    for (const Piece& p : c.pieces())
        whole += p.text;
    // The text must match in full before colours are checked, otherwise the offsets used for the
    // selections below would point at the wrong characters.
    ASSERT_EQ(window.Rich1->text(), whole);
    // Running offset of the current piece; in TwoHundredThousandAndOne, for example, the second
    // piece is selected from the end of the first piece for its own length.
    int at = 0;
    for (const Piece& p : c.pieces()) {
        // An empty piece covers no characters, so there is no range whose colour could be read.
        if (p.text.isEmpty())
            continue;
        window.Rich1->setSelStart(at);
        window.Rich1->setSelLength(int(p.text.size()));
        EXPECT_EQ(window.Rich1->selColor(), p.color) << p.text.toStdString();
        // Every piece, whatever its colour, is expected in the same font.
        EXPECT_EQ(window.Rich1->selFontName(), QStringLiteral("Fonvella"));
        at += int(p.text.size());
    }
}

// The generator names each instantiation after its case, so case names must be valid, unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Examples, ReadOut, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadOutCase>& info) {
                             return std::string(info.param.name);
                         });

struct ModeCase {
    const char* name;
    Frmnumber::Mode mode;
    QString caption;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

// The order matches the groups array below, whose index is the Mode value.
const ModeCase kModes[] = {
    {"Number", M::Number, QStringLiteral("标数字")},
    {"Year", M::Year, QStringLiteral("标年份")},
    {"Telephone", M::Telephone, QStringLiteral("标电话号码")},
};

class NumberWindowMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(NumberWindowMode, OneGroupShownItsLabelPastesItsButtonFollowsTheBox) {
    const ModeCase& c = GetParam();
    FakeServices fakes;
    Frmnumber window(fakes.messageBox, fakes.dialogs);
    window.showMode(c.mode);
    // One mode's controls and the label handler that pastes into its box, called through a
    // member-function pointer so that one test serves all three modes.
    struct Group {
        QLabel* label;
        QLineEdit* box;
        QPushButton* button;
        void (Frmnumber::*click)();
    };
    // The pairing does not follow the numbers: Year uses Label3, Text2 and Command3, and Telephone
    // uses Label4, Text3 and Command2.
    const Group groups[] = {{window.Label1, window.Text1, window.Command1, &Frmnumber::Label1_Click},
                            {window.Label3, window.Text2, window.Command3, &Frmnumber::Label3_Click},
                            {window.Label4, window.Text3, window.Command2, &Frmnumber::Label4_Click}};
    // Converts the mode into an index into groups; the test relies on Number, Year and Telephone
    // having the values 0, 1 and 2.
    const auto shown = static_cast<std::size_t>(c.mode);
    for (std::size_t g = 0; g < 3; ++g) {
        // isVisibleTo is used because the window itself is never shown; it tells whether each part
        // would be visible together with the window.
        for (QWidget* part : {static_cast<QWidget*>(groups[g].label), static_cast<QWidget*>(groups[g].box),
                              static_cast<QWidget*>(groups[g].button)})
            EXPECT_EQ(part->isVisibleTo(&window), g == shown) << part->objectName().toStdString();
        EXPECT_EQ(groups[g].label->toolTip(), QStringLiteral("点击复制"));
        // Every button starts disabled because every box starts empty.
        EXPECT_FALSE(groups[g].button->isEnabled());
    }
    EXPECT_EQ(window.windowTitle(), c.caption);

    const Group& group = groups[shown];
    // The box already holds other text, so the paste must replace its content rather than insert
    // into it.
    group.box->setText(QStringLiteral("old"));
    QApplication::clipboard()->setText(QStringLiteral("1998"));
    (window.*group.click)();
    EXPECT_EQ(group.box->text(), QStringLiteral("1998"));
    EXPECT_TRUE(group.button->isEnabled());
    // An empty clipboard empties the box too, and the button goes back to disabled.
    QApplication::clipboard()->clear();
    (window.*group.click)();
    EXPECT_TRUE(group.box->text().isEmpty());
    EXPECT_FALSE(group.button->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, NumberWindowMode, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(NumberWindow, NormalisedNumberIsWrittenBackAndButtonsFollowTheirBoxes) {
    FakeServices fakes;
    Frmnumber window(fakes.messageBox, fakes.dialogs);
    window.showMode(M::Number);
    EXPECT_FALSE(window.Command1->isEnabled());
    // Pasting the full-width input through the label enables Command1; reading it then writes the
    // normalised "12.5" back into Text1, and clearing Text1 disables Command1 again.
    QApplication::clipboard()->setText(QStringLiteral("０１２.５００"));
    window.Label1_Click();
    EXPECT_TRUE(window.Command1->isEnabled());
    window.Command1_Click();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("12.5"));
    window.Text1->clear();
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("标数字"));
    EXPECT_TRUE(window.Text1->isVisibleTo(&window));
    EXPECT_FALSE(window.Text2->isVisibleTo(&window));
}

TEST(NumberWindow, SaveWritesRtfAfterTheOverwriteQuestion) {
    TempFolder folder;
    FakeServices fakes;
    Frmnumber window(fakes.messageBox, fakes.dialogs);
    window.Rich1->setText(QStringLiteral("wQn"));
    folder.write(QStringLiteral("old.rtf"), "keep");
    // The first save answer names a file that exists, so the window asks before overwriting. The
    // queued Cancel refuses, and the second answer, a new file, is the one written. old.rtf must
    // keep its bytes, and only the first request's filter and title are checked.
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("old.rtf")), 1});
    fakes.dialogs.saveAnswers.push_back({folder.file(QStringLiteral("new.rtf")), 1});
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    window.Image1_Click();
    EXPECT_EQ(folder.read(QStringLiteral("old.rtf")), QByteArray("keep"));
    EXPECT_TRUE(folder.read(QStringLiteral("new.rtf")).startsWith("{\\rtf"));
    EXPECT_EQ(fakes.dialogs.saveRequests[0].filter, QStringLiteral("富文件|*.rtf"));
    EXPECT_EQ(fakes.dialogs.saveRequests[0].title, QStringLiteral("保存文件"));
}

// The words of every read-out, the readers' and the window's own, in the notation the settings choose.
struct NotationCase {
    const char* name;
    // Value assigned to the global phoneticSystem before the window is built.
    const char16_t* notation;
    Frmnumber::Mode mode;
    const char16_t* input;
    // Expected Rich1 text in full, brackets and blanks included.
    const char16_t* expected;
};

void PrintTo(const NotationCase& c, std::ostream* os) {
    *os << c.name;
}

// Each input is read under the three notation values, and only the words inside the same bracket
// structure change. The fraction cases begin with the bracketed word that FullWidthWithZeros
// expects between its parts, so the integer zero of "0.09" yields nothing before it. The last case
// shows full-width digits accepted in telephone mode.
const NotationCase kNotationCases[] = {
    {"NumberNew", u"new", M::Number, u"19000", u"[5naIn5ti:n ][ 5WaJzEnd ]"},
    {"NumberOld", u"old", M::Number, u"19000", u"[5nain5ti:n ][ 5WauzEnd ]"},
    {"NumberAmerican", u"mei", M::Number, u"19000", u"[5naIn5tin ][ 5WaJzEnd ]"},
    {"FractionOld", u"old", M::Number, u"0.09", u"[ pCint ]5ziErEu[nain]"},
    {"FractionNew", u"new", M::Number, u"0.09", u"[ pCInt ]5zIErEJ[naIn]"},
    {"YearNew", u"new", M::Year, u"1900", u"[5naIn5ti:n ][5hQndrId]"},
    {"YearOld", u"old", M::Year, u"1900", u"[5nain5ti:n ][5hQndrid]"},
    {"YearAmerican", u"mei", M::Year, u"1900", u"[5naIn5tin ][5hQndrId]"},
    {"TelephoneNew", u"new", M::Telephone, u"0109", u"[ EJ ][ wQn ][ EJ ][ naIn ]"},
    {"TelephoneOld", u"old", M::Telephone, u"0109", u"[ Eu ][ wQn ][ Eu ][ nain ]"},
    {"TelephoneAmerican", u"mei", M::Telephone, u"0109", u"[ o ][ wQn ][ o ][ naIn ]"},
    {"TelephoneFullWidthZeros", u"old", M::Telephone, u"００１", u"[ Eu ][ Eu ][ wQn ]"},
};

// The settings changed here go back after each case with every other lexicon setting.
class ReadOutNotation : public ::testing::TestWithParam<NotationCase> {
protected:
    void SetUp() override {
        bracketMode = QStringLiteral("[");
        DeriveBrackets();
    }
};

TEST_P(ReadOutNotation, WritesEveryWordInTheChosenNotation) {
    const NotationCase& c = GetParam();
    // Set before the window is constructed and before the click, so whichever of the two reads it
    // sees the case's notation.
    phoneticSystem = QString::fromUtf16(c.notation);
    FakeServices fakes;
    Frmnumber window(fakes.messageBox, fakes.dialogs);
    window.showMode(c.mode);
    const QString input = QString::fromUtf16(c.input);
    if (c.mode == M::Number) {
        window.Text1->setText(input);
        window.Command1_Click();
    } else if (c.mode == M::Year) {
        window.Text2->setText(input);
        window.Command3_Click();
    } else {
        window.Text3->setText(input);
        window.Command2_Click();
    }
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    // Compared whole, so the blanks inside each bracket pair are part of the expectation.
    EXPECT_EQ(window.Rich1->text(), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Notations, ReadOutNotation, ::testing::ValuesIn(kNotationCases),
                         [](const ::testing::TestParamInfo<NotationCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
