/*
 * Tests the annotation layouts against a small in-memory word list. The `Layouts` fixture fills
 * the list and sets Module1's shared static settings before each test, and individual tests then
 * change single settings such as `bracketMode`, `wordSeparator` or `stopAnnotateFlag`. Selection
 * checks and single-word annotation go through `SelectedWord`. Transcription lines, line pairs,
 * appended lists and the HTML page body go through `InterlinearLayout` and `AppendedLayout`, using
 * the lookup, progress and event objects each call needs. Export tests run `WordExport` on a
 * `WordApplication` over a `FakeShell`, then read back the active document's text and fields, or
 * parse its XML into rubies with their run formats.
 */
#include "annotation/AppendedLayout.h"
#include "annotation/InlineLayout.h"
#include "annotation/InterlinearLayout.h"
#include "annotation/Lookup.h"
#include "annotation/PhoneticFont.h"
#include "annotation/Progress.h"
#include "annotation/Recognition.h"
#include "annotation/SelectedWord.h"
#include "annotation/WordExport.h"
#include "lexicon/Module1.h"
#include "lexicon/WordList.h"
#include "platform/core/EventYield.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/services/MessageBox.h"
#include "platform/testing/FakeServices.h"
#include "platform/word/DocxWriter.h"
#include "platform/word/WordApplication.h"
#include "tests/support/NoProgress.h"
#include "tests/support/TempFolder.h"

#include <QXmlStreamReader>

#include <map>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A small word list in a program folder without a database; notation left as stored.
class Layouts : public ::testing::Test {
protected:
    // Each entry holds a word, its meaning and its transcription, separated as shown; the part
    // after the last bar is what the layouts print, so "cat" gives "[k{t]". The two long keys
    // serve the tests of letter runs longer than a word.
    void SetUp() override {
        list.add({u"the=|这|D@"_s, u"cat=|猫|k{t"_s, u"don=|唐|dQn"_s, u"t=|t|ti:"_s, u"hello=|你好|h@'l@U"_s,
                  u"world=|世界|w3:ld"_s, u"wellknown=|著名|welnEUn"_s, u"mnopqrstuvwxyzab=|x|LONG"_s,
                  u"defghijklmnopqr=|x|last15"_s});
        // Module1's members are static and shared by every test, so SetUp resets each one that a
        // test may change; otherwise one test's setting would leak into the next.
        Module1::phoneticSystem = u"as-stored"_s;
        Module1::bracketMode = u"["_s;
        Module1::leftBracket = u"["_s;
        Module1::rightBracket = u"]"_s;
        // With "kongge" an annotation ends in a space; SelectedWordAnnotation switches to
        // "huiche", which ends it with "\r\n" instead.
        Module1::wordSeparator = u"kongge"_s;
        Module1::phoneticFontName = u"Fonvella"_s;
        Module1::phoneticFontSize = 15;
        // These flags are true while a run may continue; StoppedRunGivesSingleBlankLines and
        // WordExportUnknownWordAndStop clear `stopAnnotateFlag` to make the layouts stop.
        Module1::stopAnnotateFlag = true;
        Module1::stopInsertFlag = true;
    }

    // The text is passed with five trailing spaces, as every expected line in TranscriptionLines
    // assumes. A fresh CachedLookup is built over the fixture's list for each call, so no cached
    // result carries over between calls.
    QString line(const QString& text) {
        CachedLookup lookup(ScanVariants::TranscriptionLine(), list);
        NoProgress sink;
        ProgressReporter progress(sink);
        EventYield events;
        return InterlinearLayout::transcriptionLine(text + u"     "_s, lookup, progress, events);
    }

    // Members are built in declaration order, so the folder exists before the list and is
    // destroyed after it.
    TempFolder folder;
    WordList list;
};

