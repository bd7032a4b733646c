/*
 * Turns bet checks into prize counts and money, and formats the reports. Wins are gathered per
 * tier in a PrizeTotals, either from one draw's bet checks (TotalsOfCheck) or by matching every
 * bet against every stored draw (CheckBetsOverHistory). PriceTotals then fills in the prize, the
 * unpriced wins and the cost from the settings, and FormatPrizeTotals prints them. Bets and draws
 * are compared as 64-bit masks with bit n standing for number n.
 */
#include "wheel/history/PrizeCheck.h"

#include "wheel/guarantee/DrawFigures.h"
#include "wheel/design/Combinatorics.h"
#include "wheel/history/HistoryLine.h"

#include <vector>

namespace quorbel {

namespace {

// Numbers 1 to 40 fit in the mask and bit 0 stays clear.
std::uint64_t BetMask(const TBet &bet)
{
    std::uint64_t mask = 0;
    for (qint32 n : bet)
        mask |= std::uint64_t(1) << n;
    return mask;
}

QString Amount(qint64 yuan)
{
    return QStringLiteral("%1 元").arg(yuan);
}

} // namespace

void PriceTotals(PrizeTotals &totals, const PrizeSettings &settings)
{
    // These are reset first, so pricing the same totals again with other settings does not add to
    // the old figures.
    totals.knownPrize = 0;
    totals.unknownWins = 0;
    for (int i = 0; i < kPrizeTierCount; ++i) {
        const qint64 wins = totals.wins[std::size_t(i)];
        // A tier without a set amount adds its wins to unknownWins instead of to the prize.
        if (const std::optional<qint64> &amount = settings.amounts[std::size_t(i)])
            totals.knownPrize += wins * *amount;
        else
            totals.unknownWins += wins;
    }
    totals.cost = totals.betsPlayed * kBetCost;
}

PrizeTotals TotalsOfCheck(const DrawCheckResult &result, const PrizeSettings &settings)
{
    PrizeTotals totals;
    // Within one draw, each checked bet counts as one bet played.
    totals.betsPlayed = result.Bets.size();
    for (const BetCheck &check : result.Bets) {
        const PrizeTier tier = TierOf(check.BasicMatches, check.SpecialMatched);
        if (tier != PrizeTier::None)
            ++totals.wins[std::size_t(tier)];
    }
    PriceTotals(totals, settings);
    return totals;
}

HistoryCheckResult CheckBetsOverHistory(const QVector<TBet> &bets, const DrawHistory &history,
                                        const PrizeSettings &settings)
{
    HistoryCheckResult result;
    result.bets = int(bets.size());
    result.draws = int(history.size());
    std::vector<std::uint64_t> masks;
    masks.reserve(std::size_t(bets.size()));
    for (const TBet &bet : bets)
        masks.push_back(BetMask(bet));
    for (int d = 0; d < result.draws; ++d) {
        const HistoryDraw &draw = history[d];
        const std::uint64_t drawn = draw.mask();
        // A draw with no special number (0) gets an empty mask, so no bet matches the special, and
        // the draw is counted in drawsWithoutSpecial.
        const std::uint64_t special = draw.special > 0 ? std::uint64_t(1) << draw.special : 0;
        result.drawsWithoutSpecial += draw.special == 0;
        // Bets by basic matches from 4 up, with and without the special number.
        std::array<std::array<int, 2>, 8> counts{};
        for (const std::uint64_t bet : masks) {
            const int matches = PopCount64(bet & drawn);
            // Fewer than four basic matches win no tier; the bool index puts bets that hold the
            // special number in column 1.
            if (matches >= 4)
                ++counts[std::size_t(matches)][(bet & special) != 0];
        }
        DrawWins wins{d, {}};
        bool any = false;
        for (int m = 4; m <= 7; ++m) {
            for (int s = 0; s < 2; ++s) {
                const int n = counts[std::size_t(m)][std::size_t(s)];
                if (n == 0)
                    continue;
                const PrizeTier tier = TierOf(m, s == 1);
                wins.wins[std::size_t(tier)] += n;
                result.totals.wins[std::size_t(tier)] += n;
                any = true;
            }
        }
        // Only draws in which some bet won are kept, each with its index into history for the
        // report.
        if (any)
            result.winningDraws.append(wins);
    }
    // Every bet is played in every draw, and the cast makes the product 64-bit: for example, 1000
    // bets over 3000 draws give 3,000,000 bets played.
    result.totals.betsPlayed = qint64(result.bets) * result.draws;
    PriceTotals(result.totals, settings);
    return result;
}

QString FormatPrizeTotals(const PrizeTotals &totals, const PrizeSettings &settings)
{
    QString text = QStringLiteral("奖级          中奖注数      单注奖金\n");
    for (int i = 0; i < kPrizeTierCount; ++i) {
        const PrizeTier tier = TierAt(i);
        const std::optional<qint64> &amount = settings.amount(tier);
        text += QStringLiteral("%1%2  %3\n")
                    .arg(TierLabel(tier))
                    .arg(totals.wins[std::size_t(i)], 8)
                    .arg(amount ? Amount(*amount) : QStringLiteral("未定"), 12);
    }
    text += QStringLiteral("奖金：%1").arg(Amount(totals.knownPrize));
    if (totals.unknownWins > 0)
        text += QStringLiteral("（另有 %1 注中奖金额未定的奖级，未计入）").arg(totals.unknownWins);
    text += QLatin1Char('\n');
    text += QStringLiteral("投注：%1 注，%2\n").arg(totals.betsPlayed).arg(Amount(totals.cost));
    // Only a positive net gets a '+'; a negative net carries its own minus sign from the number.
    text += QStringLiteral("盈亏：%1%2\n")
                .arg(totals.net() > 0 ? QStringLiteral("+") : QString(), Amount(totals.net()));
    return text;
}

QString FormatCheckReportWithPrizes(const DrawCheckResult &result, const QVector<RejectedBetLine> &rejected,
                                    const PrizeSettings &settings)
{
    QString text = FormatCheckSummary(result) + QLatin1Char('\n');
    text += FormatPrizeTotals(TotalsOfCheck(result, settings), settings) + QLatin1Char('\n');
    if (!rejected.isEmpty())
        text += FormatRejectedLines(rejected) + QLatin1Char('\n');
    // The report runs in this order: summary, prize totals, rejected lines when there are any,
    // then each bet's check.
    return text + FormatBetChecks(result, true);
}

QString FormatHistoryCheck(const HistoryCheckResult &result, const DrawHistory &history,
                           const PrizeSettings &settings)
{
    QString text = QStringLiteral("%1 注，对照 %2 期开奖：%3 期有中奖\n")
                       .arg(result.bets).arg(result.draws).arg(result.winningDraws.size());
    if (result.drawsWithoutSpecial > 0)
        text += QStringLiteral("其中 %1 期的记录没有特别号，按未中特别号计\n").arg(result.drawsWithoutSpecial);
    text += QLatin1Char('\n');
    for (const DrawWins &draw : result.winningDraws) {
        QStringList parts;
        for (int i = 0; i < kPrizeTierCount; ++i)
            if (const int n = draw.wins[std::size_t(i)])
                parts << QStringLiteral("%1 %2 注").arg(TierName(TierAt(i))).arg(n);
        text += FormatHistoryLine(history[draw.drawIndex]) + QStringLiteral("：") + parts.join(QStringLiteral("，"))
                + QLatin1Char('\n');
    }
    // A blank line separates the draw list from the totals only when the list is not empty.
    if (!result.winningDraws.isEmpty())
        text += QLatin1Char('\n');
    return text + FormatPrizeTotals(result.totals, settings);
}

} // namespace quorbel
