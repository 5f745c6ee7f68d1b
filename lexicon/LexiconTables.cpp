#include "lexicon/LexiconTables.h"

namespace {

const QString kCaseBlindIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS word_word_nocase ON word (word COLLATE NOCASE)");

} // namespace

bool createLexiconTables(Database& db) {
    const QString statements[] = {
        QStringLiteral("CREATE TABLE word (word TEXT, ipa13 TEXT)"),
        QStringLiteral("CREATE TABLE wordqj (word TEXT, sjieshi TEXT)"),
        QStringLiteral("CREATE INDEX word_word ON word (word)"),
        QStringLiteral("CREATE INDEX wordqj_word ON wordqj (word)"),
        kCaseBlindIndex,
    };
    for (const QString& sql : statements) {
        if (!db.execute(sql))
            return false;
    }
    return true;
}

std::unique_ptr<Database> openLexicon(const QString& path, Database::Mode mode, int busyMs) {
    auto db = Database::open(path, mode);
    if (!db)
        return nullptr;
    db->setBusyTimeout(busyMs);
    // A generated column is computed at every read, and a hidden one belongs to a virtual table:
    // neither is a plain stored column. (Virtual tables of the file are not usable anyway: its schema
    // is not trusted.)
    const auto objects = db->rows(QStringLiteral(
        "select name, type, (select count(*) from pragma_table_xinfo(m.name) where hidden <> 0) "
        "from sqlite_master m where name in ('word', 'wordqj', 'word_word_nocase')"));
    if (!objects)
        return nullptr;
    bool indexed = false;
    for (const QVariantList& object : *objects) {
        if (object[0].toString() == u"word_word_nocase")
            indexed = true;
        else if (object[1].toString() != u"table" || object[2].toLongLong() != 0)
            return nullptr;
    }
    if (!indexed) {
        // Files built before the index existed; a failure only leaves the case-blind lookups slower.
        if (mode != Database::Mode::ReadOnly)
            db->execute(kCaseBlindIndex);
        else if (auto writer = Database::open(path, Database::Mode::ReadWrite))
            writer->execute(kCaseBlindIndex);
    }
    return db;
}
