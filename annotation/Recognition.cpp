/*
 * Runs the recognition scan for the inline and appended layouts, and counts words for the size
 * check. Both entry points give WordScanner::scan a hooks object. QueueHooks looks each word up
 * through a CachedLookup and appends to the caller's queues, while CountHooks only counts. The
 * queues stay parallel because a found word is appended to both at once.
 */
#include "annotation/Recognition.h"

#include "annotation/Lookup.h"
#include "annotation/Progress.h"
#include "annotation/WordScanner.h"
#include "lexicon/Module1.h"
#include "platform/core/EventYield.h"
#include "platform/core/Vb.h"

#include <algorithm>

namespace {

struct QueueHooks {
    const QString& text;
    const ScanVariant& variant;
    CachedLookup lookup;
    QStringList& transcriptions;
    QList<int>& ends;
    ProgressReporter& reporter;
    EventYield& events;
    bool full = false;

    bool running() const { return Module1::stopAnnotateFlag; }
    void progress(qsizetype i, qsizetype n) {
        reporter.report(variant.progressText, static_cast<double>(i) / static_cast<double>(n));
    }
    void yield() { events.yieldToEvents(); }
    void nonLetter(qsizetype) {}
    void word(qsizetype i, qsizetype j) {
        const qsizetype from = qBound<qsizetype>(0, i - 1, text.size());
        // Both bounds are clamped to the text, so a position past the end gives a short or empty
        // view. For a text of size 10 with i=9 and j=14, from is 8 and the length is min(5, 2) =
        // 2.
        QStringView word = QStringView(text).sliced(from, qBound<qsizetype>(0, j - i, text.size() - from));
        // A true stopAnnotateFlag means the run goes on; once it is cleared, the remaining words
        // are skipped.
        if (!Module1::stopAnnotateFlag)
            return;
        // Words of a text are mostly lower case already; those are looked up without a copy.
        QString lowered;
        if (variant.lowerCase) {
            word = Vb::trim(word);
            if (std::any_of(word.begin(), word.end(),
                            [](QChar c) { return c.isUpper() || c.unicode() > 0x7F; })) {
                lowered = word.toString().toLower();
                word = lowered;
            }
        }
        const QString result = lookup(word);
        // A result of blanks only counts as not found and is not queued.
        if (Vb::trim(result).isEmpty())
            return;
        // Once kMaxQueued entries are queued, the next found word clears the flag, so running()
        // ends the scan and run() returns false.
        if (transcriptions.size() == Recognition::kMaxQueued) {
            full = true;
            Module1::stopAnnotateFlag = false;
            return;
        }
        transcriptions.append(result);
        // The word's end (one past its last 1-based position) is kept for InlineLayout, which
        // inserts at ends[k] - 1.
        ends.append(static_cast<int>(j));
    }
};

struct CountHooks {
    qsizetype words = 0;

    // running() stays true up to and including the word that makes the count kMaxQueued + 1, so
    // the scan ends right after the first word past the limit.
    bool running() const { return words <= Recognition::kMaxQueued; }
    void progress(qsizetype, qsizetype) {}
    void yield() {}
    void nonLetter(qsizetype) {}
    void word(qsizetype, qsizetype) { ++words; }
};

} // namespace

namespace Recognition {

QString scannedText(const QString& documentText) {
    return documentText + QStringLiteral("  ");
}

bool tooManyWords(const QString& scanned, const ScanVariant& variant) {
    CountHooks hooks;
    WordScanner::scan(scanned, variant, hooks);
    return hooks.words > kMaxQueued;
}

bool run(const QString& scanned, const ScanVariant& variant, const WordList& list,
         QStringList& transcriptions, QList<int>& ends, ProgressReporter& progress, EventYield& yield) {
    QueueHooks hooks{scanned, variant, CachedLookup(variant, list), transcriptions, ends, progress, yield};
    WordScanner::scan(scanned, variant, hooks);
    progress.finish();
    return !hooks.full;
}

} // namespace Recognition