// Empty or blank selections get the information prompt. A leading space, an inner space or a line
// break gets the critical prompt, which quotes the selection as it stands. Numbers, full-width
// digits, trailing spaces and an ASCII apostrophe are accepted with an empty prompt.
TEST_F(Layouts, SelectedWordChecks) {
    const struct {
        QString selection;
        QString prompt; // empty: accepted
        int style;
    } cases[] = {
        {u""_s, u"当前未选定内容"_s, MsgBox::Information},
        {u"   "_s, u"当前未选定内容"_s, MsgBox::Information},
        {u" cat"_s, u"选定内容（ cat）中存在空格或非英文字符，选定内容不是英文单词！"_s, MsgBox::Critical},
        {u"two words"_s, u"选定内容（two words）中存在空格或非英文字符，选定内容不是英文单词！"_s,
         MsgBox::Critical},
        {u"ca\r\nt"_s, u"选定内容（ca\r\nt）中存在空格或非英文字符，选定内容不是英文单词！"_s,
         MsgBox::Critical},
        {u"3.5"_s, QString(), 0},
        {u"１２"_s, QString(), 0},
        {u"cat  "_s, QString(), 0},
        {u"don't"_s, QString(), 0},
    };
    for (const auto& c : cases) {
        const SelectedWord::Refusal r = SelectedWord::check(c.selection);
        EXPECT_EQ(r.prompt, c.prompt) << c.selection.toStdString();
        // The style is compared only for refusals, since an accepted selection's style is not part
        // of its expected result.
        if (!c.prompt.isEmpty()) {
            EXPECT_EQ(r.style, c.style) << c.selection.toStdString();
        }
    }
}

// The identity converter leaves the transcription as stored. "Cat" is found despite its capital.
// "3.5", which is not in the list, gets brackets around two spaces.
TEST_F(Layouts, SelectedWordAnnotation) {
    const auto same = [](const QString& s) { return s; };
    EXPECT_EQ(SelectedWord::annotation(u"Cat"_s, list, same), u"[k{t] "_s);
    EXPECT_EQ(SelectedWord::annotation(u"3.5"_s, list, same), u"[  ] "_s);
    // Under the "huiche" separator the same word ends in "\r\n" instead of a space, and the
    // selection's trailing spaces do not reach the result.
    Module1::wordSeparator = u"huiche"_s;
    EXPECT_EQ(SelectedWord::annotation(u"cat  "_s, list, same), u"[k{t]\r\n"_s);
}

// The expected lines show these rules. "don't" is cut at the apostrophe into "don" and "t".
// "well-known" is looked up as the single key "wellknown". Chinese text yields only blanks. An
// unknown word gives brackets around blanks. An 18-letter run is covered as the trailing comment
// describes.
TEST_F(Layouts, TranscriptionLines) {
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {u"the cat."_s, u" [D@ ]  [k{t]       "_s},
        {u"don't"_s, u" [dQn]  [ti:]      "_s},
        {u"well-known"_s, u" [welnEUn  ]      "_s},
        // 18 letters: the first three starts find no end, the last 15 letters form the word.
        {u"abcdefghijklmnopqr"_s, u" [last15         ]      "_s},
        {u"你好。"_s, u"         "_s},
        {u"zzz"_s, u" [   ]      "_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(c.text), c.expected) << c.text.toStdString();
}

// With `stopAnnotateFlag` cleared before the call, `transcriptionLine` returns a single space
// instead of a line built from the words.
TEST_F(Layouts, StoppedRunGivesSingleBlankLines) {
    Module1::stopAnnotateFlag = false;
    EXPECT_EQ(line(u"the cat"_s), u" "_s);
}

TEST_F(Layouts, TextLinesDropBlankLinesAndPadTheOthers) {
    // tooMany starts true, so the check after the call proves `textLines` wrote it. The four lines
    // give two kept lines: blank and empty ones are dropped, and "\tb" is kept with its tab and
    // padded with five spaces like "a".
    bool tooMany = true;
    EXPECT_EQ(InterlinearLayout::textLines({u"a"_s, u"   "_s, u""_s, u"\tb"_s}, tooMany),
              (QStringList{u"a     "_s, u"\tb     "_s}));
    EXPECT_FALSE(tooMany);
}

