#pragma once

#include <QByteArray>
#include <QString>

// The system ANSI code page of the program's text files: GB18030, a lossless superset of GBK.
namespace Ansi {

// The code page's name for Qt's string converters.
inline constexpr char kName[] = "GB18030";

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

} // namespace Ansi
