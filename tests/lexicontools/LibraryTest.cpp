/*
 * Drives Form2 against the fixture's library: it searches, modifies and deletes rows of data.dat
 * and imports selfmake.dat entries into it. Each test writes the library and entries first, then
 * builds the form lazily through dialog(), so the constructor already sees those files. Tests call
 * the command handlers directly. They check the library rows, the entries file, the two main lists
 * handed to the form and the prompts the fake message box recorded. Import tests use the fakes'
 * yield hook to act on the form mid-run, and the last test runs the whole shell.
 */
#include "tests/lexicontools/LexiconToolsFixture.h"

#include "platform/richtext/RichTextBox.h"
#include "tests/shell/ShellFixture.h"
#include "tools/lexicon/Form2.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

class LibraryTest : public LexiconToolsTest {
protected:
    // The form is built on the first call, after the test has written its files. mainList1 and
    // mainList2 are passed in so the test can read what the form writes into them.
    Form2& dialog() {
        if (!form)
            form = std::make_unique<Form2>(fakes.messageBox, fakes.yields, mainList1, mainList2);
        return *form;
    }
    QStringList mainList1;
    QStringList mainList2;
    std::unique_ptr<Form2> form;
};

TEST_F(LibraryTest, SearchShowsTheFirstNonEmptyTranscriptionAsStored) {
    // The first cat row has an empty transcription, so the search must skip it and show the second
    // row's. The o'clock row has a quote inside the word.
    writeLibrary({{u"cat"_qs, u""_qs}, {u"cat"_qs, u"kAt"_qs}, {u"o'clock"_qs, u"E5klCk"_qs}});
    Form2& w = dialog();
    w.selectMode(w.Option7);
    // A leading space and capitals in the key still find the lower-case row.
    w.Text5->setText(QStringLiteral(" CAT"));
    w.Command3_Click();
    EXPECT_EQ(w.Text6->text(), QStringLiteral("kAt"));
    // Quotes are values, never statement text.
    w.Text5->setText(QStringLiteral("o'clock"));
    w.Command3_Click();
    EXPECT_EQ(w.Text6->text(), QStringLiteral("E5klCk"));
    // A key made only of quote characters matches nothing and must not raise any message box.
    w.Text5->setText(QStringLiteral("a\"b'"));
    w.Command3_Click();
    EXPECT_TRUE(w.Text6->text().isEmpty());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

TEST_F(LibraryTest, ModifyChangesOnlyTheFirstRowAndReportsAMissingWord) {
    writeLibrary({{u"cat"_qs, u"kAt"_qs}, {u"cat"_qs, u"kAt2"_qs}});
    Form2& w = dialog();
    w.Text5->setText(QStringLiteral("cat"));
    w.Text6->setText(QStringLiteral("kBt"));
    // Both rows share the word, but only the first by rowid changes to kBt, while the second keeps
    // kAt2. The transcription box is cleared afterwards.
    w.Command4_Click();
    EXPECT_EQ(libraryRows(QStringLiteral("cat")), (std::vector<QString>{u"kBt"_qs, u"kAt2"_qs}));
    EXPECT_TRUE(w.Text6->text().isEmpty());
    // A word absent from the library gets its own prompt, and no row is inserted for it.
    w.Text5->setText(QStringLiteral("dog"));
    w.Text6->setText(QStringLiteral("dCg"));
    w.Command4_Click();
    EXPECT_EQ(prompts(), (QStringList{u"修改成功！"_qs, u"该单词不存在，未发生修改！"_qs}));
    EXPECT_TRUE(libraryRows(QStringLiteral("dog")).empty());
}

TEST_F(LibraryTest, DeleteAsksThenReportsSuccessAlsoForAMissingWord) {
    writeLibrary({{u"cat"_qs, u"kAt"_qs}});
    Form2& w = dialog();
    w.Text5->setText(QStringLiteral("cat"));
    // Only the first confirmation is answered Cancel, so the row stays. The later confirmations
    // take the fake's default answer, and the row is deleted.
    fakes.messageBox.queueAnswer(MsgBox::Cancel);
    w.Command6_Click();
    EXPECT_EQ(libraryRows(QStringLiteral("cat")).size(), 1u);
    w.Command6_Click();
    EXPECT_TRUE(libraryRows(QStringLiteral("cat")).empty());
    // Deleting an absent word still asks for confirmation and still reports success. The key box
    // is cleared afterwards.
    w.Text5->setText(QStringLiteral("dog"));
    w.Command6_Click();
    EXPECT_EQ(prompts(), (QStringList{u"删除后无法恢复，您确定吗？"_qs, u"删除后无法恢复，您确定吗？"_qs,
                                      u"删除成功！"_qs, u"删除后无法恢复，您确定吗？"_qs, u"删除成功！"_qs}));
    EXPECT_TRUE(w.Text5->text().isEmpty());
}

TEST_F(LibraryTest, CapitalisedRowsAreFoundChangedAndDeleted) {
    writeLibrary({{u"London"_qs, u"5lQndEn"_qs}, {u"Paris"_qs, u"pAris"_qs}});
    Form2& w = dialog();
    w.selectMode(w.Option7);
    // The key is typed in lower case but reaches rows stored with a capital. Modify and delete
    // then act on the stored rows London and Paris.
    w.Text5->setText(QStringLiteral("london"));
    w.Command3_Click();
    EXPECT_EQ(w.Text6->text(), QStringLiteral("5lQndEn"));
    w.Text6->setText(QStringLiteral("5lAndEn"));
    w.Command4_Click();
    EXPECT_EQ(libraryRows(QStringLiteral("London")), std::vector<QString>{u"5lAndEn"_qs});
    w.Text5->setText(QStringLiteral("paris"));
    w.Command6_Click();
    EXPECT_TRUE(libraryRows(QStringLiteral("Paris")).empty());
    EXPECT_EQ(prompts(), (QStringList{u"修改成功！"_qs, u"删除后无法恢复，您确定吗？"_qs, u"删除成功！"_qs}));
}

TEST_F(LibraryTest, SearchModifyAndDeleteReportAnUnusableLibrary) {
    // Repeated plain bytes make data.dat a file that no database can open.
    folder.write(QStringLiteral("data.dat"), QByteArray("not a database, just bytes").repeated(100));
    Form2& w = dialog();
    w.Text5->setText(QStringLiteral("cat"));
    w.Text6->setText(QStringLiteral("kBt"));
    // Modify shows one critical box, and delete shows its confirmation and then a critical box,
    // three in all. The key survives both failures.
    w.Command4_Click();
    w.Command6_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 3u);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[2].style, MsgBox::Critical);
    EXPECT_EQ(w.Text5->text(), QStringLiteral("cat"));
    // Search reports the unusable library with its own critical prompt and leaves the result box
    // empty.
    w.Command3_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 4u);
    EXPECT_EQ(fakes.messageBox.shown[3].prompt,
              QStringLiteral("音标库 data.dat 无法打开，没有查到该单词的音标。"));
    EXPECT_EQ(fakes.messageBox.shown[3].style, MsgBox::Critical);
    EXPECT_TRUE(w.Text6->text().isEmpty());
}

