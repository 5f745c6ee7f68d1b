/*
 * Checks how ProgramFolder divides reads and writes between a program folder and the user's data
 * folder, and how the lexicon edits built on it behave. The fixtures build a program folder
 * holding a lexicon database (data.dat) and two text files, record their bytes, and then take away
 * all write permission. The tests mostly end by comparing those bytes again, so nothing may ever
 * be written there. The derived fixtures replace data.dat as an upgrade would, or leave it
 * half-written with a hot journal, and check what lookups and edits read afterwards. The last test
 * shows that a writable program folder keeps every file in place.
 */
#include "platform/core/ProgramFolder.h"
#include "lexicon/LexiconTables.h"
#include "lexicon/Module1.h"
#include "platform/core/Ansi.h"
#include "platform/database/Database.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserDataFolder.h"
#include "tools/lexicon/Form2.h"
#include "tools/lexicon/LibraryEdit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Read and enter for all, write for nobody; TearDown adds the owner's write bit back so the
// temporary folder can be removed.
constexpr QFile::Permissions kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Every file of a folder with its bytes.
std::map<QString, QByteArray> contents(const QString& path) {
    std::map<QString, QByteArray> out;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        out[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return out;
}

// A program folder that nobody may write, as an installation in a system folder has, and a user data
// folder of its own. Root writes anywhere, so the folder's permissions themselves must send the files
// to the user's data folder.
class ReadOnlyProgramFolder : public ::testing::Test {
protected:
    // The order matters: the files are written while the folder is still writable, and installed
    // is recorded before the permission change, so later comparisons are against exactly these
    // bytes.
    void SetUp() override {
        writeLibrary();
        // Lines are word, transcription and "old", with CRLF endings, encoded through
        // Ansi::encode.
        program.write(QStringLiteral("selfmake.dat"), Ansi::encode(QStringLiteral("dog,dCg,old\r\n")));
        program.write(QStringLiteral("canshushezhi.txt"), Ansi::encode(QStringLiteral("canshu1=old\r\n")));
        installed = contents(program.path());
        ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder));
    }
    void TearDown() override {
        (void)QFile::setPermissions(program.path(), kReadOnlyFolder | QFile::WriteOwner);
    }

    // One row, cat with kAt stored through Module1::ScrambleText; the insert must report 1.
    void writeLibrary() const {
        auto db = Database::open(program.file(QStringLiteral("data.dat")), Database::Mode::Create);
        ASSERT_TRUE(db);
        ASSERT_TRUE(createLexiconTables(*db));
        ASSERT_EQ(db->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                              {QStringLiteral("cat"), Module1::ScrambleText(QStringLiteral("kAt"))}),
                  1);
    }

    // The texts shown through the fake message box, in the order they were shown.
    QStringList prompts() const { return fakes.messageBox.prompts(); }

    TempFolder program;
    UserDataFolder user;
    FakeServices fakes;
    // Bytes of every program folder file at setup, keyed by file name.
    std::map<QString, QByteArray> installed;
};

