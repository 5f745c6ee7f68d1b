// An installation into a temporary prefix: its layout, and both installed programs started from their
// launchers headless, each opening and closing its main window with a program folder nobody may write.

#include "reader/speech/EspeakVoice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Owner, group and others may list and enter the folder but nobody may write to it; setPermissions
// replaces every bit, so this value alone makes the folder read-only.
constexpr QFile::Permissions kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Every file under a folder with its size and time of change.
std::map<QString, std::pair<qint64, QDateTime>> snapshot(const QString& path) {
    std::map<QString, std::pair<qint64, QDateTime>> out;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        out[info.filePath()] = {info.size(), info.lastModified()};
    }
    return out;
}

// Each test gets a fresh prefix and installs into it before the test body runs; an ASSERT failing
// in SetUp skips the body.
class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefix.isValid());
        QProcess install;
        // Merged channels, so the failure message below carries both the standard output and the
        // errors of the install command.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(CMAKE_COMMAND_PATH),
                      {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"),
                       prefix.path()});
        ASSERT_TRUE(install.waitForFinished(kLimitMs));
        ASSERT_EQ(install.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }
    // gtest calls this whether or not the test passed, so a test that made the folder read-only
    // and then failed still leaves a removable prefix.
    void TearDown() override {
        // Let the temporary folder be removed again.
        (void)QFile::setPermissions(programFolder(), kReadOnlyFolder | QFile::WriteOwner);
    }

    QString installed(const char* relative) const { return prefix.filePath(QString::fromUtf8(relative)); }
    QString programFolder() const { return installed(INSTALL_PROGRAM_DIR); }

    // Far beyond what a run takes; only keeps a hanging program from hanging the test.
    static constexpr int kLimitMs = 240000;
    QTemporaryDir prefix;
};

// Every file must exist in the installed program folder and have exactly the size of the file of
// the same name in the build's bin folder.
TEST_F(Installation, ProgramFolderHoldsWhatTheProgramsRead) {
    const QDir built(QStringLiteral(BUILD_DIR "/bin"));
    for (const char* name : {"phonexa", "sayloom", "dictionary.txt", "data.dat", "Fonvella.ttf",
                             "LICENSE-Fonvella.txt", "fonts.conf", "green.skn", "help.doc", "chayi.gif",
                             "houzhui.gif", "backgrass.gif", "backpink.gif", "backblue.gif", "backyin.gif",
                             "phonexa.png", "sayloom.png", "annotate-word.png", "annotate-all.png"}) {
        SCOPED_TRACE(name);
        const QFileInfo file(QDir(programFolder()).filePath(QString::fromUtf8(name)));
        // ASSERT rather than EXPECT: a missing file ends the test at the first name, shown by
        // SCOPED_TRACE.
        ASSERT_TRUE(file.isFile());
        EXPECT_EQ(file.size(), QFileInfo(built.filePath(QString::fromUtf8(name))).size());
    }
    // The launchers lead to the programs in their folder.
    for (const char* name : {"phonexa", "sayloom"}) {
        SCOPED_TRACE(name);
        const QFileInfo launcher(QDir(installed(INSTALL_BIN_DIR)).filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(launcher.isSymLink());
        // Both sides are resolved, so the check holds for a relative or an absolute link as long
        // as it ends at the program itself.
        EXPECT_EQ(launcher.canonicalFilePath(),
                  QFileInfo(QDir(programFolder()).filePath(QString::fromUtf8(name))).canonicalFilePath());
    }
    // The reader finds its speech helper from its installed folder.
    const QFileInfo helper(EspeakVoice::helperProgramFor(programFolder()));
    // Compared as text: the helper must be found in the helper folder of this prefix and nowhere
    // else.
    EXPECT_EQ(helper.filePath(), installed(INSTALL_HELPER_DIR "/sayloom-speech"));
    EXPECT_TRUE(helper.isFile() && helper.isExecutable());
}

TEST_F(Installation, MenuEntriesIconsAndLicences) {
    for (const char* name : {"phonexa", "sayloom"}) {
        SCOPED_TRACE(name);
        const QString program = QString::fromUtf8(name);
        QFile entry(installed(INSTALL_DATA_DIR "/applications/") + program + QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        // The newlines on both sides mean the line must hold exactly the bare program name, with
        // no path and no arguments, and must not be the file's first line.
        EXPECT_TRUE(text.contains("\nExec=" + program.toUtf8() + '\n'));
        EXPECT_TRUE(text.contains("\nIcon=" + program.toUtf8() + '\n'));
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            SCOPED_TRACE(size);
            const QString icon = installed(INSTALL_DATA_DIR "/icons/hicolor/") +
                                 QStringLiteral("%1x%1/apps/").arg(size) + program + QStringLiteral(".png");
            // QImageReader reads format and size from the file header; a missing file gives an
            // empty format and fails the first check.
            QImageReader reader(icon);
            EXPECT_EQ(reader.format(), QByteArray("png"));
            EXPECT_EQ(reader.size(), QSize(size, size));
        }
    }
    for (const char* licence : {"COPYING", "LICENSE-Fonvella.txt", "data-sources.md"}) {
        SCOPED_TRACE(licence);
        // Over 1000 bytes, so an empty or placeholder file fails.
        EXPECT_GT(QFileInfo(installed(INSTALL_DOC_DIR "/") + QString::fromUtf8(licence)).size(), 1000);
    }
}

// One program to start: its launcher name, its arguments, and the lines it must print on standard
// output, in order, the first being "window " and the main window's name.
struct StartCase {
    const char* program;
    QStringList arguments;
    QStringList seen;
};

// gtest prints the parameter with this in failure messages and listings; only the program name is
// shown.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.program;
}

