// The gloss and the statistics windows on a 1 MB English text with the program folder's lexicon,
// beside the inline annotation of the same text.
#include "annotation/InlineLayout.h"
#include "annotation/Progress.h"
#include "annotation/Recognition.h"
#include "bench/support/EditorStart.h"
#include "bench/support/GeneratedText.h"
#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/NoProgress.h"
#include "tools/text/Form6.h"
#include "tools/text/Form8.h"
#include "tools/text/Form9.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Wall time of one call of `run` in ms: the timer's nanoseconds divided by a million, so 2,500,000
// ns prints as 2.5.
double msOf(const std::function<void()>& run) {
    QElapsedTimer clock;
    clock.start();
    run();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    startAsTheEditor();
    QApplication app(argc, argv);
    // Line buffering sends each result line out as soon as it is printed, even when stdout is a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Without both lexicon files the benchmark prints one line and exits with 0, so a machine
    // without the built data still passes.
    if (!QFile::exists(ProgramFolder::file(QStringLiteral("dictionary.txt"))) ||
        !QFile::exists(ProgramFolder::file(QStringLiteral("data.dat")))) {
        std::printf("lexicon: not built in the program folder, nothing measured\n");
        return 0;
    }
    FakeServices fakes;
    WordList list;
    // A lexicon that fails to load ends the run with exit code 1 before anything is timed.
    if (!Module1::LoadDictionary(list, fakes.messageBox, fakes.programExit))
        return 1;
    useBenchmarkSettings();

    // A fixed seed gives the same generated text on every run, so figures from different runs
    // compare.
    QRandomGenerator random(20261210);
    RichTextBox document;
    document.setText(generatedText(list, random));
    const QString text = document.text();
    // Words are counted as spaces, hence "about": a line of five words without a trailing space
    // counts four.
    const qsizetype words = std::count_if(text.begin(), text.end(), [](QChar c) { return c == u' '; });
    std::printf("text: %lld characters, about %lld words; word list %lld entries\n",
                static_cast<long long>(text.size()), static_cast<long long>(words),
                static_cast<long long>(list.count()));

    // The inline run fills `queue` and `ends`, and the gloss window's host is handed the same two,
    // so later counts are read from them.
    QStringList queue;
    QList<int> ends;
    // The inline annotation writes into its own editor, built and destroyed inside the timing, so
    // `document` stays unannotated for the windows measured after.
    const double inlineMs = msOf([&] {
        RichTextBox editor;
        editor.setText(text);
        NoProgress sink;
        ProgressReporter progress(sink);
        EventYield events;
        Recognition::run(Recognition::scannedText(text), ScanVariants::Inline(), list, queue, ends, progress,
                         events);
        InlineLayout::insert(editor, queue, ends, InlineStyle::fromSettings(0xFF3300), progress, events);
    });
    std::printf("inline_annotation: %.1f ms (%lld transcriptions; for comparison)\n", inlineMs,
                static_cast<long long>(queue.size()));

    // The host's lambda returns this sink by reference, so it must live as long as `gloss`.
    NoProgress progressWindow;
    // The runs yield as the program's do.
    SteadyYieldSource yields;
    Form6 gloss(fakes.messageBox, fakes.dialogs, yields,
                GlossHost{document, list, queue, ends, [&]() -> ProgressSink& { return progressWindow; },
                          [] {}, [] { return false; }, [] {}});
    gloss.Check1->setChecked(false);
    gloss.show();
    const double glossMs = msOf([&] { gloss.cmdtranslate2_Click(); });
    std::printf("gloss: %.1f ms (%lld glosses; target <= 1500 ms)\n", glossMs,
                static_cast<long long>(queue.size()));
    std::printf("gloss_over_inline: %.2f x\n", glossMs / inlineMs);
    // A shown result box goes on laying itself out at every yield of the runs measured next.
    gloss.hide();

    Form8 vocabulary(fakes.messageBox, fakes.dialogs, yields, document);
    vocabulary.show();
    const double vocabularyMs = msOf([&] { vocabulary.Command1_Click(); });
    std::printf("vocabulary: %.1f ms (%lld verified tokens; target <= 2000 ms)\n", vocabularyMs,
                static_cast<long long>(vocabulary.List1.size()));
    vocabulary.hide();

    Form9 phonetic(fakes.messageBox, fakes.dialogs, yields, document, list);
    phonetic.show();
    // Each finder is a name and a member-function pointer called through `phonetic.*run`; after
    // every call its hit count is read from `lists[1]`.
    const std::pair<const char*, void (Form9::*)()> finders[] = {
        {"finder_stress", &Form9::Command1_Click},
        {"finder_long_vowel", &Form9::Command2_Click},
        {"finder_secondary_stress", &Form9::Command5_Click},
        {"finder_syllabic", &Form9::Command6_Click}};
    for (const auto& [name, run] : finders) {
        const double ms = msOf([&] { (phonetic.*run)(); });
        std::printf("%s: %.1f ms (%lld hits; target <= 1000 ms)\n", name, ms,
                    static_cast<long long>(phonetic.lists[1].size()));
    }
    // The classification leaves its unknown words in `lists[0]`, which gives the printed count.
    const double classificationMs = msOf([&] { phonetic.Command3_Click(); });
    std::printf("classification: %.1f ms (%lld unknown; target <= 3000 ms)\n", classificationMs,
                static_cast<long long>(phonetic.lists[0].size()));
    return 0;
}
