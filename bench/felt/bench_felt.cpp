// The time a user waits, from the click to a painted window that answers the next key, on the real
// windows driven through their handlers: the vocabulary statistics, the full-text layouts, the gloss,
// the start and the opening of a large text. Each case runs in a process of its own.
#include "bench/support/GeneratedText.h"
#include "lexicon/Module1.h"
#include "platform/core/Ansi.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "shell/Placement.h"
#include "shell/StartOptions.h"
#include "shell/frmMain.h"
#include "shell/frmstep1.h"
#include "tools/text/Form6.h"
#include "tools/text/Form8.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Handles events until a zero-timer posted now fires: everything queued before it has been handled.
void untilAnswering() {
    QObject context;
    bool fired = false;
    QTimer::singleShot(0, &context, [&] { fired = true; });
    while (!fired)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Milliseconds of the clock on the wall and of processor time in this process, which a loaded machine
// stretches less.
struct Felt {
    double wallMs;
    double cpuMs;
    // Of the wall time: the handler, the layout left after it, the paint and the events after that.
    double handlerMs = 0;
    double layoutMs = 0;
};

// Runs `action` and waits until the box shows its result: laid out to the end when `wholeLayout`,
// painted after the action, and the window answering.
Felt feltMs(RichTextBox& box, bool wholeLayout, const std::function<void()>& action) {
    QTextEdit* view = box.editor();
    PaintCounter counter(view->viewport());
    const double cpuStart = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    const auto elapsedMs = [&] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    action();
    const double handlerMs = elapsedMs();
    const int paintsDuringAction = counter.paints;
    if (wholeLayout)
        (void)box.document()->documentLayout()->documentSize();
    const double laidOutMs = elapsedMs();
    while (counter.paints == paintsDuringAction && view->viewport()->isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    untilAnswering();
    return {elapsedMs(), processCpuMs() - cpuStart, handlerMs, laidOutMs - handlerMs};
}

QString textOfMegabytes(const WordList& list, int megabytes) {
    QRandomGenerator random(20261212);
    QString text;
    for (int k = 0; k < megabytes; ++k)
        text += generatedText(list, random);
    return text;
}

// The main window after its start-up, with the program's word list and a text opened from a file.
struct Editor {
    FakeServices fakes;
    frmstep1 start{fakes.services(), ProgramFolder::file(QStringLiteral("phonexa.lock"))};
    frmMain main{fakes.services(), start, StartOptions{false}};

    Editor() {
        main.show();
        main.Timer3_Timer();
        useBenchmarkSettings();
        untilAnswering();
    }

    QString writeText(int megabytes) const {
        const QString path = ProgramFolder::file(QStringLiteral("felt.txt"));
        if (!TextFile::writeBytes(path, Ansi::encode(textOfMegabytes(main.Listword, megabytes))))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return path;
    }

    void open(const QString& path) {
        fakes.dialogs.openAnswers.push_back({path});
        main.mnuFileopen_Click();
    }

    // Opened a while ago: laid out, painted, waiting for the user.
    void openSettled(int megabytes) {
        open(writeText(megabytes));
        (void)main.Rich1->document()->documentLayout()->documentSize();
        untilAnswering();
    }
};

Felt openMs(int megabytes) {
    Editor editor;
    const QString path = editor.writeText(megabytes);
    return feltMs(*editor.main.Rich1, false, [&] { editor.open(path); });
}

Felt fullTextMs(int megabytes, QStringView placement) {
    Editor editor;
    editor.openSettled(megabytes);
    editor.main.Rich1->editor()->setFocus();
    Module1::outputPlacement = placement.toString();
    return feltMs(*editor.main.Rich1, true, [&] { editor.main.mnupiliang_Click(); });
}

// Tool windows have no owner, so they are found among the top-level windows.
template <typename Window> Window* topLevelWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(top))
            return window;
    return nullptr;
}

Felt glossMs(int megabytes) {
    Editor editor;
    editor.openSettled(megabytes);
    editor.main.mnutrans_Click();
    Form6* window = topLevelWindow<Form6>();
    untilAnswering();
    return feltMs(*window->Rich1, true, [&] { window->cmdtranslate->click(); });
}

Felt vocabularyMs(int megabytes) {
    Editor editor;
    editor.openSettled(megabytes);
    Felt felt{};
    // The opener shows the window modally; the run is timed inside its loop, and the window closed.
    QTimer::singleShot(0, &editor.main, [&] {
        Form8* window = topLevelWindow<Form8>();
        untilAnswering();
        felt = feltMs(*window->Rich1, true, [&] { window->Command1->click(); });
        window->reject();
    });
    editor.main.mnucitongji_Click();
    return felt;
}

// The program's start as main() makes it, the splash's three ticks aside; prints when the main window
// answers with the word list loaded.
int startCase() {
    FakeServices fakes;
    std::unique_ptr<frmMain> mainWindow;
    frmstep1 start(fakes.services(), ProgramFolder::file(QStringLiteral("phonexa.lock")), [&] {
        if (!mainWindow)
            mainWindow = std::make_unique<frmMain>(fakes.services(), start, StartOptions{false});
        mainWindow->show();
    });
    if (!start.Form_Load())
        return 1;
    start.show();
    untilAnswering();
    for (int tick = 0; tick < 3; ++tick)
        start.Timer1_Timer();
    untilAnswering();
    mainWindow->Timer3_Timer();
    untilAnswering();
    std::printf("answering %.1f %lld\n", processCpuMs(),
                static_cast<long long>(mainWindow->Listword.count()));
    return 0;
}

