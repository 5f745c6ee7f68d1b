/*
 * Runs a helper program over two pipes. start spawns it with its standard input and output
 * redirected, then pushes the input through a non-blocking write end. read polls the output and
 * keeps writing the remaining input between reads, so a helper that fills its output before taking
 * all its input does not leave both sides waiting. reap collects the exit status, blocking only
 * when asked; running, kill and finishedCleanly all go through it, so pid is -1 once the child has
 * been reaped.
 */
#include "reader/speech/HelperProcess.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the helper inherits this process's environment.
extern char** environ;

namespace {

// Setting fd to -1 makes a second close of the same end, as the destructor may do after read
// closed out, do nothing.
void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A write to a pipe whose reader has gone fails instead of raising SIGPIPE.
ssize_t writeWithoutSignal(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal;
    sigset_t was;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &was);
    ssize_t n = 0;
    do
        n = ::write(fd, data, size);
    while (n < 0 && errno == EINTR);
    // Saved before the signal calls can change it, and restored at the end so the caller's EAGAIN
    // and EPIPE checks see the write's own error.
    const int error = errno;
    // SIGPIPE raised while blocked stays pending; when it was not blocked before, it is consumed
    // with a zero timeout so restoring the mask does not deliver it.
    if (n < 0 && error == EPIPE && !sigismember(&was, SIGPIPE)) {
        const timespec none{};
        while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
    errno = error;
    return n;
}

} // namespace

HelperProcess::~HelperProcess() {
    if (running())
        kill();
    closeInput();
    closeFd(out);
}

bool HelperProcess::start(const QString& program, const QByteArray& bytes) {
    int toHelper[2];
    int fromHelper[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the helper; the copies dup2 makes on
    // descriptors 0 and 1 do not carry the flag.
    if (::pipe2(toHelper, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(fromHelper, O_CLOEXEC) != 0) {
        ::close(toHelper[0]);
        ::close(toHelper[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toHelper[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromHelper[1], STDOUT_FILENO);
    // The helper starts with no signal blocked, whatever this thread blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const QByteArray path = QFile::encodeName(program);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    // posix_spawn returns an error number rather than setting errno.
    const int failed = posix_spawn(&pid, path.constData(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(toHelper[0]);
    ::close(fromHelper[1]);
    in = toHelper[1];
    // With the child's ends closed in the parent, the helper sees end of input once in is closed,
    // and reading out sees end of file once the helper exits.
    out = fromHelper[0];
    if (failed != 0) {
        pid = -1;
        closeInput();
        closeFd(out);
        return false;
    }
    ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) | O_NONBLOCK);
    // The input end is non-blocking, so writeInput stops at a full pipe and read pushes the rest
    // when the pipe has room.
    input = bytes;
    writeInput();
    return true;
}

// Stops on EAGAIN and keeps the rest for later; a zero write or any other error closes in and
// drops the rest; once everything is written, in is closed so the helper sees end of input.
void HelperProcess::writeInput() {
    while (in >= 0 && written < input.size()) {
        const ssize_t n =
            writeWithoutSignal(in, input.constData() + written, std::size_t(input.size() - written));
        if (n < 0 && errno == EAGAIN)
            return;
        if (n <= 0) {
            closeInput();
            return;
        }
        written += n;
    }
    closeInput();
}

void HelperProcess::closeInput() {
    closeFd(in);
    input.clear();
}

QByteArray HelperProcess::read(int milliseconds) {
    QByteArray bytes;
    if (out < 0) {
        // The helper closed its output: nothing to wait for but the time.
        ::poll(nullptr, 0, milliseconds);
        return bytes;
    }
    QDeadlineTimer deadline(milliseconds);
    for (;;) {
        pollfd fds[2] = {{out, POLLIN, 0}, {in, POLLOUT, 0}};
        // The input end is open only while input remains, so it is polled only while there is
        // still something to write.
        const int ready = ::poll(fds, in >= 0 ? 2 : 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return bytes;
        if (in >= 0 && fds[1].revents != 0)
            writeInput();
        // Woken only to write: waiting for output goes on until the deadline.
        if (fds[0].revents == 0) {
            if (deadline.hasExpired())
                return bytes;
            continue;
        }
        char buffer[65536];
        ssize_t n = 0;
        do
            n = ::read(out, buffer, sizeof buffer);
        while (n < 0 && errno == EINTR);
        // Zero is end of file, when the helper has closed its output; from then on read only
        // sleeps.
        if (n <= 0) {
            closeFd(out);
            return bytes;
        }
        bytes.append(buffer, n);
        // Whatever more is there now comes too, without waiting.
        deadline = QDeadlineTimer(0);
    }
}

void HelperProcess::reap(bool wait) {
    if (pid < 0)
        return;
    int status = 0;
    pid_t done = 0;
    do
        done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    while (done < 0 && errno == EINTR);
    // An error such as no such child also counts the helper as gone, with an unclean exit.
    if (done == pid || done < 0) {
        pid = -1;
        exitedCleanly = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
}

bool HelperProcess::running() {
    reap(false);
    return pid >= 0;
}

void HelperProcess::kill() {
    if (pid < 0)
        return;
    ::kill(pid, SIGKILL);
    reap(true);
}

bool HelperProcess::finishedCleanly(int milliseconds) {
    // Checks every 10 ms, so waiting 1000 ms is about 100 checks; at the deadline the helper is
    // killed and reaped and counted as failed.
    constexpr int kPollMs = 10;
    const QDeadlineTimer deadline(milliseconds);
    while (running()) {
        if (deadline.hasExpired()) {
            kill();
            return false;
        }
        ::usleep(kPollMs * 1000);
    }
    return exitedCleanly;
}
