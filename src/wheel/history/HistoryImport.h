#pragma once

#include "wheel/history/HistoryDraw.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace quorbel {

// A record file larger than this is refused unread.
constexpr qint64 kMaxHistoryFileBytes = 16 * 1024 * 1024;

struct RejectedHistoryLine
{
    int lineNumber = 0; // from 1
    QString reason;
};

struct ImportedDraws
{
    DrawHistory draws; // in the order of the file
    QVector<RejectedHistoryLine> rejected;
};

// The text of a record file: UTF-8 with or without a byte-order mark, or, when the
// bytes are no UTF-8, code page 936. Lines end in CR LF, LF or CR.
QStringList HistoryTextLines(const QByteArray &bytes);

// Every line that is a draw; the others are listed with their line number and reason.
// Blank lines are neither.
ImportedDraws ReadHistoryLines(const QStringList &lines);

// A record file. A missing file, a name that is no regular file, a file larger than
// kMaxHistoryFileBytes or one that cannot be read raises AppError with the message the
// player is shown.
ImportedDraws LoadHistoryFile(const QString &path);

// "第 3 行：基本号应为 7 个，现有 6 个，已跳过", one a line.
QString FormatRejectedHistoryLines(const QVector<RejectedHistoryLine> &rejected);

} // namespace quorbel
