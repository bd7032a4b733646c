#include "platform/SmallFile.h"

#include "platform/AppError.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace quorbel {

QByteArray ReadSmallFile(const QString &path, qint64 maxBytes, const QString &tooBig)
{
    const QFileInfo info(path);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!info.exists())
        throw AppError(QStringLiteral("找不到文件“%1”").arg(shownPath));
    if (!IsRegularFile(path))
        throw AppError(QStringLiteral("“%1”不是文件").arg(shownPath));
    if (info.size() > maxBytes)
        throw AppError(tooBig);
    QByteArray bytes;
    if (!ReadRegularFile(path, bytes)) // gone or replaced meanwhile
        throw AppError(QStringLiteral("找不到文件“%1”").arg(shownPath));
    if (bytes.size() > maxBytes) // grew meanwhile
        throw AppError(tooBig);
    return bytes;
}

} // namespace quorbel
