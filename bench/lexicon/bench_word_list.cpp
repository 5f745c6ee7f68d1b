// Loading the word list the build ships in the program folder, and the memory it takes.

#include "lexicon/Module1.h"
#include "lexicon/WordList.h"
#include "platform/core/ProgramFolder.h"
#include "platform/testing/FakeServices.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Resident memory of this process in MB, from /proc.
double residentMb() {
    // Reads the VmRSS line, e.g. "VmRSS:    12345 kB" gives 12345 / 1024, about 12.1 MB; an
    // unreadable file or a missing line gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

} // namespace

int main() {
    // Points the program folder at the path the build passes in, where the shipped word list lies.
    ProgramFolder::setOverride(QStringLiteral(PHONEXA_PROGRAM_FOLDER));
    FakeServices fakes;
    const double before = residentMb();
    // kept stays alive to the end, so loaded minus before is the memory one loaded list holds.
    WordList kept;
    if (!Module1::LoadDictionary(kept, fakes.messageBox, fakes.programExit) || kept.isEmpty())
        return 1;
    const double loaded = residentMb();
    double best = 1e9;
    // The timing comes from five further loads into fresh lists, best of five.
    for (int run = 0; run < 5; ++run) {
        WordList fresh;
        const auto start = std::chrono::steady_clock::now();
        if (!Module1::LoadDictionary(fresh, fakes.messageBox, fakes.programExit))
            return 1;
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("shipped word list: %lld entries (no target)\n", static_cast<long long>(kept.count()));
    std::printf("LoadDictionary shipped: %.1f ms (target <= 150 ms)\n", best * 1000);
    std::printf("word list memory: %.1f MB (no target; the program's whole memory <= 150 MB)\n",
                loaded - before);
    return 0;
}
