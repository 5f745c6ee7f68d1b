/*
 * Feeds RTF bytes to RtfReader::read, both from saved documents in the rtf fixture folder and from
 * inline strings, and checks the runs it returns. plain gives the joined text and formatOf gives
 * the format of the run holding a given word. read returns an empty optional for input that is not
 * RTF, and the crash-folder test ties that to RtfReader::isRtf. Beyond charsets, Unicode escapes
 * and page breaks, the tests cover malformed input and deep nesting. They also cover crash-folder
 * inputs, whose read result must pass unchanged through RtfWriter and back.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Builds a CharFormat in field order. The trailing flags default to off and the colour to none.
CharFormat fmt(const QString& font, double size, std::optional<int> color = {}, bool bold = false,
               bool italic = false, bool underline = false, bool strike = false) {
    return CharFormat{font, size, color, bold, italic, underline, strike};
}

// If the open fails, the failure is recorded and an empty array is returned. read refuses that
// array, so the caller's ASSERT stops the case.
QByteArray fixture(const QString& name) {
    QFile f(fixturePath(QStringLiteral("rtf/") + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Joins the text of every run and drops the formats, so a test can compare the whole text at once.
QString plain(const FormattedText& runs) {
    QString out;
    for (const TextRun& run : runs)
        out += run.text;
    return out;
}

// The format of the run holding the first occurrence of a text.
CharFormat formatOf(const FormattedText& runs, const QString& text) {
    // A text split across two runs is in neither of them, so it is reported as missing. The
    // default CharFormat returned afterwards lets the test carry on with its other checks.
    for (const TextRun& run : runs)
        if (run.text.contains(text))
            return run.format;
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

// Colours keep red in the lowest byte, as the colour-table case in FormatsFollowGroupsAndPlain
// shows, so kRed is 0x0000FF.
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;

// One saved document: its file, the plain text it must read as, and the font name its Chinese text
// must report.
struct FixtureCase {
    const char* file;
    const char* text;
    const char* chineseFont;
};

class RtfFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(RtfFixtures, TextAndFormatsOfTheWordPadDocument) {
    const auto runs = RtfReader::read(fixture(QString::fromLatin1(GetParam().file)));
    ASSERT_TRUE(runs);
    EXPECT_EQ(plain(*runs), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(formatOf(*runs, QStringLiteral("你好")).fontName, QString::fromUtf8(GetParam().chineseFont));
    EXPECT_EQ(formatOf(*runs, QStringLiteral("Hello")).fontName, QStringLiteral("Arial"));
    EXPECT_EQ(formatOf(*runs, QStringLiteral("Hello")).fontSize, 11);
    const CharFormat world = formatOf(*runs, QStringLiteral("world"));
    EXPECT_TRUE(world.bold);
    EXPECT_EQ(world.color, kRed);
    EXPECT_TRUE(formatOf(*runs, QStringLiteral("italic")).italic);
    EXPECT_TRUE(formatOf(*runs, QStringLiteral("under")).underline);
    // "under" must not be italic, so the reader has to switch italic off where the document ends
    // it.
    EXPECT_FALSE(formatOf(*runs, QStringLiteral("under")).italic);
    EXPECT_TRUE(formatOf(*runs, QStringLiteral("gone")).strikeThru);
    const CharFormat braces = formatOf(*runs, QStringLiteral("braces"));
    EXPECT_EQ(braces.color, kBlue);
    EXPECT_EQ(braces.fontSize, 16);
    // "braces" is blue and 16 points but must not keep the strike-through of the word before it.
    EXPECT_FALSE(braces.strikeThru);
    EXPECT_EQ(formatOf(*runs, QStringLiteral("音标")).fontName, QString::fromUtf8(GetParam().chineseFont));
}

INSTANTIATE_TEST_SUITE_P(
    WrittenBy, RtfFixtures,
    ::testing::Values(
        FixtureCase{"wordpad.rtf", "你好 Hello world\nitalic under gone\nback\\slash {braces}\n音标 €",
                    "宋体"},
        // LibreOffice keeps East Asian text in a font slot of its own, here its default CJK font.
        FixtureCase{"libreoffice-from-wordpad.rtf",
                    "你好 Hello world\nitalic under gone\nback\\slash {braces}\n音标 €",
                    "WenQuanYi Micro Hei"}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so the file name
        // is cut at its first dot and hyphens become underscores: "libreoffice-from-wordpad.rtf"
        // gives "libreoffice_from_wordpad".
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(RtfReader, WordDocumentWithFieldsPicturesAndFontAlternatives) {
    // LibreOffice's form of what the writer made of word.rtf: fonts per script, \dbch\af and \afs.
    for (const char* file : {"word.rtf", "libreoffice-from-phonexa.rtf"}) {
        SCOPED_TRACE(file);
        const auto runs = RtfReader::read(fixture(QString::fromLatin1(file)));
        ASSERT_TRUE(runs);
        EXPECT_EQ(plain(*runs), QStringLiteral("The quick 你好\nlink: example\nold黑体\t{}"));
        EXPECT_TRUE(formatOf(*runs, QStringLiteral("quick")).bold);
        EXPECT_FALSE(formatOf(*runs, QStringLiteral("The")).bold);
        // A fractional size such as 10.5 must come through, so sizes are not rounded to whole
        // points.
        EXPECT_EQ(formatOf(*runs, QStringLiteral("The")).fontSize, 10.5);
        EXPECT_EQ(formatOf(*runs, QStringLiteral("你好")).color, kRed);
        EXPECT_EQ(formatOf(*runs, QStringLiteral("link")).fontSize, 14);
        EXPECT_TRUE(formatOf(*runs, QStringLiteral("example")).underline);
        EXPECT_EQ(formatOf(*runs, QStringLiteral("example")).color, kBlue);
        const CharFormat old = formatOf(*runs, QStringLiteral("old"));
        EXPECT_TRUE(old.italic && old.strikeThru);
        EXPECT_EQ(formatOf(*runs, QStringLiteral("The")).fontName, QStringLiteral("Times New Roman"));
        // "你好" must take its Chinese font and "黑体" the font of that name, while "The" keeps Times
        // New Roman, so each script's font is picked separately.
        EXPECT_EQ(formatOf(*runs, QStringLiteral("你好")).fontName, QStringLiteral("宋体"));
        EXPECT_EQ(formatOf(*runs, QStringLiteral("你好")).fontSize, 10.5);
        EXPECT_EQ(formatOf(*runs, QStringLiteral("黑体")).fontName, QStringLiteral("黑体"));
    }
}

struct SourceCase {
    const char* name;
    QByteArray rtf;
    const char* text;
};

TEST(RtfReader, DecodesCharsetsAndUnicode) {
    const SourceCase cases[] = {
        {"ansicpg when the font says nothing", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0}", "中"},
        {"font charset wins over ansicpg",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset136 X;}}\\f0 \\'a4\\'a4}", "中"},
        {"Shift-JIS", "{\\rtf1{\\fonttbl{\\f1\\fcharset128 M;}}\\f1\\'92\\'86}", "中"},
        {"Cyrillic", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 C;}}\\f0\\'c0}", "А"},
        {"no code page is Windows-1252", "{\\rtf1 \\'e9\\'80}", "é€"},
        {"unicode skips one fallback by default", "{\\rtf1 \\u20013?x}", "中x"},
        {"uc2 skips two escapes", "{\\rtf1\\uc2\\u20013\\'d6\\'d0x}", "中x"},
        {"negative unicode", "{\\rtf1\\uc0\\u-2 }", "\xEF\xBF\xBE"},
        {"uc is scoped to its group", "{\\rtf1{\\uc2\\u20013\\'d6\\'d0}\\u20013?}", "中中"},
        {"surrogate pair", "{\\rtf1\\uc0\\u-10179\\u-8704 }", "😀"},
        {"fallback skip ends with the group", "{\\rtf1\\uc3{\\u20013}ab}", "中ab"},
        {"unknown ignorable destination", "{\\rtf1 a{\\*\\unknownthing secret}b}", "ab"},
        {"known control words", "{\\rtf1 a\\tab b\\line c\\~d\\emdash}", "a\tb\nc\u00A0d\u2014"},
        {"binary data skipped", "{\\rtf1 a{\\pict\\bin4 }}{x}b}", "ab"},
        {"bin outside pictures", "{\\rtf1 a\\bin3 {}}b}", "ab"},
        {"final paragraph mark dropped", "{\\rtf1 a\\par\\par }", "a\n"},
        {"unclosed groups", "{\\rtf1 a{\\b b{\\i c", "abc"},
        {"text after the document ignored", "{\\rtf1 a}}b{c}", "a"},
        {"truncated escape", "{\\rtf1 a\\'", "a"},
        {"header only", "{\\rtf", ""},
        {"huge parameters", "{\\rtf1\\fs999999999999999\\uc99999999999\\u99999999999 a}", "\xEF\xBF\xBF"},
    };
    // ASSERT returns from the whole test, so a row the reader refuses also ends the loop for the
    // rows after it.
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = RtfReader::read(c.rtf);
        ASSERT_TRUE(runs);
        EXPECT_EQ(plain(*runs), QString::fromUtf8(c.text));
    }
}

TEST(RtfReader, PageBreakEndsItsLine) {
    // A \page becomes a form feed plus a line break. A \par that follows it, even in another
    // group, is absorbed into that break, while a second \par adds an empty line. At the very end
    // only the form feed remains. A form feed given as an escaped byte stays a lone character
    // within its line.
    const SourceCase cases[] = {
        {"between two lines", "{\\rtf1 first line\\page second line\\par}", "first line\f\nsecond line"},
        {"with its paragraph mark", "{\\rtf1 a\\page\\par b}", "a\f\nb"},
        {"then an empty line", "{\\rtf1 a\\page\\par\\par b}", "a\f\n\nb"},
        {"mark in another group", "{\\rtf1 a{\\page}{\\b\\par}b}", "a\f\nb"},
        {"at a line's start", "{\\rtf1 a\\par\\page b}", "a\n\f\nb"},
        {"at the end", "{\\rtf1 a\\page}", "a\f"},
        {"a form feed within a line", "{\\rtf1 a\\'0cb}", "a\fb"},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = RtfReader::read(c.rtf);
        ASSERT_TRUE(runs);
        EXPECT_EQ(plain(*runs), QString::fromUtf8(c.text));
    }
}

TEST(RtfReader, KeepsNulCharacters) {
    const auto runs = RtfReader::read("{\\rtf1 a\\'00b\\uc0\\u0 c}");
    ASSERT_TRUE(runs);
    EXPECT_EQ(plain(*runs),
              QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0) + QStringLiteral("c"));
}

TEST(RtfReader, RefusesWhatIsNotRtf) {
    // Empty input, plain text and a cut-short header are refused. Whitespace before the opening
    // brace is allowed, and the "header only" row shows that "{\rtf" alone is accepted.
    EXPECT_FALSE(RtfReader::read("plain text"));
    EXPECT_FALSE(RtfReader::read(""));
    EXPECT_FALSE(RtfReader::read("{\\rt"));
    EXPECT_TRUE(RtfReader::read("\r\n  {\\rtf1 a}"));
}

TEST(RtfReader, DeepNestingIsCappedNotFollowed) {
    // The input nests 100,000 groups. Text in groups past the reader's nesting cap is dropped, yet
    // the closing braces still lead back out, so the outer "b" is read.
    QByteArray deep = "{\\rtf1 a";
    deep += QByteArray(100000, '{') + "lost" + QByteArray(100000, '}') + "b}";
    const auto runs = RtfReader::read(deep);
    ASSERT_TRUE(runs);
    EXPECT_EQ(plain(*runs), QStringLiteral("ab"));
}

TEST(RtfReader, FormatsFollowGroupsAndPlain) {
    // \fs30 gives 15 because \fs counts half points. \cf1 takes the first colour-table entry after
    // the empty one, \red1\green2\blue3, which reads as 0x030201. Closing the group brings back
    // font B at 15, and \plain resets to font A at 12, which gives four runs.
    const auto runs =
        RtfReader::read("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}{\\colortbl;\\red1\\green2\\blue3;}\\f1\\fs30 "
                        "x{\\b\\cf1 y}z\\plain w}");
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 4u);
    EXPECT_EQ((*runs)[0], (TextRun{QStringLiteral("x"), {QStringLiteral("B"), 15, {}, false}}));
    EXPECT_EQ((*runs)[1], (TextRun{QStringLiteral("y"), fmt(QStringLiteral("B"), 15, 0x030201, true)}));
    EXPECT_EQ((*runs)[2], (TextRun{QStringLiteral("z"), {QStringLiteral("B"), 15, {}, false}}));
    EXPECT_EQ((*runs)[3], (TextRun{QStringLiteral("w"), {QStringLiteral("A"), 12, {}, false}}));
}

// Inputs the fuzzer found: each must load without a crash or a hang.
TEST(RtfReader, CrashRegressions) {
    // Every file in the crash folder is read, and read must succeed exactly when isRtf accepts the
    // bytes.
    const QDir dir(fixturePath(QStringLiteral("rtf/crashes")));
    ASSERT_TRUE(dir.exists());
    for (const QString& name : dir.entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto runs = RtfReader::read(bytes);
        EXPECT_EQ(runs.has_value(), RtfReader::isRtf(bytes));
        if (!runs)
            continue;
        // What was read survives the writer unchanged (runs without a font are in the base font).
        const QString base = QStringLiteral("Arial");
        const auto again = RtfReader::read(RtfWriter::write(*runs, base, 12));
        ASSERT_TRUE(again);
        // Puts the base font into every empty font name and rebuilds the list through appendRun.
        // Both sides get the same treatment, so the comparison sees only what the writer and
        // reader did to the content.
        const auto inBase = [&](const FormattedText& in) {
            FormattedText out;
            // run is taken by value, so filling in its font leaves the input list untouched.
            for (TextRun run : in) {
                if (run.format.fontName.isEmpty())
                    run.format.fontName = base;
                appendRun(out, run.text, run.format);
            }
            return out;
        };
        EXPECT_EQ(inBase(*again), inBase(*runs));
    }
}

} // namespace