// One import run: whether duplicates replace library rows, the single prompt expected, and cat's
// transcription afterwards.
struct ImportCase {
    const char* name;
    bool replace;
    const char16_t* result;
    const char16_t* cat; // the library's cat afterwards
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportTest : public LibraryTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportTest, WritesEntriesAndCountsEachBranch) {
    // cat already holds kAt0, so the cat entry goes down the duplicate branch and zzq down the
    // new-row branch. Each count in the prompt is therefore 1.
    writeLibrary({{u"cat"_qs, u"kAt0"_qs}});
    writeEntries(QStringLiteral("cat,kAt,old\r\nzzq,zEk,new\r\n"));
    Form2& w = dialog();
    w.selectMode(w.Option2);
    w.Check1->setChecked(GetParam().replace);
    w.Check2->setChecked(false);
    // Pressing the button through click() also covers its signal connection, not just the handler.
    w.Command9->click();
    EXPECT_EQ(prompts(), QStringList{QString::fromUtf16(GetParam().result)});
    EXPECT_EQ(libraryRows(QStringLiteral("cat")), std::vector<QString>{QString::fromUtf16(GetParam().cat)});
    // The new entry is stored as ToOldNotation of its transcription under either duplicate option.
    EXPECT_EQ(libraryRows(QStringLiteral("zzq")),
              std::vector<QString>{Module1::ToOldNotation(QStringLiteral("zEk"))});
    // After the run the frame title, button and checkboxes are back in their idle state. With
    // Check2 unchecked, List2 still holds both entries.
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("管理库中单词及音标"));
    EXPECT_TRUE(w.Command9->isEnabled() && w.Check1->isEnabled() && w.Check2->isEnabled());
    EXPECT_EQ(w.List2.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ImportTest,
    ::testing::Values(
        ImportCase{"replace", true, u"操作完成。\r\n强制更新数：1\r\n新加入音标库数：1", u"kAt"},
        ImportCase{"keep", false, u"操作完成。\r\n忽略重担记录数：1\r\n新增记录数：1", u"kAt0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryTest, ImportOptionsCaptionTheirState) {
    Form2& w = dialog();
    EXPECT_EQ(w.Check1->text(), QStringLiteral("存在单词重复时，用自定义音标强制替换库中音标"));
    EXPECT_EQ(w.Check2->text(), QStringLiteral("读取到软件音标库后，删除本地自定义项"));
    // Each click rewrites the clicked box's caption to describe its new state.
    w.Check1->click();
    w.Check2->click();
    EXPECT_EQ(w.Check1->text(), QStringLiteral("忽略自定义库与软件音标库中的重复记录"));
    EXPECT_EQ(w.Check2->text(), QStringLiteral("读取到软件音标库后，不删除本地自定义项"));
    w.Check1->click();
    w.Check2->click();
    EXPECT_EQ(w.Check1->text(), QStringLiteral("单词重复时，用自定义强制替换库中音标"));
    EXPECT_EQ(w.Check2->text(), QStringLiteral("读取到软件音标库后，删除本地自定义项"));
}

TEST_F(LibraryTest, ImportDeletesTheFileWhenAskedAndReportsAMissingOne) {
    // With an empty library and the default options, the import stores cat and then removes
    // selfmake.dat and empties both entry lists.
    writeLibrary({});
    writeEntries(QStringLiteral("cat,kAt,old\r\n"));
    Form2& w = dialog();
    w.Command9_Click();
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("selfmake.dat"))));
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(w.List2.isEmpty());
    // Clearing here leaves only the second run's prompts: zero counts, then the report that there
    // was no file to delete.
    fakes.messageBox.shown.clear();
    w.Command9_Click();
    EXPECT_EQ(prompts(), (QStringList{u"操作完成。\r\n强制更新数：0\r\n新加入音标库数：0"_qs,
                                      u"本地自定义音标文件没有找到，没有删除动作！"_qs}));
}

