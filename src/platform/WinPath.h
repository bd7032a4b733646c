#pragma once

#include <string>

// Paths for the Win32 file functions. Windows only.
namespace quorbel {

// `path` in the ANSI code page (as QFile::encodeName gives it on Windows) as a
// wide path with "\" between folders. False for what names no file: an
// embedded zero would cut the name short, and a failed conversion must not
// become the empty name of the current folder.
bool AnsiToWidePath(const std::string &path, std::wstring &wide);

// True when the Win32 file functions would reach a device, not a file on a
// disk, through `path`: a reserved name such as CON, NUL, AUX, COM1 or LPT1
// (in any folder, with any extension on the Windows versions that say so) or
// a path in the device namespace ("\\.\", "\\?\").
bool IsDevicePath(const std::wstring &path);

} // namespace quorbel
