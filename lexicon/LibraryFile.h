#pragma once

#include "platform/database/Database.h"

#include <QString>

#include <optional>
#include <utility>

// Where data.dat is read and edited. While the program folder can be written, that is its data.dat.
// Otherwise the first library edit makes the user's copy of the installed file in the user's data
// folder, and every edit made to the copy is also kept in a log inside it. When the installed file
// changes (an upgrade), the next use of the copy makes it anew: a copy of the new installed file with
// the logged edits applied to it. A copy made before edits were logged is kept as it is.
namespace LibraryFile {

// The size and time of last change of the installed file a copy was made from.
struct Origin {
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    bool operator==(const Origin&) const = default;
};

// Finds the data.dat to read. An installed file that a crash left with a journal, which a read-only
// program folder keeps from being rolled back, is read through a user's copy recovered from it; while
// that copy cannot be made there is no library to read (an empty path). A recovery that failed is
// tried again only once the file or its journal changed, as it copies the whole file.
class Reader {
public:
    QString path();

private:
    std::optional<std::pair<Origin, Origin>> failedRecovery; // installed file, journal
};

// The data.dat to read, found by a Reader of its own.
QString readPath();

// The data.dat to edit; empty when there is none that can be written (the user's copy could not be
// made).
QString writePath();

struct Edit {
    enum class Kind { Set, Add, Remove };
    Kind kind;
    QString word;
    QString stored; // ipa13 as stored, scrambled
};

// Applies library edits to an open data.dat, and logs each one when the file is a user's copy. Words
// match without regard to case.
class Editor {
public:
    explicit Editor(Database& db);
    bool ready() const { return prepared; }

    // The rowid of the word's first row, 0 when there is none; empty on failure.
    std::optional<qint64> firstRow(const QString& word);

    enum class Outcome { Failed, Updated, Added, Removed, Unchanged };
    // Set: the first row of the word gets the transcription, or a row is added. Add: a row is added
    // unless the word has one. Remove: every row of the word goes.
    [[nodiscard]] Outcome apply(const Edit& edit);

private:
    [[nodiscard]] bool run(Statement& statement, const QVariantList& values);

    std::optional<Statement> select;
    std::optional<Statement> update;
    std::optional<Statement> insert;
    std::optional<Statement> remove;
    std::optional<Statement> log; // only in a user's copy
    Database& db;
    bool prepared = false;
};

} // namespace LibraryFile
