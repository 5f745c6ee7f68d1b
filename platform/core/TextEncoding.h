#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

// The encodings a text file is read in, so that it can be written back in the same one.
namespace TextEncoding {

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Ansi };

struct Decoded {
    QString text;
    Encoding encoding = Encoding::Ansi;
};

// A UTF-8, UTF-16LE or UTF-16BE byte-order mark decides; else UTF-8 when the bytes are valid UTF-8,
// else the ANSI code page. The mark is not part of the text.
Decoded decode(const QByteArray& bytes);

// The text in `encoding`, with its byte-order mark where it had one.
QByteArray encode(const QString& text, Encoding encoding);

// The encoding whose byte-order mark starts the bytes, if one does.
std::optional<Encoding> markedEncoding(QByteArrayView bytes);
// The byte-order mark of `encoding`; empty for those without one.
QByteArray mark(Encoding encoding);
// Text in `encoding` without its mark: for the parts of a file after its mark.
QByteArray encodeUnmarked(const QString& text, Encoding encoding);

// Decodes parts of a file after its mark, each part on its own; one decoder serves any number of parts.
class Decoder {
public:
    explicit Decoder(Encoding encoding);
    QString operator()(QByteArrayView bytes) { return decoder.decode(bytes); }

private:
    QStringDecoder decoder;
};

} // namespace TextEncoding
