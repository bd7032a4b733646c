#include "app/SupPath.h"

#include <QFileInfo>

namespace quorbel {

QString SupPath;

QString SupPathFor(const QString &appPath, bool appFolderWritable, const QString &cacheHome)
{
    if (appFolderWritable)
        return appPath + QStringLiteral("Sup/");
    return cacheHome + QStringLiteral("/Quorbel/Sup/");
}

QString GetSupPath(const QString &appPath, const QString &installedAppPath)
{
    // An installed program's folder belongs to the system, even to an
    // administrator, who may write there: a cache left in it would outlive the
    // program's removal. The cache then goes where this user may write.
    const QFileInfo folder(appPath);
    const bool installed = !installedAppPath.isEmpty() &&
                           folder.canonicalFilePath() == QFileInfo(installedAppPath).canonicalFilePath();
    return SupPathFor(appPath, folder.isWritable() && !installed, UserCacheHome());
}

} // namespace quorbel
