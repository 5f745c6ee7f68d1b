#include "reader/speech/EspeakEngine.h"

#include "reader/speech/HelperProcess.h"

#include <espeak-ng/speak_lib.h>

#include <QDeadlineTimer>

#include <algorithm>
#include <cstring>

namespace {

struct SynthContext {
    std::mutex* mutex;
    std::condition_variable* progress;
    const bool* stopping;
    Utterance* utterance;
    int generation;
    qint64 offset;
    qint64 lastOffset;
    int sampleRate;
    int sentence;      // the sentence being made
    int fromWord = 0;  // dropping everything before this word while `cutting`
    int lastWord = -1; // where the word reported last starts in the engine's text
    bool cutting = false;
    int cutMs = 0;       // where the kept audio begins
    qint64 keepFrom = 0; // the first sample kept
    qint64 samplesSeen = 0;

    // Call with the mutex held.
    bool abandoned() const { return *stopping || utterance->generation != generation; }
};

QString readable(const char* name) {
    return QString::fromUtf8(name).replace(u'_', u' ');
}

int voiceGroup(const VoiceToken& v) {
    const QString lang = v.languages.value(0).toLower();
    if (lang == u"en-gb" || lang.startsWith(u"en-gb-"))
        return 0;
    if (lang == u"en" || lang.startsWith(u"en-"))
        return 1;
    if (v.isMandarin())
        return 2;
    return 3;
}

QList<VoiceToken> listVoices() {
    struct Entry {
        VoiceToken token;
        int priority;
    };
    std::vector<Entry> entries;
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
        const espeak_VOICE* v = list[i];
        Entry e;
        e.token.id = QString::fromUtf8(v->identifier);
        e.priority = v->languages && v->languages[0] ? v->languages[0] : 99;
        for (const char* p = v->languages; p && *p;) {
            const char* language = p + 1;
            e.token.languages.append(QString::fromUtf8(language));
            p = language + std::strlen(language) + 1;
        }
        e.token.description = readable(v->name) + QStringLiteral(" - ") + e.token.languages.value(0);
        entries.push_back(std::move(e));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int ga = voiceGroup(a.token);
        const int gb = voiceGroup(b.token);
        if (ga != gb)
            return ga < gb;
        if (ga < 3 && a.priority != b.priority)
            return a.priority < b.priority;
        return a.token.description < b.token.description;
    });
    QList<VoiceToken> tokens;
    for (Entry& e : entries)
        tokens.append(std::move(e.token));
    return tokens;
}

PendingEvent::Kind kindOf(EngineEvent::Kind kind) {
    switch (kind) {
    case EngineEvent::Kind::Word:
        return PendingEvent::Kind::Word;
    case EngineEvent::Kind::Sentence:
        return PendingEvent::Kind::Sentence;
    case EngineEvent::Kind::Phoneme:
        break;
    }
    return PendingEvent::Kind::Phoneme;
}

void addEvent(SynthContext& c, const EngineEvent& e) {
    Utterance& u = *c.utterance;
    const qint64 frames = (qint64(e.audioMs) - c.cutMs) * u.format.sampleRate / 1000;
    const qint64 offset = std::max(c.lastOffset, c.offset + frames * u.format.bytesPerFrame());
    c.lastOffset = offset;
    PendingEvent ev;
    ev.kind = kindOf(e.kind);
    ev.offset = offset;
    if (ev.kind == PendingEvent::Kind::Phoneme) {
        ev.phoneme = QString::fromUtf8(e.phoneme);
        u.events.push_back(std::move(ev));
        return;
    }
    // espeak counts code points from 1; the voice reports UTF-16 offsets from 0. The helper's values
    // may be anything.
    const qint64 last = u.map.size();
    const qint64 first = std::clamp(qint64(e.textPosition) - 1, qint64(0), last);
    const TextRange range = u.map.range(first, e.length);
    ev.position = range.position;
    ev.length = range.length;
    // A text has fewer sentences than code points.
    if (ev.kind == PendingEvent::Kind::Sentence)
        c.sentence = int(std::clamp(qint64(e.number), qint64(1), last + 1));
    ev.sentence = c.sentence;
    ev.textPosition = int(first + 1);
    if (ev.kind == PendingEvent::Kind::Word) {
        const std::optional<TextRange> word = u.map.spokenWord(e.textPosition, e.length, c.lastWord);
        if (word) {
            ev.position = word->position;
            ev.length = word->length;
        }
        while (u.marksDone < u.voiceMarks.size() && u.voiceMarks[u.marksDone].position <= ev.position) {
            PendingEvent change;
            change.kind = PendingEvent::Kind::VoiceChange;
            change.offset = offset;
            change.voiceIndex = u.voiceMarks[u.marksDone++].voiceIndex;
            u.events.push_back(change);
        }
        // The library also reports empty words at markup; they mark nothing.
        if (!word)
            return;
    }
    u.events.push_back(std::move(ev));
}

