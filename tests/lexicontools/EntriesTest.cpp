/*
 * Tests the dialog for a user's own word entries, stored as lines of word, transcription and tag
 * in selfmake.dat, together with the UserEntries helpers it relies on. Each test writes the file
 * through the fixture, builds the Form2 dialog lazily through dialog(), and drives it by calling
 * its click handlers or sending Qt events. It then checks the list widget, the parallel List2 of
 * raw lines, the bytes on disk and the message boxes the fake recorded. On closing, the dialog
 * writes its lines back into mainList1 and mainList2, so those members outlive the form.
 */
#include "tests/lexicontools/LexiconToolsFixture.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/TextEncoding.h"
#include "tools/lexicon/Form2.h"
#include "tools/lexicon/UserEntries.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>

namespace {

// Parameter row: name becomes the test name suffix, line is a whole stored line, and transcription
// is the part expected back from it.
struct TranscriptionCase {
    const char* name;
    const char16_t* line;
    const char16_t* transcription;
};
// gtest calls this to print a failing parameter, so a failure shows the stored line itself.
void PrintTo(const TranscriptionCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.line).toStdString();
}

class TranscriptionOf : public ::testing::TestWithParam<TranscriptionCase> {};

} // namespace

// transcriptionOf returns what lies between the first comma and the trailing tag. A trailing old
// or new tag is dropped, an untagged line keeps everything after the comma, and inner commas stay.
// In a,old the tag follows the only comma directly, leaving an empty result.
TEST_P(TranscriptionOf, TakesTheTextBetweenCommaAndTag) {
    EXPECT_EQ(UserEntries::transcriptionOf(QString::fromUtf16(GetParam().line)),
              QString::fromUtf16(GetParam().transcription));
}

// The lambda turns each name into the test name suffix, so names must be unique and made only of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, TranscriptionOf,
                         ::testing::Values(TranscriptionCase{"taggedOld", u"cat,kAt,old", u"kAt"},
                                           TranscriptionCase{"taggedNew", u"cat,kAt,new", u"kAt"},
                                           TranscriptionCase{"untagged", u"cat,kAt", u"kAt"},
                                           TranscriptionCase{"tooShortForItsTag", u"a,old", u""},
                                           TranscriptionCase{"commaInside", u"x,a,b,old", u"a,b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixture over LexiconToolsTest that owns the dialog and the two main-window lists it fills on
// closing.
class EntriesTest : public LexiconToolsTest {
protected:
    // Creates the form on the first call only, after the test has written its files, since loading
    // happens at construction. Tests that need a fresh read call form.reset() first.
    Form2& dialog() {
        if (!form)
            form = std::make_unique<Form2>(fakes.messageBox, fakes.yields, mainList1, mainList2);
        return *form;
    }
    // Reads the words shown in List1. It dereferences form unchecked, so dialog() must have been
    // called before.
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < form->List1->count(); ++i)
            out.append(form->List1->item(i)->text());
        return out;
    }
    // Calls the click handler after setting the row, so the selection reaches the edit boxes as a
    // mouse click would.
    void select(int row) {
        form->List1->setCurrentRow(row);
        form->List1_Click();
    }

    // The main window's lists, handed to Form2, which fills them when the dialog closes. They are
    // declared before form so they are destroyed after it.
    QStringList mainList1;
    QStringList mainList2;
    std::unique_ptr<Form2> form;
};

// Surrounding spaces are trimmed, and blank or commaless lines are skipped. Both lists come out
// sorted case-insensitively, with List2[i] holding the full line for List1 row i.
TEST_F(EntriesTest, LoaderSkipsBlankAndCommalessLinesAndKeepsListsInStep) {
    writeEntries(QStringLiteral("  cat,kAt,old  \r\n\r\nnocomma\r\nBee,bi:,old\r\napple,Apl,new\r\n"));
    Form2& w = dialog();
    EXPECT_EQ(listed(), (QStringList{u"apple"_qs, u"Bee"_qs, u"cat"_qs}));
    EXPECT_EQ(w.List2, (QStringList{u"apple,Apl,new"_qs, u"Bee,bi:,old"_qs, u"cat,kAt,old"_qs}));
}

