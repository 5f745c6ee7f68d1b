#pragma once

// The program's windows driven through their handlers on real English text, one case per process: the
// time a user waits, from the click to a painted window that answers the next key, and the process's
// peak memory. The parent runs each case as `<benchmark> --case NAME MEGABYTES FOLDER`.
#include "bench/support/GeneratedText.h"
#include "bench/support/RealText.h"
#include "bench/support/Spread.h"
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
#include "tools/text/Form9.h"
#include "tools/text/Frmconvert.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace MainWindowCases {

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
inline void untilAnswering() {
    QObject context;
    bool fired = false;
    QTimer::singleShot(0, &context, [&] { fired = true; });
    while (!fired)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Milliseconds of the clock on the wall and of processor time in this process, which a loaded machine
// stretches less; the peak memory of the process in kB.
struct Felt {
    double wallMs = 0;
    double cpuMs = 0;
    // Of the wall time: the handler, the layout left after it, the paint and the events after that.
    double handlerMs = 0;
    double layoutMs = 0;
    double peakKb = 0;
};

// Runs `action` and waits until the box shows its result: laid out to the end when `wholeLayout`,
// painted after the action, and the window answering.
inline Felt feltMs(RichTextBox& box, bool wholeLayout, const std::function<void()>& action) {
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

// The converter's input: a real text annotated by the inline layout, written once by the "annotated"
// case into the program folder.
inline QString annotatedPath() {
    return ProgramFolder::file(QStringLiteral("annotated.txt"));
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

    static QString write(const QString& text) {
        const QString path = ProgramFolder::file(QStringLiteral("felt.txt"));
        if (!TextFile::writeBytes(path, Ansi::encode(text)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return path;
    }

    static QString writeText(int megabytes) {
        return write(realEnglishText(qsizetype(megabytes) * 1'000'000));
    }

    void open(const QString& path) {
        fakes.dialogs.openAnswers.push_back({path});
        main.mnuFileopen_Click();
    }

    // Opened a while ago: laid out, painted, waiting for the user.
    void openSettled(const QString& path) {
        open(path);
        (void)main.Rich1->document()->documentLayout()->documentSize();
        untilAnswering();
    }
};

// Tool windows have no owner, so they are found among the top-level windows.
template <typename Window> Window* topLevelWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(top))
            return window;
    return nullptr;
}

inline Felt openMs(int megabytes) {
    Editor editor;
    const QString path = Editor::writeText(megabytes);
    return feltMs(*editor.main.Rich1, false, [&] { editor.open(path); });
}

inline Felt fullTextMs(int megabytes, QStringView placement) {
    Editor editor;
    editor.openSettled(Editor::writeText(megabytes));
    editor.main.Rich1->editor()->setFocus();
    Module1::outputPlacement = placement.toString();
    return feltMs(*editor.main.Rich1, true, [&] { editor.main.mnupiliang_Click(); });
}

inline Felt glossMs(int megabytes) {
    Editor editor;
    editor.openSettled(Editor::writeText(megabytes));
    editor.main.mnutrans_Click();
    Form6* window = topLevelWindow<Form6>();
    untilAnswering();
    return feltMs(*window->Rich1, true, [&] { window->cmdtranslate->click(); });
}

// Runs `timed` inside the event loop of a modal window that `open` shows, then closes the window.
template <typename Window>
Felt inModalWindow(const std::function<void()>& open, const std::function<Felt(Window&)>& timed) {
    Felt felt{};
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        Window* window = topLevelWindow<Window>();
        untilAnswering();
        felt = timed(*window);
        window->reject();
    });
    open();
    return felt;
}

inline Felt vocabularyMs(int megabytes) {
    Editor editor;
    editor.openSettled(Editor::writeText(megabytes));
    return inModalWindow<Form8>(
        [&] { editor.main.mnucitongji_Click(); },
        [](Form8& window) { return feltMs(*window.Rich1, true, [&] { window.Command1->click(); }); });
}

// Writes the converter's input: one megabyte of real text after F3 in the inline layout.
inline bool writeAnnotated() {
    Editor editor;
    editor.openSettled(Editor::writeText(1));
    Module1::outputPlacement = Placement::Inline.toString();
    editor.main.mnupiliang_Click();
    return TextFile::writeBytes(annotatedPath(), Ansi::encode(editor.main.Rich1->text()));
}

// The 15th to 13th edition conversion of the annotated text, repeated and cut at a line end to the size.
inline std::optional<Felt> converterMs(int megabytes) {
    Editor editor;
    const std::optional<QByteArray> annotated = TextFile::readBytes(annotatedPath());
    if (!annotated)
        return std::nullopt;
    const QString once = Ansi::decode(*annotated);
    const qsizetype characters = qsizetype(megabytes) * 1'000'000;
    QString text = once.repeated(characters / once.size() + 1);
    text.truncate(text.indexOf(QStringLiteral("\r\n"), characters) + 2);
    editor.openSettled(Editor::write(text));
    return inModalWindow<Frmconvert>(
        [&] { editor.main.mnuconvert_Click(); },
        [](Frmconvert& window) { return feltMs(*window.Rich1, true, [&] { window.Command2->click(); }); });
}