// Takes one step of the synthesis; false when the utterance is no longer wanted.
bool take(SynthContext& c, const std::vector<EngineEvent>& events, const std::int16_t* samples,
          std::size_t count) {
    std::unique_lock lock(*c.mutex);
    Utterance& u = *c.utterance;
    if (c.abandoned())
        return false;
    auto kept = events.begin();
    if (c.cutting) {
        kept = std::find_if(events.begin(), events.end(), [&](const EngineEvent& e) {
            return e.kind == EngineEvent::Kind::Word && e.textPosition >= c.fromWord;
        });
        if (kept != events.end()) {
            c.cutting = false;
            c.cutMs = kept->audioMs;
            c.keepFrom = qint64(kept->audioMs) * c.sampleRate / 1000;
        }
    }
    for (auto e = kept; e != events.end(); ++e)
        addEvent(c, *e);
    const qint64 first = c.samplesSeen;
    c.samplesSeen += qint64(count);
    const qint64 dropped =
        c.cutting ? qint64(count) : std::clamp(c.keepFrom - first, qint64(0), qint64(count));
    u.raw.insert(u.raw.end(), samples + dropped, samples + count);
    c.progress->notify_all();
    // Waits for the output side, so that what is made and not yet played or written stays small.
    auto ahead = [&] {
        return double(u.raw.size()) / c.sampleRate + double(u.unsent.load()) / u.format.bytesPerSecond();
    };
    const int lead = u.target->isFile() ? EspeakEngine::kFileLeadSeconds : EspeakEngine::kLeadSeconds;
    c.progress->wait(lock, [&] { return c.abandoned() || ahead() < lead; });
    return !c.abandoned();
}

SynthesisRequest requestOf(const Utterance& u, int fromSentence) {
    return {u.voiceId,          u.wordsPerMinute, u.wordGap,    u.volume,
            u.speakPunctuation, u.markup,         fromSentence, u.utf8};
}

} // namespace

qint64 EspeakEngine::steadyMs() {
    return QDeadlineTimer::current().deadline();
}

EspeakEngine::EspeakEngine(std::mutex& mutex, std::condition_variable& progress, QString helperProgram,
                           Clock clock)
    : mutex(mutex), progress(progress), helper(std::move(helperProgram)), clock(std::move(clock)),
      library(EspeakLibrary::Claim::take()) {
    if (!library) {
        error = QStringLiteral("espeak-ng 语音引擎已由另一个语音使用");
        return;
    }
    rate = library->initialize();
    if (rate <= 0) {
        error = QStringLiteral("espeak-ng 语音引擎无法初始化（找不到 espeak-ng-data）");
        return;
    }
    // Listing the voices again after a synthesis changes how the library speaks: once per process.
    static const QList<VoiceToken> voices = listVoices();
    voiceList = voices;
    worker = std::thread([this] { run(); });
}

EspeakEngine::~EspeakEngine() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    progress.notify_all();
    if (worker.joinable())
        worker.join();
}

void EspeakEngine::enqueue(std::shared_ptr<Utterance> utterance, int fromSentence, qint64 offset,
                           int fromWord) {
    const int generation = utterance->generation;
    utterance->engineRate = rate;
    jobs.push_back({std::move(utterance), generation, fromSentence, offset, fromWord});
    wake.notify_all();
}