int runCase(const QString& name, int megabytes) {
    if (name == u"start")
        return startCase();
    Felt ms{};
    if (name == u"open")
        ms = openMs(megabytes);
    else if (name == u"inline")
        ms = fullTextMs(megabytes, Placement::Inline);
    else if (name == u"above")
        ms = fullTextMs(megabytes, Placement::Above);
    else if (name == u"gloss")
        ms = glossMs(megabytes);
    else if (name == u"vocabulary")
        ms = vocabularyMs(megabytes);
    else
        return 2;
    std::printf("ms %.1f %.1f %.1f %.1f\n", ms.wallMs, ms.cpuMs, ms.handlerMs, ms.layoutMs);
    return 0;
}

// A program folder of its own for the work files, with the real one's data files.
bool linkProgramFolder(const QString& to) {
    const QDir from(ProgramFolder::path());
    for (const QFileInfo& file : from.entryInfoList(QDir::Files)) {
        if (!file.isExecutable() && !QFile::link(file.absoluteFilePath(), QDir(to).filePath(file.fileName())))
            return false;
    }
    return true;
}

struct Child {
    QProcess process;
    QElapsedTimer clock;
};

// Runs one case in a child process and reads the times it reports; the start case is timed from here,
// from before the process starts to its answer.
std::optional<Felt> caseMs(const QString& name, int megabytes, const QString& folder, const QString& home) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--case"), name, QString::number(megabytes), folder});
    std::optional<Felt> felt;
    while (child.canReadLine() || child.waitForReadyRead(-1)) {
        while (child.canReadLine()) {
            const QList<QByteArray> words = child.readLine().trimmed().split(' ');
            if (words.size() >= 2 && words[0] == "answering")
                felt = Felt{static_cast<double>(clock.nsecsElapsed()) / 1e6, words[1].toDouble()};
            else if (words.size() == 5 && words[0] == "ms")
                felt =
                    Felt{words[1].toDouble(), words[2].toDouble(), words[3].toDouble(), words[4].toDouble()};
        }
    }
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return felt;
}

struct Figure {
    const char* name;
    const char* what;
    double targetMs;
    bool scales; // also measured at 4 MB
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], "--case") == 0) {
        QApplication app(argc, argv);
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        ProgramFolder::setOverride(QString::fromLocal8Bit(argv[4]));
        return runCase(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!QFile::exists(ProgramFolder::file(QStringLiteral("dictionary.txt"))) ||
        !QFile::exists(ProgramFolder::file(QStringLiteral("data.dat")))) {
        std::printf("lexicon: not built in the program folder, nothing measured\n");
        return 0;
    }
    const int runs = qMax(1, qEnvironmentVariableIntValue("BENCH_FELT_RUNS"));
    const QStringList only = qEnvironmentVariable("BENCH_FELT_ONLY").split(u',', Qt::SkipEmptyParts);
    QTemporaryDir folder;
    QTemporaryDir home;
    if (!folder.isValid() || !home.isValid() || !linkProgramFolder(folder.path()))
        return 1;

    const Figure figures[] = {
        {"vocabulary", "1 MB, click to report shown and answering", 1500, true},
        {"inline", "1 MB, F3 to document painted and answering", 1000, true},
        {"above", "1 MB, line-above layout to painted and answering", 2000, true},
        {"gloss", "1 MB, click to gloss painted and answering", 2000, true},
        {"start", "start to main window answering, word list loaded", 1000, false},
        {"open", "20 MB plain text to first page painted", 3000, true},
    };
    // The least of the runs, by the wall clock.
    const auto best = [&](const QString& name, int megabytes) -> std::optional<Felt> {
        std::optional<Felt> least;
        for (int run = 0; run < runs; ++run) {
            const std::optional<Felt> felt = caseMs(name, megabytes, folder.path(), home.path());
            if (!felt)
                return std::nullopt;
            if (!least || felt->wallMs < least->wallMs)
                least = felt;
        }
        return least;
    };
    const auto print = [](const QString& name, const Felt& felt, const QString& rest) {
        std::printf("%s: %.0f ms (cpu %.0f ms; handler %.0f ms, layout after it %.0f ms; %s)\n",
                    qPrintable(name), felt.wallMs, felt.cpuMs, felt.handlerMs, felt.layoutMs,
                    qPrintable(rest));
    };
    int failures = 0;
    for (const Figure& figure : figures) {
        const QString name = QString::fromLatin1(figure.name);
        if (!only.isEmpty() && !only.contains(name))
            continue;
        const QString target = QStringLiteral("target <= %1 ms").arg(figure.targetMs);
        const bool open = name == u"open";
        const std::optional<Felt> felt = best(name, open ? 20 : 1);
        if (!felt) {
            std::printf("%s: failed\n", figure.name);
            ++failures;
            continue;
        }
        print(name, *felt, QString::fromLatin1(figure.what) + QStringLiteral("; ") + target);
        if (!figure.scales)
            continue;
        const std::optional<Felt> one = open ? best(name, 1) : felt;
        const std::optional<Felt> four = best(name, 4);
        if (!one || !four) {
            std::printf("%s_4mb: failed\n", figure.name);
            ++failures;
            continue;
        }
        if (open)
            print(name + QStringLiteral("_1mb"), *one, QStringLiteral("for the ratio"));
        print(name + QStringLiteral("_4mb"), *four, QStringLiteral("for the ratio"));
        std::printf("%s_4mb_over_1mb: %.2f x (cpu %.2f x; target <= 4.5 x)\n", figure.name,
                    four->wallMs / one->wallMs, four->cpuMs / one->cpuMs);
    }
    return failures == 0 ? 0 : 1;
}
