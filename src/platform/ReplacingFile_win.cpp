#include "platform/ReplacingFile.h"

#include "platform/WinPath.h"

#include <windows.h>

#include <cstring>
#include <random>
#include <vector>

namespace quorbel {

namespace {

// What a running write looks like to everyone else: its file is open without
// FILE_SHARE_DELETE, so no other handle with delete access can be opened on
// it, in this process or another, until the writer closes it. That is the
// lock: a clean-up that can open a temporary file for deletion holds a
// leftover.
constexpr DWORD WriterSharing = FILE_SHARE_READ;
constexpr DWORD CleanerSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string RandomSuffix()
{
    static const char Alphanumerics[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device; // the system's generator: no state shared between threads
    std::uniform_int_distribution<int> pick(0, int(sizeof Alphanumerics) - 2);
    std::string suffix;
    for (std::size_t i = 0; i < ReplacingFile::TemporarySuffixLength; ++i)
        suffix += Alphanumerics[pick(device)];
    return suffix;
}

bool IsTemporaryWideName(const wchar_t *name)
{
    std::string narrow;
    for (; *name != L'\0'; ++name) {
        if (*name >= 0x80)
            return false;
        narrow += char(*name);
    }
    return ReplacingFile::IsTemporaryName(narrow.c_str());
}

// A reparse point that stands for another name: a symbolic link or a junction.
bool IsLinkTag(DWORD attributes, DWORD reparseTag)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(reparseTag);
}

bool DeleteByHandle(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Sets the attributes of the open `file`; zero times leave its times alone.
bool SetAttributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

enum class Links
{
    Delete, // a link is deleted itself, never what it points to
    Keep,
};

// Deletes the directory entry `path` when it is a file on a disk (a regular
// file, or a file link as chosen by `links`) that nobody writes: the entry
// itself is opened, never what a link points to, and the open fails with a
// sharing violation while a writer holds it. A read-only file goes as well,
// as it would on Linux. Returns whether it was deleted.
bool DeleteIfUnused(const std::wstring &path, Links links)
{
    // An entry named like a device would open the device.
    if (IsDevicePath(path))
        return false;
    const HANDLE file = ::CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                      CleanerSharing, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool deleted = false;
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info)
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        bool wanted = true;
        if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            FILE_ATTRIBUTE_TAG_INFO tag;
            // A reparse point of unknown kind counts as a link.
            const bool isLink = !::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)
                                || IsLinkTag(tag.FileAttributes, tag.ReparseTag);
            wanted = !isLink || links == Links::Delete;
        }
        if (wanted) {
            const DWORD attributes = info.dwFileAttributes;
            const bool readOnly = attributes & FILE_ATTRIBUTE_READONLY;
            if (!readOnly || SetAttributes(file, attributes & ~DWORD(FILE_ATTRIBUTE_READONLY))) {
                deleted = DeleteByHandle(file);
                if (!deleted && readOnly)
                    SetAttributes(file, attributes);
            }
        }
    }
    ::CloseHandle(file);
    return deleted;
}

// Calls `visit(path, entry)` for every entry of `folder` but "." and "..".
template <typename Visit>
void ForEachEntry(const std::string &folder, Visit visit)
{
    std::wstring prefix;
    if (!AnsiToWidePath(folder, prefix))
        return;
    if (!prefix.empty() && prefix.back() != L'\\' && prefix.back() != L':')
        prefix += L'\\';
    WIN32_FIND_DATAW entry;
    const HANDLE search = ::FindFirstFileExW((prefix + L'*').c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (std::wcscmp(entry.cFileName, L".") != 0 && std::wcscmp(entry.cFileName, L"..") != 0)
            visit(prefix + entry.cFileName, entry);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

bool RenameByHandle(HANDLE file, const std::wstring &target)
{
    const std::size_t nameBytes = target.size() * sizeof(wchar_t);
    // FILE_RENAME_INFO ends in a one-character name: room for the terminating zero.
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto *info = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(nameBytes);
    std::memcpy(info->FileName, target.c_str(), nameBytes + sizeof(wchar_t));
    return ::SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(buffer.size())) != 0;
}

// The errors of a file system that does not rename by handle at all.
bool RenameByHandleRefused(DWORD error)
{
    return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION
           || error == ERROR_CALL_NOT_IMPLEMENTED;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string &folder)
{
    std::wstring prefix;
    if (!AnsiToWidePath(folder, prefix))
        return;
    // CREATE_NEW with the writer's sharing is one step: no clean-up can ever
    // see the new file unlocked.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryPrefix + RandomSuffix();
        const std::wstring path = prefix + std::wstring(name.begin(), name.end());
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, WriterSharing, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_file = file;
            m_tempPath = path;
            return;
        }
        // A name in use (or one still being deleted) is tried again with another.
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)
            return;
    }
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::write(const char *data, std::size_t size)
{
    while (m_file && !m_failed && size > 0) {
        const DWORD chunk = size > (DWORD(1) << 30) ? (DWORD(1) << 30) : DWORD(size);
        DWORD written = 0;
        if (!::WriteFile(m_file, data, chunk, &written, nullptr) || written == 0) {
            m_failed = true;
            break;
        }
        data += written;
        size -= written;
    }
    return m_file && !m_failed;
}

bool ReplacingFile::commit(const std::string &path)
{
    std::wstring target;
    if (!m_file || m_failed || !AnsiToWidePath(path, target) || target.empty()
        // Only the temporary file is hidden.
        || !SetAttributes(m_file, FILE_ATTRIBUTE_NORMAL)) {
        discard();
        return false;
    }
    // Renamed while still open, so that no clean-up takes it for a leftover in
    // between. Like rename(2), it replaces a link of that name, not its target.
    const HANDLE file = m_file;
    m_file = nullptr;
    bool renamed = RenameByHandle(file, target);
    if (!renamed && RenameByHandleRefused(::GetLastError())) {
        ::CloseHandle(file);
        renamed = ::MoveFileExW(m_tempPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        if (!renamed)
            ::DeleteFileW(m_tempPath.c_str());
        m_tempPath.clear();
        return renamed;
    }
    if (!renamed)
        DeleteByHandle(file);
    const bool closed = ::CloseHandle(file) != 0;
    if (renamed && !closed)
        ::DeleteFileW(target.c_str());
    m_tempPath.clear();
    return renamed && closed;
}

void ReplacingFile::discard()
{
    // Deleted through the writer's own handle: no one else could open it for that.
    if (m_file) {
        const bool deleted = DeleteByHandle(m_file);
        ::CloseHandle(m_file);
        m_file = nullptr;
        if (!deleted && !m_tempPath.empty())
            ::DeleteFileW(m_tempPath.c_str());
    }
    m_tempPath.clear();
}

void ReplacingFile::RemoveAbandoned(const std::string &folder)
{
    ForEachEntry(folder, [](const std::wstring &path, const WIN32_FIND_DATAW &entry) {
        const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (!isFolder && !IsLinkTag(entry.dwFileAttributes, entry.dwReserved0) && IsTemporaryWideName(entry.cFileName))
            DeleteIfUnused(path, Links::Keep);
    });
}

void ReplacingFile::ClearFolder(const std::string &folder)
{
    // Folders stay, and so do links to folders and junctions (directory entries
    // too). The temporary file of a download still running cannot be opened
    // for deletion and stays as well.
    ForEachEntry(folder, [](const std::wstring &path, const WIN32_FIND_DATAW &entry) {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteIfUnused(path, Links::Delete);
    });
}

} // namespace quorbel
