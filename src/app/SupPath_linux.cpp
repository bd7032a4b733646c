#include "app/SupPath.h"

#include <QStandardPaths>

namespace quorbel {

const QString InstalledAppPath = QStringLiteral(QUORBEL_INSTALLED_APP_DIR);

QString UserCacheHome()
{
    // $XDG_CACHE_HOME when set (and absolute), ~/.cache otherwise.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

} // namespace quorbel
