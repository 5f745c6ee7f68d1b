/*
 * Table-driven tests of the phonetic notation converters. Each case feeds one string in the
 * letter-and-digit code through a converter and compares the result exactly. ToNewNotation and
 * ToOldNotation rewrite short vowels between two code variants. ToAmericanNotation reduces a
 * transcription to a third form, while ToUnicodeIpa and ToHtmlEntities export the code for
 * display. The cases pin down behaviour that is easy to break: the two directions are not
 * inverses, and the HTML export escapes markup without re-converting the digits of the entities it
 * writes.
 */
#include "tests/lexicon/LexiconFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace Module1;

// One expectation: applying the converter to in must give out exactly. Both are UTF-16 literals,
// so non-ASCII inputs need no conversion at the call site.
struct Case {
    const char16_t* in;
    const char16_t* out;
};

// Wraps a u"" literal as a QString. The empty literal gives an empty string, which the tests
// expect each converter to return unchanged.
QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// EXPECT_EQ does not abort, so every case runs even after a failure. Each failure is tagged with
// its input so a long table shows which row broke.
void expectAll(QString (*convert)(const QString&), std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(convert(s(c.in)), s(c.out)) << "input " << s(c.in).toStdString();
}

// Long vowels marked with a colon pass through untouched while short forms are rewritten. For
// example, i becomes I, and both C and R become 2, so the new form no longer tells which of the
// two it came from.
TEST(Notation, NewFromOldKeepsLongVowelsAndConvertsShortOnes) {
    expectAll(ToNewNotation, {{u"u:", u"u:"},
                              {u"u", u"J"},
                              {u"CI", u"CI"},
                              {u"C:", u"C:"},
                              {u"C", u"2"},
                              {u"R:", u"R:"},
                              {u"R", u"2"},
                              {u"i", u"I"},
                              {u"i:", u"i:"},
                              {u"bE:d", u"b3:d"},
                              {u"hZE", u"heE"},
                              {u"bju:tifEl", u"bju:tIfEl"},
                              {u"", u""}});
}

TEST(Notation, OldFromNew) {
    expectAll(ToOldNotation, {{u"b3:d", u"bE:d"},
                              {u"heE", u"hZE"},
                              {u"d2g", u"dRg"},
                              {u"bJk", u"buk"},
                              {u"sIt", u"sit"},
                              {u"", u""}});
}

TEST(Notation, OldAndNewAreNotInverses) {
    EXPECT_EQ(ToOldNotation(ToNewNotation(QStringLiteral("C"))), QStringLiteral("R"));
    EXPECT_EQ(ToOldNotation(ToNewNotation(QStringLiteral("bju:tifEl"))), QStringLiteral("bju:tifEl"));
}

// The American form drops the length colon and merges vowels: R: and C: both become C, a final E
// after i or u becomes r, and Eu becomes o. A character outside the code, here a Chinese one,
// yields i rather than passing through.
TEST(Notation, AmericanFromOld) {
    expectAll(ToAmericanNotation, {{u"ei", u"e"},
                                   {u"Ci", u"CI"},
                                   {u"i:", u"i"},
                                   {u"E:", u"3"},
                                   {u"R:", u"C"},
                                   {u"C:", u"C"},
                                   {u"B:", u"B"},
                                   {u"u:", u"u"},
                                   {u"hiE", u"hIr"},
                                   {u"puE", u"pJr"},
                                   {u"gEu", u"go"},
                                   {u"kCt", u"kBt"},
                                   {u"hRt", u"hBt"},
                                   {u"bed", u"bZd"},
                                   {u"buk", u"bJk"},
                                   {u"fifti:n", u"fIftin"},
                                   {u"我", u"i"},
                                   {u"", u""}});
}

