/*
 * Tests WordSelection, the caret and selection over a WordDocument in which each character and
 * each field begin or end mark takes one position. The cases trace moves with and without
 * extending, typing into field codes, the refusal of edits that cover a mark, how typed text
 * inherits formatting, the font size range, and when updateFields recomputes a field's stacked
 * result. ExportSteps replays an export's cursor counts to check that they select exactly the
 * transcription and the word, and the last test finds the nesting limit.
 */
#include "platform/word/WordSelection.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Field marks as braces, so expected texts read like field codes on screen.
QString shown(const WordDocument& doc) {
    // Takes the whole document, marks included, as one string.
    QString s = doc.text({0, doc.length()});
    s.replace(QChar(WordDocument::kBeginMark), u'{').replace(QChar(WordDocument::kEndMark), u'}');
    return s;
}

// doc is declared before sel, so it is constructed first and sel{doc} binds to a finished
// document.
struct Fixture {
    WordDocument doc;
    WordSelection sel{doc};
};

TEST(WordSelection, MovesCollapseAnExtendedSelectionWithTheirFirstCount) {
    Fixture f;
    f.sel.typeText(u"abcdefgh"_s);
    // The caret after "abcdefgh" is at 8; six steps left reach 2, and extending three to the right
    // selects 2 to 5.
    f.sel.moveLeft(6);
    f.sel.moveRight(3, true);
    EXPECT_EQ(f.sel.range().start, 2);
    EXPECT_EQ(f.sel.range().end, 5);
    f.sel.moveRight(2); // collapse to 5, then one step
    EXPECT_EQ(f.sel.range().start, 6);
    EXPECT_EQ(f.sel.range().end, 6);
    f.sel.moveLeft(2, true);
    // Extending two left from 6 gave 4 to 6; the single step is spent collapsing onto 4, so the
    // caret stays there.
    f.sel.moveLeft(1); // collapse to the left end only
    EXPECT_EQ(f.sel.range().start, 4);
    // Counts past either end are clamped: 100 steps left stop at 0, and 100 steps right,
    // extending, stop at the length 8.
    f.sel.moveLeft(100);
    EXPECT_EQ(f.sel.range().end, 0);
    f.sel.moveRight(100, true);
    EXPECT_EQ(f.sel.range().end, 8);
    f.sel.moveRight(0);
    EXPECT_EQ(f.sel.range().start, 0) << "a zero count leaves the selection";
}

TEST(WordSelection, FieldMarksCountAsPositionsAndTypingGoesIntoTheCode) {
    Fixture f;
    f.sel.typeText(u"ab"_s);
    // The empty field puts a begin mark at 2 and an end mark at 3 and leaves the caret between
    // them, at 3, so the next text becomes the field code.
    ASSERT_TRUE(f.sel.addEmptyField());
    EXPECT_EQ(f.sel.range().start, 3);
    f.sel.typeText(u"eq x"_s);
    EXPECT_EQ(shown(f.doc), u"ab{eq x}"_s);
    // From 7, just before the end mark, two steps right pass the mark and stop at the document
    // end, 8, so "." lands after the field; the length 9 counts both marks.
    f.sel.moveRight(2);
    f.sel.typeText(u"."_s);
    EXPECT_EQ(shown(f.doc), u"ab{eq x}."_s);
    EXPECT_EQ(f.doc.length(), 9);
}

TEST(WordSelection, TypingOverAFieldMarkIsRefused) {
    Fixture f;
    f.sel.typeText(u"a"_s);
    f.sel.addEmptyField();
    f.sel.typeText(u"code"_s);
    f.sel.moveLeft(10);
    // From 0, three positions right select "a", the begin mark and "c", so the selection covers a
    // mark and both edits are refused without changing the text.
    f.sel.moveRight(3, true);
    EXPECT_FALSE(f.sel.typeText(u"x"_s));
    EXPECT_FALSE(f.sel.addEmptyField());
    EXPECT_EQ(shown(f.doc), u"a{code}"_s);
}

TEST(WordSelection, TypedTextTakesTheFormatBeforeItWithinTheSameCode) {
    Fixture f;
    f.sel.typeText(u"ab"_s);
    f.sel.moveLeft(2, true);
    f.sel.setFontName(u"Serif"_s);
    // Collapses the selection of "ab" onto its right end, 2.
    f.sel.moveRight(1);
    f.sel.typeText(u"c"_s); // after "b": Serif
    f.sel.addEmptyField();
    f.sel.typeText(u"d"_s); // first in the code: default
    f.sel.moveRight(1);
    f.sel.typeText(u"e"_s); // after the field: default
    // Positions are "a" 0, "b" 1, "c" 2, begin mark 3, "d" 4, end mark 5 and "e" 6; each cell's
    // value is the index of its font in the document.
    ASSERT_EQ(f.doc.length(), 7);
    EXPECT_EQ(f.doc.font(int(f.doc.cell(2).value)).name, u"Serif"_s);
    EXPECT_EQ(f.doc.font(int(f.doc.cell(4).value)).name, QString());
    EXPECT_EQ(f.doc.font(int(f.doc.cell(6).value)).name, QString());
}