TEST_F(ReadOnlyProgramFolder, OwnEntryAndLibraryEditGoToTheUserFolderAndAreReadFromThereNextTime) {
    EXPECT_EQ(Module1::LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kAt"));
    {
        QStringList list1;
        QStringList list2;
        Form2 dialog(fakes.messageBox, fakes.yields, list1, list2);
        dialog.Text1->setText(QStringLiteral("bee"));
        dialog.Text2->setText(QStringLiteral("bi:"));
        ASSERT_TRUE(dialog.Cmdadd->isEnabled());
        dialog.Cmdadd->click();
        dialog.Text5->setText(QStringLiteral("cat"));
        dialog.Text6->setText(QStringLiteral("kBt"));
        dialog.Command4_Click();
    }
    EXPECT_EQ(prompts(), (QStringList{u"单词 bee 及其音标已经保存好了！"_qs, u"修改成功！"_qs}));
    // Both the new entry and the library change went elsewhere: the program folder is byte for
    // byte as installed.
    EXPECT_EQ(contents(program.path()), installed);

    // The user's copies start from the program folder's files.
    QFile entries(user.file(QStringLiteral("selfmake.dat")));
    ASSERT_TRUE(entries.open(QIODevice::ReadOnly));
    // The installed line comes first and the new one is appended, so the user's copy began as a
    // copy of the installed file.
    EXPECT_EQ(entries.readAll(), Ansi::encode(QStringLiteral("dog,dCg,old\r\nbee,bi:,old\r\n")));
    ASSERT_TRUE(QFileInfo::exists(user.file(QStringLiteral("data.dat"))));

    // Next start: the entries dialog and the lexicon read the user's copies.
    QStringList list1;
    QStringList list2;
    Form2 dialog(fakes.messageBox, fakes.yields, list1, list2);
    // Bee is listed before dog even though it was appended after it.
    EXPECT_EQ(dialog.List2, (QStringList{u"bee,bi:,old"_qs, u"dog,dCg,old"_qs}));
    EXPECT_EQ(Module1::LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kBt"));
    dialog.Text5->setText(QStringLiteral("cat"));
    // Search by the word in Text5; the transcription shown must come from the user's edited
    // library.
    dialog.Command3_Click();
    EXPECT_EQ(dialog.Text6->text(), QStringLiteral("kBt"));
}

TEST_F(ReadOnlyProgramFolder, FilesAreReadFromTheProgramFolderUntilTheFirstWrite) {
    const QString name = QStringLiteral("canshushezhi.txt");
    // Reading alone creates no copy.
    EXPECT_EQ(ProgramFolder::readPath(name), program.file(name));
    EXPECT_FALSE(QFileInfo::exists(user.file(name)));

    // The first write copies the installed file to the user folder, so the returned file already
    // holds the installed bytes.
    const QString written = ProgramFolder::writePath(name);
    EXPECT_EQ(written, user.file(name));
    QFile copy(written);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    EXPECT_EQ(copy.readAll(), installed.at(name));
    // Written after readAll, so it is appended at the end.
    copy.write("canshu2=[\r\n");
    copy.close();

    // Later writes keep the user's copy.
    EXPECT_EQ(ProgramFolder::writePath(name), written);
    EXPECT_EQ(ProgramFolder::readPath(name), written);
    QFile again(written);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The appended line is still there, so the second writePath did not copy the installed file
    // over it.
    EXPECT_EQ(again.readAll(), QByteArray("canshu1=old\r\ncanshu2=[\r\n"));
    EXPECT_EQ(contents(program.path()), installed);
}

TEST_F(ReadOnlyProgramFolder, WorkFilesGoToTheUserFolderWithoutACopy) {
    EXPECT_EQ(ProgramFolder::writeFolder(), user.folder());
    // A name that is not in the program folder: the user folder is created for it, but no file is.
    const QString work = ProgramFolder::writePath(QStringLiteral("putcenter.txt"));
    EXPECT_EQ(work, user.file(QStringLiteral("putcenter.txt")));
    EXPECT_TRUE(QFileInfo(QFileInfo(work).path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(ReadOnlyProgramFolder, ReadOnlyInstalledFileGivesAWritableCopy) {
    const QString name = QStringLiteral("selfmake.dat");
    ASSERT_TRUE(
        QFile::setPermissions(program.file(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The copy must be writable by its owner even though the installed file is not, so the
    // read-only bits must not carry over to it.
    EXPECT_TRUE(QFileInfo(ProgramFolder::writePath(name)).permissions() & QFile::WriteOwner);
}

TEST_F(ReadOnlyProgramFolder, FailedCopyLeavesTheWriteToTheProgramFolder) {
    // A file where the user's data folder should be: nothing can be created under it.
    QFile blocker(user.folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(ProgramFolder::writePath(QStringLiteral("data.dat")), program.file(QStringLiteral("data.dat")));
    EXPECT_EQ(ProgramFolder::readPath(QStringLiteral("data.dat")), program.file(QStringLiteral("data.dat")));
    // The library is edited only in a copy: without one the edit is refused, and lookups still read it.
    EXPECT_EQ(LibraryEdit::modify(u"cat"_qs, u"kBt"_qs), LibraryEdit::Change::Failed);
    EXPECT_EQ(Module1::LookupPhoneticDb(u"cat"_qs), u"kAt"_qs);
    EXPECT_EQ(contents(program.path()), installed);
}

// The library as a later version installs it: a read-only program folder gets a new data.dat.
class UpgradedLibrary : public ReadOnlyProgramFolder {
protected:
    // Opens the folder to its owner, replaces data.dat with a new database of the given rows, and
    // then makes the folder read-only again.
    void install(const std::vector<std::pair<QString, QString>>& rows) {
        ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder | QFile::WriteOwner));
        const QString path = program.file(QStringLiteral("data.dat"));
        ASSERT_TRUE(QFile::remove(path));
        {
            auto db = Database::open(path, Database::Mode::Create);
            ASSERT_TRUE(db && createLexiconTables(*db));
            for (const auto& [word, transcription] : rows)
                ASSERT_EQ(db->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                                      {word, Module1::ScrambleText(transcription)}),
                          1);
        }
        // Packages carry their files' times; a new one differs from the old.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // installs grows with every call, so the first install is dated one day ahead and the
        // second two days ahead; each new file carries a time the old one did not.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(++installs),
                                     QFileDevice::FileModificationTime));
        file.close();
        ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder));
    }
    static QString lookedUp(const char16_t* word) {
        return Module1::LookupPhoneticDb(QString::fromUtf16(word));
    }
    int installs = 0;
};

TEST_F(UpgradedLibrary, NewLexiconArrivesWithTheUserEditsOnTop) {
    // Edits made against this first library: cat changed, dog removed, owl and bee imported
    // without replacing (bee keeps bi:), and zzq imported with replacing.
    install({{u"cat"_qs, u"kAt"_qs}, {u"dog"_qs, u"dCg"_qs}, {u"bee"_qs, u"bi:"_qs}});
    ASSERT_EQ(LibraryEdit::modify(u"cat"_qs, u"kBt"_qs), LibraryEdit::Change::Done);
    ASSERT_EQ(LibraryEdit::remove(u"dog"_qs), LibraryEdit::Change::Done);
    // Kept rather than replaced: a later lexicon's own transcription of "owl" wins over this one.
    ASSERT_TRUE(LibraryEdit::import({u"owl,aul,old"_qs, u"bee,bee,old"_qs}, false, nullptr).ok);
    ASSERT_TRUE(LibraryEdit::import({u"zzq,zEk,old"_qs}, true, nullptr).ok);
    EXPECT_EQ(lookedUp(u"cat"), u"kBt"_qs);
    EXPECT_EQ(lookedUp(u"owl"), u"aul"_qs);

    // The new lexicon changes every word. Expected after it: cat kBt (the edit wins), dog empty
    // (still removed), owl aUl (the new lexicon beats the non-replacing import), fox new, zzq zEk
    // (the replacing import beats zzz).
    install({{u"cat"_qs, u"kAAt"_qs},
             {u"dog"_qs, u"dRg"_qs},
             {u"bee"_qs, u"bi:"_qs},
             {u"owl"_qs, u"aUl"_qs},
             {u"fox"_qs, u"fCks"_qs},
             {u"zzq"_qs, u"zzz"_qs}});
    const auto installedNow = contents(program.path());
    // The entries dialog's search is the first to read the library after the upgrade.
    EXPECT_EQ(LibraryEdit::lookup(u"cat"_qs), std::optional<QString>(u"kBt"_qs));
    const struct {
        const char16_t* word;
        const char16_t* transcription;
    } expected[] = {
        {u"cat", u"kBt"}, {u"dog", u""},     {u"bee", u"bi:"},
        {u"owl", u"aUl"}, {u"fox", u"fCks"}, {u"zzq", u"zEk"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(lookedUp(e.word), QString::fromUtf16(e.transcription))
            << QString::fromUtf16(e.word).toStdString();
    EXPECT_EQ(contents(program.path()), installedNow);

    // The edits still reach the lexicon after it: one more upgrade keeps them all.
    ASSERT_EQ(LibraryEdit::modify(u"fox"_qs, u"fQks"_qs), LibraryEdit::Change::Done);
    // This lexicon has no owl, bee or zzq; owl comes back as aul from the earlier import, zzq as
    // zEk, and fox keeps the kQks edit made just before.
    install(
        {{u"cat"_qs, u"kAt"_qs}, {u"dog"_qs, u"dCg"_qs}, {u"fox"_qs, u"fCks"_qs}, {u"emu"_qs, u"i:mju:"_qs}});
    EXPECT_EQ(LibraryEdit::lookup(u"emu"_qs), std::optional<QString>(u"i:mju:"_qs));
    for (const auto& [word, transcription] :
         {std::pair{u"cat", u"kBt"}, std::pair{u"dog", u""}, std::pair{u"fox", u"fQks"},
          std::pair{u"owl", u"aul"}, std::pair{u"zzq", u"zEk"}})
        EXPECT_EQ(lookedUp(word), QString::fromUtf16(transcription))
            << QString::fromUtf16(word).toStdString();
}

// The program folder's data.dat becomes 8192 'x' bytes, which is not a database.
TEST_F(UpgradedLibrary, UpgradeThatCannotBeCopiedKeepsTheUserCopy) {
    ASSERT_EQ(LibraryEdit::modify(u"cat"_qs, u"kBt"_qs), LibraryEdit::Change::Done);
    ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder | QFile::WriteOwner));
    program.write(QStringLiteral("data.dat"), QByteArray(8192, 'x'));
    ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder));
    EXPECT_EQ(LibraryEdit::lookup(u"cat"_qs), std::optional<QString>(u"kBt"_qs));
    EXPECT_EQ(lookedUp(u"cat"), u"kBt"_qs);
    // The failed attempt leaves no file of this name in the user folder.
    EXPECT_FALSE(QFileInfo::exists(user.file(QStringLiteral("data.dat.new"))));
}

