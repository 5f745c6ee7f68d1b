#pragma once

#include "platform/core/EventYield.h"
#include "platform/services/Services.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// Scriptable doubles of the services: answers are queued before the call, calls are recorded.

class FakeMessageBox final : public MessageBox {
public:
    struct Shown {
        QString prompt;
        int style;
        QString title;
    };
    int show(const QString& prompt, int style, const QString& title) override;

    void queueAnswer(int result) { answers.push_back(result); }
    // The prompts shown, in order.
    QStringList prompts() const;
    std::vector<Shown> shown;
    // With no queued answer the first button is chosen (OK, Yes).
    std::deque<int> answers;
};

class FakeCommonDialog final : public CommonDialog {
public:
    // An empty optional means the user cancels.
    struct FileAnswer {
        std::optional<QString> fileName;
        int filterIndex = 1;
    };
    bool showOpen(FileDialogRequest& request) override;
    bool showSave(FileDialogRequest& request) override;
    bool showFont(const QString& title, FontChoice& font) override;
    bool showColor(const QString& title, int& color) override;

    std::deque<FileAnswer> openAnswers;
    std::deque<FileAnswer> saveAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<std::optional<int>> colorAnswers;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FontChoice> fontRequests;
    std::vector<int> colorRequests;
};

// Answers whether a program took a target at once, or, while answers are held, when the test says:
// the desktop's lookup still running meanwhile.
class FakeShell final : public Shell {
public:
    void open(const QString& target, QObject* context, Opened answer) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    // Gives the held answers (`succeed`) to the callers still there.
    void answerHeld();

    QStringList opened;
    QStringList started;
    bool succeed = true;
    bool holdAnswers = false;

private:
    std::vector<std::pair<QPointer<QObject>, Opened>> held;
};

class FakeSettingsStore final : public SettingsStore {
public:
    QString get(const QString& app, const QString& section, const QString& key,
                const QString& defaultValue) const override;
    void save(const QString& app, const QString& section, const QString& key, const QString& value) override;
    void remove(const QString& app, const QString& section, const QString& key) override;

    QMap<QString, QString> values; // "app/section/key" -> value
};

class FakeProgramExit final : public ProgramExit {
public:
    void exit(int code) override { exits.push_back(code); }
    std::vector<int> exits;
};

class FakeClock final : public Clock {
public:
    QDateTime now() const override { return current; }
    QDateTime current = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
};

// Every yield of a run is a step, counted from 1 over all runs made here. Nothing arrives at a step
// unless the test says so: an action scripted for step N (the user's click at that moment), or the
// pending events handled at every step.
class FakeYieldSource final : public YieldSource {
public:
    EventYield forRun() override;
    void at(int step, std::function<void()> action) { actions[step] = std::move(action); }

    bool deliverEveryStep = false;
    int steps = 0;
    // The steps whose action ran, in order.
    std::vector<int> arrived;

private:
    void step();
    std::map<int, std::function<void()>> actions;
};

struct FakeServices {
    FakeMessageBox messageBox;
    FakeCommonDialog dialogs;
    FakeShell shell;
    FakeSettingsStore settings;
    FakeProgramExit programExit;
    FakeClock clock;
    FakeYieldSource yields;

    Services services() { return {messageBox, dialogs, shell, settings, programExit, clock, yields}; }
};
