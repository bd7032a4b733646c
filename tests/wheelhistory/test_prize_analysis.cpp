/*
 * Tests AnalysePrizes, which counts outcomes for a list of bets over every draw of 7 from 40 and
 * each of the 33 numbers left for the special. It counts the best tier any bet reaches (bestTier),
 * the wins in each tier (wins) and the outcomes with no prize. A brute-force enumeration checks it
 * on a small list, and the report text is checked against sums worked by hand.
 */
#include "wheel/design/Combinatorics.h"
#include "wheel/history/PrizeAnalysis.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorbel;

namespace {

TBet Bet(std::initializer_list<qint32> numbers)
{
    return TBet(numbers);
}

// Adds a PerTier count over all seven tiers. It is used to check that the best tiers and noPrize
// together cover every outcome exactly once.
std::int64_t Sum(const PerTier<std::int64_t> &counts)
{
    std::int64_t sum = 0;
    for (std::int64_t n : counts)
        sum += n;
    return sum;
}

// The analysis the slow way: every draw, every special number out of the 33 left, every
// bet's tier, the best of them.
PrizeAnalysis BruteForce(const QVector<TBet> &bets)
{
    // Each bet becomes a mask with bit n set for number n. Numbers run from 1 to 40, so bit 0
    // stays clear and all fit in 64 bits. The numbers a bet shares with a draw are then the
    // popcount of an AND.
    std::vector<std::uint64_t> masks;
    for (const TBet &bet : bets) {
        std::uint64_t mask = 0;
        for (qint32 n : bet)
            mask |= std::uint64_t(1) << n;
        masks.push_back(mask);
    }
    PrizeAnalysis result;
    result.bets = int(bets.size());
    std::vector<int> matches(masks.size());
    int d[7];
    // Seven strictly increasing values with d[k] <= 34 + k list each 7-number subset of 1..40
    // exactly once: C(40,7) = 18643560 draws.
    for (d[0] = 1; d[0] <= 34; ++d[0])
     for (d[1] = d[0] + 1; d[1] <= 35; ++d[1])
      for (d[2] = d[1] + 1; d[2] <= 36; ++d[2])
       for (d[3] = d[2] + 1; d[3] <= 37; ++d[3])
        for (d[4] = d[3] + 1; d[4] <= 38; ++d[4])
         for (d[5] = d[4] + 1; d[5] <= 39; ++d[5])
          for (d[6] = d[5] + 1; d[6] <= 40; ++d[6]) {
              std::uint64_t drawn = 0;
              for (int x : d)
                  drawn |= std::uint64_t(1) << x;
              int bestMatch = 0;
              for (std::size_t b = 0; b < masks.size(); ++b) {
                  matches[b] = PopCount64(masks[b] & drawn);
                  bestMatch = std::max(bestMatch, matches[b]);
              }
              // TierOf gives no prize below 4 basic matches whatever the special number, so all 33
              // specials go to noPrize without looping over them.
              if (bestMatch < 4) {
                  result.noPrize += 33;
                  continue;
              }
              for (int special = 1; special <= 40; ++special) {
                  if (drawn >> special & 1u)
                      continue;
                  // The lowest TierIndex is the best tier. The minimum starts at PrizeTier::None,
                  // so an outcome no bet wins is counted in None's slot.
                  int best = TierIndex(PrizeTier::None);
                  for (std::size_t b = 0; b < masks.size(); ++b)
                      best = std::min(best, TierIndex(TierOf(matches[b], masks[b] >> special & 1u)));
                  ++result.bestTier[std::size_t(best)];
              }
          }
    return result;
}

} // namespace