// Whole words as the lexicon stores them: a diphthong ending in "Eu" keeps it after another vowel,
// and no r is doubled before an r.
TEST(Notation, AmericanWords) {
    expectAll(ToAmericanNotation, {{u"5reidiEu", u"5redIo"},      // radio
                                   {u"5vidiEu", u"5vIdIo"},       // video
                                   {u"5dVAnjuEri", u"5dVAnjJrI"}, // January
                                   {u"5siEriEs", u"5sIrIrs"},     // serious
                                   {u"5piEriEd", u"5pIrIrd"},     // period
                                   {u"5WiEri", u"5WIrI"},         // theory
                                   {u"hiE", u"hIr"},              // here
                                   {u"tuE", u"tJr"},              // tour
                                   {u"gEu", u"go"},               // go
                                   {u"bE:d", u"b3d"},             // bird
                                   {u"kB:", u"kB"},               // car
                                   {u"B:sk", u"Bsk"},             // ask
                                   {u"hCt", u"hBt"}});            // hot
}

// Each of the fifteen code symbols must export to one Unicode code point. The HTML export must
// write that same code point as a decimal numeric entity, so the two exporters cannot drift apart.
// The stress digits 5 and 7 are checked for the Unicode export only.
TEST(Notation, ExportsEverySymbolOfTheCode) {
    const struct {
        char16_t code;
        char16_t ipa;
    } table[] = {{u'2', 0x0252}, {u'3', 0x025C}, {u'A', 0x00E6}, {u'T', 0x00F0}, {u'N', 0x014B},
                 {u'B', 0x0251}, {u'C', 0x0254}, {u'E', 0x0259}, {u'Z', 0x025B}, {u'I', 0x026A},
                 {u'F', 0x0283}, {u'J', 0x028A}, {u'Q', 0x028C}, {u'V', 0x0292}, {u'W', 0x03B8}};
    for (const auto& row : table) {
        const QString code(QChar(row.code));
        EXPECT_EQ(ToUnicodeIpa(code), QString(QChar(row.ipa))) << code.toStdString();
        // arg(int) writes the code point in decimal, matching the entity numbers used in the HTML
        // cases below, such as 230 for A.
        EXPECT_EQ(ToHtmlEntities(code), QStringLiteral("&#%1;").arg(int(row.ipa))) << code.toStdString();
    }
    EXPECT_EQ(ToUnicodeIpa(QStringLiteral("5")), QString(QChar(0x02C8)));
    EXPECT_EQ(ToUnicodeIpa(QStringLiteral("7")), QString(QChar(0x02CC)));
}

// Digits inside an emitted entity must not be converted again, even though 2 and 3 are code
// symbols. In HTML, stress 5 becomes an apostrophe and 7 a full stop, while U, G, the colon and
// plain letters pass through.
TEST(Notation, HtmlExportLeavesTheDigitsOfItsEntitiesAlone) {
    expectAll(ToHtmlEntities, {{u"5A", u"'&#230;"},
                               {u"N", u"&#331;"},
                               {u"2", u"&#594;"},
                               {u"73:", u".&#604;:"},
                               {u"5kAt", u"'k&#230;t"},
                               {u"RUab:", u"RUab:"},
                               {u"", u""}});
}

// Markup characters are escaped before code symbols are replaced. An entity already present in the
// input is therefore escaped as text, and its digits 2 and 3 are then converted like any code
// symbol while 0 is left alone.
TEST(Notation, HtmlExportTurnsMarkupIntoText) {
    expectAll(ToHtmlEntities, {{u"<script>alert(1)</script>", u"&lt;script&gt;alert(1)&lt;/script&gt;"},
                               {u"<A>", u"&lt;&#230;&gt;"},
                               {u"k&t\"5", u"k&amp;t&quot;'"},
                               {u"&#230;", u"&amp;#&#594;&#604;0;"}});
}

// Only code symbols are mapped; letters without a mapping and the length colon are copied
// unchanged.
TEST(Notation, UnicodeExportPassesOtherCharactersThrough) {
    expectAll(ToUnicodeIpa, {{u"5kAt", u"\u02C8k\u00E6t"},
                             {u"fi:t", u"fi:t"},
                             {u"RUG", u"RUG"},
                             {u"d2g", u"d\u0252g"},
                             {u"", u""}});
}

} // namespace
