/*
 * Reads a draw and bet lines from what the player typed or saved, checks each bet against the
 * draw, and writes the outcome as text. A draw is parsed with SplitNumberText and TokenNumber,
 * then checked for counts, range and duplicates, and any failure raises AppError. A bet line that
 * fails instead returns a reason, which ReadBetLines stores with its line number. CheckBets turns
 * the draw and every bet into bit masks, so a match count is one popcount, and tallies Counts. The
 * Format functions build the summary, the skipped lines and the bet table, which FormatCheckReport
 * joins in that order.
 */
#include "wheel/DrawCheck.h"

#include "platform/AppError.h"
#include "platform/SmallFile.h"
#include "platform/TextFile.h"
#include "wheel/NumberText.h"
#include "wheel/Selection.h"
#include "wheel/history/PrizeTier.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quorbel {

namespace {

using NumberMask = quint64; // bit n stands for number n

// Sets bit n for each number, so {3, 7} gives 0x88. A duplicate only sets its bit again. The shift
// needs every number below 64; numbers parsed here are bounded by BoardSize.
NumberMask MaskOf(const QVector<qint32> &numbers)
{
    NumberMask mask = 0;
    for (qint32 n : numbers)
        mask |= NumberMask(1) << n;
    return mask;
}

QString OutOfRangeText(QStringView digits)
{
    return QStringLiteral("号码 %1 不在 1 到 %2 之间").arg(digits).arg(BoardSize);
}

QString NotANumberText(QStringView word)
{
    return QStringLiteral("“%1”不是号码").arg(word);
}

} // namespace

DrawnNumbers ParseDrawnNumbers(const QString &text)
{
    const NumberTokens tokens = SplitNumberText(text);
    QVarLengthArray<QStringView, 8> basic;
    QVarLengthArray<QStringView, 8> special;
    // Counts the "+", "＋" and "特别号" marks; every Number after the first mark goes to the special
    // list.
    int marks = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const NumberToken &token = tokens[i];
        switch (token.Kind) {
        case NumberTokenKind::Number:
            (marks > 0 ? special : basic).append(token.Text);
            break;
        case NumberTokenKind::Special:
            ++marks;
            break;
        case NumberTokenKind::Label:
            // A label is accepted only as the very first token; a label anywhere later is an error
            // like any other word.
            if (i == 0)
                break; // "开奖号码：" before the numbers, as the check's result writes them
            [[fallthrough]];
        case NumberTokenKind::Other:
            throw AppError(NotANumberText(token.Text));
        }
    }
    // This check runs before the count checks, so "1+2+3" is reported for its marks, not for its
    // count.
    if (marks > 1)
        throw AppError(QStringLiteral("只能有一个“+”，特别号写在它后面"));
    if (basic.isEmpty() && special.isEmpty())
        throw AppError(QStringLiteral("请输入开奖号码：7 个基本号，可另加 1 个特别号"));
    // With no mark, an eighth number is the special one: "03 07 12 18 25 30 33 09" gives special
    // 09. Nine numbers fail the count below.
    if (marks == 0 && basic.size() == DrawBasicCount + 1) {
        special.append(basic.back());
        basic.removeLast();
    }
    if (basic.size() != DrawBasicCount)
        throw AppError(QStringLiteral("基本号应为 7 个，现有 %1 个").arg(basic.size()));
    // A mark with nothing after it ("… 33 +") is reported here as 0 special numbers.
    if (marks == 1 && special.size() != 1)
        throw AppError(QStringLiteral("“+”后应为 1 个特别号，现有 %1 个").arg(special.size()));

    DrawnNumbers draw;
    for (QStringView digits : basic) {
        // The token is all digits, so 0 here only means outside 1..BoardSize, as "00" or "41" are.
        const qint32 n = TokenNumber(digits, BoardSize);
        if (n == 0)
            throw AppError(OutOfRangeText(digits));
        if (draw.Basic.contains(n))
            throw AppError(QStringLiteral("基本号 %1 重复").arg(FormatNumber(n)));
        draw.Basic.append(n);
    }
    // Sorting comes after the duplicate test, so the duplicate message names the number as it was
    // typed.
    std::sort(draw.Basic.begin(), draw.Basic.end());
    if (!special.isEmpty()) {
        // The special number is checked only against the basic numbers.
        draw.Special = TokenNumber(special[0], BoardSize);
        if (draw.Special == 0)
            throw AppError(OutOfRangeText(special[0]));
        if (draw.Basic.contains(draw.Special))
            throw AppError(QStringLiteral("特别号 %1 与基本号重复").arg(FormatNumber(draw.Special)));
    }
    return draw;
}

