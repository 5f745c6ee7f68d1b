// Speed of the lexicon over a generated 150,000-entry word list and database.

#include "lexicon/LexiconTables.h"
#include "lexicon/Module1.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/TextFile.h"
#include "platform/database/Database.h"
#include "platform/testing/FakeServices.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The list must end with exactly this many entries, which the count check after loading compares
// against.
constexpr int kEntries = 150000;

// Lower-case a to z, 3 to 12 letters, since bounded(10) gives 0 to 9.
QString randomWord(QRandomGenerator& rng) {
    QString w;
    const int length = 3 + rng.bounded(10);
    for (int i = 0; i < length; ++i)
        w += QChar(static_cast<char16_t>(u'a' + rng.bounded(26)));
    return w;
}

// 3 to 10 symbols drawn from the fixed set, repeats allowed.
QString randomCode(QRandomGenerator& rng) {
    static const QString letters = QStringLiteral("pbtdkgfvszFVWTNjrhmnwlBCiuQEeRaZAI:5");
    QString code;
    const int length = 3 + rng.bounded(8);
    for (int i = 0; i < length; ++i)
        code += letters[rng.bounded(letters.size())];
    return code;
}

// "n." followed by 2 to 11 characters from U+4E00 up to U+9DFF, since bounded(0x5000) gives 0 to
// 0x4FFF.
QString randomMeaning(QRandomGenerator& rng) {
    QString m = QStringLiteral("n.");
    const int length = 2 + rng.bounded(10);
    for (int i = 0; i < length; ++i)
        m += QChar(static_cast<char16_t>(0x4E00 + rng.bounded(0x5000)));
    return m;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    ProgramFolder::setOverride(dir.path());

    // Fixed seed, so the same words, codes and probe order come out on every run.
    QRandomGenerator rng(20261210);
    QSet<QString> seen;
    std::vector<QString> words;
    QStringList lines;
    std::vector<QString> codes;
    // A duplicate word is drawn again, so the list ends with exactly kEntries distinct words, each
    // paired with its code at the same index.
    while (static_cast<int>(words.size()) < kEntries) {
        const QString w = randomWord(rng);
        if (seen.contains(w))
            continue;
        seen.insert(w);
        words.push_back(w);
        codes.push_back(randomCode(rng));
        // Each line reads word=n|meaning|code, with one '=' only, since neither word, meaning nor
        // code contains one.
        lines.append(w + QStringLiteral("=n|") + randomMeaning(rng) + u'|' + codes.back());
    }
    // Sorted by key, as the shipped file is.
    QStringList sorted = lines;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        // Compares only the key before '=', so lines sort by word alone.
        return a.first(a.indexOf(u'=')) < b.first(b.indexOf(u'='));
    });
    if (!TextFile::writeAnsiLines(ProgramFolder::file(QStringLiteral("dictionary.txt")), sorted))
        return 1;
    {
        auto db = Database::open(ProgramFolder::file(QStringLiteral("data.dat")), Database::Mode::Create);
        if (!db || !createLexiconTables(*db))
            return 1;
        // All 150,000 inserts share one transaction, committed once at the end; a failed commit
        // exits with 1.
        Transaction transaction(*db);
        auto insert = db->prepare(QStringLiteral("insert into word (word, ipa13) values (?, ?)"));
        if (!insert)
            return 1;
        for (int i = 0; i < kEntries; ++i) {
            // The statement is prepared once and reset before each row, binding the word to the
            // first placeholder and the scrambled code to the second.
            insert->reset();
            insert->bind(1, words[i]);
            insert->bind(2, Module1::ScrambleText(codes[i]));
            insert->next();
        }
        if (!transaction.commit())
            return 1;
    }

    FakeServices fakes;
    double bestLoad = 1e9;
    WordList list;
    // Best of five loads, each into a fresh list; the last one is kept for the lookups below.
    for (int run = 0; run < 5; ++run) {
        WordList fresh;
        const auto start = std::chrono::steady_clock::now();
        if (!Module1::LoadDictionary(fresh, fakes.messageBox, fakes.programExit))
            return 1;
        bestLoad = std::min(bestLoad, secondsSince(start));
        list = std::move(fresh);
    }
    // Any count other than kEntries ends the bench with 1 before any lookup is timed.
    if (list.count() != kEntries)
        return 1;
    std::printf("LoadDictionary: %.1f ms (target <= 80 ms)\n", bestLoad * 1000);

    // Words as a text uses them: Zipf-distributed over the list, so common words recur, and read in
    // the order of the text, each its own copy, as an annotator takes them from the text it scans.
    // The uniform figure, each lookup a word far from the last, is the case no text reaches.
    std::vector<QString> shuffled = words;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    std::vector<QString> probes;
    probes.reserve(kEntries);
    for (const QString& w : shuffled)
        probes.emplace_back(w.constData(), w.size());
    constexpr int kFastLookups = 2000000;
    std::vector<double> cumulative(kEntries);
    double total = 0;
    // cumulative[r] is the harmonic sum 1 + 1/2 + ... + 1/(r+1); total ends near 12.5 for 150,000
    // ranks.
    for (int r = 0; r < kEntries; ++r)
        cumulative[r] = total += 1.0 / (r + 1);
    std::vector<QString> textWords;
    textWords.reserve(kFastLookups);
    for (int i = 0; i < kFastLookups; ++i) {
        // u is uniform over [0, total); lower_bound gives the first rank whose running sum reaches
        // u, so rank r comes up with chance 1/((r+1)·total): the first word about one draw in
        // 12.5, the second one in 25.
        const double u = rng.generateDouble() * total;
        const auto rank = std::lower_bound(cumulative.begin(), cumulative.end(), u) - cumulative.begin();
        // The min keeps the index in range if rounding puts u past the last sum.
        const QString& w = probes[std::min<qsizetype>(rank, kEntries - 1)];
        textWords.emplace_back(w.constData(), w.size());
    }
    // The baseline: a plain hash map over the same keys, probed with the same words in the same order.
    std::unordered_map<std::string, std::string> plain;
    plain.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        plain.emplace(words[i].toStdString(), codes[i].toStdString());
    std::vector<std::string> plainWords;
    plainWords.reserve(kFastLookups);
    for (const QString& w : textWords)
        plainWords.push_back(w.toStdString());

    qsizetype found = 0;
    double fastSeconds = 1e9;
    double plainSeconds = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& w : plainWords) {
            const auto it = plain.find(w);
            if (it != plain.end()) {
                // Copies each hit's value, so the baseline also produces a result per hit, and its
                // size feeds found.
                const std::string value = it->second;
                found += static_cast<qsizetype>(value.size());
            }
        }
        plainSeconds = std::min(plainSeconds, secondsSince(start));
        start = std::chrono::steady_clock::now();
        for (const QString& w : textWords)
            found += Module1::LookupPhoneticFast(list, w).size();
        fastSeconds = std::min(fastSeconds, secondsSince(start));
    }
    std::printf("std::unordered_map baseline: %.0f lookups/s (peer)\n", kFastLookups / plainSeconds);
    std::printf("LookupPhoneticFast: %.0f lookups/s (target >= 0.9x the baseline)\n",
                kFastLookups / fastSeconds);
    // Baseline time over lookup time, so 1.00 means equal speed and 0.90 means the lookup takes
    // about 11% longer.
    std::printf("LookupPhoneticFast / baseline: %.2f ratio (target >= 0.90)\n", plainSeconds / fastSeconds);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFastLookups; ++i)
        found += Module1::LookupPhoneticFast(list, probes[i % kEntries]).size();
    fastSeconds = secondsSince(start);
    std::printf("LookupPhoneticFast uniform: %.0f lookups/s (no target)\n", kFastLookups / fastSeconds);

    // The database as a text asks it: the first 200,000 words warm it, the next 200,000 are timed.
    constexpr int kDbLookups = 200000;
    for (int i = 0; i < kDbLookups; ++i)
        found += Module1::LookupPhoneticDb(textWords[i]).size();
    start = std::chrono::steady_clock::now();
    // Words 200,000 to 399,999 of the same Zipf sequence, so common words already asked in the
    // warm-up range recur.
    for (int i = kDbLookups; i < 2 * kDbLookups; ++i)
        found += Module1::LookupPhoneticDb(textWords[i]).size();
    double dbSeconds = secondsSince(start);
    std::printf("LookupPhoneticDb warm: %.0f lookups/s (target >= 150000)\n", kDbLookups / dbSeconds);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDbLookups; ++i)
        found += Module1::LookupPhoneticDb(probes[(i * 7919) % kEntries]).size();
    dbSeconds = secondsSince(start);
    std::printf("LookupPhoneticDb uniform: %.0f lookups/s (no target)\n", kDbLookups / dbSeconds);

    // Unknown words whose endings pass the most tries, each missing every stem.
    std::vector<QString> unknown;
    const QString endings[] = {QStringLiteral("ings"), QStringLiteral("ies"),   QStringLiteral("ed"),
                               QStringLiteral("ship"), QStringLiteral("ation"), QStringLiteral("wards"),
                               QStringLiteral("ess"),  QStringLiteral("ing"),   QStringLiteral("ness")};
    for (int i = 0; i < 1000; ++i)
        unknown.push_back(QStringLiteral("qx") + randomWord(rng) + endings[i % std::size(endings)]);
    constexpr int kDerivations = 200000;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDerivations; ++i)
        found += Module1::DerivePhoneticFast(list, unknown[i % unknown.size()]).size();
    const double deriveSeconds = secondsSince(start);
    std::printf("DerivePhoneticFast failed: %.2f us/word (target <= 5 us)\n",
                deriveSeconds / kDerivations * 1e6);

    // Every loop adds its result sizes to found, so the exit code depends on the lookups' output;
    // no hits at all exits with 1.
    return found > 0 ? 0 : 1;
}
