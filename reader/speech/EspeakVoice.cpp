/*
 * Speaks text and WAV files as Utterances, queued under a mutex that is shared with the
 * EspeakEngine thread; that thread fills each utterance's raw samples and pending events. A 10 ms
 * timer calls pump, which is guarded against reentry. pump takes the raw samples out under the
 * lock, converts them to the output format outside it, and writes them either to the playback
 * device or to a file target. Events whose byte offset has been heard are turned into queued
 * notices, which deliver emits in order, skipping streams that a purge has retired. Rate changes
 * and sentence skips raise an utterance's generation and queue it again from a computed point, so
 * the engine discards its stale work.
 */
#include "reader/speech/EspeakVoice.h"

#include "platform/core/TextFile.h"

#include "reader/speech/ReadFailure.h"
#include "reader/speech/SampleConverter.h"
#include "reader/speech/SpeakFlags.h"
#include "reader/speech/TextCodec.h"
#include "reader/speech/WavFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMetaMethod>

#include <chrono>
#include <climits>
#include <cmath>

namespace {

constexpr int kNormalWordsPerMinute = 175;
// Speech at the normal rate takes at least this long for each letter or digit it reads: English
// prose takes about 0.07 s, a run of letters without blanks 0.03 s.
constexpr double kLeastSecondsPerLetter = 0.02;
// The slowest speed asked of the engine; applyRate makes any slower speed out of pauses between
// words.
constexpr int kSlowestWordsPerMinute = 80;
// Samples handled per slice, both when converting engine audio and when reading a WAV file.
constexpr std::size_t kSlice = 8192;

// Rate -10..10 spans a third to three times the normal speed. Below the engine's slowest speed
// the rest of the slowing goes into pauses between words; the engine counts them in 10 ms units
// of its normal speed, which it stretches at slower speeds.
void applyRate(int rate, Utterance& u) {
    // Worked values: rate 0 gives 175 wpm, rate 10 gives 525 and rate -10 gives about 58.3, which
    // falls below 80 and takes the pause branch.
    const double wpm = kNormalWordsPerMinute * std::pow(3.0, rate / 10.0);
    if (wpm >= kSlowestWordsPerMinute) {
        u.wordsPerMinute = int(std::lround(wpm));
        u.wordGap = 0;
        return;
    }
    u.wordsPerMinute = kSlowestWordsPerMinute;
    // For rate -10 this is 60000/58.33 - 750 ≈ 278.6 ms per word. That gives 27.86 × 80/175 ≈
    // 12.7, which rounds to a word gap of 13.
    const double gapMs = 60000.0 / wpm - 60000.0 / kSlowestWordsPerMinute;
    u.wordGap = int(std::lround(gapMs / 10.0 * kSlowestWordsPerMinute / kNormalWordsPerMinute));
}

// Bytes the engine text takes at the least in the utterance's format; the tags are our own.
qint64 leastBytes(const QString& engineText, const Utterance& u) {
    // Only letters and digits outside angle-bracketed tags are counted, since tags are not spoken.
    qint64 letters = 0;
    bool inTag = false;
    for (const QChar c : engineText) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        else if (!inTag && c.isLetterOrNumber())
            ++letters;
    }
    // For example, 1000 letters give 20 s at 175 wpm and 10 s at 350 wpm.
    const double seconds = letters * kLeastSecondsPerLetter * kNormalWordsPerMinute / u.wordsPerMinute;
    return qint64(seconds * u.format.bytesPerSecond());
}

// Abandons the synthesis under way and what it made but did not convert, so that it can begin again.
void restartSynthesis(Utterance& u) {
    // Raising the generation makes the engine's take() treat the running synthesis as abandoned,
    // and makes nextJob skip jobs queued under the old value. The converter is rebuilt on the next
    // convert.
    ++u.generation;
    u.raw.clear();
    u.converter.reset();
    u.flushed = false;
    u.synthesized = false;
}

} // namespace

