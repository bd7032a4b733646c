#include "app/SupPath.h"

#include <QDir>
#include <QStandardPaths>

namespace quorbel {

namespace {

// The 64-bit Program Files folder, also as seen from a 32-bit process.
QString ProgramFilesQuorbel()
{
    QString programFiles = qEnvironmentVariable("ProgramW6432");
    if (programFiles.isEmpty())
        programFiles = qEnvironmentVariable("ProgramFiles");
    if (programFiles.isEmpty())
        return QString();
    return QDir::fromNativeSeparators(programFiles) + QStringLiteral("/Quorbel/");
}

} // namespace

const QString InstalledAppPath = ProgramFilesQuorbel();

QString UserCacheHome()
{
    // %LOCALAPPDATA%: the user's data that does not roam.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace quorbel
