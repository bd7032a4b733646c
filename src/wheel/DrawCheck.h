#pragma once

#include "wheel/BetExpansion.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

namespace quorbel {

// A draw: seven basic numbers and, when known, the special number (特别号).
constexpr int DrawBasicCount = 7;
constexpr qint64 MaxBetFileBytes = 16 * 1024 * 1024;

struct DrawnNumbers
{
    QVector<qint32> Basic; // ascending
    qint32 Special = 0;    // 0: none given
};

// Reads a draw typed or pasted as "03 07 12 18 25 30 33 + 09", written as
// NumberText.h describes (full-width digits, any of the separators), perhaps
// after a label such as "开奖号码：". "+", "＋" or "特别号" puts the special
// number after it; without one an eighth number is the special number.
// Raises AppError with the message the player is shown: a word that is no
// number, the count, the range, duplicates, the special number among the
// basic ones.
DrawnNumbers ParseDrawnNumbers(const QString &text);

// "03 07 12 18 25 30 33 + 09" (no "+" part without a special number).
QString FormatDrawnNumbers(const DrawnNumbers &draw);

// One bet line: seven distinct numbers from 1 to 40, written as a draw's
// numbers are (the saved format, or with commas, "、", full-width digits),
// returned ascending. Otherwise nothing, and `reason` says why: the first word
// that is no number, or how many numbers the line holds, and so on.
std::optional<TBet> ParseBetLine(const QString &line, QString &reason);

struct RejectedBetLine
{
    int LineNumber = 0; // from 1
    QString Reason;
};

struct BetLines
{
    QVector<TBet> Bets;
    QVector<RejectedBetLine> Rejected;
};

// Every line that is a bet; the others are listed with their line number.
// Blank lines are neither.
BetLines ReadBetLines(const QStringList &lines);

// A saved bet file (code page 936; CR LF, LF or CR). A missing file, a name
// that is no regular file (a folder, a pipe, a device), a file larger than
// MaxBetFileBytes or one that cannot be read raises AppError with the
// message the player is shown.
BetLines LoadBetFile(const QString &path);

// "第 3 行：应为 7 个号码，实有 6 个，已跳过", one a line.
QString FormatRejectedLines(const QVector<RejectedBetLine> &rejected);

struct BetCheck
{
    TBet Bet;                 // ascending
    int BasicMatches = 0;
    bool SpecialMatched = false;
};

struct DrawCheckResult
{
    DrawnNumbers Draw;
    QVector<BetCheck> Bets;
    // Counts[m][s]: bets with m basic matches, s = 1 when the special number is among them.
    std::array<std::array<int, 2>, DrawBasicCount + 1> Counts{};
};

DrawCheckResult CheckBets(const QVector<TBet> &bets, const DrawnNumbers &draw);

// Each bet with its matched numbers marked ("[07]" basic, "(09)" special),
// its basic matches and whether the special number matched; `withTiers` adds
// the prize tier the bet wins ("二等奖").
QString FormatBetChecks(const DrawCheckResult &result, bool withTiers = false);

// How many bets reached 7, 6, 5 and 4 basic numbers, with and without the special number.
QString FormatCheckSummary(const DrawCheckResult &result);

// What the check dialog shows and copies: the summary, the lines skipped, then every bet.
QString FormatCheckReport(const DrawCheckResult &result, const QVector<RejectedBetLine> &rejected);

} // namespace quorbel