TEST_F(UpgradedLibrary, CopyFromBeforeTheEditLogIsKeptAsItIs) {
    // A user copy made directly, not through LibraryEdit, so no edits are recorded for it.
    ASSERT_TRUE(QDir().mkpath(user.folder()));
    ASSERT_TRUE(QFile::copy(program.file(QStringLiteral("data.dat")), user.file(QStringLiteral("data.dat"))));
    {
        auto db = Database::open(user.file(QStringLiteral("data.dat")), Database::Mode::ReadWrite);
        ASSERT_TRUE(db);
        ASSERT_TRUE(
            db->execute(QStringLiteral("update word set ipa13=?"), {Module1::ScrambleText(u"kBt"_qs)}));
    }
    // After the upgrade the old copy is used as it stands: cat keeps kBt from it, and fox, only in
    // the new lexicon, is not found.
    install({{u"cat"_qs, u"kAAt"_qs}, {u"fox"_qs, u"fCks"_qs}});
    EXPECT_EQ(LibraryEdit::lookup(u"cat"_qs), std::optional<QString>(u"kBt"_qs));
    EXPECT_EQ(lookedUp(u"cat"), u"kBt"_qs);
    EXPECT_EQ(lookedUp(u"fox"), QString());
}

// kill -9 in the middle of an import, then a program folder nobody may write: the library is left
// half-written with a hot journal beside it, which only a writer could roll back.
class CrashedLibrary : public ReadOnlyProgramFolder {
protected:
    // Writes a committed dog row, then within one transaction 300 "zz" rows, an update of every
    // row to kQt and 300 "yy" rows, and copies the file and its journal mid-transaction; the
    // copies replace the rolled-back files.
    void SetUp() override {
        ReadOnlyProgramFolder::SetUp();
        ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder | QFile::WriteOwner));
        const QString path = program.file(QStringLiteral("data.dat"));
        QTemporaryDir crash;
        {
            auto db = Database::open(path, Database::Mode::ReadWrite);
            ASSERT_TRUE(db);
            ASSERT_TRUE(db->execute(QStringLiteral("insert into word (word, ipa13) values ('dog', ?)"),
                                    {Module1::ScrambleText(u"dCg"_qs)}));
            // A small cache, so that the import's pages reach the file before its commit.
            ASSERT_TRUE(db->execute(QStringLiteral("pragma cache_size=2")));
            ASSERT_TRUE(db->execute(QStringLiteral("begin")));
            const auto addRows = [&db](const QString& prefix) {
                for (int i = 0; i < 300; ++i)
                    ASSERT_TRUE(db->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                                            {prefix + QString::number(i), QString(200, u'x')}));
            };
            addRows(u"zz"_qs);
            ASSERT_TRUE(
                db->execute(QStringLiteral("update word set ipa13=?"), {Module1::ScrambleText(u"kQt"_qs)}));
            addRows(u"yy"_qs);
            for (const QString& suffix : {QString(), QStringLiteral("-journal")})
                ASSERT_TRUE(QFile::copy(path + suffix, crash.filePath(QStringLiteral("data.dat")) + suffix));
            ASSERT_TRUE(db->execute(QStringLiteral("rollback")));
        }
        for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
            (void)QFile::remove(path + suffix);
            ASSERT_TRUE(QFile::copy(crash.filePath(QStringLiteral("data.dat")) + suffix, path + suffix));
        }
        installed = contents(program.path());
        // The journal must have been copied too; without it there is no hot journal to recover
        // from.
        ASSERT_TRUE(installed.count(QStringLiteral("data.dat-journal")));
        ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder));
    }

    // True only when the file opens and integrity_check returns exactly one row reading "ok".
    static bool sound(const QString& path) {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        const auto check = db ? db->rows(QStringLiteral("pragma integrity_check")) : std::nullopt;
        return check && check->size() == 1 && check->front().value(0).toString() == u"ok";
    }
};

