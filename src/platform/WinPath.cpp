#include "platform/WinPath.h"

#include <windows.h>

#include <climits>

namespace quorbel {

bool AnsiToWidePath(const std::string &path, std::wstring &wide)
{
    wide.clear();
    if (path.find('\0') != std::string::npos || path.size() > std::size_t(INT_MAX))
        return false;
    if (path.empty())
        return true;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(std::size_t(length));
    if (::MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), &wide[0], length) != length)
        return false;
    for (wchar_t &c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return true;
}

bool IsDevicePath(const std::wstring &path)
{
    // GetFullPathNameW resolves a path the way CreateFileW does: a reserved
    // name comes back as "\\.\NAME", whatever folder it was given in.
    const auto isDeviceNamespace = [](const std::wstring &full) {
        return full.size() >= 4 && full[0] == L'\\' && full[1] == L'\\' && (full[2] == L'.' || full[2] == L'?')
               && full[3] == L'\\';
    };
    if (isDeviceNamespace(path))
        return true;
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return false;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed)
        return false;
    full.resize(length);
    return isDeviceNamespace(full);
}

} // namespace quorbel
