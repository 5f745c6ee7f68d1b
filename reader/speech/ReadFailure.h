#pragma once

#include "platform/core/TextFile.h"

#include <QString>

// What the user is told when a text file was not read.
namespace ReadFailure {

// Why the file at `path` was not read; a file that cannot be opened may not exist at all.
QString message(const QString& path, TextFile::ReadFault fault);

} // namespace ReadFailure