// The engine shares this voice's mutex and progress condition. The first voice the engine lists
// becomes current, and the pump timer ticks every 10 ms once started.
EspeakVoice::EspeakVoice(QObject* parent, const QString& helperProgram, EspeakEngine::Clock helperClock)
    : SpeechVoice(parent),
      engine(std::make_unique<EspeakEngine>(mutex, progress, helperProgram, std::move(helperClock))),
      deviceStream(std::make_shared<SpeechAudioStream>()), outputStream(deviceStream),
      activeFormat(*AudioFormats::find(AudioFormats::k22kHz16BitMono)) {
    currentVoice = engine->voices().value(0);
    pumpTimer.setInterval(10);
    connect(&pumpTimer, &QTimer::timeout, this, [this] { pump(); });
}

QString EspeakVoice::defaultHelperProgram() {
    return helperProgramFor(QCoreApplication::applicationDirPath());
}

// A helper found in the program's own folder wins; otherwise the installed path is resolved
// against that folder and normalised.
QString EspeakVoice::helperProgramFor(const QString& folder) {
    const QDir programFolder(folder);
    const QString beside = programFolder.filePath(QStringLiteral("sayloom-speech"));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(programFolder.filePath(QStringLiteral(SAYLOOM_INSTALLED_HELPER)));
}

// purge runs before the engine is destroyed. It marks every utterance abandoned and clears the
// engine's jobs, so the engine's destructor can stop and join its thread.
EspeakVoice::~EspeakVoice() {
    pumpTimer.stop();
    purge();
    engine.reset();
}

bool EspeakVoice::fail(const QString& why) {
    lastError = why;
    return false;
}

// A non-empty refusal from the target both marks the target as failed and becomes lastError.
bool EspeakVoice::targetHolds(Utterance& u, qint64 bytes) {
    const QString refused = u.target->refusal(bytes);
    if (refused.isEmpty())
        return true;
    u.target->setFailure(refused);
    return fail(refused);
}

QList<AudioOutputToken> EspeakVoice::GetAudioOutputs() const {
    QList<AudioOutputToken> tokens;
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        tokens.append({d.id(), d.description()});
    return tokens;
}

bool EspeakVoice::setVoice(const VoiceToken& token) {
    for (const VoiceToken& v : engine->voices()) {
        if (v.id == token.id) {
            currentVoice = v;
            return true;
        }
    }
    return fail(QStringLiteral("没有这个语音：") + token.description);
}

// With no token, chosen stays a default QAudioDevice; either way, output goes back to the device
// stream.
bool EspeakVoice::setAudioOutput(const std::optional<AudioOutputToken>& token) {
    QAudioDevice chosen;
    if (token) {
        const QList<QAudioDevice> devices = QMediaDevices::audioOutputs();
        auto it = std::find_if(devices.begin(), devices.end(),
                               [&](const QAudioDevice& d) { return d.id() == token->id; });
        if (it == devices.end())
            return fail(QStringLiteral("没有这个音频输出设备：") + token->description);
        chosen = *it;
    }
    playout.setDevice(chosen);
    return setAudioOutputStream(deviceStream);
}

// When allowFormatChange is set, the stream is first forced to 22 kHz 16-bit mono. A device stream
// that playout cannot take is put back to the active format and rejected; file streams skip that
// check.
bool EspeakVoice::setAudioOutputStream(std::shared_ptr<SpeechAudioStream> stream) {
    if (!stream)
        return fail(QStringLiteral("没有输出流"));
    if (allowFormatChange)
        stream->setFormatType(AudioFormats::k22kHz16BitMono);
    if (!stream->isFile() && !playout.supports(stream->format())) {
        const QString rejected = stream->format().name();
        stream->setFormatType(activeFormat.type);
        return fail(QStringLiteral("音频输出设备不支持这种格式：") + rejected);
    }
    outputStream = std::move(stream);
    activeFormat = outputStream->format();
    return true;
}

void EspeakVoice::setRate(int value) {
    const int was = rate;
    // Only a real change, after clamping to the allowed range, makes the speech start again.
    rate = qBound(kRateMin, value, kRateMax);
    if (rate != was)
        respeakFromNextWord();
}

void EspeakVoice::setVolume(int value) {
    volume = qBound(0, value, kVolumeMax);
    playout.setVolume(volume);
}