TEST(WordSelection, FontSizeOutsideTheDocumentRangeIsRefused) {
    Fixture f;
    f.sel.typeText(u"ab"_s);
    f.sel.moveLeft(2, true);
    // Zero, negative and too-large sizes leave the font untouched; 10.5 points is stored as 21
    // half-points.
    EXPECT_FALSE(f.sel.setFontSize(0));
    EXPECT_FALSE(f.sel.setFontSize(-3));
    EXPECT_FALSE(f.sel.setFontSize(2000));
    EXPECT_EQ(f.doc.font(int(f.doc.cell(0).value)).halfPoints, 0);
    EXPECT_TRUE(f.sel.setFontSize(10.5));
    EXPECT_EQ(f.doc.font(int(f.doc.cell(0).value)).halfPoints, 21);
}

TEST(WordSelection, UpdateReachesTheFieldsTheSelectionTouches) {
    Fixture f;
    // Each round leaves a field of 16 positions (two marks and the 14-character code) plus two
    // blanks, so the caret ends at 36 with the second field's end mark at 33.
    for (int k = 0; k < 2; ++k) {
        f.sel.addEmptyField();
        f.sel.typeText(u"eq \\a(up,down)"_s);
        f.sel.moveRight(1);
        f.sel.typeText(u"  "_s);
    }
    // Two blanks stand between the caret and the last field: nothing is touched.
    f.sel.updateFields();
    EXPECT_FALSE(f.doc.fieldResult(1).stacked);
    // 34 is right after that end mark, which counts as touching the second field only.
    f.sel.moveLeft(2);
    f.sel.updateFields(); // right after the end mark
    EXPECT_TRUE(f.doc.fieldResult(1).stacked);
    EXPECT_FALSE(f.doc.fieldResult(0).stacked);
    // 25 steps left from 34 reach 9, inside the first field's code, which spans positions 1 to 14.
    f.sel.moveLeft(25);
    f.sel.updateFields(); // inside the first field's code
    EXPECT_TRUE(f.doc.fieldResult(0).stacked);
}

// Joins the text of a result's top runs, ignoring their fonts.
QString topLine(const WordFieldResult& result) {
    QString top;
    for (const WordRun& r : result.top)
        top += r.text;
    return top;
}

// A result is what the code gave at the last update, whatever happened to the code since: typing in
// it, formatting it, or a field nested in it.
TEST(WordSelection, AResultStaysAsUpdatedUntilTheNextUpdate) {
    Fixture f;
    f.sel.addEmptyField();
    // The code fills positions 1 to 14, with the end mark at 15, where the caret stands.
    f.sel.typeText(u"eq \\a(up,down)"_s); // caret before the end mark
    f.sel.updateFields();
    // Six steps left from 15 reach 9, between "up" and ","; typing "per" turns the first argument
    // into "upper".
    f.sel.moveLeft(6);
    f.sel.typeText(u"per"_s); // "upper"
    EXPECT_EQ(topLine(f.doc.fieldResult(0)), u"up"_s);
    // Extends from 12 back to 7 over "upper"; the new size reaches the code but not the stored
    // result, whose first run keeps font 0.
    f.sel.moveLeft(5, true);
    f.sel.setFontSize(20);
    EXPECT_EQ(f.doc.fields()[0].result.top.at(0).font, 0);
    f.sel.updateFields();
    EXPECT_EQ(topLine(f.doc.fieldResult(0)), u"upper"_s);
    // Collapses onto 12, right after "upper", where the nested field is then added inside the
    // first field's code.
    f.sel.moveRight(1);
    f.sel.addEmptyField();
    EXPECT_TRUE(f.doc.fieldResult(0).stacked) << "the nested field came after the update";
    f.sel.updateFields();
    EXPECT_FALSE(f.doc.fieldResult(0).stacked);
    EXPECT_FALSE(f.doc.fieldResult(1).stacked);
}

// The export's cursor counts: from the end of the code back to the transcription, select it, skip
// the separator, select the word, leave the field.
struct StackCase {
    // True when the transcription is the first argument of the code and is stacked above the word.
    bool phoneticAbove;
    QString open, close; // delimiters around the transcription
};

class ExportSteps : public ::testing::TestWithParam<StackCase> {};

