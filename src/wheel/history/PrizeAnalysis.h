#pragma once

#include "wheel/BetExpansion.h"
#include "wheel/history/PrizeSettings.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace quorbel {

// The draw as counted here: seven basic numbers out of 40, every set alike, then the
// special number out of the 33 balls left, every one alike. So there are
// C(40,7) x 33 = 615,237,480 outcomes, each as likely as the others.
constexpr std::int64_t kSpecialChoices = 33;
constexpr std::int64_t kAllOutcomes = std::int64_t(18643560) * kSpecialChoices;

// Outcomes in which one bet wins each tier (the same for every bet):
// 一等奖 C(7,7)·33, 二等奖 C(7,6)·C(33,1)·1, 三等奖 C(7,6)·C(33,1)·32,
// 四等奖 C(7,5)·C(33,2)·2, 五等奖 C(7,5)·C(33,2)·31, 六等奖 C(7,4)·C(33,3)·3,
// 七等奖 C(7,4)·C(33,3)·30.
PerTier<std::int64_t> OneBetTierOutcomes();

// What a list of bets wins over every outcome, exactly.
struct PrizeAnalysis
{
    int bets = 0;
    // Outcomes by the best tier any bet reaches, and those in which none wins.
    PerTier<std::int64_t> bestTier{};
    std::int64_t noPrize = 0;
    // Winning bets summed over all outcomes, by tier: bets x OneBetTierOutcomes().
    PerTier<std::int64_t> wins{};

    std::int64_t withPrize() const { return kAllOutcomes - noPrize; }
};

// Every one of the C(40,7) draws with each of its 33 special numbers. The draws are
// visited in ascending order, six numbers at a time with the seventh last, and each
// needs only table look-ups: for every 4-, 5- and 6-set of numbers the union of what
// the bets holding it have besides. A draw's best bet holds 6 of its numbers when a
// 6-set of the draw has any such rest, and that rest is where a special number makes
// 二等奖; failing that 5 with the rests of its 5-sets making 四等奖, and so on. Rows
// of sets no bet holds are marked and never read. The tables take about 37 MB. Duplicate bets count as often as they are listed. The bets
// are seven distinct numbers from 1 to 40 each, as ReadBetLines gives them.
PrizeAnalysis AnalysePrizes(const QVector<TBet> &bets);

// The chance of at least one prize, of each best tier, the expected wins and the
// expected prize per draw from the tiers whose amount is set, against the cost.
QString FormatPrizeAnalysis(const PrizeAnalysis &analysis, const PrizeSettings &settings);

} // namespace quorbel