void EspeakVoice::respeakFromNextWord() {
    {
        std::lock_guard lock(mutex);
        // Utterances not yet started simply take the new rate, because the engine reads the rate
        // when their job begins.
        for (const auto& q : queue) {
            if (!q->started)
                applyRate(rate, *q);
        }
        if (queue.empty())
            return;
        Utterance& u = *queue.front();
        // Only text that is playing on a device is respoken; WAV utterances and files keep the
        // rate they started with.
        if (!u.started || u.utf8.isEmpty() || u.target->isFile())
            return;
        // The first word not yet given to the device. The engine speaks again from the start of its
        // sentence; what it makes before the word is dropped, and the word follows on what the
        // device still has.
        const auto word = std::find_if(u.events.begin(), u.events.end(), [&](const PendingEvent& e) {
            // The first word whose audio has not yet been given to the device.
            return e.kind == PendingEvent::Kind::Word && e.offset >= u.sent;
        });
        if (word != u.events.end()) {
            u.respokenAt = std::clamp(word->offset, u.sent, u.end());
            u.respokenSentence = word->sentence;
            u.respokenWord = word->textPosition;
            // Voice marks up to and including this word count as done, so addEvent does not report
            // their voice changes a second time.
            u.marksDone =
                std::size_t(std::count_if(u.voiceMarks.begin(), u.voiceMarks.end(),
                                          [&](const VoiceMark& m) { return m.position <= word->position; }));
            // Events from this word on are dropped, because the engine reports them again.
            u.events.erase(word, u.events.end());
        } else if (u.respokenWord == 0 || u.respokenAt < u.sent) {
            // The engine has not got to the next word yet.
            return;
        }
        // Otherwise the engine has not got back to the word it was last sent to: it goes there again.
        restartSynthesis(u);
        u.failure.clear();
        // The bytes kept end at the word, so the engine's new audio follows on directly from what
        // the device still has.
        u.pcm.truncate(u.respokenAt - u.pcmStart);
        u.unsent = u.end() - u.sent;
        applyRate(rate, u);
        // The engine starts again at the word's sentence and drops its audio before respokenWord.
        engine->enqueue(queue.front(), u.respokenSentence, u.respokenAt, u.respokenWord);
    }
    progress.notify_all();
}

// Stream numbers grow by one for each utterance, which lets purge retire every earlier stream with
// a single threshold.
std::shared_ptr<Utterance> EspeakVoice::newUtterance(int flags) {
    auto u = std::make_shared<Utterance>();
    u->stream = nextStream++;
    u->voiceId = currentVoice.id;
    applyRate(rate, *u);
    // The device takes the volume as it plays, so that a change reaches speech under way.
    u->volume = outputStream->isFile() ? volume : kVolumeMax;
    u->speakPunctuation = (flags & SpeakFlag::NLPSpeakPunc) != 0;
    u->format = activeFormat;
    u->target = outputStream;
    return u;
}

// Purging comes before queueing. Empty text queues nothing and succeeds, and a call without Async
// waits with no time limit.
bool EspeakVoice::Speak(const QString& text, int flags) {
    lastError.clear();
    if (!engine->initializationError().isEmpty())
        return fail(engine->initializationError());
    if (flags & SpeakFlag::PurgeBeforeSpeak)
        purge();
    bool queued = true;
    if (flags & SpeakFlag::IsFilename) {
        queued = queueFile(text, flags);
    } else if (!text.isEmpty()) {
        queued = queueText(text, flags);
    }
    if (!queued)
        return false;
    if (!(flags & SpeakFlag::Async) && !WaitUntilDone(-1))
        return false;
    return true;
}

bool EspeakVoice::queueFile(const QString& path, int flags) {
    // A device or a pipe may never end or never answer: only a regular file is read.
    const QFileInfo info(path);
    // A path that exists but is not a regular file is reported differently from one that does not
    // exist.
    if (!info.isFile())
        return fail(ReadFailure::message(path, info.exists() ? TextFile::ReadFault::NotAFile
                                                             : TextFile::ReadFault::CannotOpen));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("无法打开文件：") + path);
    // A file counts as WAV when its first 12 bytes look like a WAV header or its name ends in
    // .wav.
    if (WavFile::looksLikeWav(file.peek(12)) || path.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive)) {
        file.close();
        return queueWav(path, flags);
    }
    file.close();
    TextFile::ReadFault fault{};
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, &fault);
    if (!bytes)
        return fail(ReadFailure::message(path, fault));
    if (bytes->isEmpty())
        return fail(QStringLiteral("文件是空的：") + path);
    if (!TextCodec::looksLikeText(*bytes))
        return fail(QStringLiteral("这不是文本文件：") + path);
    return queueText(TextCodec::decode(*bytes), flags);
}

