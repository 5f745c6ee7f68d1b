#pragma once

#include <QString>

// The folder of the running executable, where the program keeps its data and work files.
namespace ProgramFolder {

QString path();

// Path of a file in the program folder: folder, a separator unless present, name.
QString file(const QString& name);

// The files the program writes (settings, own entries, the library, work files) go to the program
// folder while it is writable, otherwise to the user's data folder ($XDG_DATA_HOME/phonexa), as an
// installation in a system folder needs.
QString writeFolder();

// Where such a file is read: the user's copy once there is one, else the program folder's.
QString readPath(const QString& name);

// Where such a file is written. The first write into the user's data folder copies the program
// folder's file there; when that copy fails, the program folder's path is given, so the write fails
// there and is reported rather than starting the file anew.
QString writePath(const QString& name);

// Tests point the program folder at a temporary folder; an empty path restores the real one.
void setOverride(const QString& folder);

} // namespace ProgramFolder
