#include "platform/core/ProgramFolder.h"
#include "lexicon/LexiconTables.h"
#include "lexicon/Module1.h"
#include "platform/core/Ansi.h"
#include "platform/database/Database.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserDataFolder.h"
#include "tools/lexicon/Form2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace {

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
    void SetUp() override {
        writeLibrary();
        program.write(QStringLiteral("selfmake.dat"), Ansi::encode(QStringLiteral("dog,dCg,old\r\n")));
        program.write(QStringLiteral("canshushezhi.txt"), Ansi::encode(QStringLiteral("canshu1=old\r\n")));
        installed = contents(program.path());
        ASSERT_TRUE(QFile::setPermissions(program.path(), kReadOnlyFolder));
    }
    void TearDown() override {
        (void)QFile::setPermissions(program.path(), kReadOnlyFolder | QFile::WriteOwner);
    }

    void writeLibrary() const {
        auto db = Database::open(program.file(QStringLiteral("data.dat")), Database::Mode::Create);
        ASSERT_TRUE(db);
        ASSERT_TRUE(createLexiconTables(*db));
        ASSERT_EQ(db->execute(QStringLiteral("insert into word (word, ipa13) values (?, ?)"),
                              {QStringLiteral("cat"), Module1::ScrambleText(QStringLiteral("kAt"))}),
                  1);
    }

    QStringList prompts() const { return fakes.messageBox.prompts(); }

    TempFolder program;
    UserDataFolder user;
    FakeServices fakes;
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
    EXPECT_EQ(contents(program.path()), installed);

    // The user's copies start from the program folder's files.
    QFile entries(user.file(QStringLiteral("selfmake.dat")));
    ASSERT_TRUE(entries.open(QIODevice::ReadOnly));
    EXPECT_EQ(entries.readAll(), Ansi::encode(QStringLiteral("dog,dCg,old\r\nbee,bi:,old\r\n")));
    ASSERT_TRUE(QFileInfo::exists(user.file(QStringLiteral("data.dat"))));

    // Next start: the entries dialog and the lexicon read the user's copies.
    QStringList list1;
    QStringList list2;
    Form2 dialog(fakes.messageBox, fakes.yields, list1, list2);
    EXPECT_EQ(dialog.List2, (QStringList{u"bee,bi:,old"_qs, u"dog,dCg,old"_qs}));
    EXPECT_EQ(Module1::LookupPhoneticDb(QStringLiteral("cat")), QStringLiteral("kBt"));
    dialog.Text5->setText(QStringLiteral("cat"));
    dialog.Command3_Click();
    EXPECT_EQ(dialog.Text6->text(), QStringLiteral("kBt"));
}

TEST_F(ReadOnlyProgramFolder, FilesAreReadFromTheProgramFolderUntilTheFirstWrite) {
    const QString name = QStringLiteral("canshushezhi.txt");
    EXPECT_EQ(ProgramFolder::readPath(name), program.file(name));
    EXPECT_FALSE(QFileInfo::exists(user.file(name)));

    const QString written = ProgramFolder::writePath(name);
    EXPECT_EQ(written, user.file(name));
    QFile copy(written);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    EXPECT_EQ(copy.readAll(), installed.at(name));
    copy.write("canshu2=[\r\n");
    copy.close();

    // Later writes keep the user's copy.
    EXPECT_EQ(ProgramFolder::writePath(name), written);
    EXPECT_EQ(ProgramFolder::readPath(name), written);
    QFile again(written);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("canshu1=old\r\ncanshu2=[\r\n"));
    EXPECT_EQ(contents(program.path()), installed);
}

TEST_F(ReadOnlyProgramFolder, WorkFilesGoToTheUserFolderWithoutACopy) {
    EXPECT_EQ(ProgramFolder::writeFolder(), user.folder());
    const QString work = ProgramFolder::writePath(QStringLiteral("putcenter.txt"));
    EXPECT_EQ(work, user.file(QStringLiteral("putcenter.txt")));
    EXPECT_TRUE(QFileInfo(QFileInfo(work).path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(ReadOnlyProgramFolder, ReadOnlyInstalledFileGivesAWritableCopy) {
    const QString name = QStringLiteral("selfmake.dat");
    ASSERT_TRUE(
        QFile::setPermissions(program.file(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(QFileInfo(ProgramFolder::writePath(name)).permissions() & QFile::WriteOwner);
}

TEST_F(ReadOnlyProgramFolder, FailedCopyLeavesTheWriteToTheProgramFolder) {
    // A file where the user's data folder should be: nothing can be created under it.
    QFile blocker(user.folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(ProgramFolder::writePath(QStringLiteral("data.dat")), program.file(QStringLiteral("data.dat")));
    EXPECT_EQ(ProgramFolder::readPath(QStringLiteral("data.dat")), program.file(QStringLiteral("data.dat")));
}

TEST(WritableProgramFolder, KeepsEveryFileInTheProgramFolder) {
    TempFolder program;
    UserDataFolder user;
    program.write(QStringLiteral("selfmake.dat"), "cat,kAt,old\r\n");
    for (const QString& name : {QStringLiteral("selfmake.dat"), QStringLiteral("putcenter.txt")}) {
        EXPECT_EQ(ProgramFolder::readPath(name), program.file(name));
        EXPECT_EQ(ProgramFolder::writePath(name), program.file(name));
    }
    EXPECT_EQ(ProgramFolder::writeFolder(), program.path());
    EXPECT_FALSE(QFileInfo::exists(user.folder()));
}

} // namespace
