// Qt's own file dialog, driven as a user does: a typed name, Enter, the answers to what it shows.
#include "platform/services/CommonDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A home folder of the test's own, without the user's configuration, so that the documents folder is
// its "Documents".
class FileDialogTest : public ::testing::Test {
protected:
    // Each former value is kept so the destructor can put it back. hadConfig is kept apart because
    // qgetenv returns the same empty value for an unset variable and an empty one.
    FileDialogTest()
        : formerHome(qgetenv("HOME")), formerConfig(qgetenv("XDG_CONFIG_HOME")),
          hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          wasTestMode(QStandardPaths::isTestModeEnabled()) {
        // Test mode is off so that QStandardPaths, and the file dialog with it, resolve folders
        // from HOME and XDG_CONFIG_HOME.
        QStandardPaths::setTestModeEnabled(false);
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    }
    ~FileDialogTest() override {
        qputenv("HOME", formerHome);
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", formerConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
        QStandardPaths::setTestModeEnabled(wasTestMode);
    }

    // Makes the named folder inside the test's files, creating any missing parent folders, and
    // returns its path.
    QString folder(const QString& name) const {
        const QString path = files.file(name);
        QDir().mkpath(path);
        return path;
    }

    TempFolder files;
    QTemporaryDir home;
    const QByteArray formerHome;
    const QByteArray formerConfig;
    const bool hadConfig;
    const bool wasTestMode;
    DialogStateFolder dialogState;
    QtCommonDialog dialogs;
    ModalAnswers user;
};

