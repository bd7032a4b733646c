#pragma once

#include <QString>

namespace quorbel {

// The advertisement strip's folder, always ending in "/": the cache "Ad.his"
// and the pictures. Set once at start-up by the main form, after AppPath.
extern QString SupPath;

// Where "Sup/" goes for a program in `appPath`: beside the program when its
// folder is writable (a build folder, a portable copy), otherwise in the
// user's cache folder, `cacheHome` + "/Quorbel/Sup/".
QString SupPathFor(const QString &appPath, bool appFolderWritable, const QString &cacheHome);

// The folder the installed program lives in: "<prefix>/lib/quorbel/" of the
// Debian package; "<Program Files>/Quorbel/" on Windows.
extern const QString InstalledAppPath;

// The user's folder for caches: $XDG_CACHE_HOME, or ~/.cache; %LOCALAPPDATA%
// on Windows.
QString UserCacheHome();

// SupPathFor for the program folder `appPath` as it is now, with the user's
// cache folder of this session. The installed program folder never holds
// "Sup/", whoever may write there.
QString GetSupPath(const QString &appPath, const QString &installedAppPath = InstalledAppPath);

} // namespace quorbel
