/*
 * Exercises the batch font replacement window: the static helpers that spell font names as RTF
 * font-table text and rename a table entry, and full runs against a RichTextBox with a fake
 * message box and fake font dialogs. The fixture's TempFolder serves as the program folder, where
 * a run writes its temporary RTF file. Font answers are queued before each Label3 or Label4 click,
 * which takes one, and tests then read fonts back by selecting ranges of the document.
 */
#include "platform/richtext/RtfWriter.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/TempFolder.h"
#include "tools/text/Frmpiliangzhuanhuan.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct FontFixture : ::testing::Test {
    TempFolder folder;
    FakeServices fakes;
    RichTextBox document;

    // "ab" in 宋体, "cd" in Fonvella, a backslash in the base font.
    FontFixture() {
        // Indices: 0–1 are "ab", 3–4 are "cd", 7 is the backslash and 8 is "y".
        document.setText(QStringLiteral("ab cd x\\y"));
        select(0, 2);
        document.setSelFontName(QStringLiteral("宋体"));
        select(3, 2);
        document.setSelFontName(QStringLiteral("Fonvella"));
    }
    void select(int start, int length) {
        document.setSelStart(start);
        document.setSelLength(length);
    }
    std::optional<QString> fontAt(int start, int length) {
        select(start, length);
        return document.selFontName();
    }
    // Source first, then target: each click takes the next queued answer from the fake dialogs.
    void choose(Frmpiliangzhuanhuan& window, const QString& source, const QString& target) {
        fakes.dialogs.fontAnswers.push_back(FontChoice{source});
        window.Label3_Click();
        fakes.dialogs.fontAnswers.push_back(FontChoice{target});
        window.Label4_Click();
    }
    QString lastMessage() const {
        return fakes.messageBox.shown.empty() ? QString() : fakes.messageBox.shown.back().prompt;
    }
};

TEST(FontTableForm, DoubleByteCharactersBecomeEscapesAsciiStays) {
    // Non-ASCII characters become \' hex escapes, and surrounding spaces are trimmed while inner
    // ones stay, as " Arial 体 " shows.
    EXPECT_EQ(Frmpiliangzhuanhuan::getcode1(QStringLiteral("宋体")), QStringLiteral("\\'cb\\'ce\\'cc\\'e5"));
    EXPECT_EQ(Frmpiliangzhuanhuan::getcode1(QStringLiteral(" Arial 体 ")),
              QStringLiteral("Arial \\'cc\\'e5"));
    EXPECT_EQ(Frmpiliangzhuanhuan::gethexcode(QStringLiteral("宋")), QStringLiteral("\\'cb\\'ce"));
    // As the RTF writer spells them, so that they neither end the entry nor open a group.
    EXPECT_EQ(Frmpiliangzhuanhuan::getcode1(QStringLiteral("a;b{c}\\")),
              QStringLiteral("a\\'3bb\\'7bc\\'7d\\'5c"));
    // This ties getcode1 to RtfWriter::fontTableName, so the search key is spelled the way the
    // writer emits table entries.
    EXPECT_EQ(Frmpiliangzhuanhuan::getcode1(QStringLiteral("a;b{c}\\")),
              QString::fromLatin1(RtfWriter::fontTableName(QStringLiteral("a;b{c}\\"))));
}

// One source RTF text with the expected outcome of renaming font A to B.
struct RenameCase {
    const char* name;
    QString rtf;
    bool found;
    QString result; // the source after a rename; as it was when nothing was found
};

// gtest calls this to print a parameter, so failures show the case name instead of raw bytes.
void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << c.name;
}