// The line pairs replace the document as one undo step, each line in its own format.
TEST_F(Layouts, RebuiltLinePairsKeepTheirFormatsAndUndoAsOne) {
    // up true puts the phonetic line first; both placements must give the same formats and the
    // same single undo step.
    for (const bool up : {true, false}) {
        RichTextBox editor;
        editor.setText(u"the cat"_s);
        // Clearing the stacks after setText makes the final `isUndoAvailable` check prove that
        // `rebuild` added exactly one undo step.
        editor.document()->clearUndoRedoStacks();
        InterlinearLayout::rebuild(editor, {u"the cat     "_s}, {u" [D@]  [k{t]"_s}, up, 0x0000FF);
        const QString phonetic = u" [D@]  [k{t]\r\n"_s;
        const QString text = u"the cat     \r\n"_s;
        EXPECT_EQ(editor.text(), up ? phonetic + text : text + phonetic) << up;
        // The phonetic line starts at 0 when above. Otherwise it starts after "the cat     \r\n",
        // which is 14 characters.
        const int phoneticAt = up ? 0 : int(text.size());
        editor.setSelStart(phoneticAt);
        // Subtracting 2 leaves the line's CRLF out of the selection, so only the line's own
        // characters are checked for a single format.
        editor.setSelLength(int(phonetic.size()) - 2);
        EXPECT_EQ(editor.selFontName(), PhoneticFont::family()) << up;
        EXPECT_EQ(editor.selFontSize(), 14.0) << up;
        EXPECT_EQ(editor.selColor(), 0x0000FF) << up;
        editor.setSelStart(up ? int(phonetic.size()) : 0);
        editor.setSelLength(int(text.size()) - 2);
        EXPECT_EQ(editor.selFontName(), u"Times New Roman"_s) << up;
        EXPECT_EQ(editor.selFontSize(), 18.0) << up;
        EXPECT_EQ(editor.selColor(), 0) << up;
        // One undo brings back the original text, so the removal of the old text and the insertion
        // of both lines form one step.
        editor.document()->undo();
        EXPECT_EQ(editor.text(), u"the cat"_s) << up;
        EXPECT_FALSE(editor.document()->isUndoAvailable()) << up;
    }
}

// A long list goes in as paragraphs of kEntriesPerParagraph entries, each laid out on its own.
TEST_F(Layouts, AppendedListEndsAParagraphEveryHundredEntries) {
    // 250 entries give two paragraphs and a remainder. In each paragraph the first 99 entries end
    // in a space and the 100th ends in "\r\n". The last 50 entries follow with trailing spaces and
    // no final break. The existing "text" gets a "\r\n" before the list starts.
    RichTextBox editor;
    editor.setText(u"text"_s);
    NoProgress sink;
    ProgressReporter progress(sink);
    EventYield events;
    AppendedLayout::append(editor, QStringList(250, u"k{t"_s), InlineStyle::fromSettings(0xFF0000), progress,
                           events);
    const QString paragraph = u"[k{t] "_s.repeated(99) + u"[k{t]\r\n"_s;
    EXPECT_EQ(editor.text(), u"text\r\n"_s + paragraph + paragraph + u"[k{t] "_s.repeated(50));
}

// Each line is followed by "<br>", and the phonetic line is wrapped in a span of class pronounce.
// With up true the span comes first; otherwise the text line does.
TEST_F(Layouts, PageBodyOrderFollowsTheLayout) {
    const QStringList text{u"the cat     "_s};
    const QStringList phon{u" [D@]"_s};
    EXPECT_EQ(InterlinearLayout::pageBody(text, phon, true),
              u"<span class=pronounce> [D@]</span><br>the cat     <br>"_s);
    EXPECT_EQ(InterlinearLayout::pageBody(text, phon, false),
              u"the cat     <br><span class=pronounce> [D@]</span><br>"_s);
}

