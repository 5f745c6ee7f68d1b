/*
 * Writes audio to a WAV file through a QSaveFile. Open creates the file and writes a 44-byte
 * header with zero sizes. write appends sample bytes and counts them, refusing any that would take
 * the data past maxDataBytes. Close pads an odd data chunk with one byte, rewrites the header with
 * the real sizes and commits the file. After any failure Close cancels the save instead, and
 * discard cancels without committing. The format is taken once, at Open, so the header rewritten
 * at Close describes the same format as the first.
 */
#include "reader/speech/SpFileStream.h"

#include "platform/core/TextFile.h"

#include <QSaveFile>
#include <QtEndian>

namespace {
constexpr int kHeaderBytes = 44;

void put32(QByteArray& b, quint32 v) {
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void put16(QByteArray& b, quint16 v) {
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}
} // namespace

// The cap asked for is lowered to kMaxDataBytes when it is larger.
SpFileStream::SpFileStream(qint64 maxDataBytes) : maxDataBytes(qMin(maxDataBytes, kMaxDataBytes)) {}
SpFileStream::~SpFileStream() = default;

std::optional<quint32> SpFileStream::riffSize(qint64 dataBytes) {
    // A chunk of odd size is padded to an even one.
    const qint64 size = 36 + dataBytes + (dataBytes & 1);
    if (dataBytes < 0 || size > 0xFFFFFFFFLL)
        return std::nullopt;
    return quint32(size);
}

QString SpFileStream::refusal(qint64 bytes) const {
    if (bytes <= maxDataBytes)
        return {};
    return QStringLiteral("声音数据会超过 WAV 文件 4 GB 的大小上限。请选用较小的输出格式"
                          "（较低的采样率、8 位或单声道）再保存，或把文字分成几段分别保存。");
}

QByteArray SpFileStream::header(quint32 bytes) const {
    QByteArray h;
    h.reserve(kHeaderBytes);
    h.append("RIFF", 4);
    put32(h, riffSize(bytes).value_or(0));
    h.append("WAVEfmt ", 8);
    put32(h, 16);
    put16(h, 1);
    put16(h, quint16(openFormat.channels));
    put32(h, quint32(openFormat.sampleRate));
    put32(h, quint32(openFormat.bytesPerSecond()));
    put16(h, quint16(openFormat.bytesPerFrame()));
    put16(h, quint16(openFormat.bitsPerSample));
    h.append("data", 4);
    put32(h, bytes);
    return h;
}

bool SpFileStream::Open(const QString& fileName, int mode) {
    if (mode != SSFMCreateForWrite || file || fileName.isEmpty())
        return false;
    auto target = std::make_unique<QSaveFile>(fileName);
    if (!target->open(QIODevice::WriteOnly))
        return false;
    openFormat = format();
    dataBytes = 0;
    failed = false;
    setFailure({});
    file = std::move(target);
    // An empty write puts only the header in, so a failed header write makes Open return false.
    write({});
    return !failed;
}

void SpFileStream::write(const QByteArray& bytes) {
    if (!file || failed)
        return;
    // The placeholder header is written only while the file is still empty.
    if (dataBytes == 0 && file->pos() == 0 && file->write(header(0)) != kHeaderBytes)
        failed = true;
    if (const QString refused = refusal(dataBytes + bytes.size()); !refused.isEmpty()) {
        setFailure(refused);
        failed = true;
        return;
    }
    if (!bytes.isEmpty() && file->write(bytes) != bytes.size())
        failed = true;
    dataBytes += bytes.size();
}

bool SpFileStream::Close() {
    if (!file)
        return false;
    std::unique_ptr<QSaveFile> closing = std::move(file);
    // The pad byte is not added to dataBytes; riffSize counts it and the data chunk's own size
    // leaves it out.
    if ((dataBytes & 1) && closing->write("", 1) != 1)
        failed = true;
    // The header is rewritten only after every check has passed, and the save is cancelled
    // otherwise.
    if (failed || !failure().isEmpty() || !riffSize(dataBytes) || !closing->seek(0) ||
        closing->write(header(quint32(dataBytes))) != kHeaderBytes) {
        closing->cancelWriting();
        return false;
    }
    return TextFile::commit(*closing);
}

void SpFileStream::discard() {
    if (file)
        file->cancelWriting();
    file.reset();
}
