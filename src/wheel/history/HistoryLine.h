#pragma once

#include "wheel/history/HistoryDraw.h"

#include <QString>

#include <optional>

namespace quorbel {

// Reads one line of a draw record: an optional issue number and date, then the seven
// basic numbers and an optional special number, after "+", "＋" or "特别号", or as an
// eighth number. Fields may be separated by blanks, tabs, commas, "、", ";", "|" or
// quotes, as a text or CSV export writes them; digits may be full width.
//   2024001 2024-01-02 03 07 12 18 25 30 33 + 09
//   "第2024001期","2024/1/2","03","07","12","18","25","30","33","09"
// The issue number is the first field of three or more digits (a "第…期" around it is
// read too); the date is written year-month-day with "-", "/", "." or 年月日, or as
// eight digits right after the issue number. Words without digits ("星期二") are
// passed over. Otherwise nothing, and `reason` says why, in the words of the check
// dialog: a word that is no number, the count, the range, duplicates, a bad date.
std::optional<HistoryDraw> ParseHistoryLine(const QString &line, QString &reason);

// "2024001 2024-01-02 03 07 12 18 25 30 33 + 09": what ParseHistoryLine reads back;
// the issue and the date only when known.
QString FormatHistoryLine(const HistoryDraw &draw);

} // namespace quorbel