bool EspeakVoice::queueText(const QString& text, int flags) {
    if (text.isEmpty())
        return true;
    std::shared_ptr<Utterance> u = newUtterance(flags);
    // IsNotXML overrides IsXML.
    u->markup = (flags & SpeakFlag::IsXML) && !(flags & SpeakFlag::IsNotXML);
    EngineText engineText = SpeechMarkup::plain(text);
    if (u->markup) {
        const QList<VoiceToken>& voices = engine->voices();
        // If the current voice is not listed, current ends up equal to the number of voices.
        int current = 0;
        while (current < voices.size() && voices[current].id != currentVoice.id)
            ++current;
        engineText = SpeechMarkup::translate(text, voices, current);
    }
    // The engine reads its text up to the first NUL; a blank in its place keeps every position.
    engineText.text.replace(QChar(u'\0'), u' ');
    // A target that cannot hold even the least size estimate is refused before anything is queued.
    if (!targetHolds(*u, leastBytes(engineText.text, *u)))
        return false;
    u->utf8 = engineText.text.toUtf8();
    u->map = std::move(engineText.map);
    u->voiceMarks = std::move(engineText.voiceMarks);
    {
        std::lock_guard lock(mutex);
        queue.push_back(u);
        // A new text starts at sentence 1 and byte offset 0.
        engine->enqueue(u, 1, 0);
    }
    startPump();
    return true;
}

bool EspeakVoice::queueWav(const QString& path, int flags) {
    QString why;
    std::unique_ptr<WavFile> wav = WavFile::open(path, why);
    if (!wav)
        return fail(why + QStringLiteral("：") + path);
    std::shared_ptr<Utterance> u = newUtterance(flags);
    // Frames after resampling: for example, 88200 frames left at 44100 Hz, in a 22050 Hz format,
    // come to 44100 frames.
    const qint64 frames = wav->framesLeft() * u->format.sampleRate / wav->sampleRate();
    if (!targetHolds(*u, frames * u->format.bytesPerFrame()))
        return false;
    // The converter resamples from the file's rate, and no engine job is queued; playWav reads the
    // file as the device needs it.
    u->engineRate = wav->sampleRate();
    u->wav = std::move(wav);
    {
        std::lock_guard lock(mutex);
        queue.push_back(u);
    }
    startPump();
    return true;
}

void EspeakVoice::purge() {
    {
        std::lock_guard lock(mutex);
        for (const auto& u : queue) {
            // Raising the generation abandons the engine's work on these utterances. Files get a
            // failure so that their output is known to be incomplete.
            ++u->generation;
            if (u->target->isFile() && u->target->failure().isEmpty())
                u->target->setFailure(QStringLiteral("语音被清除，声音文件不完整"));
        }
        queue.clear();
        engine->clearJobs();
        // Notices that are still queued for streams below this number are dropped by deliver.
        firstLiveStream = nextStream;
    }
    progress.notify_all();
    // pumping is held while the device stops, so a timer slot that runs during the stop does not
    // pump.
    const PumpHold hold(pumping);
    playout.stop();
}

bool EspeakVoice::Pause() {
    paused = true;
    playout.setPaused(true);
    return true;
}

bool EspeakVoice::Resume() {
    paused = false;
    playout.setPaused(false);
    return true;
}

std::optional<int> EspeakVoice::Skip(const QString& type, int count) {
    if (type.compare(u"Sentence", Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("只能按句跳过"));
        return std::nullopt;
    }
    // The device count is read before the lock is taken.
    const qint64 played = playout.heard();
    std::shared_ptr<Utterance> u;
    int skipped = 0;
    {
        std::lock_guard lock(mutex);
        // Returns 0 when nothing is speaking yet, or when the front utterance is a WAV file.
        if (queue.empty() || !queue.front()->started || queue.front()->utf8.isEmpty())
            return 0;
        u = queue.front();
        // For example, sentence 3 with count -5 clamps to target 1, so skipped is -2.
        const int target = int(std::clamp(qint64(u->sentence) + count, qint64(1), qint64(INT_MAX)));
        skipped = target - u->sentence;
        // A device counts as heard what it has actually played; a file counts everything it was
        // sent.
        const qint64 heard = u->target->isFile() ? u->sent : u->runStart + played;
        restartSynthesis(*u);
        u->events.clear();
        u->unsent = 0;
        u->pcm.clear();
        u->pcmStart = heard;
        u->sent = heard;
        u->sentence = target;
        u->respokenWord = 0;
        // sent, pcmStart and runStart all move to the heard point, so the new sentence's audio is
        // laid down right after what was heard.
        u->runStart = heard;
        engine->enqueue(u, target, heard);
    }
    progress.notify_all();
    if (!u->target->isFile()) {
        const PumpHold hold(pumping);
        playout.start(u->format);
    }
    return skipped;
}