// One export placement: whether the transcription goes above, the bracket mode, and the two field
// codes expected for "Hello" and "world".
struct ExportCase {
    bool above;
    QString bracketMode;
    QStringList codes;
};

class WordExportTest : public Layouts, public ::testing::WithParamInterface<ExportCase> {};

// "Hello, world." yields one field for each of its two words. The punctuation and spaces are typed
// between the fields as plain text.
TEST_P(WordExportTest, HelloWorldFieldsAndText) {
    const ExportCase& c = GetParam();
    Module1::bracketMode = c.bracketMode;
    FakeShell shell;
    WordApplication word(shell);
    NoProgress sink;
    ProgressReporter progress(sink);
    EventYield events;
    EXPECT_EQ(
        WordExport::run(word, Recognition::scannedText(u"Hello, world."_s), c.above, list, progress, events)
            .fields,
        2);
    const WordDocument* doc = word.activeDocument();
    ASSERT_NE(doc, nullptr);
    // The whole document's text, from 0 to its length, including the note, the field marks and the
    // field codes.
    QString text = doc->text({0, doc->length()});
    const auto fields = doc->fields();
    ASSERT_EQ(fields.size(), 2u);
    // Replacing each field code with "code", and the begin and end marks with braces, lets one
    // expected string serve every bracket mode: the note, CRLF, then two fields separated by ", "
    // and ending in ".  ".
    for (const auto& f : fields)
        text.replace(f.code, u"code"_s);
    text.replace(QChar(WordDocument::kBeginMark), u'{').replace(QChar(WordDocument::kEndMark), u'}');
    EXPECT_EQ(text, WordExport::note() + u"\r\n{code}, {code}.  "_s);
    EXPECT_EQ(fields[0].code, c.codes[0]);
    EXPECT_EQ(fields[1].code, c.codes[1]);
    for (const auto& f : fields) {
        // Each field's result is stacked. The runs of its code are then checked by content: the
        // spellings get the word font, the runs holding '@' or '3' (those of "h@'l@U" and "w3:ld")
        // get the phonetic font and colour, and every other run, such as "eq \A(" and the
        // separators, gets the default font.
        EXPECT_TRUE(f.result.stacked);
        for (const WordRun& r : f.codeRuns) {
            const WordFont& font = doc->font(r.font);
            if (r.text == u"Hello" || r.text == u"world") {
                EXPECT_EQ(font, (WordFont{u"Times New Roman"_s, 32, std::nullopt}));
            } else if (r.text.contains(u'@') || r.text.contains(u'3')) {
                EXPECT_EQ(font, (WordFont{u"Fonvella"_s, 28, 16711680}));
            } else {
                EXPECT_EQ(font, WordFont());
            }
        }
    }
}

// The "|" mode wraps the transcription in spaces instead of bracket characters. Above puts the
// transcription first among the `\A` arguments, and below puts the word first.
INSTANTIATE_TEST_SUITE_P(
    Placements, WordExportTest,
    ::testing::Values(ExportCase{true, u"["_s, {u"eq \\A([h@'l@U],Hello)"_s, u"eq \\A([w3:ld],world)"_s}},
                      ExportCase{true, u"/"_s, {u"eq \\A(/h@'l@U/,Hello)"_s, u"eq \\A(/w3:ld/,world)"_s}},
                      ExportCase{true, u"|"_s, {u"eq \\A( h@'l@U ,Hello)"_s, u"eq \\A( w3:ld ,world)"_s}},
                      ExportCase{false, u"["_s, {u"eq \\A(Hello,[h@'l@U])"_s, u"eq \\A(world,[w3:ld])"_s}},
                      ExportCase{false, u"/"_s, {u"eq \\A(Hello,/h@'l@U/)"_s, u"eq \\A(world,/w3:ld/)"_s}},
                      ExportCase{false, u"|"_s, {u"eq \\A(Hello, h@'l@U )"_s, u"eq \\A(world, w3:ld )"_s}}),
    [](const ::testing::TestParamInfo<ExportCase>& info) {
        // Gives each case a readable name such as "AboveSquare" or "BelowBars".
        const QString& mode = info.param.bracketMode;
        return std::string(info.param.above ? "Above" : "Below") + (mode == u"["   ? "Square"
                                                                    : mode == u"/" ? "Slashes"
                                                                                   : "Bars");
    });

