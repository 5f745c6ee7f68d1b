/*
 * Redirects the program folder and TMPDIR to two temporary folders while an object lives and puts
 * both back when it is destroyed.
 */
#include "tests/support/TempFolder.h"

#include "platform/core/ProgramFolder.h"

#include <QFile>

// The old TMPDIR and whether it was set at all are read before the body changes it, so the
// destructor can unset it rather than leave it empty.
TempFolder::TempFolder() : formerTemp(qgetenv("TMPDIR")), hadTemp(qEnvironmentVariableIsSet("TMPDIR")) {
    ProgramFolder::setOverride(dir.path());
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
}

TempFolder::~TempFolder() {
    if (hadTemp)
        qputenv("TMPDIR", formerTemp);
    else
        qunsetenv("TMPDIR");
    ProgramFolder::setOverride({});
}

void TempFolder::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempFolder::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixturePath(const QString& relative) {
    return qEnvironmentVariable("PHONEXA_SOURCE_DIR", QStringLiteral(PHONEXA_SOURCE_DIR)) +
           QStringLiteral("/tests/fixtures/") + relative;
}
