#pragma once

#include "platform/core/TextFile.h"

#include <QString>

// Real English prose: the program's licence text, repeated and cut at a line end after `characters`
// characters, with CR LF line ends. Empty when the file cannot be read.
inline QString realEnglishText(qsizetype characters) {
    const std::optional<QByteArray> bytes = TextFile::readBytes(QStringLiteral(BENCH_REAL_TEXT));
    if (!bytes || bytes->isEmpty())
        return {};
    QString licence = QString::fromUtf8(*bytes);
    licence.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    QString text;
    text.reserve(characters + licence.size());
    while (text.size() < characters)
        text += licence;
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), characters);
    text.truncate(end < 0 ? text.size() : end + 2);
    return text;
}
