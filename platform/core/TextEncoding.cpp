#include "platform/core/TextEncoding.h"

#include "platform/core/Ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace TextEncoding {

std::optional<Encoding> markedEncoding(QByteArrayView bytes) {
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

QString decodeUnmarked(QByteArrayView bytes, Encoding encoding) {
    const auto as = [bytes](QStringConverter::Encoding e) {
        QStringDecoder decoder(e, QStringDecoder::Flag::Stateless);
        return QString(decoder.decode(bytes));
    };
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return as(QStringConverter::Utf8);
    case Encoding::Utf16Le:
        return as(QStringConverter::Utf16LE);
    case Encoding::Utf16Be:
        return as(QStringConverter::Utf16BE);
    case Encoding::Ansi:
        break;
    }
    return Ansi::decode(bytes.toByteArray());
}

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
        return {decodeUnmarked(QByteArrayView(bytes).sliced(mark(*marked).size()), *marked), *marked};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return {Ansi::decode(bytes), Encoding::Ansi};
    return {std::move(text), Encoding::Utf8};
}

QByteArray encode(const QString& text, Encoding encoding) {
    return mark(encoding) + encodeUnmarked(text, encoding);
}

} // namespace TextEncoding
