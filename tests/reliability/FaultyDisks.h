#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <thread>

struct fuse;

// A small tmpfs mounted over a temporary folder, to be filled up so that the next write meets a full
// disk. Mounting needs root; `error` says why it is not mounted otherwise.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return isMounted; }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    std::string error;

    // Writes a file that takes every free block left.
    void fill() const;

private:
    QTemporaryDir dir;
    bool isMounted = false;
};

// A read-only FUSE file system whose files read fine up to a point and fail with EIO past it, as a
// damaged disk or a dropped network share does.
class FailingReads {
public:
    struct File {
        QByteArray bytes;
        qint64 readable = 0; // bytes before the first failing read
    };

    // With `writable`, files can also be created, written, renamed and deleted; a file under a name of
    // `files` then reads up to that name's `readable` bytes whatever was written there, others read whole.
    explicit FailingReads(QMap<QString, File> files, bool writable = false);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

    bool mounted() const { return session != nullptr; }
    QString file(const QString& name) const { return dir.filePath(name); }
    std::string error;

    const QMap<QString, File> files;
    const bool writable;
    // The files' contents as they are now; used by the file system's thread only.
    QMap<QString, QByteArray> stored;

private:
    QTemporaryDir dir;
    fuse* session = nullptr;
    std::thread loop;
};
