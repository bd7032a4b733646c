#pragma once

#include <QByteArray>
#include <QString>

namespace quorbel {

// The bytes of the regular file at `path`, a player's file of at most
// `maxBytes`. It is looked at before it is read: a folder, a pipe or a device
// is never opened, and a larger file never loaded into memory. Throws
// AppError "找不到文件“<path>”" (also when the file goes meanwhile),
// "“<path>”不是文件", or `tooBig` for a file over `maxBytes` (also when it
// grows meanwhile); a file that cannot be read raises as ReadRegularFile does.
QByteArray ReadSmallFile(const QString &path, qint64 maxBytes, const QString &tooBig);

} // namespace quorbel
