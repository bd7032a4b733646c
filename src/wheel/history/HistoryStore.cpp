/*
 * Keeps the draw history in a text file in the user data folder, in the same line form the import
 * reads. Saving goes through FormatHistoryLine, and loading goes through LoadHistoryFile and
 * ParseHistoryLine.
 */
#include "wheel/history/HistoryStore.h"

#include "platform/AppError.h"
#include "platform/ReplacingFile.h"
#include "wheel/history/HistoryLine.h"
#include "wheel/history/UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorbel {

QString DefaultHistoryPath()
{
    return UserDataFolder() + QStringLiteral("/history.txt");
}

ImportedDraws LoadStoredHistory(const QString &path)
{
    // A missing file gives an empty history with nothing rejected, not an error.
    if (!QFileInfo::exists(path))
        return {};
    return LoadHistoryFile(path);
}

QByteArray HistoryFileBytes(const DrawHistory &history)
{
    QByteArray bytes;
    bytes.reserve(history.size() * 48);
    for (const HistoryDraw &draw : history) {
        // Each draw is written as Latin-1 with a CR LF end, a line form HistoryTextLines splits
        // again.
        bytes += FormatHistoryLine(draw).toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

void SaveHistory(const QString &path, const DrawHistory &history)
{
    const QFileInfo info(path);
    const QByteArray bytes = HistoryFileBytes(history);
    // The folder is made first. If that fails no write is tried, and either failure raises the
    // same error.
    const bool written = QDir().mkpath(info.absolutePath())
                         && ReplacingFile::WriteWhole(QFile::encodeName(info.absoluteFilePath()).toStdString(),
                                                      bytes.constData(), std::size_t(bytes.size()));
    if (!written)
        throw AppError(QStringLiteral("无法保存开奖记录“%1”").arg(QDir::toNativeSeparators(path)));
}

} // namespace quorbel