// A file with the UTF-8 mark is decoded as UTF-8, yet a modify rewrites it in ANSI without a mark
// and with the trailing extra break. The second writeEntries changes only the disk for the load
// check; the open dialog still holds the café line, which the modify then rewrites.
TEST_F(EntriesTest, ReadsHandEditedUtf8AndWritesAnsi) {
    folder.write(QStringLiteral("selfmake.dat"),
                 "\xEF\xBB\xBF" + QStringLiteral("café,kAfeI,old\r\n").toUtf8());
    Form2& w = dialog();
    EXPECT_EQ(w.List2, QStringList{u"café,kAfeI,old"_qs});
    writeEntries(QStringLiteral("咖啡,kAfeI,old\r\n"));
    EXPECT_EQ(UserEntries::load().value().at(0).word, QStringLiteral("咖啡"));
    w.Option2->click();
    select(0);
    w.Text4->setText(QStringLiteral("kBfeI"));
    w.Command2_Click();
    EXPECT_EQ(folder.read(QStringLiteral("selfmake.dat")),
              Ansi::encode(QStringLiteral("café,kBfeI,old\r\n\r\n")));
}

// These bytes also decode as valid UTF-8, as the ASSERT shows, but carry no mark, so they must
// still be read as ANSI. The loader therefore cannot depend on UTF-8 decoding failing.
TEST_F(EntriesTest, AnsiTextThatLooksLikeUtf8IsReadAsAnsi) {
    // 说 is CB B5 in GB18030, which is also the UTF-8 form of U+02F5.
    const QByteArray bytes = Ansi::encode(QStringLiteral("说,FuE,old\r\n"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    ASSERT_FALSE(utf8.hasError()) << asUtf8.toStdString();
    folder.write(QStringLiteral("selfmake.dat"), bytes);
    Form2& w = dialog();
    EXPECT_EQ(w.List2, QStringList{u"说,FuE,old"_qs});
    w.selectMode(w.Option2);
    select(0);
    w.Text4->setText(QStringLiteral("FuEi"));
    w.Command2_Click();
    EXPECT_EQ(folder.read(QStringLiteral("selfmake.dat")),
              Ansi::encode(QStringLiteral("说,FuEi,old\r\n\r\n")));
}

// For each encoding and each of four operations, the file is rebuilt, reloaded and changed, then
// compared byte for byte. Hex output makes a single changed byte easy to spot. Untouched lines
// must keep their exact bytes even when invalid in the file's encoding, the mark must survive, and
// new text must use the file's own encoding.
TEST_F(EntriesTest, AddingAndRemovingKeepTheOtherLinesBytesAndTheFilesEncoding) {
    using TextEncoding::Encoding;
    const auto bytesIn = [](const QString& text, Encoding encoding) {
        return TextEncoding::encodeUnmarked(text, encoding);
    };
    // Lines in sorted order, so that a rewrite keeps them in file order. The ANSI file holds bytes that
    // are no GB18030: a lone 0xFF, and "café" written in UTF-8 by another editor.
    const struct {
        const char* name;
        Encoding encoding;
        std::vector<QByteArray> lines; // before the "cat" line, which every operation changes
        std::vector<QByteArray> after;
    } files[] = {
        {"ANSI with foreign bytes",
         Encoding::Ansi,
         {"bad\xFF,x,old", QStringLiteral("café,kAfeI,old").toUtf8()},
         {Ansi::encode(QStringLiteral("说,FuE,old"))}},
        {"UTF-8 with its mark",
         Encoding::Utf8Bom,
         {QStringLiteral("café,kAfeI,old").toUtf8()},
         {QStringLiteral("说,FuE,old").toUtf8()}},
        {"UTF-16LE",
         Encoding::Utf16Le,
         {bytesIn(QStringLiteral("café,kAfeI,old"), Encoding::Utf16Le)},
         {bytesIn(QStringLiteral("说,FuE,old"), Encoding::Utf16Le)}},
        {"UTF-16BE",
         Encoding::Utf16Be,
         {bytesIn(QStringLiteral("café,kAfeI,old"), Encoding::Utf16Be)},
         {bytesIn(QStringLiteral("说,FuE,old"), Encoding::Utf16Be)}},
    };
    enum class Operation { Add, Modify, Delete, RemoveImported };
    const struct {
        const char* name;
        Operation operation;
    } operations[] = {{"add", Operation::Add},
                      {"modify", Operation::Modify},
                      {"delete", Operation::Delete},
                      {"remove imported", Operation::RemoveImported}};
    // An empty library, unlike a missing one, lets add save without the critical notice.
    writeLibrary({});
    for (const auto& f : files) {
        // Line breaks are encoded as well, so in UTF-16 each one takes four bytes.
        const QByteArray lineBreak = bytesIn(QStringLiteral("\r\n"), f.encoding);
        const QByteArray cat = bytesIn(QStringLiteral("cat,kAt,old"), f.encoding);
        // Builds the expected file: the mark, the lines before, the cat line if given, and the
        // lines after, each followed by an encoded break. An empty catLine leaves that line out.
        const auto file = [&](const QByteArray& catLine) {
            QByteArray out = TextEncoding::mark(f.encoding);
            for (const QByteArray& line : f.lines)
                out += line + lineBreak;
            if (!catLine.isEmpty())
                out += catLine + lineBreak;
            for (const QByteArray& line : f.after)
                out += line + lineBreak;
            return out;
        };
        for (const auto& o : operations) {
            SCOPED_TRACE(std::string(f.name) + ", " + o.name);
            folder.write(QStringLiteral("selfmake.dat"), file(cat));
            // Drops the previous form so the new one reads the file just written.
            form.reset();
            Form2& w = dialog();
            // Every line must load, including those with bytes foreign to the encoding; otherwise
            // the row chosen below would be wrong.
            ASSERT_EQ(w.List2.size(), qsizetype(f.lines.size() + f.after.size() + 1));
            w.selectMode(w.Option2);
            // List1 and List2 share row order, so the index of the raw line in List2 is the row to
            // select.
            select(int(w.List2.indexOf(u"cat,kAt,old"_qs)));
            QByteArray expected;
            switch (o.operation) {
            case Operation::Add:
                w.selectMode(w.Option1);
                w.Text1->setText(QStringLiteral("dog"));
                w.Text2->setText(QStringLiteral("dCg"));
                w.Cmdadd_Click();
                // Add appends after the existing content, while modify and delete rewrite the file
                // and end it with one extra break.
                expected = file(cat) + bytesIn(QStringLiteral("dog,dCg,old\r\n"), f.encoding);
                break;
            case Operation::Modify:
                w.Text4->setText(QStringLiteral("kBt"));
                w.Command2_Click();
                expected = file(bytesIn(QStringLiteral("cat,kBt,old"), f.encoding)) + lineBreak;
                break;
            case Operation::Delete:
                w.Command5_Click();
                expected = file({}) + lineBreak;
                break;
            case Operation::RemoveImported:
                // Removing by line text, outside the dialog, must report Removal::Kept and leave
                // the same bytes as delete does.
                ASSERT_EQ(UserEntries::remove({u"cat,kAt,old"_qs}), UserEntries::Removal::Kept);
                expected = file({}) + lineBreak;
                break;
            }
            EXPECT_EQ(folder.read(QStringLiteral("selfmake.dat")).toHex(' '), expected.toHex(' '));
        }
    }
}

// A lone CR, a lone LF and CR LF each end a line, including a CR at the very end of the file.
TEST_F(EntriesTest, LoneCrEndsALineAsLfAndCrLfDo) {
    writeEntries(QStringLiteral("bee,bi:,old\rcat,kAt,old\r\ndog,dCg,old\nemu,i:mju:,old\r"));
    Form2& w = dialog();
    EXPECT_EQ(listed(), (QStringList{u"bee"_qs, u"cat"_qs, u"dog"_qs, u"emu"_qs}));
    EXPECT_EQ(w.List2.at(0), QStringLiteral("bee,bi:,old"));
}

// A thousand lines written in descending order, with words repeating every hundred, check sorting
// on a large list. Words ascend ignoring case, ties are ordered by the whole line, and each List2
// line begins with its row's word. W5,a and w5,A compare equal ignoring case, so they must keep
// file order.
TEST_F(EntriesTest, ManyEntriesAreListedInOrderWithEqualOnesInFileOrder) {
    QString text;
    for (int i = 999; i >= 0; --i)
        text += QStringLiteral("w%1,x%2,old\r\n").arg(i % 100).arg(i);
    text += QStringLiteral("W5,a,old\r\nw5,A,old\r\n");
    writeEntries(text);
    Form2& w = dialog();
    const QStringList words = listed();
    ASSERT_EQ(w.List2.size(), 1002);
    ASSERT_EQ(words.size(), 1002);
    for (qsizetype i = 1; i < words.size(); ++i) {
        const int c = words[i - 1].compare(words[i], Qt::CaseInsensitive);
        ASSERT_TRUE(c < 0 || (c == 0 && w.List2[i - 1].compare(w.List2[i], Qt::CaseInsensitive) <= 0)) << i;
        ASSERT_TRUE(w.List2[i].startsWith(words[i] + u',')) << i;
    }
    const qsizetype first = w.List2.indexOf(u"W5,a,old"_qs);
    EXPECT_EQ(w.List2.value(first + 1), QStringLiteral("w5,A,old"));
}

// Text1 lower-cases and drops spaces as text is typed, and add stays disabled until a
// transcription is entered. The new line goes after the last one, supplying the break the file
// lacked. The word is listed at its sorted row, and the transcription box is not cleared.
TEST_F(EntriesTest, AddLowerCasesTheWordAppendsAndListsItInPlace) {
    writeLibrary({});
    writeEntries(QStringLiteral("bee,bi:,old\r\ndog,dCg,old"));
    Form2& w = dialog();
    w.Text1->setText(QStringLiteral("C at"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("cat"));
    EXPECT_FALSE(w.Cmdadd->isEnabled());
    w.Text2->setText(QStringLiteral("kAt"));
    ASSERT_TRUE(w.Cmdadd->isEnabled());
    w.Cmdadd->click();
    EXPECT_EQ(entriesFile(), QStringLiteral("bee,bi:,old\r\ndog,dCg,old\r\ncat,kAt,old\r\n"));
    EXPECT_EQ(listed(), (QStringList{u"bee"_qs, u"cat"_qs, u"dog"_qs}));
    EXPECT_EQ(prompts(), QStringList{u"单词 cat 及其音标已经保存好了！"_qs});
    EXPECT_EQ(w.Text2->text(), QStringLiteral("kAt"));
}

// When the word is in the library and the user confirms, the duplicate question for the user file
// is not asked, although cat is already there. Exactly two boxes appear, the library question
// first, and List2 grows to two lines.
TEST_F(EntriesTest, WordInTheLibraryAsksOnceAndSkipsTheDuplicateQuestion) {
    writeLibrary({{u"cat"_qs, u"kAt"_qs}});
    writeEntries(QStringLiteral("cat,kBt,old\r\n"));
    Form2& w = dialog();
    w.Text1->setText(QStringLiteral("cat"));
    w.Text2->setText(QStringLiteral("kAt"));
    fakes.messageBox.queueAnswer(MsgBox::Ok);
    w.Cmdadd_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("该单词在音标库中已经存在！您仍要自己制作？"));
    EXPECT_EQ(fakes.messageBox.shown[0].style,
              MsgBox::OkCancel | MsgBox::Information | MsgBox::DefaultButton2);
    EXPECT_EQ(w.List2.size(), 2);
}

// cat,kAt,new does not count, so adding cat asks nothing. The gold line is tagged new yet holds
// the text old within its word, and the question is asked; cancelling leaves no new gold line.
TEST_F(EntriesTest, DuplicateQuestionCountsOnlyLinesHoldingOld) {
    writeLibrary({});
    writeEntries(QStringLiteral("gold,gEuld,new\r\ncat,kAt,new\r\n"));
    Form2& w = dialog();
    w.Text1->setText(QStringLiteral("cat"));
    w.Text2->setText(QStringLiteral("kAt"));
    w.Cmdadd_Click();
    EXPECT_EQ(prompts(), QStringList{u"单词 cat 及其音标已经保存好了！"_qs});
    fakes.messageBox.shown.clear();
    w.Text1->setText(QStringLiteral("gold"));
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    w.Cmdadd_Click();
    EXPECT_EQ(prompts(), QStringList{u"该单词在库中已经存在！您仍要自己制作？"_qs});
    EXPECT_FALSE(entriesFile().contains(QStringLiteral("gold,kAt")));
}

// Without a library file, a critical notice comes first, and the entry is still written.
TEST_F(EntriesTest, MissingLibraryIsReportedAndTheEntryStillSaved) {
    Form2& w = dialog();
    w.Text1->setText(QStringLiteral("cat"));
    w.Text2->setText(QStringLiteral("kAt"));
    w.Cmdadd_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    EXPECT_EQ(entriesFile(), QStringLiteral("cat,kAt,old\r\n"));
}

// Modify mode points lblwhere at Text4. Row 0 shows cat, sorted first although second in the file.
// The rewrite tags the changed line old, writes lines in list order rather than file order, ends
// with an extra break and clears the boxes.
TEST_F(EntriesTest, SelectAndModifyRewritesTheLineTaggedOld) {
    writeEntries(QStringLiteral("dog,dCg,old\r\ncat,kAt,new\r\n"));
    Form2& w = dialog();
    w.selectMode(w.Option2);
    EXPECT_EQ(w.lblwhere->text(), QStringLiteral("text4.text"));
    select(0);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("cat"));
    EXPECT_EQ(w.Text4->text(), QStringLiteral("kAt"));
    w.Text4->setText(QStringLiteral("kBt"));
    ASSERT_TRUE(w.Command2->isEnabled());
    w.Command2->click();
    EXPECT_EQ(entriesFile(), QStringLiteral("cat,kBt,old\r\ndog,dCg,old\r\n\r\n"));
    EXPECT_TRUE(w.Text3->text().isEmpty());
    EXPECT_EQ(prompts(), QStringList{u"记录已经修改并刷新！"_qs});
}

// Down, Home and End keys on the list update the boxes as clicks do, and modify and delete act on
// the row reached by keys. The zzq words already sort in file order, so the rewrites keep it.
TEST_F(EntriesTest, KeyboardSelectionShowsTheEntryThatModifyAndDeleteChange) {
    writeEntries(QStringLiteral("zzqa,a,old\r\nzzqb,b,old\r\nzzqc,c,old\r\n"));
    Form2& w = dialog();
    w.selectMode(w.Option2);
    w.show();
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w.List1, &event);
    };
    select(0);
    press(Qt::Key_Down);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("zzqb"));
    EXPECT_EQ(w.Text4->text(), QStringLiteral("b"));
    press(Qt::Key_End);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("zzqc"));
    press(Qt::Key_Home);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("zzqa"));
    press(Qt::Key_Down);
    w.Text4->setText(QStringLiteral("bb"));
    w.Command2_Click();
    EXPECT_EQ(entriesFile(), QStringLiteral("zzqa,a,old\r\nzzqb,bb,old\r\nzzqc,c,old\r\n\r\n"));
    select(0);
    press(Qt::Key_End);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("zzqc"));
    w.Command5_Click();
    EXPECT_EQ(entriesFile(), QStringLiteral("zzqa,a,old\r\nzzqb,bb,old\r\n\r\n"));
}