// Which comes first after the crash: a lookup or a library edit.
class CrashedImport : public CrashedLibrary, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrashedImport, LibraryIsReadAndEditedAsBeforeTheImport) {
    const QString first = QString::fromLatin1(GetParam());
    if (first == u"edit") {
        EXPECT_EQ(LibraryEdit::modify(u"cat"_qs, u"kBt"_qs), LibraryEdit::Change::Done);
    }
    // Whichever comes first, the state read is the one before the import: cat as kAt or as the
    // edit kBt, dog present, and none of the "zz" rows.
    EXPECT_EQ(Module1::LookupPhoneticDb(u"cat"_qs), first == u"edit" ? u"kBt"_qs : u"kAt"_qs);
    EXPECT_EQ(Module1::LookupPhoneticDb(u"dog"_qs), u"dCg"_qs);
    EXPECT_EQ(Module1::WordExistsDb(u"zz1"_qs), QString());
    if (first == u"lookup") {
        EXPECT_EQ(LibraryEdit::modify(u"cat"_qs, u"kBt"_qs), LibraryEdit::Change::Done);
    }
    EXPECT_EQ(Module1::LookupPhoneticDb(u"cat"_qs), u"kBt"_qs);
    // A word not found is an empty string, not nullopt.
    EXPECT_EQ(LibraryEdit::lookup(u"zz1"_qs), std::optional<QString>(QString()));
    EXPECT_EQ(LibraryEdit::lookup(u"dog"_qs), std::optional<QString>(u"dCg"_qs));
    // Reads and edits went through a recovered, sound copy in the user folder, while the damaged
    // file and its journal stay as installed.
    EXPECT_TRUE(sound(user.file(QStringLiteral("data.dat"))));
    EXPECT_EQ(contents(program.path()), installed);
}

