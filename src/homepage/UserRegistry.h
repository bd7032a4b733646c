#pragma once

#include <QString>

namespace quorbel {

// The current user's settings store. A key is named by its path, the root
// key's name first, its parts joined by "/"
// ("HKEY_CURRENT_USER/Software/Example").
// On Windows it is the registry itself, with HKEY_CURRENT_USER the only root
// (a key under another root can neither be read nor written); values are
// written as REG_SZ, and a REG_EXPAND_SZ value reads as stored, unexpanded.
// On Linux a stand-in for it: the INI file "registry.ini" in the program's
// folder of the user's configuration directory
// (<XDG_CONFIG_HOME or ~/.config>/Quorbel/registry.ini once the application
// name is "Quorbel"), where a key path becomes a group.

// Where the store lives: the INI file's path on Linux, "HKEY_CURRENT_USER" on
// Windows.
QString UserRegistryPath();

// The string value `name` under `key`. Empty when the store, the key or the
// value is missing, the store cannot be read (on Windows: the key cannot be
// opened with full access), or the value is not a string. Never throws.
QString ReadUserRegistryString(const QString &key, const QString &name);

// Writes `value` as the string value `name` under `key`, creating the store,
// its folder and the key as needed. Throws AppError "Failed to set data for
// '<name>'" when the store cannot be written.
void WriteUserRegistryString(const QString &key, const QString &name, const QString &value);

} // namespace quorbel
