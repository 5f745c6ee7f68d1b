// Files a user can pick or a folder can hold that are no documents: pipes, devices, folders, files past
// the size limit, a skin naming a pipe as a picture; and the program starting as one process.
#include "platform/core/TextFile.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "reader/Sayloom.h"
#include "reader/TextBox.h"
#include "shell/frmMain.h"
#include "shell/frmstep1.h"
#include "tests/reader/FakeSpeechVoice.h"
#include "tests/support/TempFolder.h"
#include "tools/services/Skin.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void makePipe(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

class HostileDocuments : public ::testing::Test {
protected:
    HostileDocuments()
        : start(fakes.services(), folder.file(QStringLiteral("phonexa.lock"))),
          window(fakes.services(), start) {}

    TempFolder folder;
    FakeServices fakes;
    frmstep1 start;
    frmMain window;
};

TEST_F(HostileDocuments, NoDocumentsAreRefusedWithTheReasonAndTheDocumentKept) {
    // The pipe is named as a text file, so its extension alone does not set it apart from a
    // document.
    const QString pipe = folder.file(QStringLiteral("pipe.txt"));
    makePipe(pipe);
    const QString huge = folder.file(QStringLiteral("huge.txt"));
    // Resizing a freshly opened file gives it a size one byte past TextFile::kMaxReadBytes without
    // writing any of its contents, so only the size check can refuse it.
    QFile sparse(huge);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(TextFile::kMaxReadBytes + 1));
    sparse.close();
    // Lines that, laid out, would be taller than the editor's layout reaches.
    const QString tallRtf = folder.file(QStringLiteral("tall.rtf"));
    // In RTF, \fs counts half-points, so \fs2000 is 1000 pt; 13,000 paragraphs at that size reach
    // past the layout's height while the file stays small.
    folder.write(QStringLiteral("tall.rtf"),
                 "{\\rtf1\\ansi\\fs2000 " + QByteArray("a\\par ").repeated(13000) + "}");
    const QString manyLines = folder.file(QStringLiteral("lines.txt"));
    // Two million newline bytes make two million empty lines: under two megabytes on disk, yet too
    // tall to lay out.
    folder.write(QStringLiteral("lines.txt"), QByteArray(2'000'000, '\n'));
    const QString notAFile = QStringLiteral("\r\n它不是普通文件（是文件夹、设备或管道）。");
    const QString tooTall = QStringLiteral("\r\n它的行数和字号合起来超出了编辑框能排版的长度。");
    const struct {
        const char* name;
        QString path;
        QString prompt;
    } cases[] = {
        {"pipe", pipe, QStringLiteral("无法打开：") + pipe + notAFile},
        {"device", QStringLiteral("/dev/zero"), QStringLiteral("无法打开：/dev/zero") + notAFile},
        {"folder", folder.path(), QStringLiteral("无法打开：") + folder.path() + notAFile},
        {"past the limit", huge,
         QStringLiteral("文件太大，无法打开：") + huge + QStringLiteral("\r\n只能打开不超过 64 MB 的文件。")},
        {"too tall in its fonts", tallRtf, QStringLiteral("文档太长，无法打开：") + tallRtf + tooTall},
        {"too many lines", manyLines, QStringLiteral("文档太长，无法打开：") + manyLines + tooTall},
    };
    // Each case is tried twice: once through the Open dialog, whose answer the fake dialog service
    // hands back, and once by opening the path directly, as a pick from the recent-file list
    // would.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool fromRecentList : {false, true}) {
            // The list of shown messages is cleared so that the count below holds only this
            // attempt's messages.
            fakes.messageBox.shown.clear();
            // Known text is set first, so that a refused file can be seen to leave the document as
            // it was.
            window.Rich1->setText(QStringLiteral("the document"));
            if (fromRecentList) {
                window.OpenFileInEditor(c.path);
            } else {
                fakes.dialogs.openAnswers.push_back({c.path});
                window.mnuFileopen_Click();
            }
            EXPECT_EQ(window.Rich1->text(), QStringLiteral("the document"));
            EXPECT_NE(window.lblfile->text(), c.path);
            // Exactly one message is expected: a refusal that also showed a second, general error
            // would fail here.
            ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
            EXPECT_EQ(fakes.messageBox.shown[0].prompt, c.prompt);
            // Masking with MsgBox::Critical checks only the icon bit, whatever other button bits
            // the style carries.
            EXPECT_EQ(fakes.messageBox.shown[0].style & MsgBox::Critical, MsgBox::Critical);
            // A refused file must not enter the recent-file list, or a later pick from that list
            // would meet it again.
            EXPECT_EQ(window.recentFiles().FindRecentFile(c.path), RecentFileList::kAbsent);
        }
    }
}

