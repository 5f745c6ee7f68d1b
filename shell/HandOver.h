#pragma once

#include "platform/services/Shell.h"

class MessageBox;
class QObject;

// Files and pages handed to the desktop's programs: when none takes one, the user is told why, and
// where a written file stays. The desktop's answer is heeded while `context`, the window handing
// over, is there.
class HandOver final : public Shell {
public:
    HandOver(Shell& shell, MessageBox& messageBox, QObject& context)
        : shell(shell), messageBox(messageBox), context(context) {}

    void open(const QString& target) { open(target, nullptr, {}); }
    void open(const QString& target, QObject* caller, Opened opened) override;
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return shell.startProgram(program, arguments);
    }

    // The message for a file or page that no program opened.
    static void reportNotOpened(MessageBox& messageBox, const QString& target);

private:
    Shell& shell;
    MessageBox& messageBox;
    QObject& context;
};
