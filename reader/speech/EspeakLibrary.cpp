/*
 * Wraps the process's one espeak-ng library. A process-wide atomic flag lets only one Claim exist
 * at a time. The library is initialised once, in synchronous mode with phoneme events, and its
 * callback is registered then. speak sets the voice and parameters and synthesises on the calling
 * thread. The callback reaches that call's sink through a thread-local pointer that is set only
 * for the duration of espeak_Synth, and it turns each step's events into EngineEvents before
 * handing over the samples.
 */
#include "reader/speech/EspeakLibrary.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <cstring>

namespace {

// The callback runs on the thread that called espeak_Synth.
thread_local const EspeakLibrary::Sink* activeSink = nullptr;

// Returning 1 tells espeak to stop. That happens when no sink is active on this thread, or when
// the sink returns false; 0 lets the synthesis go on.
int synthCallback(short* wav, int count, espeak_EVENT* events) {
    if (!activeSink)
        return 1;
    std::vector<EngineEvent> step;
    // Any other event type is skipped by the continue, so the sink only ever sees word, sentence
    // and phoneme events.
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        EngineEvent ev;
        switch (e->type) {
        case espeakEVENT_WORD:
            ev.kind = EngineEvent::Kind::Word;
            break;
        case espeakEVENT_SENTENCE:
            ev.kind = EngineEvent::Kind::Sentence;
            break;
        case espeakEVENT_PHONEME:
            ev.kind = EngineEvent::Kind::Phoneme;
            // The phoneme name sits in a fixed-size array that need not end in a NUL; strnlen
            // stops at the array's size.
            ev.phoneme = QByteArray(e->id.string, qsizetype(strnlen(e->id.string, sizeof e->id.string)));
            break;
        default:
            continue;
        }
        ev.audioMs = e->audio_position;
        ev.textPosition = e->text_position;
        ev.length = e->length;
        if (ev.kind != EngineEvent::Kind::Phoneme)
            ev.number = e->id.number;
        step.push_back(std::move(ev));
    }
    // A null buffer or a count of zero or less is passed on as zero samples, so the step's events
    // still reach the sink.
    const bool more = (*activeSink)(step, wav, wav && count > 0 ? std::size_t(count) : 0);
    return more ? 0 : 1;
}

} // namespace

namespace EspeakLibrary {

namespace {
std::atomic<bool>& held() {
    static std::atomic<bool> flag{false};
    return flag;
}
} // namespace

std::unique_ptr<Claim> Claim::take() {
    // exchange tests and sets in one atomic step: of two callers racing here, only the one that
    // saw false gets a Claim.
    if (held().exchange(true))
        return nullptr;
    return std::unique_ptr<Claim>(new Claim);
}

Claim::~Claim() {
    held() = false;
}

int Claim::initialize() {
    // The function-local static runs the lambda once per process. Later calls, even through a new
    // Claim, return the same rate, and they return 0 again if the first attempt failed.
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr,
                                        espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        if (r <= 0)
            return 0;
        espeak_SetSynthCallback(synthCallback);
        return r;
    }();
    return rate;
}

void Claim::speak(const SynthesisRequest& request, const Sink& sink) {
    espeak_SetVoiceByName(request.voiceId.toUtf8().constData());
    espeak_SetParameter(espeakRATE, request.wordsPerMinute, 0);
    espeak_SetParameter(espeakWORDGAP, request.wordGap, 0);
    espeak_SetParameter(espeakVOLUME, request.volume, 0);
    espeak_SetParameter(espeakPUNCTUATION, request.speakPunctuation ? espeakPUNCT_ALL : espeakPUNCT_NONE, 0);
    // The size passed counts the NUL that ends the UTF-8 bytes.
    const unsigned flags = espeakCHARS_UTF8 | espeakENDPAUSE | (request.markup ? espeakSSML : 0u);
    activeSink = &sink;
    espeak_Synth(request.utf8.constData(), std::size_t(request.utf8.size()) + 1,
                 request.fromSentence > 1 ? unsigned(request.fromSentence) : 0u, POS_SENTENCE, 0, flags,
                 nullptr, nullptr);
    activeSink = nullptr;
}

} // namespace EspeakLibrary