// A run of a ruby in the written document, with the parts of its format that the export sets.
struct RubyRun {
    // All four fields are kept as the strings the XML holds. `halfPoints` is the `w:sz` value, and
    // `color` stays empty when no `w:color` element applies.
    QString text;
    QString font;
    QString color;
    QString halfPoints;
    // The defaulted comparison checks every field, as EXPECT_EQ on vectors of runs needs.
    bool operator==(const RubyRun&) const = default;
};

// `topHalfPoints` comes from the ruby's own `w:hps`, read outside its runs. `top` holds the runs
// of `w:rt` and `base` those of `w:rubyBase`.
struct Ruby {
    QString topHalfPoints;
    std::vector<RubyRun> top;
    std::vector<RubyRun> base;
};

// The formats of the character styles, by style id.
std::map<QString, RubyRun> characterStyles(const QByteArray& xml) {
    // Each `w:style` element opens a new entry keyed by its styleId. The `w:rFonts`, `w:color` and
    // `w:sz` elements that follow fill the most recently opened entry, and any that appear before
    // the first style are ignored.
    std::map<QString, RubyRun> out;
    QXmlStreamReader reader(xml);
    // Pointing into the map is stable, because inserting into a std::map never moves existing
    // elements.
    RubyRun* style = nullptr;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.qualifiedName();
        const auto attributes = reader.attributes();
        if (name == u"w:style")
            style = &out[attributes.value(u"w:styleId"_s).toString()];
        else if (style && name == u"w:rFonts")
            style->font = attributes.value(u"w:ascii"_s).toString();
        else if (style && name == u"w:color")
            style->color = attributes.value(u"w:val"_s).toString();
        else if (style && name == u"w:sz")
            style->halfPoints = attributes.value(u"w:val"_s).toString();
    }
    return out;
}

// The rubies of the document, each run with its format, set directly or through its style.
std::vector<Ruby> rubies(const WordDocument& doc) {
    // A run's `w:rStyle` copies the style's whole format into the run. Direct `w:rFonts`,
    // `w:color` and `w:sz` that come after it in the run properties then override single fields.
    // The text is read from `w:t`, which follows the properties, so the copy never wipes it.
    const std::map<QString, RubyRun> styles = characterStyles(stylesXml(doc));
    std::vector<Ruby> out;
    QXmlStreamReader reader(documentXml(doc));
    // `line` points at the run list of the current ruby's top or base. It is reset when the ruby
    // ends, so runs outside rubies are skipped.
    std::vector<RubyRun>* line = nullptr;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        const auto name = reader.qualifiedName();
        // End tags are checked before the start-element filter below, since that filter would
        // otherwise skip them.
        if (token == QXmlStreamReader::EndElement && name == u"w:ruby")
            line = nullptr;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString value = reader.attributes().value(u"w:val"_s).toString();
        // Elements before the first ruby are ignored. `w:hps` counts only while no run list is
        // open, so a size inside a run is not taken for the ruby's top size.
        if (name == u"w:ruby")
            out.emplace_back();
        else if (out.empty())
            continue;
        else if (name == u"w:hps" && !line)
            out.back().topHalfPoints = value;
        else if (name == u"w:rt")
            line = &out.back().top;
        else if (name == u"w:rubyBase")
            line = &out.back().base;
        else if (name == u"w:r" && line)
            line->emplace_back();
        else if (!line || line->empty())
            continue;
        else if (name == u"w:rStyle" && styles.count(value))
            line->back() = styles.at(value);
        else if (name == u"w:rFonts")
            line->back().font = reader.attributes().value(u"w:ascii"_s).toString();
        else if (name == u"w:color")
            line->back().color = value;
        else if (name == u"w:sz")
            line->back().halfPoints = value;
        else if (name == u"w:t")
            line->back().text = reader.readElementText();
    }
    return out;
}

