/*
 * Provides two faulty disks. FullDisk mounts a 256k tmpfs over a temporary folder, and fill() then
 * uses up its free space. FailingReads runs an in-memory FUSE file system on its own thread. Its
 * callbacks reach the instance through the private data given to fuse_new. They keep each file's
 * bytes in stored, keyed by the name without the leading slash, and fail reads past a listed
 * file's readable limit. Both classes report setup failures in error and undo only what they set
 * up.
 */
#include "tests/reliability/FaultyDisks.h"

#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <QFile>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <limits>

FullDisk::FullDisk() {
    if (!dir.isValid()) {
        error = "no temporary folder";
        return;
    }
    // The destructor body unmounts before the dir member is destroyed, so QTemporaryDir deletes
    // the emptied folder, not the tmpfs contents.
    if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=256k,mode=0755") != 0) {
        error = std::string("mount -t tmpfs failed: ") + std::strerror(errno);
        return;
    }
    isMounted = true;
}

FullDisk::~FullDisk() {
    if (isMounted)
        ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
}

void FullDisk::fill() const {
    QFile filler(file(QStringLiteral("filler")));
    // Unbuffered makes each write reach the tmpfs at once, so the loop sees the failing write
    // rather than a buffered success.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // Stops at the first write returning 0 or -1. The filler stays behind and keeps the blocks
    // used.
    while (filler.write(block) > 0) {
    }
}

namespace {

FailingReads& self() {
    return *static_cast<FailingReads*>(fuse_get_context()->private_data);
}

QString nameOf(const char* path) {
    // Skips the leading slash; getattr reports only the root as a folder, so names are flat.
    return QString::fromUtf8(path + 1);
}

QByteArray* find(const char* path) {
    const auto it = self().stored.find(nameOf(path));
    return it == self().stored.end() ? nullptr : &*it;
}

qint64 readableOf(const char* path) {
    const auto it = self().files.constFind(nameOf(path));
    // Names outside files get the largest qint64, so files created later read whole.
    return it == self().files.constEnd() ? std::numeric_limits<qint64>::max() : it->readable;
}

int getattr(const char* path, struct stat* st, fuse_file_info*) {
    std::memset(st, 0, sizeof *st);
    if (std::strcmp(path, "/") == 0) {
        st->st_mode = S_IFDIR | 0755;
        st->st_nlink = 2;
        return 0;
    }
    const QByteArray* f = find(path);
    if (!f)
        return -ENOENT;
    st->st_mode = S_IFREG | (self().writable ? 0644 : 0444);
    st->st_nlink = 1;
    st->st_size = f->size();
    return 0;
}

int open(const char* path, fuse_file_info* fi) {
    QByteArray* f = find(path);
    if (!f)
        return -ENOENT;
    if ((fi->flags & O_ACCMODE) != O_RDONLY && !self().writable)
        return -EACCES;
    if (fi->flags & O_TRUNC)
        f->clear();
    // Every read reaches this file system, none is served from the page cache.
    fi->direct_io = 1;
    return 0;
}

int read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info*) {
    const QByteArray* f = find(path);
    if (!f)
        return -ENOENT;
    const qint64 readable = readableOf(path);
    // Only an offset inside the file at or past the readable point fails, while one at or past the
    // end still reads 0 bytes as end of file. Example with 100 bytes and readable 40: offset 0
    // with size 4096 returns 40 bytes, offset 40 fails with EIO, and offset 100 returns 0.
    if (offset >= readable && offset < f->size())
        return -EIO;
    const qint64 n =
        std::max<qint64>(0, std::min<qint64>(qint64(size), std::min<qint64>(readable, f->size()) - offset));
    std::memcpy(buffer, f->constData() + offset, size_t(n));
    return int(n);
}

int createFile(const char* path, mode_t, fuse_file_info* fi) {
    if (!self().writable)
        return -EROFS;
    // Creating a name that already exists empties its bytes.
    self().stored[nameOf(path)].clear();
    fi->direct_io = 1;
    return 0;
}

int writeFile(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info*) {
    QByteArray* f = find(path);
    if (!f)
        return -ENOENT;
    // A write past the end pads the gap with zero bytes.
    if (f->size() < offset + qint64(size))
        f->resize(offset + qint64(size), '\0');
    std::memcpy(f->data() + offset, buffer, size);
    return int(size);
}

int truncateFile(const char* path, off_t size, fuse_file_info*) {
    QByteArray* f = find(path);
    if (!f)
        return -ENOENT;
    f->resize(size, '\0');
    return 0;
}

int renameFile(const char* from, const char* to, unsigned int) {
    if (!find(from))
        return -ENOENT;
    // take removes the source and insert overwrites any file already named to, so the target is
    // replaced in one step.
    self().stored.insert(nameOf(to), self().stored.take(nameOf(from)));
    return 0;
}

int unlinkFile(const char* path) {
    return self().stored.remove(nameOf(path)) > 0 ? 0 : -ENOENT;
}

int chmodFile(const char* path, mode_t, fuse_file_info*) {
    // Accepted without change, since getattr derives every file's mode from writable.
    return find(path) ? 0 : -ENOENT;
}

int fsyncFile(const char*, int, fuse_file_info*) {
    // Always succeeds, because the bytes already sit in stored.
    return 0;
}

} // namespace

FailingReads::FailingReads(QMap<QString, File> files, bool writable)
    : files(std::move(files)), writable(writable) {
    for (auto it = this->files.cbegin(); it != this->files.cend(); ++it)
        stored.insert(it.key(), it->bytes);
    // Built once and shared by every instance; fuse_new receives its address.
    static const fuse_operations operations = [] {
        fuse_operations ops{};
        ops.getattr = getattr;
        ops.open = open;
        ops.read = read;
        ops.create = createFile;
        ops.write = writeFile;
        ops.truncate = truncateFile;
        ops.rename = renameFile;
        ops.unlink = unlinkFile;
        ops.chmod = chmodFile;
        ops.fsync = fsyncFile;
        return ops;
    }();
    // fuse_new takes an argv; only a program name is passed.
    char name[] = "failing-reads";
    char* argv[] = {name, nullptr};
    fuse_args args = FUSE_ARGS_INIT(1, argv);
    fuse* created = fuse_new(&args, &operations, sizeof operations, this);
    if (!created) {
        error = "fuse_new failed";
        return;
    }
    if (fuse_mount(created, QFile::encodeName(dir.path()).constData()) != 0) {
        error = "fuse_mount failed (needs /dev/fuse and root)";
        fuse_destroy(created);
        return;
    }
    session = created;
    // Serves requests on its own thread until the destructor calls fuse_exit and unmounts.
    loop = std::thread([created] { fuse_loop(created); });
}

FailingReads::~FailingReads() {
    // session is set only after a successful mount, so a failed setup has nothing to undo.
    if (!session)
        return;
    // Unmounting ends the kernel's connection, which wakes the loop from its wait for a request.
    fuse_exit(session);
    fuse_unmount(session);
    loop.join();
    fuse_destroy(session);
}
