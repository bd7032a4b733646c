#pragma once

#include "wheel/BetExpansion.h"
#include "wheel/DrawCheck.h"
#include "wheel/history/HistoryDraw.h"
#include "wheel/history/PrizeSettings.h"

#include <QString>
#include <QVector>

namespace quorbel {

// What a number of bet-draw pairs won and cost, with the amounts of the settings.
struct PrizeTotals
{
    PerTier<qint64> wins{};   // winning bets by tier
    qint64 betsPlayed = 0;    // bets times draws
    qint64 knownPrize = 0;    // 元, from the tiers whose amount is set
    qint64 unknownWins = 0;   // wins in tiers whose amount is not known
    qint64 cost = 0;          // 元, 2 a bet
    qint64 net() const { return knownPrize - cost; }
};

// Fills in knownPrize, unknownWins and cost from wins and betsPlayed.
void PriceTotals(PrizeTotals &totals, const PrizeSettings &settings);

// The tiers of one check against one draw.
PrizeTotals TotalsOfCheck(const DrawCheckResult &result, const PrizeSettings &settings);

// One past draw's wins, for the draws in which some bet won.
struct DrawWins
{
    int drawIndex = 0; // in the history
    PerTier<int> wins{};
};

struct HistoryCheckResult
{
    int bets = 0;
    int draws = 0;
    int drawsWithoutSpecial = 0; // their bets are judged without the special number
    QVector<DrawWins> winningDraws;
    PrizeTotals totals;
};

// Checks every bet against every draw of the history. A draw whose record has no
// special number counts as one in which no bet held it.
HistoryCheckResult CheckBetsOverHistory(const QVector<TBet> &bets, const DrawHistory &history,
                                        const PrizeSettings &settings);

// The totals for players: wins by tier with their amounts, the prizes (and how many
// wins of unknown amount they leave out), the cost and the net.
QString FormatPrizeTotals(const PrizeTotals &totals, const PrizeSettings &settings);

// What the check dialog shows and copies: the summary, the prizes with their totals,
// the lines skipped, then every bet with the tier it wins.
QString FormatCheckReportWithPrizes(const DrawCheckResult &result, const QVector<RejectedBetLine> &rejected,
                                    const PrizeSettings &settings);

// Every draw in which a bet won, its wins by tier, then the totals.
QString FormatHistoryCheck(const HistoryCheckResult &result, const DrawHistory &history,
                           const PrizeSettings &settings);

} // namespace quorbel