class InstalledProgram : public Installation, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InstalledProgram, OpensAndClosesItsMainWindowWithAReadOnlyProgramFolder) {
    // The snapshot is taken after the permission change, so it is the run alone that must leave
    // every installed file as it was.
    ASSERT_TRUE(QFile::setPermissions(programFolder(), kReadOnlyFolder));
    const auto before = snapshot(prefix.path());

    // A home of its own, so the run leaves nothing in the user's folders.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromUtf8(variable), home.filePath(QString::fromUtf8(variable)));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("XDG_RUNTIME_DIR"))));
    // Qt expects the runtime folder to be reachable by its owner only, which is why it is created
    // here with mode 0700 rather than left to the program.
    ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("XDG_RUNTIME_DIR")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Lets the programs build real windows with no display present.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(WINDOW_CLOSER));
    // mid(7) drops the leading "window ", so for phonexa "window frmMain" gives "frmMain".
    environment.insert(QStringLiteral("PHONEXA_TEST_MAIN_WINDOW"), GetParam().seen.first().mid(7));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(installed(INSTALL_BIN_DIR "/") + QString::fromUtf8(GetParam().program),
                  GetParam().arguments);
    ASSERT_TRUE(program.waitForFinished(kLimitMs));
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    // Empty parts are skipped, so a trailing newline adds no empty entry; the lines must match in
    // number and order.
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              GetParam().seen)
        << errors.toStdString();
    // Nothing under the prefix may have been created, removed, resized or retouched by either
    // program.
    EXPECT_EQ(snapshot(prefix.path()), before);
}

// The name generator makes the test names end in the program name, for example
// Programs/InstalledProgram.OpensAndClosesItsMainWindowWithAReadOnlyProgramFolder/phonexa.
INSTANTIATE_TEST_SUITE_P(Programs, InstalledProgram,
                         ::testing::Values(StartCase{"phonexa",
                                                     {QStringLiteral("--no-wizard")},
                                                     {u"window frmMain"_qs, u"closing"_qs,
                                                      u"message 您确定要退出吗?"_qs}},
                                           StartCase{"sayloom", {}, {u"window Sayloom"_qs, u"closing"_qs}}),
                         [](const auto& info) { return std::string(info.param.program); });

} // namespace