// Filling the boxes without a selected row must do nothing: modify and delete leave the lists and
// the file alone and show no box.
TEST_F(EntriesTest, ModifyAndDeleteWithoutSelectionChangeNothing) {
    writeEntries(QStringLiteral("cat,kAt,old\r\n"));
    Form2& w = dialog();
    w.selectMode(w.Option2);
    w.Text3->setText(QStringLiteral("dog"));
    w.Text4->setText(QStringLiteral("dCg"));
    w.Command2_Click();
    w.Command5_Click();
    EXPECT_EQ(w.List2, QStringList{u"cat,kAt,old"_qs});
    EXPECT_EQ(entriesFile(), QStringLiteral("cat,kAt,old\r\n"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

// Delete asks first under a warning title, and cancel keeps the file. Deleting the only line
// leaves just the extra break, and closing then empties the main list.
TEST_F(EntriesTest, DeleteAsksAndCancelKeepsEverything) {
    writeEntries(QStringLiteral("cat,kAt,old\r\n"));
    Form2& w = dialog();
    w.selectMode(w.Option2);
    select(0);
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    w.Command5_Click();
    EXPECT_EQ(prompts(), QStringList{u"删除操作不可恢复，您确定要删除吗？"_qs});
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("警告！"));
    EXPECT_EQ(entriesFile(), QStringLiteral("cat,kAt,old\r\n"));
    select(0);
    w.Command5_Click();
    EXPECT_EQ(folder.read(QStringLiteral("selfmake.dat")), QByteArray("\r\n"));
    EXPECT_EQ(w.List1->count(), 0);
    w.done(0);
    EXPECT_TRUE(mainList1.isEmpty());
}

// When the rewrite fails, an error box follows the confirmation, and both List2 and the widget
// keep the line.
TEST_F(EntriesTest, FailedRewriteIsReportedAndLeavesTheLists) {
    writeEntries(QStringLiteral("cat,kAt,old\r\n"));
    Form2& w = dialog();
    w.selectMode(w.Option2);
    // A folder in place of the file: the rewrite cannot replace it.
    QFile::remove(folder.file(QStringLiteral("selfmake.dat")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("selfmake.dat")));
    select(0);
    w.Command5_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_EQ(fakes.messageBox.shown[1].style, MsgBox::Critical);
    EXPECT_EQ(w.List2, QStringList{u"cat,kAt,old"_qs});
    EXPECT_EQ(w.List1->count(), 1);
}

// Backspace removes the last character even with the cursor at the start, and a double click
// empties Text4. Text5 lower-cases and drops spaces. With Text4 emptied, Command2 stays disabled
// while Command5 follows Text3.
TEST_F(EntriesTest, TextBoxRules) {
    Form2& w = dialog();
    w.Text4->setText(QStringLiteral("kAt"));
    w.Text4->setCursorPosition(0);
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Text4, &backspace);
    EXPECT_EQ(w.Text4->text(), QStringLiteral("kA"));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Text4, &twice);
    EXPECT_TRUE(w.Text4->text().isEmpty());
    w.Text5->setText(QStringLiteral("O Clock"));
    EXPECT_EQ(w.Text5->text(), QStringLiteral("oclock"));
    EXPECT_TRUE(w.Command3->isEnabled());
    EXPECT_TRUE(w.Command6->isEnabled());
    w.Text3->setText(QStringLiteral("x"));
    EXPECT_TRUE(w.Command5->isEnabled());
    EXPECT_FALSE(w.Command2->isEnabled());
}

