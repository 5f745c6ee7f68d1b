/*
 * Implements AudioPlayout on Qt's QAudioSink in push mode, or on an elapsed-time clock when the
 * device is missing or refuses the format. start opens a run, write pushes bytes up to a 250 ms
 * buffer, heard reports how far playback has got, and stop ends the run. stop resets written,
 * heardMs and running together, so each run counts from zero.
 */
#include "reader/speech/AudioPlayout.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// With 32000 bytes per second this gives an 8000-byte buffer.
constexpr int kBufferMs = 250;

QAudioFormat qtFormat(const AudioFormat& f) {
    QAudioFormat q;
    q.setSampleRate(f.sampleRate);
    q.setChannelCount(f.channels);
    // Any width other than 8 bits is played as signed 16-bit.
    q.setSampleFormat(f.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return q;
}

} // namespace

AudioPlayout::AudioPlayout() = default;
AudioPlayout::~AudioPlayout() {
    stop();
}

void AudioPlayout::setDevice(const QAudioDevice& chosen) {
    device = chosen;
}

QAudioDevice AudioPlayout::currentDevice() const {
    return device.isNull() ? QMediaDevices::defaultAudioOutput() : device;
}

bool AudioPlayout::supports(const AudioFormat& f) const {
    const QAudioDevice d = currentDevice();
    // No device at all counts as support, because the clock can keep time for any format.
    return d.isNull() || d.isFormatSupported(qtFormat(f));
}

void AudioPlayout::start(const AudioFormat& f) {
    stop();
    format = f;
    // A sink may run the event loop while it starts; it becomes this object's only once it runs.
    std::unique_ptr<QAudioSink> fresh;
    QIODevice* freshIo = nullptr;
    const QAudioDevice d = currentDevice();
    if (!d.isNull() && d.isFormatSupported(qtFormat(f))) {
        fresh = std::make_unique<QAudioSink>(d, qtFormat(f));
        fresh->setBufferSize(f.bytesPerSecond() * kBufferMs / 1000);
        fresh->setVolume(volume);
        freshIo = fresh->start();
        // A sink that fails to start is dropped, and the run falls back to the clock.
        if (!freshIo || fresh->error() != QAudio::NoError) {
            fresh.reset();
            freshIo = nullptr;
        } else if (paused) {
            fresh->suspend();
        }
    }
    // Starting the sink may run the event loop and re-enter this object, so a second stop clears
    // whatever that left before the new sink is taken.
    stop();
    sink = std::move(fresh);
    io = freshIo;
    running = true;
    // The clock runs for every run, but it is read only when there is no sink.
    clock.start();
}

void AudioPlayout::stop() {
    // Stopping a sink may run the event loop: this object is stopped before that.
    std::unique_ptr<QAudioSink> old = std::move(sink);
    io = nullptr;
    written = 0;
    heardMs = 0;
    running = false;
    if (old)
        old->stop();
}

qint64 AudioPlayout::clockBytes() const {
    // For example, 400 ms heard before a pause plus 100 ms since the restart at 16 kHz with 2-byte
    // frames gives 8000 frames, which is 16000 bytes.
    const qint64 ms = heardMs + (paused || !running ? 0 : clock.elapsed());
    const qint64 frames = ms * format.sampleRate / 1000;
    return frames * format.bytesPerFrame();
}

qint64 AudioPlayout::write(const char* data, qint64 size) {
    if (!running || size <= 0)
        return 0;
    qint64 room = 0;
    if (sink) {
        room = sink->bytesFree();
    } else {
        // Without a sink, writing may run at most 250 ms ahead of what the clock says has been
        // heard.
        room = clockBytes() + qint64(format.bytesPerSecond()) * kBufferMs / 1000 - written;
    }
    // Rounded down to whole frames: a room of 8001 bytes with 2-byte frames becomes 8000.
    room -= room % format.bytesPerFrame();
    const qint64 take = qMin(size, qMax<qint64>(room, 0));
    if (take <= 0)
        return 0;
    // Without a sink the bytes are counted as taken at once.
    const qint64 done = sink ? io->write(data, take) : take;
    if (done > 0)
        written += done;
    return qMax<qint64>(done, 0);
}

qint64 AudioPlayout::heard() const {
    if (!running)
        return 0;
    if (!sink)
        return qMin(written, clockBytes());
    // The sink going idle means it played everything it was given.
    if (sink->state() == QAudio::IdleState)
        return written;
    // processedUSecs is turned into frames and then bytes, and capped at what was written.
    const qint64 frames = sink->processedUSecs() * format.sampleRate / 1000000;
    return qMin(written, frames * format.bytesPerFrame());
}

void AudioPlayout::setPaused(bool on) {
    if (on == paused)
        return;
    // In clock mode, pausing adds the time played so far to heardMs, and resuming restarts the
    // clock from zero.
    if (!sink && running) {
        if (on)
            heardMs += clock.elapsed();
        else
            clock.start();
    }
    paused = on;
    if (sink) {
        if (on)
            sink->suspend();
        else
            sink->resume();
    }
}

void AudioPlayout::setVolume(int percent) {
    // Out-of-range values are clamped, so 150 gives 1.0 and -5 gives 0.0; the value is also kept
    // for the next sink.
    volume = qBound(0, percent, 100) / 100.0;
    if (sink)
        sink->setVolume(volume);
}
