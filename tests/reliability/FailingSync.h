#pragma once

// While one lives, every fdatasync and fsync of this process fails with EIO, as when the disk could not
// write back what it was given. This test program defines both functions itself, so the calls of the
// code under test (and of the libraries it uses) reach them without any privilege.
class FailingSync {
public:
    FailingSync();
    ~FailingSync();
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

    // How many syncs failed since this one was made.
    int failed() const;
};