TEST_F(FileDialogTest, TypedNameIsSavedAsItStandsWithTheFiltersExtension) {
    // Filter strings alternate description and pattern, split by "|". filterIndex counts pairs
    // from 1, so index 3 of table picks *.csv, the third pair.
    const QString rtf = QStringLiteral("富文本(*.rtf)|*.rtf|");
    const QString table = QStringLiteral("富文本(*.rtf)|*.rtf|纯文本(*.txt)|*.txt|EXCEL文件|*.csv");
    const QString wave = QStringLiteral("All Files (*.*)|*.*|Wave Files (*.wav)|*.wav");
    // This folder name holds a blank and quotes, for the last case, which saves a file into it.
    folder(QStringLiteral("册 \"1\""));
    const struct {
        const char* name;
        QString filter;
        int filterIndex;
        QString typed;
        QString saved;
    } cases[] = {
        {"quotes, apostrophe, blanks and Chinese", rtf, 1, QStringLiteral("课文 \"one\" it's"),
         QStringLiteral("课文 \"one\" it's.rtf")},
        {"only quoted", rtf, 1, QStringLiteral("\"one\""), QStringLiteral("\"one\".rtf")},
        {"two quoted parts", rtf, 1, QStringLiteral("\"a\" \"b\""), QStringLiteral("\"a\" \"b\".rtf")},
        {"own extension kept", rtf, 1, QStringLiteral("notes \"x\".text"),
         QStringLiteral("notes \"x\".text")},
        {"third filter entry", table, 3, QStringLiteral("结果 \"one\""), QStringLiteral("结果 \"one\".csv")},
        {"second filter entry", table, 2, QStringLiteral("it's"), QStringLiteral("it's.txt")},
        {"wave filter", wave, 2, QStringLiteral("朗读 \"one\""), QStringLiteral("朗读 \"one\".wav")},
        {"all files adds nothing", wave, 1, QStringLiteral("朗读 \"one\""), QStringLiteral("朗读 \"one\"")},
        {"into a quoted folder", rtf, 1, QStringLiteral("册 \"1\"/a \"b\""),
         QStringLiteral("册 \"1\"/a \"b\".rtf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in the files folder with no file proposed.
        FileDialogRequest request{QStringLiteral("保存"), c.filter, c.filterIndex, {}, files.path(), 0};
        // The answer is queued before showSave, so that it is waiting when the modal dialog opens.
        user.then<QFileDialog>([&c](QFileDialog& dialog) { typeFileName(dialog, c.typed); });
        ASSERT_TRUE(dialogs.showSave(request));
        // showSave writes the chosen path back into the request. Quotes stay part of the single
        // name, and the filter's extension is added unless the name already has one or the filter
        // is *.*.
        EXPECT_EQ(request.fileName, files.file(c.saved));
        // The index is written back too, and it is unchanged because no answer touched the filter.
        EXPECT_EQ(request.filterIndex, c.filterIndex);
    }
    // One answer per case shows that no case opened a second window, such as an overwrite or error
    // prompt.
    EXPECT_EQ(user.answered, int(std::size(cases)));
}

TEST_F(FileDialogTest, TypedFolderNameOpensTheFolder) {
    const QString inner = folder(QStringLiteral("册 \"1\""));
    FileDialogRequest request{
        QStringLiteral("保存"), QStringLiteral("富文本(*.rtf)|*.rtf|"), 1, {}, files.path(), 0};
    QString shown;
    // Enter on the name of an existing folder opens that folder, and the dialog stays up. The
    // second queued answer then types the file name there.
    user.then<QFileDialog>([](QFileDialog& dialog) { typeFileName(dialog, QStringLiteral("册 \"1\"")); });
    user.then<QFileDialog>([&shown](QFileDialog& dialog) {
        shown = dialog.directory().absolutePath();
        typeFileName(dialog, QStringLiteral("课文"));
    });
    ASSERT_TRUE(dialogs.showSave(request));
    EXPECT_EQ(shown, inner);
    // The filter's extension is added in the folder the dialog moved into.
    EXPECT_EQ(request.fileName, inner + QStringLiteral("/课文.rtf"));
}

TEST_F(FileDialogTest, NameTooLongIsRefusedWithTheReason) {
    FileDialogRequest request{
        QStringLiteral("保存"), QStringLiteral("富文本(*.rtf)|*.rtf|"), 1, {}, files.path(), 0};
    QString said;
    // The name is a hundred characters, which is 300 bytes in UTF-8. A message box comes up, and
    // then the dialog shows again and is rejected, so showSave returns false.
    user.then<QFileDialog>([](QFileDialog& dialog) { typeFileName(dialog, QString(100, u'课')); });
    user.then<QMessageBox>([&said](QMessageBox& box) {
        said = box.text();
        box.accept();
    });
    user.then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(dialogs.showSave(request));
    // The three answers are the name, the message box and the rejection.
    EXPECT_EQ(user.answered, 3);
    EXPECT_TRUE(said.startsWith(QStringLiteral("文件名太长："))) << said.toStdString();
}

TEST_F(FileDialogTest, StartsInTheDocumentsFolderThenTheLastOneUsed) {
    // HOME is pointed again, this time at a folder with its own Documents. XDG_CONFIG_HOME still
    // points into the fixture's home.
    const QString documents = folder(QStringLiteral("home/Documents"));
    qputenv("HOME", QFile::encodeName(files.file(QStringLiteral("home"))));
    const QString current = folder(QStringLiteral("current"));
    const QString proposed = folder(QStringLiteral("proposed"));
    const QString chosen = folder(QStringLiteral("chosen"));
    const QString filter = QStringLiteral("纯文本(*.txt)|*.txt");
    // Opens an Open dialog, records the folder it starts in and then cancels, so showOpen must
    // return false.
    const auto startFolder = [&](FileDialogRequest request) {
        QString shown;
        user.then<QFileDialog>([&shown](QFileDialog& dialog) {
            shown = dialog.directory().absolutePath();
            dialog.reject();
        });
        EXPECT_FALSE(dialogs.showOpen(request));
        return shown;
    };
    // With no folder the dialog starts in Documents. A given folder wins, a proposed file's folder
    // is used, and a folder that does not exist falls back to Documents.
    EXPECT_EQ(startFolder({QStringLiteral("打开"), filter, 1, {}, {}, 0}), documents);
    EXPECT_EQ(startFolder({QStringLiteral("打开"), filter, 1, {}, current, 0}), current);
    EXPECT_EQ(startFolder({QStringLiteral("打开"), filter, 1, proposed + QStringLiteral("/a.txt"), {}, 0}),
              proposed);
    EXPECT_EQ(startFolder({QStringLiteral("打开"), filter, 1, {}, files.file(QStringLiteral("gone")), 0}),
              documents);

    // A successful save in chosen makes it the folder that later requests without a folder start
    // in. A request that gives a folder still starts there.
    FileDialogRequest save{QStringLiteral("保存"), filter, 1, {}, chosen, 0};
    user.then<QFileDialog>([](QFileDialog& dialog) { typeFileName(dialog, QStringLiteral("a")); });
    ASSERT_TRUE(dialogs.showSave(save));
    EXPECT_EQ(startFolder({QStringLiteral("打开"), filter, 1, {}, {}, 0}), chosen);
    EXPECT_EQ(startFolder({QStringLiteral("打开"), filter, 1, {}, current, 0}), current);
}

// The fixture's own home has no Documents folder, so the dialog starts at the home folder itself.
TEST_F(FileDialogTest, WithoutADocumentsFolderStartsAtHome) {
    FileDialogRequest request{QStringLiteral("打开"), QStringLiteral("纯文本(*.txt)|*.txt"), 1, {}, {}, 0};
    QString shown;
    user.then<QFileDialog>([&shown](QFileDialog& dialog) {
        shown = dialog.directory().absolutePath();
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.showOpen(request));
    // Both sides go through absolutePath, so the comparison does not depend on how the path is
    // written.
    EXPECT_EQ(shown, QDir(home.path()).absolutePath());
}

} // namespace
