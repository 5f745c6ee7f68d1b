#pragma once

#include "platform/services/Shell.h"

class MessageBox;

// Files and pages handed to the desktop's programs: when none takes one, the user is told why, and
// where a written file stays.
class HandOver final : public Shell {
public:
    HandOver(Shell& shell, MessageBox& messageBox) : shell(shell), messageBox(messageBox) {}

    bool open(const QString& target) override;
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return shell.startProgram(program, arguments);
    }

    // The message for a file or page that no program opened.
    static void reportNotOpened(MessageBox& messageBox, const QString& target);

private:
    Shell& shell;
    MessageBox& messageBox;
};