QString FormatDrawnNumbers(const DrawnNumbers &draw)
{
    QStringList numbers;
    for (qint32 n : draw.Basic)
        numbers << FormatNumber(n);
    QString text = numbers.join(QLatin1Char(' '));
    if (draw.Special > 0)
        text += QStringLiteral(" + ") + FormatNumber(draw.Special);
    return text;
}

// Any token other than a Number rejects the line, "+" and labels included, so a bet line cannot
// carry a special number. The first bad word is reported before the count.
std::optional<TBet> ParseBetLine(const QString &line, QString &reason)
{
    const NumberTokens tokens = SplitNumberText(line);
    for (const NumberToken &token : tokens) {
        if (token.Kind != NumberTokenKind::Number) {
            reason = NotANumberText(token.Text);
            return std::nullopt;
        }
    }
    if (tokens.size() != DrawBasicCount) {
        reason = QStringLiteral("应为 7 个号码，实有 %1 个").arg(tokens.size());
        return std::nullopt;
    }
    TBet bet;
    bet.reserve(DrawBasicCount);
    for (const NumberToken &token : tokens) {
        const qint32 n = TokenNumber(token.Text, BoardSize);
        if (n == 0) {
            reason = OutOfRangeText(token.Text);
            return std::nullopt;
        }
        if (bet.contains(n)) {
            reason = QStringLiteral("号码 %1 重复").arg(FormatNumber(n));
            return std::nullopt;
        }
        bet.append(n);
    }
    std::sort(bet.begin(), bet.end());
    return bet;
}

BetLines ReadBetLines(const QStringList &lines)
{
    BetLines result;
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped without a reason, but i still counts them, so i + 1 is the
        // line's number in the text.
        if (lines[i].trimmed().isEmpty())
            continue;
        QString reason;
        if (std::optional<TBet> bet = ParseBetLine(lines[i], reason))
            result.Bets.append(std::move(*bet));
        else
            result.Rejected.append({i + 1, reason});
    }
    return result;
}

BetLines LoadBetFile(const QString &path)
{
    // The message names only the file, not its folder, and is built before the read that may need
    // it.
    const QString tooBig = QStringLiteral("文件“%1”大于 16 MB，不是投注文件").arg(QFileInfo(path).fileName());
    return ReadBetLines(SplitTextLines(ReadSmallFile(path, MaxBetFileBytes, tooBig)));
}

QString FormatRejectedLines(const QVector<RejectedBetLine> &rejected)
{
    QString text;
    for (const RejectedBetLine &line : rejected)
        text += QStringLiteral("第 %1 行：%2，已跳过\n").arg(line.LineNumber).arg(line.Reason);
    return text;
}

