#include "platform/database/Database.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <iterator>

namespace {

QString fromUtf16(const void* data, int bytes) {
    if (!data)
        return {};
    return QString(static_cast<const QChar*>(data), bytes / static_cast<int>(sizeof(QChar)));
}

} // namespace

Statement::Statement(Statement&& other) noexcept : stmt(other.stmt), failed(other.failed) {
    other.stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt);
        stmt = other.stmt;
        failed = other.failed;
        other.stmt = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(stmt);
}

void Statement::bind(int position, const QString& text) {
    sqlite3_reset(stmt);
    // Counted UTF-16, so embedded NUL characters survive.
    // A null QString has no data; it still binds as an empty text, not as null.
    static const char16_t empty[] = u"";
    const void* data = text.isNull() ? static_cast<const void*>(empty) : text.utf16();
    if (sqlite3_bind_text16(stmt, position, data, static_cast<int>(text.size() * sizeof(QChar)),
                            SQLITE_TRANSIENT) != SQLITE_OK)
        failed = true;
}

void Statement::bind(int position, qint64 value) {
    sqlite3_reset(stmt);
    if (sqlite3_bind_int64(stmt, position, value) != SQLITE_OK)
        failed = true;
}

void Statement::bindNull(int position) {
    sqlite3_reset(stmt);
    if (sqlite3_bind_null(stmt, position) != SQLITE_OK)
        failed = true;
}

void Statement::bindAll(const QVariantList& values) {
    reset();
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull())
            bindNull(i + 1);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                 v.typeId() == QMetaType::Bool)
            bind(i + 1, v.toLongLong());
        else
            bind(i + 1, v.toString());
    }
}

bool Statement::next() {
    if (failed)
        return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        failed = true;
    sqlite3_reset(stmt);
    return false;
}

void Statement::reset() {
    sqlite3_reset(stmt);
    failed = false;
}

QString Statement::text(int column) const {
    const void* data = sqlite3_column_text16(stmt, column);
    return fromUtf16(data, sqlite3_column_bytes16(stmt, column));
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(stmt, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt);
}

namespace {

// A crash in a write leaves a hot rollback journal beside the file, and a read-only connection
// cannot roll it back: every read fails until a writer comes. A read-write connection rolls it back
// at its first read. Nothing happens when the file cannot be written, or while the journal belongs to
// a write still under way (its lock keeps the journal from counting as hot).
void rollBackHotJournal(const QString& path) {
    if (!QFileInfo(path + QStringLiteral("-journal")).isFile())
        return;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK)
        sqlite3_exec(connection, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

// What tells a change of a file: its identity, size and time of last change; all zero when missing.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileState& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileState stateOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// The files of one database: the file itself, then its rollback journal and its write-ahead log.
const QString kCompanions[] = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")};

bool copyWritable(const QString& from, const QString& to) {
    if (!QFile::copy(from, to))
        return false;
    return QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
}

} // namespace

bool Database::copyFile(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        return false;
    // The file before its journal: pages a write had changed are in the journal already then.
    FileState before[std::size(kCompanions)];
    bool copied = true;
    for (std::size_t i = 0; i < std::size(kCompanions) && copied; ++i) {
        before[i] = stateOf(from + kCompanions[i]);
        (void)QFile::remove(to + kCompanions[i]);
        if (i == 0 || QFileInfo::exists(from + kCompanions[i]))
            copied = copyWritable(from + kCompanions[i], to + kCompanions[i]);
    }
    for (std::size_t i = 0; i < std::size(kCompanions) && copied; ++i)
        copied = stateOf(from + kCompanions[i]) == before[i];
    if (copied) {
        // The first read of a writable connection rolls the copied journal back into the copy.
        auto db = open(to, Mode::ReadWrite);
        const auto check = db ? db->rows(QStringLiteral("pragma quick_check")) : std::nullopt;
        copied = check && check->size() == 1 && check->front().value(0).toString() == u"ok";
    }
    copied = copied && !QFileInfo::exists(to + kCompanions[1]);
    if (!copied) {
        for (const QString& companion : kCompanions)
            (void)QFile::remove(to + companion);
    }
    return copied;
}

std::unique_ptr<Database> Database::open(const QString& path, Mode mode) {
    if (mode != Mode::Create && !QFileInfo(path).isFile())
        return nullptr;
    if (mode == Mode::ReadOnly)
        rollBackHotJournal(path);
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &connection, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(connection);
        return nullptr;
    }
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Views and triggers of a file run no function that is not marked harmless.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return std::unique_ptr<Database>(new Database(connection));
}

Database::~Database() {
    sqlite3_close_v2(db);
}

void Database::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db, milliseconds);
}

std::optional<Statement> Database::prepare(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v3(db, sql.utf16(), static_cast<int>(sql.size() * sizeof(QChar)),
                                        SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    return Statement(stmt);
}

std::optional<int> Database::execute(const QString& sql, const QVariantList& values) {
    auto stmt = prepare(sql);
    if (!stmt)
        return std::nullopt;
    stmt->bindAll(values);
    while (stmt->next()) {
    }
    if (stmt->error())
        return std::nullopt;
    return changes();
}

std::optional<std::vector<QVariantList>> Database::rows(const QString& sql, const QVariantList& values) {
    auto stmt = prepare(sql);
    if (!stmt)
        return std::nullopt;
    stmt->bindAll(values);
    std::vector<QVariantList> result;
    while (stmt->next()) {
        QVariantList row;
        for (int c = 0; c < stmt->columnCount(); ++c) {
            switch (sqlite3_column_type(stmt->stmt, c)) {
            case SQLITE_INTEGER:
                row.append(stmt->integer(c));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(stmt->stmt, c));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default:
                row.append(stmt->text(c));
                break;
            }
        }
        result.push_back(std::move(row));
    }
    if (stmt->error())
        return std::nullopt;
    return result;
}

qint64 Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db);
}

int Database::changes() const {
    return sqlite3_changes(db);
}

QString Database::lastError() const {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

Transaction::Transaction(Database& database) : db(database) {
    open = db.execute(QStringLiteral("BEGIN IMMEDIATE")).has_value();
}

Transaction::~Transaction() {
    if (open)
        db.execute(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit() {
    if (!open)
        return false;
    if (!db.execute(QStringLiteral("COMMIT")))
        return false;
    open = false;
    return true;
}
