#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder that also serves as the program folder while it lives. What the code under
// test puts in the temporary folder (TMPDIR) goes into a second folder of its own, removed with it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir;
    QTemporaryDir temp;
    QByteArray formerTemp;
    bool hadTemp;
};

// A fixture file from tests/fixtures.
QString fixturePath(const QString& relative);
