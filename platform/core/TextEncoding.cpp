/*
 * Works out a text file's encoding from its byte-order mark or, failing that, from its bytes, and
 * encodes text back with the same mark. decode and Decoder skip the mark, encode puts it first,
 * and encodeUnmarked serves the parts of a file that follow a mark already written.
 */
#include "platform/core/TextEncoding.h"

#include "platform/core/Ansi.h"

#include <QStringEncoder>

namespace TextEncoding {

std::optional<Encoding> markedEncoding(QByteArrayView bytes) {
    // The UTF-8 mark is tested first; the two UTF-16 marks differ in their first byte, so the
    // order of those two tests does not matter.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8Bom;
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16Le;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16Be;
    return std::nullopt;
}

QByteArray mark(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF");
    case Encoding::Utf16Le:
        return QByteArray("\xFF\xFE");
    case Encoding::Utf16Be:
        return QByteArray("\xFE\xFF");
    case Encoding::Utf8:
    case Encoding::Ansi:
        break;
    }
    return {};
}

namespace {

QStringDecoder decoderFor(Encoding encoding) {
    // With Stateless, nothing carries from one call to the next, so each part given to a Decoder
    // is decoded on its own.
    constexpr auto flags = QStringDecoder::Flag::Stateless;
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return QStringDecoder(QStringConverter::Utf8, flags);
    case Encoding::Utf16Le:
        return QStringDecoder(QStringConverter::Utf16LE, flags);
    case Encoding::Utf16Be:
        return QStringDecoder(QStringConverter::Utf16BE, flags);
    case Encoding::Ansi:
        break;
    }
    return QStringDecoder(Ansi::kName, flags);
}

} // namespace

Decoder::Decoder(Encoding encoding) : decoder(decoderFor(encoding)) {}

QByteArray encodeUnmarked(const QString& text, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return text.toUtf8();
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        QStringEncoder encoder(encoding == Encoding::Utf16Le ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE);
        return encoder.encode(text);
    }
    case Encoding::Ansi:
        break;
    }
    return Ansi::encode(text);
}

Decoded decode(const QByteArray& bytes) {
    if (const std::optional<Encoding> marked = markedEncoding(bytes))
        return {Decoder(*marked)(QByteArrayView(bytes).sliced(mark(*marked).size())), *marked};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are decoded whole in the ANSI code page instead; empty bytes
    // and pure ASCII bytes count as UTF-8.
    if (utf8.hasError())
        return {Ansi::decode(bytes), Encoding::Ansi};
    return {std::move(text), Encoding::Utf8};
}

QByteArray encode(const QString& text, Encoding encoding) {
    return mark(encoding) + encodeUnmarked(text, encoding);
}

} // namespace TextEncoding
