#include "homepage/UserRegistry.h"

#include "platform/AppError.h"

#include <windows.h>

#include <vector>

namespace quorbel {

namespace {

const QString RootName = QStringLiteral("HKEY_CURRENT_USER");

// The key below HKEY_CURRENT_USER that `key` names ("HKEY_CURRENT_USER/a/b"
// gives "a\b"); false for a key under any other root or no key at all.
bool SubKeyOf(const QString &key, std::wstring &subKey)
{
    const QString prefix = RootName + QLatin1Char('/');
    if (!key.startsWith(prefix, Qt::CaseInsensitive) || key.contains(QChar(0)))
        return false;
    QString rest = key.mid(prefix.size());
    if (rest.isEmpty())
        return false;
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    subKey = rest.toStdWString();
    return true;
}

struct KeyCloser
{
    HKEY key;
    ~KeyCloser() { ::RegCloseKey(key); }
};

// The text of a string value's data: up to the first terminating zero, if any.
QString TextOf(const std::vector<wchar_t> &data, DWORD bytes)
{
    std::size_t length = std::min<std::size_t>(bytes / sizeof(wchar_t), data.size());
    for (std::size_t i = 0; i < length; ++i) {
        if (data[i] == L'\0') {
            length = i;
            break;
        }
    }
    return QString::fromWCharArray(data.data(), qsizetype(length));
}

} // namespace

QString UserRegistryPath()
{
    return RootName;
}

QString ReadUserRegistryString(const QString &key, const QString &name)
{
    std::wstring subKey;
    if (!SubKeyOf(key, subKey) || name.contains(QChar(0)))
        return QString();
    // Full access, for reading as for writing: a key this user may only read
    // counts as one that cannot be read.
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
        return QString();
    const KeyCloser closer{handle};
    const std::wstring valueName = name.toStdWString();
    // The value may grow between asking its size and reading it.
    std::vector<wchar_t> data(256);
    for (int attempt = 0; attempt < 8; ++attempt) {
        DWORD type = 0;
        DWORD bytes = DWORD(data.size() * sizeof(wchar_t));
        const LSTATUS status = ::RegQueryValueExW(handle, valueName.c_str(), nullptr, &type,
                                                  reinterpret_cast<BYTE *>(data.data()), &bytes);
        if (status == ERROR_MORE_DATA) {
            data.resize(bytes / sizeof(wchar_t) + 1);
            continue;
        }
        // An expandable string is a string too, read as stored, unexpanded.
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return QString();
        return TextOf(data, bytes);
    }
    return QString();
}

void WriteUserRegistryString(const QString &key, const QString &name, const QString &value)
{
    const AppError failed(QStringLiteral("Failed to set data for '%1'").arg(name));
    std::wstring subKey;
    if (!SubKeyOf(key, subKey) || name.contains(QChar(0)))
        throw failed;
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &handle, nullptr)
        != ERROR_SUCCESS)
        throw failed;
    const KeyCloser closer{handle};
    const std::wstring valueName = name.toStdWString();
    const std::wstring text = value.toStdWString();
    // REG_SZ: the text and one terminating zero.
    const DWORD bytes = DWORD((text.size() + 1) * sizeof(wchar_t));
    if (::RegSetValueExW(handle, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()), bytes)
        != ERROR_SUCCESS)
        throw failed;
}

} // namespace quorbel
