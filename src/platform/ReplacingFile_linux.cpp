#include "platform/ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorbel {

namespace {

// Creating a temporary file and taking its lock happen as one step for every
// thread of the process, so that a clean-up never sees a new file unlocked.
// Never destroyed: workers may still use it while the program ends.
std::mutex &CreationMutex()
{
    static auto *mutex = new std::mutex();
    return *mutex;
}

// Removes the entry `name` of the folder open as `folderFd` when it is a
// temporary file that nobody writes any more. Returns whether it was removed.
bool RemoveIfAbandoned(int folderFd, const char *name)
{
    if (!ReplacingFile::IsTemporaryName(name))
        return false;
    std::lock_guard<std::mutex> lock(CreationMutex());
    // Never through a link, never anything but a regular file, never blocking.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened;
    struct stat named;
    // A writer still holds its lock; the name must still be the file opened.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino)
        removed = ::unlinkat(folderFd, name, 0) == 0;
    ::close(fd);
    return removed;
}

// Calls `visit(folderFd, name)` for every entry of `folder` but "." and "..".
template <typename Visit>
void ForEachEntry(const std::string &folder, Visit visit)
{
    DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            visit(dirFd, entry->d_name);
    }
    ::closedir(dir);
}

} // namespace

ReplacingFile::ReplacingFile(const std::string &folder)
{
    std::vector<char> name(folder.begin(), folder.end());
    // mkostemp fills in the XXXXXX with letters and digits.
    static_assert(TemporarySuffixLength == 6, "mkostemp replaces exactly six characters");
    const std::string pattern = std::string(TemporaryPrefix) + std::string(TemporarySuffixLength, 'X');
    name.insert(name.end(), pattern.begin(), pattern.end());
    name.push_back('\0');
    std::lock_guard<std::mutex> lock(CreationMutex());
    m_fd = mkostemp(name.data(), O_CLOEXEC);
    if (m_fd >= 0) {
        m_tempPath.assign(name.data());
        // Held until the file is renamed or removed: it marks the download as running.
        ::flock(m_fd, LOCK_EX | LOCK_NB);
        // mkostemp makes the file private; the data is ordinary program data.
        ::fchmod(m_fd, 0644);
    }
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::write(const char *data, std::size_t size)
{
    while (m_fd >= 0 && !m_failed && size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_failed = true;
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return m_fd >= 0 && !m_failed;
}

bool ReplacingFile::commit(const std::string &path)
{
    if (m_fd < 0 || m_failed) {
        discard();
        return false;
    }
    // Renamed while still open and locked, so that no clean-up takes it for
    // a leftover in between.
    const bool renamed = std::rename(m_tempPath.c_str(), path.c_str()) == 0;
    const int fd = m_fd;
    m_fd = -1;
    const bool closed = ::close(fd) == 0;
    if (!renamed)
        ::unlink(m_tempPath.c_str());
    else if (!closed)
        ::unlink(path.c_str());
    m_tempPath.clear();
    return renamed && closed;
}

void ReplacingFile::discard()
{
    // Removed before the lock goes with the descriptor.
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void ReplacingFile::RemoveAbandoned(const std::string &folder)
{
    ForEachEntry(folder, [](int dirFd, const char *name) { RemoveIfAbandoned(dirFd, name); });
}

void ReplacingFile::ClearFolder(const std::string &folder)
{
    ForEachEntry(folder, [](int dirFd, const char *name) {
        struct stat info;
        if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        // The temporary file of a download still running stays.
        if (S_ISREG(info.st_mode) && IsTemporaryName(name))
            RemoveIfAbandoned(dirFd, name);
        else if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
            ::unlinkat(dirFd, name, 0);
    });
}

} // namespace quorbel
