#pragma once

#include <QByteArray>
#include <QString>

namespace quorbel {

// True when `path` names a regular file, directly or through symbolic links.
// A folder, a pipe, a socket, a device (on Windows also a reserved name such
// as CON or COM1 in any folder) or a dangling link is no file to read.
bool IsRegularFile(const QString &path);

// True when `path` itself, not a symbolic link of that name, is a folder:
// renaming a file onto that name can never succeed. On Windows a link to a
// folder or a junction counts as well, since renaming a file onto one fails
// there as onto a folder.
bool IsRealFolder(const QString &path);

// Reads the whole of a regular file into `bytes` and returns true. Returns
// false, with `bytes` empty, when nothing is there or something other than a
// regular file is (as for IsRegularFile); such a name is never opened in a way
// that could block or start a device. A regular file that cannot be read
// raises AppError "Cannot open file "<path>". <reason>", as ReadFileBytes does.
bool ReadRegularFile(const QString &path, QByteArray &bytes);

} // namespace quorbel