TEST_P(ExportSteps, CountsSelectExactlyTheTranscriptionAndTheWord) {
    const StackCase& c = GetParam();
    const QString word = u"Hello"_s;
    const QString phon = u"h@'l@U"_s;
    Fixture f;
    f.sel.typeText(u"note\r\n"_s);
    ASSERT_TRUE(f.sel.addEmptyField());
    // The counts below are traced on these lengths: six characters for the transcription and five
    // for the word.
    const int n = int(phon.size()), w = int(word.size());
    if (c.phoneticAbove) {
        f.sel.typeText(u"eq \\A("_s + c.open + phon + c.close + u',' + word + u')');
        // From the caret after ")", 14 steps back pass ")", the word, ",", the closing delimiter
        // and the transcription, landing right after the opening delimiter.
        f.sel.moveLeft(n + w + 3);
        f.sel.moveRight(n, true);
        f.sel.setFontName(u"Fonvella"_s);
        f.sel.setFontSize(14);
        f.sel.setFontColor(16711680);
        // Collapses onto the end of the transcription, then passes the closing delimiter and ","
        // to stand before the word.
        f.sel.moveRight(3);
        f.sel.moveRight(w, true);
        f.sel.setFontName(u"Times New Roman"_s);
        f.sel.setFontSize(16);
    } else {
        f.sel.typeText(u"eq \\A("_s + word + u',' + c.open + phon + c.close + u')');
        // 15 steps back pass ")", the closing delimiter, the transcription, the opening delimiter,
        // "," and the word, landing before the word.
        f.sel.moveLeft(w + n + 4);
        f.sel.moveRight(w, true);
        f.sel.setFontName(u"Times New Roman"_s);
        f.sel.setFontSize(16);
        f.sel.moveRight(2);
        // Here the delimiters are inside the selection, so the formatted run is the whole
        // delimited transcription.
        f.sel.moveRight(n + 2, true);
        f.sel.setFontName(u"Fonvella"_s);
        f.sel.setFontSize(14);
        f.sel.setFontColor(16711680);
    }
    // Collapses, then passes ")" and the end mark, so the comma typed next follows the field; the
    // remaining step is clamped at the end of the document.
    f.sel.moveRight(4);
    f.sel.updateFields();
    f.sel.typeText(u","_s);
    EXPECT_EQ(shown(f.doc).right(2), u"},"_s) << "the comma follows the field";

    const auto fields = f.doc.fields();
    ASSERT_EQ(fields.size(), 1u);
    const auto& runs = fields[0].codeRuns;
    // Font of the first code run with exactly this text; a missing run fails the test and yields a
    // default font.
    auto fontOf = [&](const QString& text) {
        for (const WordRun& r : runs)
            if (r.text == text)
                return f.doc.font(r.font);
        ADD_FAILURE() << "no run " << text.toStdString();
        return WordFont();
    };
    const QString phonPart = c.phoneticAbove ? phon : c.open + phon + c.close;
    // Sizes are stored in half-points, so 14 becomes 28 and 16 becomes 32; the word gets no
    // colour.
    EXPECT_EQ(fontOf(phonPart), (WordFont{u"Fonvella"_s, 28, 16711680}));
    EXPECT_EQ(fontOf(word), (WordFont{u"Times New Roman"_s, 32, std::nullopt}));
    // Runs with font 0 are the unformatted code text, so joining all the others must give exactly
    // the two formatted parts, in order.
    QString formatted;
    for (const WordRun& r : runs)
        if (r.font != 0)
            formatted += r.text;
    EXPECT_EQ(formatted, c.phoneticAbove ? phon + word : word + phonPart);

    const WordFieldResult& result = fields[0].result;
    ASSERT_TRUE(result.stacked);
    QString top, bottom;
    for (const WordRun& r : result.top)
        top += r.text;
    for (const WordRun& r : result.bottom)
        bottom += r.text;
    // The result's lines keep the delimiters, however the runs were formatted.
    EXPECT_EQ(top, c.phoneticAbove ? c.open + phon + c.close : word);
    EXPECT_EQ(bottom, c.phoneticAbove ? word : c.open + phon + c.close);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExportSteps,
                         ::testing::Values(StackCase{true, u"["_s, u"]"_s}, StackCase{true, u"/"_s, u"/"_s},
                                           StackCase{true, u" "_s, u" "_s}, StackCase{false, u"["_s, u"]"_s},
                                           StackCase{false, u"/"_s, u"/"_s},
                                           StackCase{false, u" "_s, u" "_s}),
                         [](const ::testing::TestParamInfo<StackCase>& info) {
                             // Builds names such as AboveSquare or BelowBlanks from the layout and
                             // the opening delimiter.
                             const QString& open = info.param.open;
                             return std::string(info.param.phoneticAbove ? "Above" : "Below") +
                                    (open == u"["   ? "Square"
                                     : open == u"/" ? "Slashes"
                                                    : "Blanks");
                         });

TEST(WordDocument, FieldsNestNoDeeperThanWordAllows) {
    Fixture f;
    int made = 0;
    // Each new field goes inside the previous one's code, because the caret stays after the begin
    // mark. The call comes before the count check, so the 21st call, which is refused, ends the
    // loop at 20; the guard of 100 only stops a loop that never refuses.
    while (f.sel.addEmptyField() && made < 100)
        ++made;
    EXPECT_EQ(made, 20);
}

} // namespace
