/*
 * Tests DesktopShell::open, which asks xdg-mime for a file's type and then for that type's default
 * program, and launches the file only when a program is named. HeldMime stands in for both the
 * process runner and the launcher. It queues each query with its context object until the test
 * answers, so tests see open() return first and can destroy the context in between. Web addresses
 * and missing files are settled without any query. RealXdgMime puts a script named xdg-mime first
 * on PATH to see the answer arrive through the event loop.
 */
#include "platform/services/Shell.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// xdg-mime as the test answers it: each question waits until the test gives the answer.
struct HeldMime {
    // One pending query: the xdg-mime arguments, the object whose lifetime guards the reply, and
    // the callback that takes the output.
    struct Question {
        QStringList arguments;
        // QPointer turns null when the context is destroyed, and answer() checks it.
        QPointer<QObject> context;
        std::function<void(QString)> answer;
    };
    std::deque<Question> questions;
    QList<QUrl> launched;

    // The first lambda records queries instead of running a process. The second records launched
    // URLs and reports success.
    DesktopShell shell() {
        return DesktopShell(
            [this](const QStringList& arguments, QObject* context, std::function<void(QString)> answer) {
                questions.push_back({arguments, context, std::move(answer)});
            },
            [this](const QUrl& url) {
                launched.append(url);
                return true;
            });
    }
    // Answers the oldest question, as the process would for a caller still there.
    QStringList answer(const QString& output) {
        Question q = std::move(questions.front());
        questions.pop_front();
        // A destroyed context gets no callback, so the shell's chain stops there. The arguments
        // are still returned for checking.
        if (q.context)
            q.answer(output);
        return q.arguments;
    }
};

struct AnswerCase {
    const char* name;
    const char* fileType; // the first answer
    const char* program;  // the second answer; null when no second question is asked
    bool opened;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopShellAnswers : public ::testing::TestWithParam<AnswerCase> {};

// The window answers while xdg-mime is asked: open() returns at once and the answers arrive later.
TEST_P(DesktopShellAnswers, FileGoesToItsProgramOnlyWhenTheDesktopNamesOne) {
    const AnswerCase& c = GetParam();
    TempFolder folder;
    folder.write(u"tmp123.rtf"_s, "{\\rtf1 x}");
    const QString path = folder.file(u"tmp123.rtf"_s);
    HeldMime mime;
    DesktopShell shell = mime.shell();
    QObject window;
    std::optional<bool> told;
    shell.open(path, &window, [&](bool opened) { told = opened; });
    EXPECT_FALSE(told);
    ASSERT_EQ(mime.questions.size(), 1u);
    EXPECT_EQ(mime.questions.front().context, &window);
    // The first query asks for the file type. The second query names text/rtf alone, so anything
    // after the semicolon in the answer is dropped.
    EXPECT_EQ(mime.answer(QString::fromLatin1(c.fileType)), (QStringList{u"query"_s, u"filetype"_s, path}));
    // An empty file type ends the run with false and no second query. An empty program name ends
    // it with false after the second query.
    if (c.program) {
        EXPECT_FALSE(told);
        ASSERT_EQ(mime.questions.size(), 1u);
        EXPECT_EQ(mime.answer(QString::fromLatin1(c.program)),
                  (QStringList{u"query"_s, u"default"_s, u"text/rtf"_s}));
    }
    EXPECT_TRUE(mime.questions.empty());
    EXPECT_EQ(told, std::optional<bool>(c.opened));
    EXPECT_EQ(mime.launched, c.opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
}

INSTANTIATE_TEST_SUITE_P(Mime, DesktopShellAnswers,
                         ::testing::Values(AnswerCase{"ProgramNamed", "text/rtf; charset=us-ascii",
                                                      "libreoffice-writer.desktop", true},
                                           AnswerCase{"NoProgram", "text/rtf", "", false},
                                           AnswerCase{"NoFileType", "", nullptr, false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             return std::string(info.param.name);
                         });

// The window is destroyed before the file-type answer arrives, so nothing follows: no callback, no
// second query and no launch.
TEST(DesktopShell, WindowGoneBeforeTheAnswerHearsNothingAndNothingOpens) {
    TempFolder folder;
    folder.write(u"a.rtf"_s, "x");
    HeldMime mime;
    DesktopShell shell = mime.shell();
    bool told = false;
    {
        QObject window;
        shell.open(folder.file(u"a.rtf"_s), &window, [&](bool) { told = true; });
    }
    mime.answer(u"text/rtf"_s);
    EXPECT_TRUE(mime.questions.empty());
    EXPECT_FALSE(told);
    EXPECT_TRUE(mime.launched.isEmpty());
}

TEST(DesktopShell, PagesGoStraightToTheLauncherAndMissingFilesNowhere) {
    HeldMime mime;
    DesktopShell shell = mime.shell();
    QObject window;
    std::vector<bool> told;
    // A URL is launched without any query and reports true at once. A missing file reports false
    // at once.
    shell.open(u"https://example.com/a"_s, &window, [&](bool opened) { told.push_back(opened); });
    shell.open(u"/no/such/file.rtf"_s, &window, [&](bool opened) { told.push_back(opened); });
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mime.questions.empty());
    EXPECT_EQ(mime.launched, QList<QUrl>{QUrl(u"https://example.com/a"_s)});
}

// The program's own lookup, on an xdg-mime of the test's that names no program for the file: the
// answer comes through the event loop after open() has returned.
class RealXdgMime : public ::testing::Test {
protected:
    void SetUp() override {
        oldPath = qgetenv("PATH");
        // The script answers only the filetype query and prints nothing for the default query.
        // open() therefore finds no program and reports false.
        folder.write(u"xdg-mime"_s,
                     "#!/bin/sh\n[ \"$2\" = filetype ] && echo 'text/rtf; charset=us-ascii'\nexit 0\n");
        // Owner read and execute are enough to run the script from PATH.
        QFile::setPermissions(folder.file(u"xdg-mime"_s), QFile::ReadOwner | QFile::ExeOwner);
        // Putting the folder first means this script is found before any installed xdg-mime.
        // TearDown restores PATH.
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + oldPath);
    }
    void TearDown() override { qputenv("PATH", oldPath); }

    TempFolder folder;
    QByteArray oldPath;
};

TEST_F(RealXdgMime, AnswerArrivesThroughTheEventLoop) {
    folder.write(u"a.rtf"_s, "x");
    DesktopShell shell;
    QObject window;
    std::optional<bool> told;
    shell.open(folder.file(u"a.rtf"_s), &window, [&](bool opened) { told = opened; });
    EXPECT_FALSE(told);
    // Waits up to 60 seconds for the callback, processing events for up to 100 ms per call.
    QDeadlineTimer limit(60000);
    while (!told && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(told, std::optional<bool>(false));
}

} // namespace
