#pragma once

#include <QFile>
#include <QString>

// The system's own words for a file that is not there, as the program reports
// them: "No such file or directory" on Linux; Windows (and Wine) have theirs.
inline QString MissingFileReason(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.errorString();
}