DrawCheckResult CheckBets(const QVector<TBet> &bets, const DrawnNumbers &draw)
{
    DrawCheckResult result;
    result.Draw = draw;
    result.Bets.reserve(bets.size());
    const NumberMask drawn = MaskOf(draw.Basic);
    // With no special number the mask is 0, so SpecialMatched stays false for every bet.
    const NumberMask special = draw.Special > 0 ? NumberMask(1) << draw.Special : 0;
    for (const TBet &bet : bets) {
        const NumberMask mask = MaskOf(bet);
        // Example: bet {1,3,7,9,12,20,33} against basic {3,7,12,18,25,30,33} with special 9 gives
        // 4 basic matches and a special match, counted in Counts[4][1].
        BetCheck check{bet, __builtin_popcountll(mask & drawn), (mask & special) != 0};
        // Keeps the index within Counts, whose rows run from 0 to DrawBasicCount.
        check.BasicMatches = std::min(check.BasicMatches, DrawBasicCount);
        ++result.Counts[std::size_t(check.BasicMatches)][check.SpecialMatched ? 1 : 0];
        result.Bets.append(std::move(check));
    }
    return result;
}

QString FormatBetChecks(const DrawCheckResult &result, bool withTiers)
{
    const NumberMask drawn = MaskOf(result.Draw.Basic);
    // Columns for a fixed-pitch face in which a Chinese character takes two places.
    QString text = QStringLiteral("开奖号码：%1\n").arg(FormatDrawnNumbers(result.Draw));
    text += QStringLiteral("[ ] 中的基本号  ( ) 中的特别号\n\n");
    text += QStringLiteral("  序号  投注号码                      中基本号  中特别号");
    text += withTiers ? QStringLiteral("  奖级\n") : QStringLiteral("\n");
    // Appended piece by piece: the full combination of 16 numbers is 11,440 lines.
    text.reserve(text.size() + result.Bets.size() * 60);
    for (int i = 0; i < result.Bets.size(); ++i) {
        const BetCheck &check = result.Bets[i];
        // Each row starts with its 1-based position, right-aligned in six places.
        text += QString::number(i + 1).rightJustified(6);
        text += QLatin1String("  ");
        for (qint32 n : check.Bet) {
            const bool basic = drawn >> n & 1u;
            const bool special = !basic && n == result.Draw.Special;
            // Every number gets a bracket or a blank on each side, so each number takes the same
            // width whether or not it matched.
            text += QLatin1Char(basic ? '[' : special ? '(' : ' ');
            text += FormatNumber(n);
            text += QLatin1Char(basic ? ']' : special ? ')' : ' ');
        }
        text += QLatin1String("         "); // two blanks and the count's column of 8
        // A single character is enough because BasicMatches is clamped to 0..7.
        text += QLatin1Char(char('0' + check.BasicMatches));
        text += check.SpecialMatched ? QStringLiteral("        中") : QStringLiteral("         -");
        const PrizeTier tier = TierOf(check.BasicMatches, check.SpecialMatched);
        // No tier name is written for a bet that wins nothing.
        if (withTiers && tier != PrizeTier::None)
            text += QStringLiteral("  ") + TierName(tier);
        text += QLatin1Char('\n');
    }
    return text;
}

QString FormatCheckSummary(const DrawCheckResult &result)
{
    QString text = QStringLiteral("中奖统计（共 %1 注）\n").arg(result.Bets.size());
    text += QStringLiteral("基本号    含特别号  不含特别号      合计\n");
    // Rows run from 7 matches down to 4; bets with fewer basic matches are not listed.
    for (int m = DrawBasicCount; m >= 4; --m) {
        const int with = result.Counts[std::size_t(m)][1];
        const int without = result.Counts[std::size_t(m)][0];
        // The widths 10, 11 and 9 put each count under its column heading.
        text += QStringLiteral("中 %1 个 %2 %3 %4\n").arg(m).arg(with, 10).arg(without, 11).arg(with + without, 9);
    }
    return text;
}

QString FormatCheckReport(const DrawCheckResult &result, const QVector<RejectedBetLine> &rejected)
{
    QString text = FormatCheckSummary(result) + QLatin1Char('\n');
    if (!rejected.isEmpty())
        text += FormatRejectedLines(rejected) + QLatin1Char('\n');
    // The bet table is written without tier names, since withTiers defaults to false.
    return text + FormatBetChecks(result);
}

} // namespace quorbel