// The keypads type into the current mode's box: key 7 writes 8 in add mode but ] in modify mode,
// and key 67 writes ju:. In library mode Frame3 replaces Frame2, and keys type into Text6 although
// lblwhere names text5.
TEST_F(EntriesTest, KeypadsTypeIntoTheModesBox) {
    Form2& w = dialog();
    w.c1_Click(7);
    w.Command1_Click(67);
    EXPECT_EQ(w.Text2->text(), QStringLiteral("8ju:"));
    w.selectMode(w.Option2);
    w.c1_Click(7);
    EXPECT_EQ(w.Text4->text(), QStringLiteral("]"));
    w.selectMode(w.Option7);
    EXPECT_EQ(w.lblwhere->text(), QStringLiteral("text5.text"));
    EXPECT_TRUE(w.Frame3->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame2->isVisibleTo(&w));
    w.c1_Click(0);
    w.c1_Click(7);
    EXPECT_EQ(w.Text6->text(), QStringLiteral("Z]"));
}

// Closing replaces whatever the main lists held and fills them in file order, not in the dialog's
// sorted order.
TEST_F(EntriesTest, ClosingFillsTheMainListsInFileOrder) {
    writeEntries(QStringLiteral("dog,dCg,old\r\ncat,kAt,old\r\n"));
    mainList1 = QStringList{u"stale"_qs};
    dialog().done(0);
    EXPECT_EQ(mainList1, (QStringList{u"dog"_qs, u"cat"_qs}));
    EXPECT_EQ(mainList2, (QStringList{u"dog,dCg,old"_qs, u"cat,kAt,old"_qs}));
}

// Each mode takes the size its own frame needs: switching back and forth neither grows the dialog
// nor leaves it at the size of a larger mode.
TEST_F(EntriesTest, ModeSwitchFitsTheDialogToTheModesFrame) {
    // processEvents lets pending layout and resize events run before each size is read.
    writeEntries(QStringLiteral("cat,kAt,old\r\n"));
    Form2& d = dialog();
    d.show();
    QCoreApplication::processEvents();
    const auto sizeIn = [&](QRadioButton* option) {
        d.selectMode(option);
        QCoreApplication::processEvents();
        return d.size();
    };
    const QSize add = sizeIn(d.Option1);
    const QSize manage = sizeIn(d.Option2);
    const QSize library = sizeIn(d.Option7);
    EXPECT_LT(library.height(), manage.height());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(sizeIn(d.Option2), manage);
        EXPECT_EQ(sizeIn(d.Option1), add);
        EXPECT_EQ(sizeIn(d.Option7), library);
    }
    d.close();
}