// A phonetic statistics run: the classification or one of the four finders.
inline Felt statisticsMs(int megabytes, void (frmMain::*opener)(), QPushButton* Form9::*button) {
    Editor editor;
    editor.openSettled(Editor::writeText(megabytes));
    (editor.main.*opener)();
    Form9* window = topLevelWindow<Form9>();
    untilAnswering();
    return feltMs(*window->Rich1, true, [&] { (window->*button)->click(); });
}

// The program's start as main() makes it, the splash's three ticks aside; prints when the main window
// answers with the word list loaded.
inline int startCase() {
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

inline long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One case in this process; prints its times and peak memory.
inline int runCase(const QString& name, int megabytes) {
    if (name == u"start")
        return startCase();
    if (name == u"annotated")
        return writeAnnotated() ? 0 : 1;
    const std::pair<QStringView, QStringView> layouts[] = {
        {u"inline", Placement::Inline},         {u"above", Placement::Above},
        {u"below", Placement::Below},           {u"appended", Placement::AtEnd},
        {u"word_above", Placement::FieldAbove}, {u"word_below", Placement::FieldBelow},
    };
    const std::tuple<QStringView, void (frmMain::*)(), QPushButton * Form9::*> statistics[] = {
        {u"classification", &frmMain::mnuyinbiaotongji_Click, &Form9::Command3},
        {u"stress", &frmMain::mnuzhongdu_Click, &Form9::Command1},
        {u"long", &frmMain::mnulong_Click, &Form9::Command2},
        {u"secondary", &frmMain::mnucizhongyin_Click, &Form9::Command5},
        {u"syllabic", &frmMain::mnuchengyinjie_Click, &Form9::Command6},
    };
    std::optional<Felt> ms;
    if (name == u"open")
        ms = openMs(megabytes);
    else if (name == u"gloss")
        ms = glossMs(megabytes);
    else if (name == u"vocabulary")
        ms = vocabularyMs(megabytes);
    else if (name == u"converter")
        ms = converterMs(megabytes);
    for (const auto& [layout, placement] : layouts)
        if (name == layout)
            ms = fullTextMs(megabytes, placement);
    for (const auto& [run, opener, button] : statistics)
        if (name == run)
            ms = statisticsMs(megabytes, opener, button);
    if (!ms)
        return 2;
    std::printf("ms %.1f %.1f %.1f %.1f\n", ms->wallMs, ms->cpuMs, ms->handlerMs, ms->layoutMs);
    std::printf("peak %ld\n", peakKb());
    return 0;
}

// A program folder of its own for the work files, with the real one's data files.
inline bool linkProgramFolder(const QString& to) {
    const QDir from(ProgramFolder::path());
    for (const QFileInfo& file : from.entryInfoList(QDir::Files)) {
        if (!file.isExecutable() && !QFile::link(file.absoluteFilePath(), QDir(to).filePath(file.fileName())))
            return false;
    }
    return true;
}

// The parent's side: runs cases in child processes of this program, all in one program folder.
class Runner {
public:
    // False when the program folder holds no built lexicon or the work folders cannot be made.
    bool prepare() {
        return QFile::exists(ProgramFolder::file(QStringLiteral("dictionary.txt"))) &&
               QFile::exists(ProgramFolder::file(QStringLiteral("data.dat"))) && folder.isValid() &&
               home.isValid() && linkProgramFolder(folder.path());
    }

    // The times and peak memory of one run; the start case is timed from here, from before the
    // process starts to its answer.
    std::optional<Felt> run(const QString& name, int megabytes) const {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--case"), name, QString::number(megabytes), folder.path()});
        std::optional<Felt> felt;
        while (child.canReadLine() || child.waitForReadyRead(-1)) {
            while (child.canReadLine()) {
                const QList<QByteArray> words = child.readLine().trimmed().split(' ');
                if (words.size() >= 2 && words[0] == "answering")
                    felt = Felt{static_cast<double>(clock.nsecsElapsed()) / 1e6, words[1].toDouble()};
                else if (words.size() == 5 && words[0] == "ms")
                    felt = Felt{words[1].toDouble(), words[2].toDouble(), words[3].toDouble(),
                                words[4].toDouble()};
                else if (words.size() == 2 && words[0] == "peak" && felt)
                    felt->peakKb = words[1].toDouble();
            }
        }
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return std::nullopt;
        return name == u"annotated" ? std::optional<Felt>(Felt{}) : felt;
    }

    // The converter's input, written once.
    bool prepareConverter() {
        if (!annotated)
            annotated = run(QStringLiteral("annotated"), 1).has_value();
        return *annotated;
    }

private:
    QTemporaryDir folder;
    QTemporaryDir home;
    std::optional<bool> annotated;
};

// The child's entry: true when the arguments name a case, which then ran with `exitCode`.
inline bool runChild(int argc, char** argv, int& exitCode) {
    if (argc != 5 || qstrcmp(argv[1], "--case") != 0)
        return false;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ProgramFolder::setOverride(QString::fromLocal8Bit(argv[4]));
    exitCode = runCase(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    return true;
}

} // namespace MainWindowCases
