// Appended and interlinear layouts and the Word-field export on English texts of 1, 2 and 4 MB; then
// the peak memory of every full-text layout and text tool as the program runs it, on real English text
// of 1, 4 and 16 MB. Each case runs in a process of its own, so its peak memory is its own.
#include "annotation/AppendedLayout.h"
#include "annotation/InlineLayout.h"
#include "annotation/InterlinearLayout.h"
#include "annotation/Lookup.h"
#include "annotation/Progress.h"
#include "annotation/Recognition.h"
#include "annotation/WordExport.h"
#include "bench/support/EditorStart.h"
#include "bench/support/MainWindowCases.h"
#include "lexicon/Module1.h"
#include "lexicon/WordList.h"
#include "platform/core/EventYield.h"
#include "platform/core/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "platform/word/DocxWriter.h"
#include "platform/word/WordApplication.h"
#include "tests/support/NoProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The twenty words every generated text is drawn from; setUp gives each of them a word-list entry,
// so each word in the generated texts has one.
const char* const kWords[] = {"the",  "cat",   "sat",      "on",     "mat",   "and",     "looked",
                              "at",   "a",     "bird",     "which",  "was",   "singing", "in",
                              "tree", "while", "children", "played", "don't", "Garden"};

// Builds a text of at least `bytes` characters, overshooting by at most one word and its
// separator; the seed is fixed, so every run and every child process gets the same text for the
// same size.
QString englishText(qsizetype bytes) {
    QString text;
    quint32 seed = 12345;
    qsizetype lineStart = 0;
    while (text.size() < bytes) {
        // The seed advances by a fixed multiply-and-add in 32-bit unsigned arithmetic, wrapping on
        // overflow; bits 16 and up pick the word, bits 8 and up pick the separator.
        seed = seed * 1103515245u + 12345u;
        text += QString::fromLatin1(kWords[(seed >> 16) % std::size(kWords)]);
        // A line ends, with ".\r\n", once it holds more than 80 characters since its start; the
        // interlinear case splits the text on that same "\r\n".
        if (text.size() - lineStart > 80) {
            text += QStringLiteral(".\r\n");
            lineStart = text.size();
        } else {
            // About one separator in seven, when (seed >> 8) % 7 is 0, is a comma.
            text += (seed >> 8) % 7 == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
        }
    }
    return text;
}

// Gives the list one line per word, lower case before "=|x|" and upper case after, e.g. "Garden"
// becomes "garden=|x|GARDEN"; then sets the Module1 values every case runs with.
void setUp(WordList& list) {
    QStringList lines;
    for (const char* w : kWords)
        lines << QString::fromLatin1(w).toLower() + QStringLiteral("=|x|") + QString::fromLatin1(w).toUpper();
    list.add(lines);
    Module1::phoneticSystem = QStringLiteral("as-stored");
    Module1::bracketMode = QStringLiteral("[");
    Module1::leftBracket = QStringLiteral("[");
    Module1::rightBracket = QStringLiteral("]");
    Module1::wordSeparator = QStringLiteral("kongge");
    Module1::phoneticFontName = QStringLiteral("Fonvella");
    Module1::phoneticFontSize = 15;
    Module1::stopAnnotateFlag = true;
    Module1::stopInsertFlag = true;
}

// QElapsedTimer counts nanoseconds, e.g. 1,500,000,000 ns prints as 1.500000 s.
double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// An editor as the main window shows it.
void show(RichTextBox& editor) {
    // Sized and shown before any text goes in, with events processed, so the timed work runs on an
    // editor that is already on screen.
    editor.resize(800, 600);
    editor.show();
    QApplication::processEvents();
}