TEST_F(LibraryTest, ImportKeepsItsEntriesWhenTheDialogChangesAndClosesMeanwhile) {
    writeLibrary({});
    // The import is made long enough to reach the hook's yield point well before it ends.
    constexpr int kEntries = 20000;
    QString entries;
    for (int i = 0; i < kEntries; ++i)
        entries += QStringLiteral("zzq%1,zEk,old\r\n").arg(i);
    writeEntries(entries);
    Form2& w = dialog();
    w.selectMode(w.Option2);
    // The user acts while the import is at its hundredth entry.
    bool ranDuringImport = false;
    // Inside the hook the form must report busy. The hook rewrites the file, makes the mode switch
    // reread it, and closes the dialog with done(0) while the import loop is still running.
    fakes.yields.at(100, [&] {
        ranDuringImport = w.busy();
        writeEntries(QStringLiteral("other,Xt,old\r\n"));
        w.selectMode(w.Option1); // refills both lists from the file as it is now
        w.done(0);
    });
    w.Command9_Click();
    // Exactly one yield point was reached, so the hook ran once.
    ASSERT_EQ(fakes.yields.arrived, std::vector<int>{100});
    ASSERT_TRUE(ranDuringImport);
    // The import works from the entries it read at the start. All 20000 are counted and stored,
    // and the entry written mid-run is not.
    EXPECT_EQ(prompts().value(0),
              QStringLiteral("操作完成。\r\n强制更新数：0\r\n新加入音标库数：%1").arg(kEntries));
    EXPECT_EQ(libraryRows(QStringLiteral("zzq%1").arg(kEntries - 1)), std::vector<QString>{u"zEk"_qs});
    EXPECT_TRUE(libraryRows(QStringLiteral("other")).empty());
    // The entry written meanwhile was not imported, so it stays; the main lists, filled at the close,
    // follow the file.
    EXPECT_EQ(entriesFile(), QStringLiteral("other,Xt,old\r\n\r\n"));
    EXPECT_EQ(mainList1, QStringList{u"other"_qs});
    EXPECT_EQ(mainList2, QStringList{u"other,Xt,old"_qs});
}

