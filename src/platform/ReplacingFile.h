#pragma once

#include <cstddef>
#include <string>

namespace quorbel {

// A file written under a temporary name in its final folder and renamed over
// its final name only when complete: readers never see half a file, and a
// program that ends midway leaves no truncated file under the final name. The
// rename replaces a symbolic link of that name instead of following it.
// The temporary file is locked for as long as it is being written (flock on
// Linux; on Windows it is open without sharing its deletion), so that
// clean-ups, in this process or another, can tell a running write from the
// leftover of a program that ended midway.
// Paths are in the encoding of QFile::encodeName (the ANSI code page on
// Windows) with "/" between folders.
// Plain system calls only, so that workers can use it while the program ends.
class ReplacingFile
{
public:
    // Creates a hidden temporary file in `folder` (which ends in "/"), named
    // TemporaryPrefix followed by TemporarySuffixLength ASCII letters or digits.
    explicit ReplacingFile(const std::string &folder);
    ~ReplacingFile(); // removes the temporary file unless committed

    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

#ifdef _WIN32
    bool isOpen() const { return m_file != nullptr; }
#else
    bool isOpen() const { return m_fd >= 0; }
#endif
    bool write(const char *data, std::size_t size);

    // Closes the file and renames it to `path`; false (and the temporary file
    // removed) when anything failed on the way.
    bool commit(const std::string &path);

    // Writes `size` bytes as the whole content of `path`.
    static bool WriteWhole(const std::string &path, const char *data, std::size_t size);

    // True for the names this class gives its temporary files.
    static bool IsTemporaryName(const char *name);

    // Removes from `folder` every temporary file of this class that nobody
    // writes any more: a regular file (never a link or what it points to)
    // whose lock is free.
    static void RemoveAbandoned(const std::string &folder);

    // Removes the regular files and the links (never what they point to) of
    // `folder`, but not its folders, devices or sockets, nor the temporary
    // file of a write still running.
    static void ClearFolder(const std::string &folder);

    static constexpr char TemporaryPrefix[] = ".~part-";
    static constexpr std::size_t TemporarySuffixLength = 6;

private:
    void discard();

#ifdef _WIN32
    std::wstring m_tempPath;
    void *m_file = nullptr; // the HANDLE of the temporary file while it is written
#else
    std::string m_tempPath;
    int m_fd = -1;
#endif
    bool m_failed = false;
};

} // namespace quorbel