// One case in this process; prints "figure seconds" lines and the peak memory in kB.
int runCase(const QString& name, qsizetype bytes) {
    // The program folder points at a temporary folder for this case, so whatever the case writes
    // there is removed with the folder when runCase returns.
    QTemporaryDir folder;
    ProgramFolder::setOverride(folder.path());
    WordList list;
    setUp(list);
    const QString text = englishText(bytes);
    NoProgress sink;
    ProgressReporter progress(sink);
    EventYield events;
    QElapsedTimer t;
    t.start();
    if (name == u"appended") {
        RichTextBox editor;
        show(editor);
        editor.setText(text);
        // Restarted here so that showing the editor and setting its text stay out of the appended
        // figure.
        t.start();
        QStringList queue;
        QList<int> ends;
        Recognition::run(Recognition::scannedText(editor.text()), ScanVariants::Appended(), list, queue, ends,
                         progress, events);
        AppendedLayout::append(editor, queue, InlineStyle::fromSettings(0xFF0000), progress, events);
        // Pending events from the append are handled inside the timed span, so they count toward
        // the total.
        QApplication::processEvents();
        std::printf("total %.6f\n", seconds(t));
    } else if (name == u"interlinear") {
        RichTextBox editor;
        show(editor);
        bool tooMany = false;
        const QStringList textLines =
            InterlinearLayout::textLines(text.split(QStringLiteral("\r\n")), tooMany);
        CachedLookup lookup(ScanVariants::TranscriptionLine(), list);
        QStringList phonetic;
        for (const QString& line : textLines)
            phonetic << InterlinearLayout::transcriptionLine(line, lookup, progress, events);
        // In this case t is never restarted, so "lines" also covers showing the editor and
        // splitting the text, and "total" is lines plus rebuild.
        std::printf("lines %.6f\n", seconds(t));
        QElapsedTimer r;
        r.start();
        InterlinearLayout::rebuild(editor, textLines, phonetic, false, 0xFF0000);
        QApplication::processEvents();
        std::printf("rebuild %.6f\n", seconds(r));
        std::printf("total %.6f\n", seconds(t));
    } else if (name == u"word") {
        FakeShell shell;
        WordApplication word(shell);
        const WordExport::Written written =
            WordExport::run(word, Recognition::scannedText(text), true, list, progress, events);
        std::printf("built %.6f\n", seconds(t));
        QElapsedTimer w;
        w.start();
        const QString path = folder.filePath(QStringLiteral("bench.docx"));
        // A failed write exits with 1, which spawn turns into an empty result and main reports as
        // a failure.
        if (!writeDocx(*word.activeDocument(), path))
            return 1;
        std::printf("written %.6f\n", seconds(w));
        std::printf("total %.6f\n", seconds(t));
        std::printf("fields %d\n", written.fields);
        std::printf("file %lld\n", static_cast<long long>(QFileInfo(path).size()));
    } else {
        // An unknown case name exits with 2 and prints no figures.
        return 2;
    }
    rusage usage{};
    // ru_maxrss is this process's peak resident size, in kilobytes on Linux; main divides it by
    // 1024 to print MB.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss);
    return 0;
}

// Runs this same program with the case name and size as its two arguments, which main hands to
// runCase; stderr passes through to the terminal, stdout is captured and parsed.
std::map<QString, double> spawn(const QString& name, qsizetype bytes) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {name, QString::number(bytes)});
    std::map<QString, double> figures;
    // Waits with no time limit; a crash or a nonzero exit gives an empty map, so the caller finds
    // no "total" and reports a failure.
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Only "name value" lines are kept, e.g. "peak 154320" becomes figures["peak"] = 154320; a
        // line with any other number of spaces is dropped.
        if (parts.size() == 2)
            figures[QString::fromLatin1(parts[0])] = parts[1].toDouble();
    }
    return figures;
}

void report(const QString& name, double value, const char* unit, const char* target) {
    std::printf("%s: %.3f %s (target %s)\n", qPrintable(name), value, unit, target);
}

} // namespace

