/*
 * Checks fileDialogRefusal against a temporary folder that holds one writable file and one
 * read-only file. Each case pairs a path with a set of FileDialogFlag bits and says whether a
 * non-empty refusal text is expected. The second test checks that the refusal text names the file.
 */
#include "platform/services/CommonDialog.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

class FileDialogFlagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(QStringLiteral("plain.wav"), "x");
        folder.write(QStringLiteral("locked.wav"), "x");
        // Only the owner's read bits are set, so the file trips NoReadOnlyReturn in the save flags
        // but not in the open flags.
        QFile::setPermissions(folder.file(QStringLiteral("locked.wav")), QFile::ReadOwner | QFile::ReadUser);
    }
    TempFolder folder;
};

TEST_F(FileDialogFlagsTest, EachFlagRefusesOnlyThePathsItForbids) {
    const int save =
        FileDialogFlag::OverwritePrompt | FileDialogFlag::PathMustExist | FileDialogFlag::NoReadOnlyReturn;
    const int open = FileDialogFlag::PathMustExist | FileDialogFlag::FileMustExist;
    const std::string longest(255, 'a');
    // This is one character past the 255-character name that still passes, and it is refused even
    // with no flags at all, so the length check does not depend on the flags.
    const std::string tooLong(256, 'a');
    const struct {
        const char* path;
        int flags;
        bool refused;
    } cases[] = {
        {"plain.wav", save, false},
        {"new.wav", save, false},
        {"locked.wav", save, true},
        {"no/new.wav", save, true},
        {"no/new.wav", 0, false},
        {"locked.wav", open, false},
        {"new.wav", open, true},
        {"plain.wav", open, false},
        {"new.wav", FileDialogFlag::PathMustExist, false},
        {longest.c_str(), save, false},
        {tooLong.c_str(), 0, true},
    };
    for (const auto& c : cases) {
        const QString path = folder.file(QString::fromLatin1(c.path));
        EXPECT_EQ(!fileDialogRefusal(path, c.flags).isEmpty(), c.refused) << c.path << " flags " << c.flags;
    }
}

TEST_F(FileDialogFlagsTest, RefusalNamesThePath) {
    const QString locked = folder.file(QStringLiteral("locked.wav"));
    EXPECT_TRUE(
        fileDialogRefusal(locked, FileDialogFlag::NoReadOnlyReturn).contains(QStringLiteral("locked.wav")));
}

} // namespace