TEST_F(LibraryTest, EntryAddedDuringTheImportStaysInTheFile) {
    writeLibrary({});
    QString entries;
    for (int i = 0; i < 20000; ++i)
        entries += QStringLiteral("zzq%1,zEk,old\r\n").arg(i);
    writeEntries(entries);
    Form2& w = dialog();
    w.selectMode(w.Option2);
    bool added = false;
    // Mid-run, the hook switches to the add mode and saves newword through Cmdadd while the import
    // still works on its earlier entries.
    fakes.yields.at(100, [&] {
        ASSERT_TRUE(w.busy());
        w.selectMode(w.Option1);
        w.Text1->setText(QStringLiteral("newword"));
        w.Text2->setText(QStringLiteral("nju:"));
        w.Cmdadd->click();
        added = true;
    });
    w.Command9_Click();
    ASSERT_EQ(fakes.yields.arrived, std::vector<int>{100});
    ASSERT_TRUE(added);
    EXPECT_TRUE(prompts().contains(u"单词 newword 及其音标已经保存好了！"_qs))
        << prompts().join(u'|').toStdString();
    // An entry added during the run must survive the import's cleanup. The file and List2 end up
    // holding newword alone, which never reaches the library, while the imported entries do.
    EXPECT_EQ(entriesFile(), QStringLiteral("newword,nju:,old\r\n\r\n"));
    EXPECT_EQ(w.List2, QStringList{u"newword,nju:,old"_qs});
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(libraryRows(QStringLiteral("newword")).empty());
    EXPECT_EQ(libraryRows(QStringLiteral("zzq19999")), std::vector<QString>{u"zEk"_qs});
}

class ImportFailureTest : public LibraryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportFailureTest, KeepsTheEntriesAndReports) {
    writeLibrary({{u"dog"_qs, u"dCg"_qs}});
    const std::string kind = GetParam();
    // corrupt overwrites the database, unwritable blocks the journal path with a directory, and
    // missing removes data.dat. In each case the import cannot store its entries.
    if (kind == "corrupt")
        folder.write(QStringLiteral("data.dat"), QByteArray("garbage").repeated(500));
    else if (kind == "unwritable") // a folder where the journal goes: no write can happen
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("data.dat-journal")));
    else
        QFile::remove(folder.file(QStringLiteral("data.dat")));
    const QString entries = QStringLiteral("cat,kAt,old\r\nzzq,zEk,new\r\n");
    writeEntries(entries);
    Form2& w = dialog();
    w.Command9_Click();
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].style, MsgBox::Critical);
    EXPECT_EQ(fakes.messageBox.shown[0].title, QStringLiteral("友情提示"));
    // There is a single critical box, with the usual title, and its text mentions the 2 entries.
    EXPECT_TRUE(fakes.messageBox.shown[0].prompt.contains(QStringLiteral("2 条")));
    // After the failure the entries file and List2 are left as they were read.
    EXPECT_EQ(entriesFile(), entries);
    EXPECT_EQ(w.List2.size(), 2);
    // Only here does the library still open, so only here can the test see that cat was not
    // written.
    if (kind == "unwritable") {
        EXPECT_TRUE(libraryRows(QStringLiteral("cat")).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, ImportFailureTest, ::testing::Values("corrupt", "unwritable", "missing"),
                         [](const auto& info) { return std::string(info.param); });

// The shell with a library: an imported entry reaches the next lookup and the next annotation.
class ImportReachesAnnotation : public ShellTest {};

TEST_F(ImportReachesAnnotation, NextLookupAndFullTextAnnotationSeeTheNewRow) {
    {
        // The library is created with its tables before the shell starts. The block closes this
        // connection before the shell opens its own.
        auto db = Database::open(folder.file(QStringLiteral("data.dat")), Database::Mode::Create);
        ASSERT_TRUE(db && createLexiconTables(*db));
    }
    // These settings are written before started(), so the shell reads them as it starts.
    folder.write(QStringLiteral("canshushezhi.txt"),
                 "canshu1=old\r\ncanshu2=[\r\ncanshu4=dangqian\r\n[end]\r\n");
    frmMain& w = started();
    // Before the import the lookup finds nothing for zzq. After Command9 the same lookup returns
    // zEk without restarting the shell.
    EXPECT_TRUE(Module1::LookupPhoneticDb(QStringLiteral("zzq")).isEmpty());
    folder.write(QStringLiteral("selfmake.dat"), "zzq,zEk,old\r\n");
    Form2& entries = w.entriesWindow();
    entries.selectMode(entries.Option2);
    entries.Command9_Click();
    EXPECT_EQ(Module1::LookupPhoneticDb(QStringLiteral("zzq")), QStringLiteral("zEk"));
    w.Rich1->setText(QStringLiteral("zzq"));
    // The mnupiliang item annotates the whole text, appending the bracketed transcription and a
    // space after the word.
    chooseMenuItem(w, QStringLiteral("mnupiliang"));
    EXPECT_EQ(w.Rich1->text(), QStringLiteral("zzq[zEk] "));
}
