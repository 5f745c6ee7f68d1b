// The time a user waits, from the click to a painted window that answers the next key, on the real
// windows driven through their handlers and real English text: the full-text layouts, the notation
// converter, the vocabulary and phonetic statistics, the gloss, the start and the opening of a large
// text. Each case runs in a process of its own, at least three times; the median is the figure.
#include "bench/support/MainWindowCases.h"

#include <QCoreApplication>

#include <cstdio>

using namespace MainWindowCases;

namespace {

// name selects the case run by Runner and is matched against BENCH_FELT_ONLY. what and targetMs
// are only printed.
struct Figure {
    const char* name;
    const char* what;
    double targetMs;
    bool scales; // also measured at 4 MB, with a target for the ratio
};

} // namespace

int main(int argc, char** argv) {
    // When runChild handles the arguments, this process was started for a single case and exits
    // with the code that case set.
    if (int exitCode = 0; runChild(argc, argv, exitCode))
        return exitCode;
    QCoreApplication app(argc, argv);
    // Line buffering makes each figure appear as soon as it is printed, even when the output goes
    // to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Runner runner;
    // A missing lexicon is reported and ends with 0, not as a failure.
    if (!runner.prepare()) {
        std::printf("lexicon: not built in the program folder, nothing measured\n");
        return 0;
    }
    // An unset or invalid BENCH_FELT_RUNS reads as 0, so there are always at least three runs.
    const int runs = qMax(3, qEnvironmentVariableIntValue("BENCH_FELT_RUNS"));
    // BENCH_FELT_ONLY holds a comma-separated list of case names; when it is empty, every case
    // runs.
    const QStringList only = qEnvironmentVariable("BENCH_FELT_ONLY").split(u',', Qt::SkipEmptyParts);

    const Figure figures[] = {
        {"vocabulary", "1 MB, click to report shown and answering", 1500, true},
        {"inline", "1 MB, F3 to document painted and answering", 700, true},
        {"above", "1 MB, line-above layout to painted and answering", 2000, true},
        {"converter", "1 MB annotated, 15th to 13th edition to report shown and answering", 1000, true},
        {"classification", "1 MB, syllable classes to report shown and answering", 1000, false},
        {"stress", "1 MB, words with a primary stress to report shown and answering", 1000, false},
        {"long", "1 MB, words with a long vowel to report shown and answering", 1000, false},
        {"secondary", "1 MB, words with a secondary stress to report shown and answering", 1000, false},
        {"syllabic", "1 MB, words with a syllabic consonant to report shown and answering", 1000, false},
        {"gloss", "1 MB, click to gloss painted and answering", 2000, true},
        {"start", "start to main window answering, word list loaded", 1000, false},
        {"open", "20 MB plain text to first page painted", 3000, true},
    };
    struct Measured {
        Spread wall;
        Spread cpu;
        Spread handler;
        Spread layout;
    };
    // The case runs `runs` times. A single failed run discards the whole case, and spreadOf
    // reduces each list to its median, least and greatest values.
    const auto measure = [&](const QString& name, int megabytes) -> std::optional<Measured> {
        std::vector<double> wall, cpu, handler, layout;
        for (int run = 0; run < runs; ++run) {
            const std::optional<Felt> felt = runner.run(name, megabytes);
            if (!felt)
                return std::nullopt;
            wall.push_back(felt->wallMs);
            cpu.push_back(felt->cpuMs);
            handler.push_back(felt->handlerMs);
            layout.push_back(felt->layoutMs);
        }
        return Measured{spreadOf(wall), spreadOf(cpu), spreadOf(handler), spreadOf(layout)};
    };
    const auto print = [&](const QString& name, const Measured& m, const QString& rest) {
        std::printf(
            "%s: %.0f ms (median of %d, range %.0f-%.0f; cpu %.0f ms, range %.0f-%.0f; handler %.0f ms, "
            "layout after it %.0f ms; %s)\n",
            qPrintable(name), m.wall.median, runs, m.wall.least, m.wall.greatest, m.cpu.median, m.cpu.least,
            m.cpu.greatest, m.handler.median, m.layout.median, qPrintable(rest));
    };
    int failures = 0;
    for (const Figure& figure : figures) {
        const QString name = QString::fromLatin1(figure.name);
        if (!only.isEmpty() && !only.contains(name))
            continue;
        // The converter case needs annotated input prepared first; if that fails, it counts as a
        // failure and is skipped.
        if (name == u"converter" && !runner.prepareConverter()) {
            std::printf("converter: failed to annotate its input\n");
            ++failures;
            continue;
        }
        const QString target = QStringLiteral("target <= %1 ms").arg(figure.targetMs);
        const bool open = name == u"open";
        // The open case is measured at 20 MB and every other case at 1 MB.
        const std::optional<Measured> felt = measure(name, open ? 20 : 1);
        if (!felt) {
            std::printf("%s: failed\n", figure.name);
            ++failures;
            continue;
        }
        print(name, *felt, QString::fromLatin1(figure.what) + QStringLiteral("; ") + target);
        if (!figure.scales)
            continue;
        // The 1 MB figure is reused, except for open, which gets its own 1 MB measurement.
        // Example: medians of 500 ms and 1800 ms give 3.60 x.
        const std::optional<Measured> one = open ? measure(name, 1) : felt;
        const std::optional<Measured> four = measure(name, 4);
        if (!one || !four) {
            std::printf("%s_4mb: failed\n", figure.name);
            ++failures;
            continue;
        }
        if (open)
            print(name + QStringLiteral("_1mb"), *one, QStringLiteral("for the ratio"));
        print(name + QStringLiteral("_4mb"), *four, QStringLiteral("for the ratio"));
        std::printf("%s_4mb_over_1mb: %.2f x (cpu %.2f x; target <= 4.5 x)\n", figure.name,
                    four->wall.median / one->wall.median, four->cpu.median / one->cpu.median);
    }
    // Only failed cases make the exit code 1. A missed target changes nothing.
    return failures == 0 ? 0 : 1;
}
