/*
 * Converts between text and the bytes of the code page named by kName, using a new Qt converter
 * for each call.
 */
#include "platform/core/Ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Ansi {

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

QByteArray encode(const QString& text) {
    QStringEncoder encoder(kName);
    return encoder.encode(text);
}

} // namespace Ansi