// The search runs from the font table up to the colour table and text after the colour table is
// left out. A match must be the whole entry name, so "New A", "xA", "A x" and an escape directly
// before A are left alone, and case counts. Without a colour table the last character is left out
// of the search, so an entry ending the source is not found.
const RenameCase kRenameCases[] = {
    {"OnlyTheTableEntryIsRenamed", QStringLiteral("{\\fonttbl{\\f0 A;}}{\\colortbl;}A;} A;"), true,
     QStringLiteral("{\\fonttbl{\\f0 B;}}{\\colortbl;}A;} A;")},
    {"WholeNameOnly",
     QStringLiteral(
         "{\\fonttbl{\\f0\\fnil\\fcharset0 New A;}{\\f1\\fnil\\fcharset0 A;}{\\f2 \\'cbA;}}{\\colortbl;}"),
     true,
     QStringLiteral(
         "{\\fonttbl{\\f0\\fnil\\fcharset0 New A;}{\\f1\\fnil\\fcharset0 B;}{\\f2 \\'cbA;}}{\\colortbl;}")},
    {"NameEndingInTheSourceIsNotIt",
     QStringLiteral("{\\fonttbl{\\f0 xA;}{\\f1\\fswiss-2 A x;}}{\\colortbl;}"), false,
     QStringLiteral("{\\fonttbl{\\f0 xA;}{\\f1\\fswiss-2 A x;}}{\\colortbl;}")},
    {"OnlyAfterTheColourTable", QStringLiteral("{\\fonttbl{\\f0 C;}}{\\colortbl;}A;}"), false,
     QStringLiteral("{\\fonttbl{\\f0 C;}}{\\colortbl;}A;}")},
    {"NameIsCaseSensitive", QStringLiteral("{\\fonttbl{\\f0 a;}}{\\colortbl;}"), false,
     QStringLiteral("{\\fonttbl{\\f0 a;}}{\\colortbl;}")},
    {"NoColourTableSearchesAllButTheLastCharacter", QStringLiteral("{\\fonttbl{\\f0 A;}} "), true,
     QStringLiteral("{\\fonttbl{\\f0 B;}} ")},
    {"NoColourTableKeyEndingTheSourceIsNotFound", QStringLiteral("{\\fonttbl{\\f0 A;}"), false,
     QStringLiteral("{\\fonttbl{\\f0 A;}")},
};

class RenameFont : public ::testing::TestWithParam<RenameCase> {};

TEST_P(RenameFont, SearchesTheFontTableAndReplacesEverywhere) {
    const RenameCase& c = GetParam();
    QString rtf = c.rtf;
    // renameFont edits rtf in place and returns whether it found the source.
    EXPECT_EQ(Frmpiliangzhuanhuan::renameFont(rtf, QStringLiteral("A"), QStringLiteral("B")), c.found);
    EXPECT_EQ(rtf, c.result);
}