void EspeakEngine::clearJobs() {
    jobs.clear();
}

void EspeakEngine::run() {
    while (const std::optional<Start> start = nextJob())
        synthesize(*start);
}

std::optional<EspeakEngine::Start> EspeakEngine::nextJob() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping)
            return std::nullopt;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        const Utterance& u = *job.utterance;
        if (u.generation != job.generation)
            continue;
        // Read now: the voice may change the rate meanwhile.
        SynthesisRequest request = requestOf(u, job.fromSentence);
        const bool toFile = u.target->isFile();
        return Start{std::move(job), std::move(request), toFile};
    }
}

void EspeakEngine::synthesize(const Start& start) {
    const Job& job = start.job;
    Utterance& u = *job.utterance;
    SynthContext context{&mutex,     &progress, &stopping,       &u, job.generation, job.offset,
                         job.offset, rate,      job.fromSentence};
    context.fromWord = job.fromWord;
    context.cutting = job.fromWord > 0;
    // The words before the one taken up again were reported before.
    context.lastWord = job.fromWord - 1;
    const auto sink = [&](const std::vector<EngineEvent>& events, const std::int16_t* samples,
                          std::size_t count) { return take(context, events, samples, count); };
    // The library carries state from one text to the next that no call resets: a file, which must
    // come out the same every time, is made by a helper process whose library is new.
    QString failure;
    if (start.toFile) {
        failure = synthesizeInHelper(start.request, sink, [&] {
            std::lock_guard lock(mutex);
            return context.abandoned();
        });
    } else {
        library->speak(start.request, sink);
    }
    std::lock_guard lock(mutex);
    if (u.generation != job.generation)
        return;
    u.failure = failure;
    u.synthesized = true;
    progress.notify_all();
}

QString EspeakEngine::synthesizeInHelper(const SynthesisRequest& request, const EspeakLibrary::Sink& sink,
                                         const std::function<bool()>& abandoned) const {
    // The helper makes audio many times faster than it plays. Past a grace for starting, one that has
    // made less audio than the time it was waited for has stalled, however many bytes it trickles.
    constexpr qint64 kGraceMs = 30000;
    constexpr int kPollMs = 50;
    HelperProcess helperProcess;
    // The request goes out while the output is read: a helper that does not read it cannot stall us.
    if (!helperProcess.start(helper, request.encode()))
        return QStringLiteral("无法启动语音合成程序 ") + helper;
    const auto stop = [&](const QString& why) {
        helperProcess.kill();
        return why;
    };
    SynthesisFrameReader frames;
    SynthesisBlock block;
    const QString broken = QStringLiteral("语音合成程序意外中止");
    qint64 waitedMs = 0;
    qint64 madeMs = 0;
    qint64 lastTick = clock();
    for (;;) {
        switch (frames.next(block)) {
        case SynthesisFrameReader::Status::Block:
            madeMs += qint64(block.samples.size()) * 1000 / rate;
            if (!sink(block.events, block.samples.data(), block.samples.size()))
                return stop({});
            // The time the writer took is not the helper's.
            lastTick = clock();
            continue;
        case SynthesisFrameReader::Status::End:
            return helperProcess.finishedCleanly(kGraceMs) ? QString() : broken;
        case SynthesisFrameReader::Status::Garbled:
            return stop(QStringLiteral("语音合成程序送回了无法识别的数据"));
        case SynthesisFrameReader::Status::NeedMore:
            break;
        }
        if (abandoned())
            return stop({});
        const bool running = helperProcess.running();
        const QByteArray bytes = helperProcess.read(running ? kPollMs : 0);
        const qint64 now = clock();
        waitedMs += now - lastTick;
        lastTick = now;
        if (!bytes.isEmpty())
            frames.append(bytes);
        else if (!running)
            return stop(broken);
        if (waitedMs > kGraceMs + madeMs)
            return stop(QStringLiteral("语音合成程序没有响应"));
    }
}