// The peak memory of the layouts and tools at 1, 4 and 16 MB, against the targets: at most
// kPeakAt1Mb at 1 MB and kPerFurtherMb more for each further megabyte.
bool reportPeakMemory() {
    constexpr double kPeakAt1Mb = 200;
    constexpr double kPerFurtherMb = 40;
    MainWindowCases::Runner runner;
    if (!runner.prepare()) {
        std::printf("peak memory: lexicon not built in the program folder, nothing measured\n");
        // With no lexicon the report says so and returns true, so a missing lexicon does not fail
        // the run.
        return true;
    }
    // BENCH_LAYOUTS_ONLY, a comma-separated list such as "inline,gloss", limits the run to the
    // named cases; unset or empty runs all fourteen.
    const QStringList only = qEnvironmentVariable("BENCH_LAYOUTS_ONLY").split(u',', Qt::SkipEmptyParts);
    const char* const cases[] = {"inline",     "appended",  "above",      "below",          "word_above",
                                 "word_below", "converter", "vocabulary", "classification", "stress",
                                 "long",       "secondary", "syllabic",   "gloss"};
    bool failed = false;
    for (const char* name : cases) {
        const QString caseName = QString::fromLatin1(name);
        if (!only.isEmpty() && !only.contains(caseName))
            continue;
        // The converter case needs its own prepared input; if that fails, none of its three sizes
        // run.
        if (caseName == u"converter" && !runner.prepareConverter()) {
            std::printf("%s peak memory: failed to annotate its input\n", name);
            failed = true;
            continue;
        }
        std::map<int, double> peaks;
        for (const int mb : {1, 4, 16}) {
            const std::optional<MainWindowCases::Felt> felt = runner.run(caseName, mb);
            if (!felt) {
                std::printf("%s %d MB peak memory: failed\n", name, mb);
                failed = true;
                continue;
            }
            // The child's peak, converted from kB to MB.
            peaks[mb] = felt->peakKb / 1024;
            // E.g. a 1 MB peak of 180 MB gives targets of 180 + 40 × 3 = 300 MB at 4 MB and 180 +
            // 40 × 15 = 780 MB at 16 MB; without a 1 MB figure the target prints as 0.
            const double target = mb == 1          ? kPeakAt1Mb
                                  : peaks.count(1) ? peaks[1] + kPerFurtherMb * (mb - 1)
                                                   : 0;
            std::printf("%s %d MB peak memory: %.0f MB (target <= %.0f MB)\n", name, mb, peaks[mb], target);
        }
        // The growth per further megabyte, e.g. (780 − 180) / 15 = 40 MB at 16 MB; printed only
        // when both the 1 MB run and the larger run succeeded.
        for (const int mb : {4, 16})
            if (peaks.count(1) && peaks.count(mb))
                std::printf("%s memory per further MB, 1 to %d MB: %.1f MB (target <= %.0f MB)\n", name, mb,
                            (peaks[mb] - peaks[1]) / (mb - 1), kPerFurtherMb);
    }
    return !failed;
}

int main(int argc, char** argv) {
    // When runChild reports the arguments as its own, its exit code ends the process before the
    // editor start and the QApplication below.
    if (int exitCode = 0; MainWindowCases::runChild(argc, argv, exitCode))
        return exitCode;
    startAsTheEditor();
    // Line-buffered so each printed figure leaves the process at once, even when stdout is a pipe
    // to a parent.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    // Exactly two arguments mean this process is a child started by spawn.
    if (argc == 3)
        return runCase(QString::fromLatin1(argv[1]), QString::fromLatin1(argv[2]).toLongLong());

    const struct {
        const char* name;
        const char* caption;
    } layouts[] = {
        {"appended", "appended layout"}, {"interlinear", "interlinear layout"}, {"word", "word export"}};
    const int sizes[] = {1, 2, 4};
    bool failed = false;
    for (const auto& layout : layouts) {
        std::map<int, double> totals;
        for (const int mb : sizes) {
            // Sizes are decimal megabytes, e.g. 4 MB is 4,000,000 characters.
            const auto f = spawn(QString::fromLatin1(layout.name), qsizetype(mb) * 1'000'000);
            if (!f.count(u"total"_s)) {
                std::printf("%s %d MB: failed\n", layout.caption, mb);
                failed = true;
                continue;
            }
            const QString prefix =
                QStringLiteral("%1 %2 MB").arg(QString::fromLatin1(layout.caption)).arg(mb);
            totals[mb] = f.at(u"total"_s);
            report(prefix, totals[mb], "s", "none");
            // Only the interlinear child prints "rebuild", and only the word child prints
            // "written", "built" and "file", so these lines follow the case.
            if (f.count(u"rebuild"_s))
                report(prefix + u" rebuild"_s, f.at(u"rebuild"_s), "s", mb == 1 ? "<= 2" : "none");
            if (f.count(u"written"_s)) {
                report(prefix + u" document built"_s, f.at(u"built"_s), "s", "none");
                report(prefix + u" document written"_s, f.at(u"written"_s), "s", mb == 1 ? "<= 1.2" : "none");
                report(prefix + u" file"_s, f.at(u"file"_s) / 1e6, "MB", "none");
            }
            // The 150 MB target applies only to the 1 MB word export, the one case that prints
            // "written".
            report(prefix + u" peak memory"_s, f.at(u"peak"_s) / 1024, "MB",
                   mb == 1 && f.count(u"written"_s) ? "<= 150" : "none");
        }
        // Time growing in step with size would give a ratio of 4; the target allows 4.5.
        if (totals.count(1) && totals.count(4))
            report(QString::fromLatin1(layout.caption) + u" 4 MB / 1 MB"_s, totals[4] / totals[1], "x",
                   "<= 4.5");
    }
    // The memory report runs after the layout figures, and its failure also makes the exit code 1.
    if (!reportPeakMemory())
        failed = true;
    return failed ? 1 : 0;
}