// One bet: its best tier is its tier, as counted by formula.
TEST(PrizeAnalysis, OneBetWinsEachTierAsCountedByFormula)
{
    const PrizeAnalysis analysis = AnalysePrizes({Bet({1, 2, 3, 4, 5, 6, 7})});
    // Worked: 7 of 7 with any of 33 specials gives 33. 6 of 7 is 7 ways times 33 for the other
    // drawn number: 231 when the special is the bet's missing number, and 7 x 33 x 32 = 7392
    // otherwise. 5 of 7 is 21 x C(33,2) = 11088, times 2 or 31. 4 of 7 is 35 x C(33,3) = 190960,
    // times 3 or 30.
    EXPECT_EQ(OneBetTierOutcomes(), (PerTier<std::int64_t>{33, 231, 7392, 22176, 343728, 572880, 5728800}));
    EXPECT_EQ(analysis.bestTier, OneBetTierOutcomes());
    EXPECT_EQ(analysis.wins, OneBetTierOutcomes());
    EXPECT_EQ(analysis.noPrize, kAllOutcomes - Sum(OneBetTierOutcomes()));
}

// The special number comes from the 33 balls left: C(40,7) x 33 outcomes in all.
TEST(PrizeAnalysis, CountsEveryOutcomeOnce)
{
    // 18643560 draws x 33 specials = 615237480 outcomes.
    EXPECT_EQ(kAllOutcomes, Binomial(40, 7) * 33);
    const PrizeAnalysis analysis = AnalysePrizes({Bet({1, 2, 3, 4, 5, 6, 7}), Bet({2, 9, 14, 21, 28, 33, 40})});
    EXPECT_EQ(Sum(analysis.bestTier) + analysis.noPrize, kAllOutcomes);
}

TEST(PrizeAnalysis, NoBetsWinNothing)
{
    const PrizeAnalysis analysis = AnalysePrizes({});
    EXPECT_EQ(analysis.noPrize, kAllOutcomes);
    EXPECT_EQ(analysis.withPrize(), 0);
}

// Bets that share 6, 5 and 4 numbers, a bet twice, and one apart, against the slow way.
TEST(PrizeAnalysis, MatchesTheBruteForceCountOfATinyList)
{
    // The last two bets hold the same numbers in other orders, so repeats and order must not
    // change any count. The brute force visits all 18.6 million draws once.
    const QVector<TBet> bets{
        Bet({1, 2, 3, 4, 5, 6, 7}),   Bet({1, 2, 3, 4, 5, 6, 8}),        Bet({1, 2, 3, 4, 5, 9, 10}),
        Bet({1, 2, 3, 4, 11, 12, 13}), Bet({20, 21, 22, 23, 24, 25, 26}), Bet({26, 25, 24, 23, 22, 21, 20}),
    };
    const PrizeAnalysis fast = AnalysePrizes(bets);
    const PrizeAnalysis slow = BruteForce(bets);
    // BruteForce does not fill wins, so only bestTier and noPrize are compared.
    EXPECT_EQ(fast.bestTier, slow.bestTier);
    EXPECT_EQ(fast.noPrize, slow.noPrize);
}

TEST(PrizeAnalysis, TextGivesTheChancesAndTheExpectedPrize)
{
    const PrizeAnalysis analysis = AnalysePrizes({Bet({1, 2, 3, 4, 5, 6, 7})});
    // Default settings leave the top three tiers unknown, so the average prize counts only tiers 4
    // to 7. 92.2 is 615237480 / 6675240 rounded, and 2 元 is the cost of one bet.
    const QString text = FormatPrizeAnalysis(analysis, PrizeSettings{});
    // 1 - (33 + 231 + ... + 5728800) / 615237480 of no prize; 6675240 outcomes win.
    EXPECT_TRUE(text.contains(QStringLiteral("至少中一个奖：1.0850%（1/92.2）"))) << qPrintable(text);
    // (22176 x 200 + 343728 x 50 + 572880 x 10 + 5728800 x 5) / 615237480 = 0.0910 元.
    EXPECT_TRUE(text.contains(QStringLiteral("已知奖级的平均奖金：每期 0.0910 元，投注 2 元"))) << qPrintable(text);
}
