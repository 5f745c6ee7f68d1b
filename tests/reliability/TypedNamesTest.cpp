// Names with quotes, apostrophes, blanks and Chinese typed into the programs' real save dialogs: the
// file written is the one named, with the filter's extension, after the overwrite question.
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "reader/Sayloom.h"
#include "reader/TextBox.h"
#include "shell/frmMain.h"
#include "shell/frmstep1.h"
#include "tests/reader/FakeSpeechVoice.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempFolder.h"
#include "tools/services/SaveCommand.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TypedNamesTest : public ::testing::Test {
protected:
    // Lists the regular files in the folder, so the check below can see whether a save created a
    // second, differently named file.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    TempFolder folder;
    FakeServices fakes;
    // dialogState and dialogs are declared before services, so the real Qt dialog service already
    // exists when services is built from it.
    DialogStateFolder dialogState;
    QtCommonDialog dialogs;
    // Every service is a fake except dialogs, which opens real file dialogs that ModalAnswers
    // fills in.
    Services services{fakes.messageBox,  dialogs,     fakes.shell, fakes.settings,
                      fakes.programExit, fakes.clock, fakes.yields};
    ModalAnswers user;
};

TEST_F(TypedNamesTest, EverySaveDialogWritesTheFileNamedWithTheFiltersExtension) {
    const QString phonexaQuestion = QStringLiteral("文件名已经存在，将覆盖原文件！您确定要覆盖它吗？");
    // The reader's question is the full path followed by its fixed text.
    const auto sayloomQuestion = [](const QString& path) {
        return path + QStringLiteral(" 已存在。\r\n要替换它吗？");
    };
    const struct {
        const char* name;
        QString extension;
        std::function<void()> save;
        std::function<QString(const QString&)> question;
    } cases[] = {
        {"document save as", QStringLiteral(".rtf"),
         [this] {
             frmstep1 start(services, folder.file(QStringLiteral("phonexa.lock")));
             frmMain window(services, start);
             window.Rich1->setText(QStringLiteral("new document"));
             window.mnuFileSaveAs_Click();
         },
         [&](const QString&) { return phonexaQuestion; }},
        {"tool window export as a table", QStringLiteral(".csv"),
         [this] {
             RichTextBox box;
             box.setText(QStringLiteral("new,result"));
             FileDialogRequest dialog;
             // Filters count from 1, so 3 picks the third pair of the filter string, the CSV one.
             dialog.filterIndex = 3;
             (void)runSaveCommand(fakes.messageBox, dialogs, dialog,
                                  {QStringLiteral("保存文件"),
                                   QStringLiteral("富文本(*.rtf)|*.rtf|纯文本(*.txt)|*.txt|EXCEL文件|*.csv"),
                                   {RichTextBox::FileFormat::Rtf, RichTextBox::FileFormat::Text}},
                                  box);
         },
         [&](const QString&) { return phonexaQuestion; }},
        {"wave export", QStringLiteral(".wav"),
         [this] {
             Sayloom w(services, std::make_unique<FakeSpeechVoice>());
             w.MainTxtBox->setText(QStringLiteral("spoken text"));
             w.menuFileSaveToWave_Click();
         },
         sayloomQuestion},
        {"reader text", QStringLiteral(".txt"),
         [this] {
             Sayloom w(services, std::make_unique<FakeSpeechVoice>());
             w.MainTxtBox->setText(QStringLiteral("new text"));
             w.mnusavetotxt_Click();
         },
         sayloomQuestion},
    };
    // The name mixes Chinese, a blank, double quotes and an apostrophe, and has no extension for
    // the dialog to keep.
    const QString typed = QStringLiteral("课文 \"one\" it's");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(typed + c.extension);
        // A file by that name already exists with known contents, so every save must ask the
        // overwrite question.
        folder.write(typed + c.extension, "old");
        const QStringList before = files();
        fakes.messageBox.shown.clear();
        // Queues an answer for the next file dialog: it opens the temporary folder and types the
        // name.
        user.then<QFileDialog>([this, &typed](QFileDialog& dialog) {
            dialog.setDirectory(folder.path());
            typeFileName(dialog, typed);
        });
        c.save();
        EXPECT_TRUE(fakes.messageBox.prompts().contains(c.question(path)));
        // The contents changed, so the file named was the one written.
        EXPECT_NE(folder.read(typed + c.extension), QByteArray("old"));
        // The list of files is unchanged, so the save did not create a file under some altered
        // name.
        EXPECT_EQ(files(), before);
        // The file is removed so the next case's listing holds only its own file.
        QFile::remove(path);
    }
    // Each of the four cases used its queued dialog answer exactly once.
    EXPECT_EQ(user.answered, int(std::size(cases)));
}

} // namespace