TEST(HostileTexts, SayloomReportsPipesAndDevicesAndKeepsTheText) {
    TempFolder folder;
    FakeServices fakes;
    const QString pipe = folder.file(QStringLiteral("pipe.txt"));
    makePipe(pipe);
    Sayloom w(fakes.services(), std::make_unique<FakeSpeechVoice>());
    // /dev/zero is a character device whose reads never end, so reading it whole would not finish;
    // the pipe would block on open until a writer came.
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        fakes.messageBox.shown.clear();
        w.MainTxtBox->setText(QStringLiteral("the text"));
        fakes.dialogs.openAnswers.push_back({path});
        w.menuFileOpenText_Click();
        EXPECT_EQ(w.MainTxtBox->text(), QStringLiteral("the text"));
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        // The prompt is the fixed reason followed by the path itself, with no line break between
        // them.
        EXPECT_EQ(fakes.messageBox.shown[0].prompt, QStringLiteral("这不是普通文件，无法读取：") + path);
    }
}

TEST(SkinFiles, APipeAsSkinOrAsPictureKeepsTheStandardLook) {
    TempFolder folder;
    const QString pipe = folder.file(QStringLiteral("pipe.gif"));
    makePipe(pipe);
    // back.gif is a regular file holding only a GIF header, a picture file the skin can name.
    folder.write(QStringLiteral("back.gif"), QByteArray("GIF89a"));
    // Builds a style sheet whose background-image url names the given picture path, written as
    // UTF-8 between quotes.
    const auto sheet = [](const QString& picture) {
        return "QWidget { background-image: url(\"" + picture.toUtf8() + "\"); }";
    };
    Skin skin;
    // The skin file itself is regular, but the picture it names is the pipe, so it is refused as a
    // whole.
    folder.write(QStringLiteral("green.skn"), sheet(pipe));
    EXPECT_FALSE(skin.LoadSkin(folder.file(QStringLiteral("green.skn"))));
    // The pipe given directly as the skin file is refused too.
    EXPECT_FALSE(skin.LoadSkin(pipe));
    // The same skin name, rewritten to point at the regular picture, loads: the earlier refusal
    // came from the picture, not from the skin file.
    folder.write(QStringLiteral("green.skn"), sheet(folder.file(QStringLiteral("back.gif"))));
    EXPECT_TRUE(skin.LoadSkin(folder.file(QStringLiteral("green.skn"))));
}

// Waits, step by step, until the program holds its instance lock (it has passed every step of its
// start before the splash) or has ended.
bool holdsItsLock(QProcess& program, const QString& lock) {
    // waitForFinished(20) returns after at most 20 ms, or sooner if the program ends, so this loop
    // polls for the lock file until it appears or the program is gone.
    while (!QFileInfo::exists(lock) && program.state() != QProcess::NotRunning)
        program.waitForFinished(20);
    // Both must hold: a program that created its lock and then ended gives false here.
    return QFileInfo::exists(lock) && program.state() == QProcess::Running;
}

// Reads one file of /proc for the given process; an empty array comes back if it cannot be opened,
// for example once the process has gone.
QByteArray procFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProgramStart, RunsAsOneProcessUnderItsOwnNameAndArguments) {
    TempFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // GLIBC_TUNABLES is taken out of the environment handed to the program, and the environ check
    // below requires it to be absent in the running process as well.
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    // The lock is waited for in this temporary folder as phonexa.lock, so each run gets a lock
    // path of its own and no earlier run's lock is met.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("PHONEXA_NO_WIZARD"), QStringLiteral("1"));
    // Qt's offscreen platform lets the program create its windows without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program = QStringLiteral(PHONEXA_PROGRAM);
    // touch would create this file if the words after the program path were ever run as a command;
    // the check below requires that it never appears.
    const QString marker = folder.file(QStringLiteral("ran"));
    const struct {
        const char* name;
        QString start;
        QStringList arguments;
        QByteArray processName;
    } cases[] = {
        {"directly", program, {QStringLiteral("--no-wizard")}, "phonexa\n"},
        // From a mount without exec rights, through the dynamic loader: the arguments stay arguments.
        {"through the loader",
         QStringLiteral("/lib64/ld-linux-x86-64.so.2"),
         {program, QStringLiteral("/usr/bin/touch"), marker},
         "ld-linux-x86-64\n"},
    };
    // For each case: start the program, wait until it holds its lock, check the process's name and
    // environment, then kill it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess phonexa;
        phonexa.setProcessEnvironment(environment);
        phonexa.start(c.start, c.arguments);
        ASSERT_TRUE(phonexa.waitForStarted());
        ASSERT_TRUE(holdsItsLock(phonexa, folder.file(QStringLiteral("phonexa.lock"))));
        const qint64 pid = phonexa.processId();
        // /proc comm holds at most 15 characters, followed here by a newline: started through the
        // loader, the name ld-linux-x86-64.so.2 comes out cut to ld-linux-x86-64.
        EXPECT_EQ(procFile(pid, "comm"), c.processName);
        // environ holds NUL-separated NAME=value entries, so a plain byte search finds the
        // variable anywhere in it.
        EXPECT_FALSE(procFile(pid, "environ").contains("GLIBC_TUNABLES"));
        EXPECT_FALSE(QFileInfo::exists(marker));
        // QProcess::kill sends SIGKILL on Unix, so the program cannot remove its own lock; it is
        // removed below so that the next case does not find it.
        phonexa.kill();
        phonexa.waitForFinished();
        QFile::remove(folder.file(QStringLiteral("phonexa.lock")));
    }
}

} // namespace