// gtest finds this overload by argument lookup and uses it to print runs readably when a
// comparison of run lists fails.
void PrintTo(const RubyRun& r, std::ostream* os) {
    *os << '"' << r.text.toStdString() << "\" " << r.font.toStdString() << ' ' << r.color.toStdString() << ' '
        << r.halfPoints.toStdString();
}

// `open` and `close` are the characters expected around the transcription; the "|" mode gives a
// space on each side.
struct ShortWordCase {
    bool above;
    QString bracketMode;
    QString open;
    QString close;
};

class WordExportShortWords : public Layouts, public ::testing::WithParamInterface<ShortWordCase> {};

// A transcription of one or two symbols keeps the phonetic format in the written document, though
// the brackets of "word1", in the default format, are as many characters or more.
TEST_P(WordExportShortWords, TranscriptionKeepsItsFormat) {
    const ShortWordCase& c = GetParam();
    Module1::bracketMode = c.bracketMode;
    // These words have transcriptions of one and two symbols, so the bracket characters are as
    // long as the transcription or longer.
    list.add({u"a=|一|@"_s, u"on=|在|Qn"_s});
    FakeShell shell;
    WordApplication word(shell);
    NoProgress sink;
    ProgressReporter progress(sink);
    EventYield events;
    ASSERT_EQ(
        WordExport::run(word, Recognition::scannedText(u"a on"_s), c.above, list, progress, events).fields,
        2);
    const std::vector<Ruby> found = rubies(*word.activeDocument());
    ASSERT_EQ(found.size(), 2u);
    const std::pair<QString, QString> words[] = {{u"a"_s, u"@"_s}, {u"on"_s, u"Qn"_s}};
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& [spelling, phon] = words[k];
        SCOPED_TRACE(spelling.toStdString());
        // The transcription is one run in the phonetic font with colour "0000FF", brackets
        // included. The spelling is one run in Times New Roman with no colour.
        const std::vector<RubyRun> transcription = {
            {c.open + phon + c.close, u"Fonvella"_s, u"0000FF"_s, u"28"_s}};
        const std::vector<RubyRun> plain = {{spelling, u"Times New Roman"_s, QString(), u"32"_s}};
        EXPECT_EQ(found[k].top, c.above ? transcription : plain);
        EXPECT_EQ(found[k].base, c.above ? plain : transcription);
        // The ruby's top size follows whichever line is on top: the transcription's when above,
        // the word's when below.
        EXPECT_EQ(found[k].topHalfPoints, c.above ? u"28"_s : u"32"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(BracketModes, WordExportShortWords,
                         ::testing::Values(ShortWordCase{true, u"["_s, u"["_s, u"]"_s},
                                           ShortWordCase{true, u"/"_s, u"/"_s, u"/"_s},
                                           ShortWordCase{true, u"|"_s, u" "_s, u" "_s},
                                           ShortWordCase{false, u"["_s, u"["_s, u"]"_s},
                                           ShortWordCase{false, u"/"_s, u"/"_s, u"/"_s},
                                           ShortWordCase{false, u"|"_s, u" "_s, u" "_s}),
                         [](const ::testing::TestParamInfo<ShortWordCase>& info) {
                             const QString& mode = info.param.bracketMode;
                             return std::string(info.param.above ? "Above" : "Below") +
                                    (mode == u"["   ? "Square"
                                     : mode == u"/" ? "Slashes"
                                                    : "Blanks");
                         });

// Past 1,000,000 words the appended layout's recognition and the export stop before the next word and
// say so; exactly 1,000,000 words is within the limit.
TEST_F(Layouts, WordLimitIsMoreThanAMillion) {
    NoProgress sink;
    ProgressReporter progress(sink);
    EventYield events;
    for (const qsizetype words : {Recognition::kMaxQueued, Recognition::kMaxQueued + 1}) {
        SCOPED_TRACE(words);
        const QString scanned = Recognition::scannedText(u"t "_s.repeated(words));
        QStringList queue;
        QList<int> ends;
        // The flag is set again before each run, so the limit, not a stopped flag, is what ends
        // the run.
        Module1::stopAnnotateFlag = true;
        // `run` returns true only when every word fit. In both cases the queue holds exactly
        // `kMaxQueued` words, so the word over the limit is never queued.
        EXPECT_EQ(Recognition::run(scanned, ScanVariants::Appended(), list, queue, ends, progress, events),
                  words == Recognition::kMaxQueued);
        EXPECT_EQ(queue.size(), Recognition::kMaxQueued);

        Module1::stopAnnotateFlag = true;
        FakeShell shell;
        WordApplication word(shell);
        const WordExport::Written written = WordExport::run(word, scanned, true, list, progress, events);
        EXPECT_EQ(written.fields, Recognition::kMaxQueued);
        // The export writes `kMaxQueued` fields either way, and it reports `tooMany` only for the
        // longer text.
        EXPECT_EQ(written.tooMany, words > Recognition::kMaxQueued);
    }
}

TEST_F(Layouts, WordExportUnknownWordAndStop) {
    FakeShell shell;
    NoProgress sink;
    ProgressReporter progress(sink);
    EventYield events;
    Module1::bracketMode = u"/"_s;
    {
        // The first WordApplication lives only within this block, so it is gone before the second
        // is built on the same shell.
        WordApplication word(shell);
        WordExport::run(word, Recognition::scannedText(u"zzz\r\n"_s), false, list, progress, events);
        const auto fields = word.activeDocument()->fields();
        ASSERT_EQ(fields.size(), 1u);
        // An unknown word still gets a field. With "/" mode and the transcription below, the word
        // comes first and the transcription is two spaces between slashes. The document then ends
        // with the input's "\r\n" followed by two spaces.
        EXPECT_EQ(fields[0].code, u"eq \\A(zzz,/  /)"_s);
        EXPECT_TRUE(word.activeDocument()->text({0, word.activeDocument()->length()}).endsWith(u"\r\n  "_s));
    }
    // With the flag cleared the export writes the note and its line break but no fields, and it
    // returns a field count of 0.
    Module1::stopAnnotateFlag = false;
    WordApplication word(shell);
    EXPECT_EQ(
        WordExport::run(word, Recognition::scannedText(u"Hello"_s), true, list, progress, events).fields, 0);
    EXPECT_EQ(word.activeDocument()->text({0, word.activeDocument()->length()}),
              WordExport::note() + u"\r\n"_s);
}

TEST_F(Layouts, WordExportKeepsTheLeadingLettersOfALongRun) {
    FakeShell shell;
    NoProgress sink;
    ProgressReporter progress(sink);
    EventYield events;
    WordApplication word(shell);
    // 25 letters: the last 20 form the word, the first five are typed as they stand.
    WordExport::run(word, Recognition::scannedText(u"abcdefghijklmnopqrstuvwxy"_s), true, list, progress,
                    events);
    const WordDocument* doc = word.activeDocument();
    const QString text = doc->text({0, doc->length()});
    // The five leading letters appear as plain text directly after the note line, and the field's
    // character follows them at once. The field's code ends with the 20 letters that form the
    // word.
    EXPECT_TRUE(text.startsWith(WordExport::note() + u"\r\nabcde\x13"_s)) << text.toStdString();
    ASSERT_EQ(doc->fields().size(), 1u);
    EXPECT_TRUE(doc->fields()[0].code.endsWith(u",fghijklmnopqrstuvwxy)"_s));
}

} // namespace
