#include "wheel/history/UserDataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace quorbel {

QString UserDataFolder()
{
    // The roaming application data, %APPDATA%, which follows the user between machines.
    QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty())
        appData = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::fromNativeSeparators(appData) + QStringLiteral("/Quorbel");
}

} // namespace quorbel
