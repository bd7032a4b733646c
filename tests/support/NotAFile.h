#pragma once

// Something other than a regular file at a name where the program looks for
// one: the cases every reader of the program's own files must refuse.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include "WatchedFifo.h"
#endif

#include <memory>
#include <ostream>

enum class NotAFile { Folder, Pipe, Device, DanglingLink, LinkToFolder };
Q_DECLARE_METATYPE(NotAFile)

// The kinds every reader meets; a link to a folder matters only where a file
// is written in place of what is there.
#ifdef Q_OS_UNIX
inline constexpr NotAFile NotAFileKinds[] = {NotAFile::Folder, NotAFile::Pipe, NotAFile::Device,
                                             NotAFile::DanglingLink};
#else
// Windows puts no pipes or devices in folders, and its links need privileges a
// player does not have: a folder is what stands at such a name there.
inline constexpr NotAFile NotAFileKinds[] = {NotAFile::Folder};
#endif

// A name for test cases: "folder", "pipe", "device", "dangling_link", "link_to_folder".
inline const char *NotAFileName(NotAFile kind)
{
    switch (kind) {
    case NotAFile::Folder:
        return "folder";
    case NotAFile::Pipe:
        return "pipe";
    case NotAFile::Device:
        return "device";
    case NotAFile::DanglingLink:
        return "dangling_link";
    case NotAFile::LinkToFolder:
        return "link_to_folder";
    }
    return "?";
}

// How GoogleTest shows a case.
inline void PrintTo(NotAFile kind, std::ostream *out)
{
    *out << NotAFileName(kind);
}

// Puts a `kind` at `path` for as long as it lives (the folder and the links
// stay): a new folder; a named pipe that records whether anybody opened it
// for reading; a link to /dev/zero, a device a reader would never come to the
// end of; a link to a name that does not exist; a link to the folder holding
// `path`.
class NotAFileAt
{
public:
    NotAFileAt(NotAFile kind, const QString &path)
    {
        switch (kind) {
        case NotAFile::Folder:
            m_made = QDir().mkpath(path);
            break;
        case NotAFile::Pipe:
#ifdef Q_OS_UNIX
            m_pipe = std::make_unique<WatchedFifo>(path);
            m_made = m_pipe->made();
#endif
            break;
        case NotAFile::Device:
            m_made = QFile::link(QStringLiteral("/dev/zero"), path);
            break;
        case NotAFile::DanglingLink:
            m_made = QFile::link(path + QStringLiteral(".nowhere"), path);
            break;
        case NotAFile::LinkToFolder:
            m_made = QFile::link(QFileInfo(path).absolutePath(), path);
            break;
        }
    }

    bool made() const { return m_made; }
    // Whether anybody opened the pipe for reading; never for the other kinds.
#ifdef Q_OS_UNIX
    bool pipeOpened() const { return m_pipe && m_pipe->wasOpened(); }
#else
    bool pipeOpened() const { return false; }
#endif

private:
    bool m_made = false;
#ifdef Q_OS_UNIX
    std::unique_ptr<WatchedFifo> m_pipe;
#endif
};