// Each case name becomes the test's suffix, so it must be a unique valid identifier.
INSTANTIATE_TEST_SUITE_P(Sources, RenameFont, ::testing::ValuesIn(kRenameCases),
                         [](const ::testing::TestParamInfo<RenameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FontFixture, ChineseFontIsRenamedInTheFontTable) {
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    // Label3 shows 宋体 for the chosen @宋体: the leading @ is dropped from the source name.
    choose(window, QStringLiteral("@宋体"), QStringLiteral("黑体"));
    EXPECT_EQ(window.Label3->text(), QStringLiteral("宋体"));
    window.Command1_Click();
    // No message box means success: the text is unchanged, only the 宋体 range takes 黑体, the title
    // names both fonts, and the editor and button come back after the run.
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << lastMessage().toStdString();
    EXPECT_EQ(document.text(), QStringLiteral("ab cd x\\y"));
    EXPECT_EQ(fontAt(0, 2), QStringLiteral("黑体"));
    EXPECT_EQ(fontAt(3, 2), QStringLiteral("Fonvella"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("字体批量转换  从：宋体  到：黑体"));
    EXPECT_FALSE(document.isHidden());
    EXPECT_TRUE(window.Command1->isEnabled());
}

TEST_F(FontFixture, AsciiFontIsRenamedAndBackslashesStayAsTyped) {
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    choose(window, QStringLiteral("Fonvella"), QStringLiteral("DejaVu Sans"));
    window.Command1_Click();
    EXPECT_EQ(fontAt(3, 2), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(fontAt(0, 2), QStringLiteral("宋体"));
    // The backslash at index 7 must come through the RTF round trip as a typed character.
    EXPECT_EQ(document.text(), QStringLiteral("ab cd x\\y"));
}

TEST_F(FontFixture, AsciiFontBecomesAChineseOne) {
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    choose(window, QStringLiteral("Fonvella"), QStringLiteral("楷体"));
    window.Command1_Click();
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << lastMessage().toStdString();
    EXPECT_EQ(fontAt(3, 2), QStringLiteral("楷体"));
    EXPECT_EQ(fontAt(0, 2), QStringLiteral("宋体"));
    // The temporary file stays and holds the renamed table entry.
    EXPECT_TRUE(folder.read(QStringLiteral("tmp001.rtf")).contains(R"(\'bf\'ac\'cc\'e5;})"));
}

TEST_F(FontFixture, FontWhoseNameEndsInTheSourceKeepsItsName) {
    // Characters 7–8 take 新宋体, whose name ends in the source name; only the entry that is exactly
    // the source is renamed.
    select(7, 2);
    document.setSelFontName(QStringLiteral("新宋体"));
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    choose(window, QStringLiteral("宋体"), QStringLiteral("Liberation Serif"));
    window.Command1_Click();
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << lastMessage().toStdString();
    EXPECT_EQ(fontAt(0, 2), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(fontAt(7, 2), QStringLiteral("新宋体"));
    EXPECT_EQ(fontAt(3, 2), QStringLiteral("Fonvella"));
}

TEST_F(FontFixture, NamesWithRtfDelimitersAreFoundAndWrittenEscaped) {
    // Source and target names contain ;, braces and a backslash, which must be escaped in the
    // table both to be found and to be written back.
    const QString odd = QStringLiteral("Odd;{Name}\\");
    select(3, 2);
    document.setSelFontName(odd);
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    choose(window, odd, QStringLiteral("B}{;\\x"));
    window.Command1_Click();
    EXPECT_TRUE(fakes.messageBox.shown.empty()) << lastMessage().toStdString();
    EXPECT_EQ(document.text(), QStringLiteral("ab cd x\\y"));
    EXPECT_EQ(fontAt(3, 2), QStringLiteral("B}{;\\x"));
    EXPECT_EQ(fontAt(0, 2), QStringLiteral("宋体"));
}

TEST_F(FontFixture, FontNotInTheDocumentIsReportedAndNothingChanges) {
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    choose(window, QStringLiteral("楷体"), QStringLiteral("黑体"));
    window.Command1_Click();
    // When the source font is absent, one message is shown and the document keeps its text and
    // fonts.
    EXPECT_EQ(lastMessage(), QStringLiteral("文档没有使用您想替换的字体，没有转换操作发生！"));
    EXPECT_EQ(document.text(), QStringLiteral("ab cd x\\y"));
    EXPECT_EQ(fontAt(0, 2), QStringLiteral("宋体"));
}

// Each Command1 click stops at the first failing check: no source, no target, the same font, then
// a document of only spaces, the last one reported as Critical.
TEST_F(FontFixture, ChecksComeInOrder) {
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    window.Command1_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择好要转换的字体!"));
    fakes.dialogs.fontAnswers.push_back(FontChoice{QStringLiteral("宋体")});
    window.Label3_Click();
    window.Command1_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择转换后的字体!"));
    fakes.dialogs.fontAnswers.push_back(std::nullopt); // cancelled: the dialog still holds 宋体
    window.Label4_Click();
    // A cancelled target dialog leaves Label4 at the dialog's current font, so source and target
    // now match.
    EXPECT_EQ(window.Label4->text(), QStringLiteral("宋体"));
    window.Command1_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("您选择的是同一种字体，无需转换！"));
    fakes.dialogs.fontAnswers.push_back(FontChoice{QStringLiteral("黑体")});
    window.Label4_Click();
    // The source dialog starts empty, so cancelling it keeps the source, not the dialog's last font.
    fakes.dialogs.fontAnswers.push_back(std::nullopt);
    window.Label3_Click();
    EXPECT_EQ(fakes.dialogs.fontRequests.back().name, QString());
    EXPECT_EQ(window.Label3->text(), QStringLiteral("宋体"));
    document.setText(QStringLiteral("  "));
    window.Command1_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("文档区没有内容，无法检测字体情况！"));
    EXPECT_EQ(fakes.messageBox.shown.back().style, MsgBox::Critical);
}

TEST_F(FontFixture, UnwritableTemporaryFileIsReportedAndTheDocumentKept) {
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    // A folder named tmp001.rtf occupies the temporary file's path, so writing it fails; one
    // Critical message follows, and the document, editor and controls are left as before.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("tmp001.rtf")));
    choose(window, QStringLiteral("宋体"), QStringLiteral("黑体"));
    window.Command1_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1U);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fontAt(0, 2), QStringLiteral("宋体"));
    EXPECT_FALSE(document.isHidden());
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_TRUE(window.Label3->isVisibleTo(&window));
}

TEST_F(FontFixture, LoadRemovesTmpFilesOnly) {
    folder.write(QStringLiteral("tmp001.rtf"), "x");
    folder.write(QStringLiteral("tmpother"), "x");
    folder.write(QStringLiteral("keep.txt"), "x");
    // Only building the window: on load tmp001.rtf and tmpother are deleted while keep.txt stays.
    Frmpiliangzhuanhuan window(fakes.messageBox, fakes.dialogs, document);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

} // namespace
