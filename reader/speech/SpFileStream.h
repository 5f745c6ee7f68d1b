#pragma once

#include "reader/speech/SpeechAudioStream.h"

#include <QString>

#include <memory>
#include <optional>

class QSaveFile;

// A RIFF WAV file in the stream's format. The file appears under its name only when Close
// succeeds, so a failed export never destroys an older file of that name.
class SpFileStream final : public SpeechAudioStream {
public:
    static constexpr int SSFMCreateForWrite = 3;
    // The largest data chunk whose RIFF sizes, padding included, fit in 32 bits.
    static constexpr qint64 kMaxDataBytes = 0xFFFFFFFFLL - 36 - 1;

    // The RIFF chunk's size for a data chunk of `dataBytes`, or nothing when it does not fit.
    static std::optional<quint32> riffSize(qint64 dataBytes);

    // `maxDataBytes` below the format's limit lets a test reach it.
    explicit SpFileStream(qint64 maxDataBytes = kMaxDataBytes);
    ~SpFileStream() override;

    // Only create-for-write is supported; false when the file cannot be created.
    bool Open(const QString& fileName, int mode = SSFMCreateForWrite);
    // Finishes the header and puts the file in place; false when that fails or the stream did not
    // get all of its audio.
    bool Close();
    // Ends the stream without a file; the temporary file goes at once.
    void discard();
    bool isOpen() const { return file != nullptr; }

    bool isFile() const override { return true; }
    // Audio that would take the file past its size limit is refused, and the stream fails.
    void write(const QByteArray& bytes) override;
    QString refusal(qint64 bytes) const override;

private:
    QByteArray header(quint32 dataBytes) const;

    qint64 maxDataBytes;
    std::unique_ptr<QSaveFile> file;
    AudioFormat openFormat;
    qint64 dataBytes = 0;
    bool failed = false;
};
