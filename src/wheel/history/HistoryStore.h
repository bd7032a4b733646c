#pragma once

#include "wheel/history/HistoryDraw.h"
#include "wheel/history/HistoryImport.h"

#include <QByteArray>
#include <QString>

namespace quorbel {

// The history file: "history.txt" in the user's data folder.
QString DefaultHistoryPath();

// The history kept in `path`, oldest first; none when the file does not exist yet.
// Lines the file holds that are no draw (edited by hand) are listed in `rejected`.
// Raises AppError as LoadHistoryFile does for a file that cannot be read.
ImportedDraws LoadStoredHistory(const QString &path);

// The file's bytes: one draw a line as FormatHistoryLine writes it, each followed by
// CR LF; ASCII only, so code page 936 and UTF-8 alike.
QByteArray HistoryFileBytes(const DrawHistory &history);

// Writes the history to `path`, creating its folder; the file is replaced only once
// all of it is written. Raises AppError "无法保存开奖记录“<path>”" on failure.
void SaveHistory(const QString &path, const DrawHistory &history);

} // namespace quorbel
