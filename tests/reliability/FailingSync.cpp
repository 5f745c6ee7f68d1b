/*
 * Defines fdatasync and fsync for the whole process. While a FailingSync lives, each call is
 * counted and fails with EIO; otherwise the call goes straight to the kernel through syscall.
 */
#include "tests/reliability/FailingSync.h"

#include <atomic>
#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> failing{false};
std::atomic<int> failures{0};

int syncOrFail(long call, int fd) {
    if (failing.load()) {
        ++failures;
        errno = EIO;
        return -1;
    }
    return int(::syscall(call, fd));
}

} // namespace

extern "C" int fdatasync(int fd) {
    return syncOrFail(SYS_fdatasync, fd);
}

extern "C" int fsync(int fd) {
    return syncOrFail(SYS_fsync, fd);
}

FailingSync::FailingSync() {
    failures = 0;
    failing = true;
}

FailingSync::~FailingSync() {
    failing = false;
}

int FailingSync::failed() const {
    return failures.load();
}
