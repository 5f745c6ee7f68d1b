#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A helper program with pipes to its standard input and output; its standard error is ours. It is
// started with posix_spawn, whose child runs nothing of this process before the program: a child
// that ran code of this process in its memory, as QProcess's does, would leave ThreadSanitizer
// unable to check the thread that started it.
class HelperProcess {
public:
    HelperProcess() = default;
    // Kills and reaps a helper still running.
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // False when the program cannot be started. `input` goes to the helper's standard input, which
    // is closed once all of it is written.
    bool start(const QString& program, const QByteArray& input);
    // Waits up to `milliseconds` for output, writing the input meanwhile; what arrived.
    QByteArray read(int milliseconds);
    bool running();
    void kill();
    // Waits up to `milliseconds` for the helper to end; true when it exited with code 0.
    bool finishedCleanly(int milliseconds);

private:
    void writeInput();
    void closeInput();
    void reap(bool wait);

    pid_t pid = -1;
    bool exitedCleanly = false;
    int in = -1;
    int out = -1;
    QByteArray input;
    qsizetype written = 0;
};
