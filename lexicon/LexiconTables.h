#pragma once

#include "platform/database/Database.h"

#include <memory>

// Creates the lexicon's tables in an empty database: `word` (word, ipa13) and `wordqj` (word,
// sjieshi), each with an index on word, and an index on word without regard to case. False when a
// statement fails.
bool createLexiconTables(Database& db);

// Opens the lexicon database at `path`, waiting up to `busyMs` for another connection's lock. Empty when it
// cannot be opened or when its `word` or `wordqj` is something other than a table of plain stored columns
// (a view can yield endless rows, a generated column can compute anything at every lookup). A file without
// the case-blind index of the words gets it when the file can be written.
std::unique_ptr<Database> openLexicon(const QString& path, Database::Mode mode, int busyMs);
