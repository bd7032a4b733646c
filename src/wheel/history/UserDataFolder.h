#pragma once

#include <QString>

namespace quorbel {

// The folder of the user's own data for this program, without a final "/": on Linux
// the folder of the settings store, <XDG_CONFIG_HOME or ~/.config>/Quorbel (beside
// "registry.ini"); on Windows %APPDATA%\Quorbel. Not created here.
QString UserDataFolder();

} // namespace quorbel
