#pragma once

// A regular file whose reading fails, for an administrator as well: on Linux a
// link to /proc/self/mem (reading it from the start fails), on Windows a file
// this process holds open without sharing it (opening it again fails).

#include <QFile>
#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

class UnreadableFileAt
{
public:
    explicit UnreadableFileAt(const QString &path)
    {
#ifdef Q_OS_WIN
        m_handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0,
                                 nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        m_made = m_handle != INVALID_HANDLE_VALUE && ::WriteFile(m_handle, "17|7|\r\n", 7, &written, nullptr);
#else
        m_made = QFile::link(QStringLiteral("/proc/self/mem"), path);
#endif
    }
    ~UnreadableFileAt()
    {
#ifdef Q_OS_WIN
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
#endif
    }
    UnreadableFileAt(const UnreadableFileAt &) = delete;
    UnreadableFileAt &operator=(const UnreadableFileAt &) = delete;

    bool made() const { return m_made; }

private:
    bool m_made = false;
#ifdef Q_OS_WIN
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#endif
};
