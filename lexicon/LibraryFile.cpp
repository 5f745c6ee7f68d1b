#include "lexicon/LibraryFile.h"

#include "lexicon/LexiconTables.h"
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdio>

namespace LibraryFile {
namespace {

constexpr int kBusyMs = 3000;

const QString kName = QStringLiteral("data.dat");

// Tables of a user's copy: the installed file it was made from, and the edits made to it since.
const QString kCreateOrigin =
    QStringLiteral("CREATE TABLE IF NOT EXISTS library_origin (size INTEGER, modified INTEGER)");
const QString kCreateEdits = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS library_edits (seq INTEGER PRIMARY KEY, kind TEXT, word TEXT, ipa13 TEXT)");

std::optional<Origin> originOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return Origin{info.st_size, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

QString installed() {
    return ProgramFolder::file(kName);
}

bool programFolderWritable() {
    return ProgramFolder::writeFolder() == ProgramFolder::path();
}

QString userCopy() {
    return QDir(ProgramFolder::writeFolder()).filePath(kName);
}

// The installed file a user's copy was made from; empty for a copy from before edits were logged.
std::optional<Origin> recordedOrigin(const QString& copy) {
    auto db = Database::open(copy, Database::Mode::ReadOnly);
    const auto rows =
        db ? db->rows(QStringLiteral("select size, modified from library_origin")) : std::nullopt;
    if (!rows || rows->size() != 1)
        return std::nullopt;
    return Origin{rows->front()[0].toLongLong(), rows->front()[1].toLongLong()};
}

const char16_t* kindName(Edit::Kind kind) {
    switch (kind) {
    case Edit::Kind::Set:
        return u"set";
    case Edit::Kind::Add:
        return u"add";
    case Edit::Kind::Remove:
        break;
    }
    return u"remove";
}

std::optional<Edit::Kind> kindOf(const QString& name) {
    for (const Edit::Kind kind : {Edit::Kind::Set, Edit::Kind::Add, Edit::Kind::Remove}) {
        if (name == QStringView(kindName(kind)))
            return kind;
    }
    return std::nullopt;
}

// The edits logged in a user's copy, in the order they were made; empty optional when they cannot
// be read.
std::optional<std::vector<Edit>> loggedEdits(const QString& copy) {
    auto db = Database::open(copy, Database::Mode::ReadOnly);
    const auto rows =
        db ? db->rows(QStringLiteral("select kind, word, ipa13 from library_edits order by seq"))
           : std::nullopt;
    if (!rows)
        return std::nullopt;
    std::vector<Edit> edits;
    for (const QVariantList& row : *rows) {
        if (const auto kind = kindOf(row[0].toString()))
            edits.push_back({*kind, row[1].toString(), row[2].toString()});
    }
    return edits;
}

void removeWithCompanions(const QString& path) {
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")})
        (void)QFile::remove(path + suffix);
}

// Makes `target` anew: a copy of the installed file (recovered from its journal when a crash left
// one), marked with the file's origin, with `edits` applied and logged. `target` is replaced only once
// all of it worked.
bool build(const QString& target, const std::vector<Edit>& edits) {
    const std::optional<Origin> origin = originOf(installed());
    if (!origin || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    const QString partial = target + QStringLiteral(".new");
    removeWithCompanions(partial);
    if (!Database::copyFile(installed(), partial))
        return false;
    bool built = false;
    if (auto db = openLexicon(partial, Database::Mode::ReadWrite, kBusyMs)) {
        Transaction transaction(*db);
        built = transaction.active() && db->execute(kCreateOrigin) && db->execute(kCreateEdits) &&
                db->execute(QStringLiteral("delete from library_origin")) &&
                db->execute(QStringLiteral("delete from library_edits")) &&
                db->execute(QStringLiteral("insert into library_origin (size, modified) values (?, ?)"),
                            {origin->size, origin->modified});
        Editor editor(*db);
        built = built && editor.ready();
        for (std::size_t i = 0; i < edits.size() && built; ++i)
            built = editor.apply(edits[i]) != Editor::Outcome::Failed;
        built = built && transaction.commit();
    }
    built = built &&
            std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0;
    if (!built)
        removeWithCompanions(partial);
    return built;
}

// A user's copy made from an installed file that has changed since is made anew from the new one,
// with its edits; should that fail, the copy stays as it was and is used.
void followInstalled(const QString& copy) {
    const std::optional<Origin> recorded = recordedOrigin(copy);
    const std::optional<Origin> now = originOf(installed());
    if (!recorded || !now || *recorded == *now)
        return;
    if (const auto edits = loggedEdits(copy))
        (void)build(copy, *edits);
}

// The installed file where the program folder can be written, else the user's copy once there is one,
// brought up to date with the installed file.
std::optional<QString> settledPath() {
    if (programFolderWritable())
        return installed();
    const QString copy = userCopy();
    if (!QFileInfo::exists(copy))
        return std::nullopt;
    followInstalled(copy);
    return copy;
}

} // namespace

QString Reader::path() {
    if (const std::optional<QString> path = settledPath())
        return *path;
    // A journal beside the installed file: a crash in a write that this folder keeps from being rolled
    // back. Without a recovered copy there is no sound library to read; the installed file is not
    // rolled back in place either, as nothing is written into a read-only program folder.
    const QString journal = installed() + QStringLiteral("-journal");
    if (QFileInfo(journal).size() <= 0)
        return installed();
    const auto state =
        std::make_pair(originOf(installed()).value_or(Origin{}), originOf(journal).value_or(Origin{}));
    if (failedRecovery == state)
        return {};
    const QString copy = userCopy();
    if (build(copy, {})) {
        failedRecovery.reset();
        return copy;
    }
    failedRecovery = state;
    return {};
}

QString readPath() {
    return Reader().path();
}

QString writePath() {
    if (const std::optional<QString> path = settledPath())
        return *path;
    const QString copy = userCopy();
    return build(copy, {}) ? copy : QString();
}

Editor::Editor(Database& database) : db(database) {
    select = db.prepare(QStringLiteral("select rowid from word where word=? collate nocase"));
    update = db.prepare(QStringLiteral("update word set ipa13=? where rowid=?"));
    insert = db.prepare(QStringLiteral("insert into word (word, ipa13) values (?, ?)"));
    remove = db.prepare(QStringLiteral("delete from word where word=? collate nocase"));
    log = db.prepare(QStringLiteral("insert into library_edits (kind, word, ipa13) values (?, ?, ?)"));
    prepared = select && update && insert && remove;
}

std::optional<qint64> Editor::firstRow(const QString& word) {
    select->reset();
    select->bind(1, word);
    const qint64 id = select->next() ? select->integer(0) : 0;
    const bool failed = select->error();
    select->reset();
    if (failed)
        return std::nullopt;
    return id;
}

bool Editor::run(Statement& statement, const QVariantList& values) {
    statement.bindAll(values);
    while (statement.next()) {
    }
    const bool failed = statement.error();
    statement.reset();
    return !failed;
}

Editor::Outcome Editor::apply(const Edit& edit) {
    Outcome outcome = Outcome::Unchanged;
    if (edit.kind == Edit::Kind::Remove) {
        if (!run(*remove, {edit.word}))
            return Outcome::Failed;
        if (db.changes() > 0)
            outcome = Outcome::Removed;
    } else {
        const std::optional<qint64> id = firstRow(edit.word);
        if (!id)
            return Outcome::Failed;
        if (*id == 0) {
            if (!run(*insert, {edit.word, edit.stored}))
                return Outcome::Failed;
            outcome = Outcome::Added;
        } else if (edit.kind == Edit::Kind::Set) {
            if (!run(*update, {edit.stored, *id}))
                return Outcome::Failed;
            outcome = Outcome::Updated;
        }
    }
    // Logged also when it changed nothing here: a later lexicon may lack the word, or hold it.
    if (log && !run(*log, {QString::fromUtf16(kindName(edit.kind)), edit.word, edit.stored}))
        return Outcome::Failed;
    return outcome;
}

} // namespace LibraryFile