// The recovery copies the whole library: one that failed is not tried again at every lookup, but
// another reader (the entries dialog's search) tries afresh, and the lookups then read its copy.
TEST_F(CrashedLibrary, FailedRecoveryIsNotRepeatedAtEveryLookup) {
    QFile blocker(user.folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The copy cannot be made, so the lookup finds nothing.
    EXPECT_EQ(Module1::LookupPhoneticDb(u"cat"_qs), QString());
    ASSERT_TRUE(QFile::remove(user.folder()));
    // With the blocker gone the lookup still finds nothing and makes no copy: the failure is
    // remembered.
    EXPECT_EQ(Module1::LookupPhoneticDb(u"dog"_qs), QString());
    EXPECT_FALSE(QFileInfo::exists(user.file(QStringLiteral("data.dat"))));
    // LibraryEdit::lookup tries again, makes the copy, and the next lookup reads it.
    EXPECT_EQ(LibraryEdit::lookup(u"cat"_qs), std::optional<QString>(u"kAt"_qs));
    EXPECT_EQ(Module1::LookupPhoneticDb(u"dog"_qs), u"dCg"_qs);
    EXPECT_EQ(contents(program.path()), installed);
}

// The test names end in lookupFirst and editFirst.
INSTANTIATE_TEST_SUITE_P(FirstUse, CrashedImport, ::testing::Values("lookup", "edit"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) + "First";
                         });

// No read-only setup here: the program folder stays writable.
TEST(WritableProgramFolder, KeepsEveryFileInTheProgramFolder) {
    TempFolder program;
    UserDataFolder user;
    program.write(QStringLiteral("selfmake.dat"), "cat,kAt,old\r\n");
    // An installed file and a work file alike are read from and written to the program folder, and
    // the user folder is never created.
    for (const QString& name : {QStringLiteral("selfmake.dat"), QStringLiteral("putcenter.txt")}) {
        EXPECT_EQ(ProgramFolder::readPath(name), program.file(name));
        EXPECT_EQ(ProgramFolder::writePath(name), program.file(name));
    }
    EXPECT_EQ(ProgramFolder::writeFolder(), program.path());
    EXPECT_FALSE(QFileInfo::exists(user.folder()));
}

} // namespace
