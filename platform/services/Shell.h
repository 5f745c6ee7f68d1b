#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;

// Opening documents and web pages with the desktop's programs, and starting programs.
class Shell {
public:
    // Whether a program took the target; told on the UI thread, possibly after open() returned.
    using Opened = std::function<void(bool opened)>;

    virtual ~Shell() = default;
    // Opens a file path or URL with its default program, without waiting for the desktop's answer.
    // `opened` runs once the answer is known, unless `context` is gone by then; with no `opened`,
    // `context` may be null.
    virtual void open(const QString& target, QObject* context, Opened opened) = 0;
    // Starts a program detached; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;

    // Whether a target is a web page or mail address rather than a file path.
    static bool isAddress(const QString& target) {
        return target.contains(u"://") || target.startsWith(u"mailto:");
    }
};

// The desktop's programs, looked up as xdg-open does before a file is handed over.
class DesktopShell final : public Shell {
public:
    // Runs `xdg-mime` with the arguments and gives its output, empty when it failed, to `answer` on
    // the UI thread, unless `context` is gone by then.
    using MimeQuery = std::function<void(const QStringList& arguments, QObject* context,
                                         std::function<void(QString)> answer)>;
    // Hands a URL to the desktop's launcher; false when none could be started.
    using Launch = std::function<bool(const QUrl&)>;

    DesktopShell();
    DesktopShell(MimeQuery query, Launch launch);

    void open(const QString& target, QObject* context, Opened opened) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;

private:
    MimeQuery query;
    Launch launch;
};
