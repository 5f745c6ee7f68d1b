#pragma once

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// Points the user's data folder ($XDG_DATA_HOME) at a temporary folder while it lives, with the
// standard paths out of test mode, and restores both afterwards.
class UserDataFolder {
public:
    UserDataFolder()
        : oldValue(qgetenv("XDG_DATA_HOME")), wasSet(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          wasTestMode(QStandardPaths::isTestModeEnabled()) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        QStandardPaths::setTestModeEnabled(false);
    }
    ~UserDataFolder() {
        QStandardPaths::setTestModeEnabled(wasTestMode);
        if (wasSet)
            qputenv("XDG_DATA_HOME", oldValue);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    UserDataFolder(const UserDataFolder&) = delete;
    UserDataFolder& operator=(const UserDataFolder&) = delete;

    // The programs' own folder inside it.
    QString folder() const { return dir.filePath(QStringLiteral("phonexa")); }
    QString file(const QString& name) const { return folder() + u'/' + name; }

private:
    QTemporaryDir dir;
    const QByteArray oldValue;
    const bool wasSet;
    const bool wasTestMode;
};
