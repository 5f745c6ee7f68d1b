/*
 * Runs as a child process: decodes one synthesis request read whole from stdin, speaks it with
 * espeak-ng, and writes the samples and engine events to stdout in blocks, then an end frame. Exit
 * code 2 means stdin, stdout or the request is unusable, 3 that the engine did not start, 1 that a
 * write failed, and 0 that all went out.
 */
#include "reader/speech/SynthesisWorker.h"

#include "reader/speech/EspeakLibrary.h"

#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

int runSynthesisWorker() {
    QFile input;
    QFile output;
    if (!input.open(stdin, QIODevice::ReadOnly) ||
        !output.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    const std::optional<SynthesisRequest> request = SynthesisRequest::decode(input.readAll());
    if (!request) {
        std::fputs("sayloom-speech: the request is not readable\n", stderr);
        return 2;
    }
    const std::unique_ptr<EspeakLibrary::Claim> library = EspeakLibrary::Claim::take();
    if (!library || library->initialize() <= 0) {
        std::fputs("sayloom-speech: espeak-ng does not start\n", stderr);
        return 3;
    }
    // A larger pipe and frames of a second's audio keep the two processes from waking each other
    // for every step of the engine.
    constexpr int kPipeBytes = 1 << 20;
    (void)fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeBytes);
    const std::size_t frameSamples = std::size_t(library->initialize());
    std::vector<EngineEvent> events;
    std::vector<std::int16_t> samples;
    bool written = true;
    // After one failed write no later one is tried, and every result stays false.
    const auto write = [&](const QByteArray& frame) {
        written = written && output.write(frame) == frame.size();
        return written;
    };
    const auto flush = [&] {
        const bool ok = write(SynthesisFrames::block(events, samples.data(), samples.size()));
        events.clear();
        samples.clear();
        return ok;
    };
    library->speak(*request, [&](const std::vector<EngineEvent>& stepEvents, const std::int16_t* stepSamples,
                                 std::size_t count) {
        events.insert(events.end(), stepEvents.begin(), stepEvents.end());
        samples.insert(samples.end(), stepSamples, stepSamples + count);
        // Steps gather until at least frameSamples samples are held, so a block can run over by
        // one step; the callback then returns the flush's result, false after a failed write.
        return samples.size() < frameSamples || flush();
    });
    // The remainder goes out as a last block, then the end frame.
    return flush() && write(SynthesisFrames::end()) ? 0 : 1;
}
