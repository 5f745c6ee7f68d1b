/*
 * Checks the bytes RtfWriter::write produces from runs, a base font name and a size, and checks
 * that RtfReader reads them back as the same runs. The tests cover the font table, escaping of
 * special characters, Unicode with code-page fallback bytes, every control character, form feeds
 * and the empty document.
 */
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfReader.h"

#include <gtest/gtest.h>

namespace {

CharFormat fmt(const QString& font, double size, std::optional<int> color = {}, bool bold = false,
               bool italic = false, bool underline = false, bool strike = false) {
    return CharFormat{font, size, color, bold, italic, underline, strike};
}

TEST(RtfWriter, FontTableSpellsNamesAsTheFontReplacementSearchesThem) {
    const FormattedText runs{{QStringLiteral("中文"), fmt(QStringLiteral("宋体"), 12)},
                             {QStringLiteral("ipa"), fmt(QStringLiteral("Times New Roman"), 12)}};
    const QByteArray rtf = RtfWriter::write(runs, QStringLiteral("宋体"), 12);
    // The header declares code page 936, and the base font 宋体 becomes entry 0 as the default font.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl"));
    const qsizetype colorTable = rtf.indexOf("\\colortbl");
    ASSERT_GT(colorTable, 0);
    // head stops at the colour table, so the checks below see only the font table. The base font
    // is also used by a run, yet it must be listed once.
    const QByteArray head = rtf.left(colorTable);
    // A non-ASCII name is written as escaped code-page bytes with \fcharset134 beside it, and an
    // ASCII name is written as it is with \fcharset0.
    EXPECT_TRUE(head.contains("{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}")) << head.constData();
    EXPECT_TRUE(head.contains("{\\f1\\fnil\\fcharset0 Times New Roman;}")) << head.constData();
    EXPECT_EQ(head.count("\\f0\\"), 1) << "one entry per font";
    EXPECT_EQ(RtfWriter::fontTableName(QStringLiteral("宋体")), QByteArray("\\'cb\\'ce\\'cc\\'e5"));
    EXPECT_EQ(RtfWriter::fontTableName(QStringLiteral("Arial")), QByteArray("Arial"));
    // A semicolon ends a font-table entry, so inside a name it is written as the escaped byte
    // \'3b.
    EXPECT_EQ(RtfWriter::fontTableName(QStringLiteral("a;b")), QByteArray("a\\'3bb"));
}

TEST(RtfWriter, EscapesTextAndWritesUnicodeWithAnsiFallback) {
    const QByteArray rtf =
        RtfWriter::write({{QStringLiteral("a\\b{c}\t中\n"), {}}}, QStringLiteral("Arial"), 10);
    EXPECT_TRUE(rtf.contains("a\\\\b\\{c\\}\\tab \\uc2 \\u20013\\'d6\\'d0\\par")) << rtf.constData();
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF output is 7-bit";
}

TEST(RtfWriter, ReadsBackIdentical) {
    // The runs mix fractional sizes, colour 0 and no colour, every flag, consecutive line breaks,
    // RTF special characters, a surrogate pair and a no-break space. Equality on reading back
    // means no run boundary, character or size is lost or changed.
    const FormattedText runs{
        {QStringLiteral("宋体 text "), fmt(QStringLiteral("宋体"), 12)},
        {QStringLiteral("bold"), fmt(QStringLiteral("Arial"), 10.5, 0x0000FF, true)},
        {QStringLiteral(" it"), {QStringLiteral("Arial"), 10.5, {}, false, true}},
        {QStringLiteral("\nul"), fmt(QStringLiteral("黑体"), 20, 0x00FF00, false, false, true)},
        {QStringLiteral("st\\{}\n\n"), fmt(QStringLiteral("Fonvella"), 15, 0, false, false, false, true)},
        {QStringLiteral("😀é€\u00A0end"), fmt(QStringLiteral("宋体"), 9)},
    };
    const auto back = RtfReader::read(RtfWriter::write(runs, QStringLiteral("宋体"), 12));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, runs);
}

TEST(RtfWriter, EveryControlCharacterReadsBack) {
    // All 32 codes below 0x20 must survive, including NUL, tab, line feed and form feed. The copy
    // placed after 中 checks that skipping the fallback bytes does not swallow it.
    for (char16_t u = 0; u < 0x20; ++u) {
        SCOPED_TRACE(int(u));
        const QChar c(u);
        // At the start, after ASCII, after a \uN escape with its fallback bytes, and at the end.
        const QString text = c + QStringLiteral("a") + c + QStringLiteral("中") + c + QStringLiteral("é") + c;
        const FormattedText runs{{text, fmt(QStringLiteral("Arial"), 10)}};
        const QByteArray rtf = RtfWriter::write(runs, QStringLiteral("Arial"), 10);
        const auto back = RtfReader::read(rtf);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, runs) << rtf.constData();
    }
}

TEST(RtfWriter, FormFeedEndingItsLineIsWrittenAsPageBreak) {
    // The reader makes a page break a form feed and a line break in one format; a form feed whose
    // line break is in another format, or that stands within a line, stays a character.
    const FormattedText pages{{QStringLiteral("one\f\ntwo\f"), fmt(QStringLiteral("Arial"), 10)},
                              {QStringLiteral("\nthree\ffour"), fmt(QStringLiteral("Arial"), 10, {}, true)}};
    const QByteArray rtf = RtfWriter::write(pages, QStringLiteral("Arial"), 10);
    // "one\f\n" inside one run is written as \page\par. The form feed after "two", whose line
    // break starts the bold run, is written as \'0c, and so is the one inside "three\ffour".
    // Reading the output rebuilds the same two runs.
    EXPECT_TRUE(rtf.contains("one\\page\\par\r\ntwo\\'0c")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("three\\'0cfour")) << rtf.constData();
    EXPECT_EQ(RtfReader::read(rtf), pages);
}

TEST(RtfWriter, EmptyDocumentStillNamesTheBaseFont) {
    // With no runs the base font still gets entry 0, and the output reads back as an empty list
    // rather than being refused.
    const QByteArray rtf = RtfWriter::write({}, QStringLiteral("Arial"), 12);
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset0 Arial;}"));
    const auto back = RtfReader::read(rtf);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->empty());
}

} // namespace