// WaitUntilDone pumps itself, so it works without the event loop running; a negative limit means
// wait forever.
bool EspeakVoice::WaitUntilDone(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        pump();
        {
            std::unique_lock lock(mutex);
            if (queue.empty())
                return true;
            // A paused voice would never finish what it plays.
            if (paused && !queue.front()->target->isFile())
                return fail(QStringLiteral("语音已暂停"));
            if (milliseconds >= 0 && timer.elapsed() >= milliseconds)
                return fail(QStringLiteral("等待超时"));
            progress.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
}

void EspeakVoice::startPump() {
    if (!pumpTimer.isActive())
        pumpTimer.start();
}

void EspeakVoice::pump() {
    // Audio calls may run the event loop, and with it this timer's slot.
    if (pumping)
        return;
    {
        const PumpHold hold(pumping);
        feedQueue();
    }
    deliver();
}

// Processes utterances at the front of the queue, moving on to the next only after one has
// finished.
void EspeakVoice::feedQueue() {
    for (;;) {
        std::shared_ptr<Utterance> u;
        std::vector<std::int16_t> raw;
        bool synthesized = false;
        {
            std::lock_guard lock(mutex);
            if (queue.empty())
                break;
            u = queue.front();
            // Swapping takes the samples out under the lock, and the engine fills an empty vector
            // meanwhile.
            raw.swap(u->raw);
            synthesized = u->synthesized;
        }
        qint64 heard = 0;
        if (u->wav) {
            heard = playWav(*u);
            synthesized = u->flushed;
        } else {
            // Converting and writing happen outside the lock, beside the engine's synthesis, in
            // slices small enough to stay in the cache.
            std::size_t at = 0;
            // The loop runs once even when raw is empty, so a finished synthesis still gets
            // flushed and the device still gets fed.
            do {
                const std::size_t n = std::min(kSlice, raw.size() - at);
                // Only the final slice of a finished synthesis flushes the converter.
                convert(*u, raw.data() + at, n, synthesized && at + n == raw.size());
                heard = feed(*u);
                at += n;
            } while (at < raw.size());
        }
        bool finished = false;
        {
            std::lock_guard lock(mutex);
            // A file that refuses more audio ends the utterance; the engine stops making it.
            const bool refused = u->target->isFile() && !u->target->failure().isEmpty();
            if (refused)
                ++u->generation;
            // A text is finished once synthesis is complete, the converter is flushed, every byte
            // has been sent and the device has played up to the end.
            finished = refused || (synthesized && u->flushed && u->sent == u->end() && heard >= u->end());
            collectEvents(*u, heard, finished && !refused);
            // The queue may have changed while the lock was released, for example by a purge.
            if (queue.empty() || queue.front() != u)
                break;
            if (finished) {
                if (!refused && !u->failure.isEmpty())
                    u->target->setFailure(u->failure);
                const int stream = u->stream;
                const qint64 end = u->end();
                // EndStream is queued behind the stream's last events, so listeners see them
                // first.
                notices.push_back({stream, [this, stream, end] { emit EndStream(stream, end); }});
                queue.pop_front();
            }
        }
        progress.notify_all();
        if (!finished)
            break;
    }
    bool idle = false;
    {
        std::lock_guard lock(mutex);
        idle = queue.empty();
    }
    // With nothing queued, the timer and the device stop until the next startPump.
    if (idle) {
        pumpTimer.stop();
        playout.stop();
    }
}

qint64 EspeakVoice::playWav(Utterance& u) {
    // A file takes everything at once; the device gets half a second ahead of what it plays.
    qint64 heard = feed(u);
    std::vector<std::int16_t> block;
    while (!u.flushed && u.target->failure().isEmpty() &&
           (u.target->isFile() || u.end() - u.sent < u.format.bytesPerSecond() / 2)) {
        block.clear();
        u.wav->read(kSlice, block);
        convert(u, block.data(), block.size(), u.wav->atEnd());
        heard = feed(u);
    }
    return heard;
}

// An empty call does nothing unless it is the last one and the converter has not yet been flushed.
void EspeakVoice::convert(Utterance& u, const std::int16_t* samples, std::size_t count, bool last) {
    if (count == 0 && (!last || u.flushed))
        return;
    // Created lazily from engineRate, so the reset in restartSynthesis gives the next audio a
    // fresh converter.
    if (!u.converter)
        u.converter = std::make_unique<SampleConverter>(u.engineRate, u.format);
    if (count > 0)
        u.converter->convert(samples, count, u.pcm);
    if (last && !u.flushed) {
        u.converter->finish(u.pcm);
        u.flushed = true;
    }
}

qint64 EspeakVoice::feed(Utterance& u) {
    if (!u.started) {
        u.started = true;
        const int stream = u.stream;
        // StartStream is queued on the first feed, before any of the stream's events.
        notices.push_back({stream, [this, stream] { emit StartStream(stream, 0); }});
        if (!u.target->isFile()) {
            playout.start(u.format);
            u.runStart = u.sent;
        }
    }
    const qint64 from = u.sent - u.pcmStart;
    qint64 heard = 0;
    if (u.target->isFile()) {
        u.target->write(from == 0 ? u.pcm : u.pcm.mid(from));
        u.sent = u.end();
        heard = u.sent;
    } else {
        // The device may take only part of the bytes; sent advances only by what it took.
        u.sent += playout.write(u.pcm.constData() + from, u.pcm.size() - from);
        heard = u.runStart + playout.heard();
    }
    // pcm keeps only the unsent bytes, and pcmStart is the utterance offset of its first byte.
    if (u.sent == u.end())
        u.pcm.resize(0);
    else
        u.pcm.remove(0, u.sent - u.pcmStart);
    u.pcmStart = u.sent;
    u.unsent = u.end() - u.sent;
    return heard;
}

void EspeakVoice::collectEvents(Utterance& u, qint64 heard, bool all) {
    const int stream = u.stream;
    // A long text has tens of thousands of phonemes; nobody listening, nothing to queue.
    static const QMetaMethod phonemeSignal = QMetaMethod::fromSignal(&SpeechVoice::Phoneme);
    // Whether anything is connected to the phoneme signal is checked once per call.
    const bool phonemes = isSignalConnected(phonemeSignal);
    // With all set, every remaining event is released whatever its offset.
    while (!u.events.empty() && (all || u.events.front().offset <= heard)) {
        const PendingEvent e = std::move(u.events.front());
        u.events.pop_front();
        switch (e.kind) {
        case PendingEvent::Kind::Word:
            notices.push_back(
                {stream, [this, stream, e] { emit Word(stream, e.offset, e.position, e.length); }});
            break;
        case PendingEvent::Kind::Sentence:
            u.sentence = e.sentence;
            notices.push_back(
                {stream, [this, stream, e] { emit Sentence(stream, e.offset, e.position, e.length); }});
            break;
        case PendingEvent::Kind::Phoneme:
            if (phonemes)
                notices.push_back({stream, [this, stream, e] { emit Phoneme(stream, e.offset, e.phoneme); }});
            break;
        case PendingEvent::Kind::VoiceChange: {
            const VoiceToken token = engine->voices().value(e.voiceIndex);
            notices.push_back(
                {stream, [this, stream, e, token] { emit VoiceChange(stream, e.offset, token); }});
            break;
        }
        }
    }
}

void EspeakVoice::deliver() {
    // A handler that waits on the voice pumps again; the outer loop keeps the order.
    if (delivering)
        return;
    delivering = true;
    while (!notices.empty()) {
        Notice n = std::move(notices.front());
        notices.pop_front();
        // Notices for streams that were purged after being queued are dropped.
        if (n.stream >= firstLiveStream)
            n.emitIt();
    }
    delivering = false;
}
