#include "platform/RegularFile.h"

#include "platform/AppError.h"
#include "platform/WinPath.h"

#include <QDir>

#include <windows.h>

#include <string>

namespace quorbel {

namespace {

AppError CannotOpen(const QString &path, const QString &reason)
{
    return AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

// The system's own text for a Win32 error, in the user's language.
QString SystemMessage(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, qsizetype(length)).trimmed()
                                 : QStringLiteral("Error %1").arg(error);
    ::LocalFree(text);
    return message;
}

// `path` with Windows' separators; false for a name that no file can have or
// that would reach a device (CON, NUL, COM1 ... in any folder) instead of a
// file on a disk. Such a name is never opened.
bool FilePathOnDisk(const QString &path, std::wstring &wide)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    wide = QDir::toNativeSeparators(path).toStdWString();
    return !IsDevicePath(wide);
}

// Opens what `wide` names, through links, without starting anything: a folder
// does not open (no FILE_FLAG_BACKUP_SEMANTICS), and others may go on reading,
// writing, renaming or deleting it meanwhile.
HANDLE OpenExisting(const std::wstring &wide, DWORD access)
{
    return ::CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

bool IsOpenRegularFile(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info)
           && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The errors of a name under which there is nothing to open.
bool IsMissing(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_CANT_RESOLVE_FILENAME: // a loop of links
    case ERROR_CANT_ACCESS_FILE:      // a link of a kind that cannot be followed
        return true;
    default:
        return false;
    }
}

struct HandleCloser
{
    HANDLE handle;
    ~HandleCloser() { ::CloseHandle(handle); }
};

} // namespace

bool IsRegularFile(const QString &path)
{
    std::wstring wide;
    if (!FilePathOnDisk(path, wide))
        return false;
    const HANDLE file = OpenExisting(wide, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const HandleCloser closer{file};
    return IsOpenRegularFile(file);
}

bool IsRealFolder(const QString &path)
{
    std::wstring wide;
    if (!FilePathOnDisk(path, wide))
        return false;
    // The entry itself: a link to a folder or a junction is a folder entry
    // too, and renaming a file onto one fails as onto a folder.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadRegularFile(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    std::wstring wide;
    if (!FilePathOnDisk(path, wide) || !IsRegularFile(path))
        return false;
    const HANDLE file = OpenExisting(wide, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (IsMissing(error))
            return false;
        throw CannotOpen(path, SystemMessage(error));
    }
    const HandleCloser closer{file};
    // The name may have changed since it was looked at.
    if (!IsOpenRegularFile(file))
        return false;

    LARGE_INTEGER size;
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (LONGLONG(1) << 31))
        bytes.reserve(qsizetype(size.QuadPart));
    char buffer[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file, buffer, DWORD(sizeof buffer), &read, nullptr)) {
            const DWORD error = ::GetLastError();
            bytes.clear();
            throw CannotOpen(path, SystemMessage(error));
        }
        if (read == 0)
            break;
        bytes.append(buffer, qsizetype(read));
    }
    return true;
}

} // namespace quorbel
