#include "wheel/history/UserDataFolder.h"

#include <QStandardPaths>

namespace quorbel {

QString UserDataFolder()
{
    // The folder of the settings store "registry.ini" (the program's AppConfigLocation),
    // named here without the application's name so that quorbel-wheels finds it too.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorbel");
}

} // namespace quorbel
