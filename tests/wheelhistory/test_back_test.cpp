#include "wheel/design/Combinatorics.h"
#include "wheel/guarantee/DrawCount.h"
#include "wheel/history/BackTest.h"

#include <gtest/gtest.h>

using namespace quorbel;

namespace {

// Sums 28, 29, 190; odd numbers 4, 3, 2; 重号 6 (second with first), 0 (third with second).
DrawHistory ThreeDraws()
{
    return {
        HistoryDraw{QStringLiteral("1"), {}, {1, 2, 3, 4, 5, 6, 7}, 0},
        HistoryDraw{QStringLiteral("2"), {}, {1, 2, 3, 4, 5, 6, 8}, 0},
        HistoryDraw{QStringLiteral("3"), {}, {10, 20, 30, 31, 32, 33, 34}, 0},
    };
}

HistoryConditionSet SumOddRepeats(int tolerance)
{
    HistoryConditionSet set{ParseConditions(QStringLiteral("sum=20-100 odd=3-4"), tolerance), ValueRange{0, 3}};
    return set;
}

} // namespace

TEST(BackTest, RepeatCountIsTheNumbersShared)
{
    EXPECT_EQ(RepeatCount({1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}), 6);
    EXPECT_EQ(RepeatCount({1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14}), 0);
}

struct ToleranceCase
{
    int tolerance;
    int wholePassing;
};

class BackTestOverHistory : public testing::TestWithParam<ToleranceCase>
{
};

// Counted by hand: sum passes twice of 3, odd twice of 3, 重号 once of 2 (the first draw
// has none before it); the whole set, from the second draw, fails 1 and 2 conditions.
TEST_P(BackTestOverHistory, CountsEachConditionAndTheWholeSet)
{
    const BackTestResult result = BackTestConditions(SumOddRepeats(GetParam().tolerance), ThreeDraws());
    ASSERT_EQ(result.conditions.size(), 3);
    EXPECT_EQ(result.conditions[0].name, QStringLiteral("和值"));
    EXPECT_EQ(result.conditions[0].passing, 2);
    EXPECT_EQ(result.conditions[0].tested, 3);
    EXPECT_EQ(result.conditions[1].passing, 2);
    EXPECT_EQ(result.conditions[2].name, QStringLiteral("重号"));
    EXPECT_EQ(result.conditions[2].passing, 1);
    EXPECT_EQ(result.conditions[2].tested, 2);
    EXPECT_EQ(result.whole.tested, 2);
    EXPECT_EQ(result.whole.passing, GetParam().wholePassing);
}

INSTANTIATE_TEST_SUITE_P(Tolerances, BackTestOverHistory,
                         testing::Values(ToleranceCase{0, 0}, ToleranceCase{1, 1}, ToleranceCase{2, 2}));

TEST(BackTest, PassesAfterTakesRepeatsAgainstThePreviousDraw)
{
    const DrawHistory history = ThreeDraws();
    const HistoryConditionSet set = SumOddRepeats(0);
    EXPECT_TRUE(PassesAfter(set, {1, 2, 3, 4, 5, 6, 8}, &history[2]));  // 重号 0
    EXPECT_FALSE(PassesAfter(set, {1, 2, 3, 4, 5, 6, 8}, &history[0])); // 重号 6
    EXPECT_FALSE(PassesAfter(set, {1, 2, 3, 4, 5, 6, 8}, nullptr));     // nothing to take it against
}

// Over all C(40,7) draws: each condition as counted on its own, 重号 against the last
// draw by formula, and the whole set, which with an 重号 range that always holds is the
// set without it.
TEST(BackTest, CountsAllPossibleDrawsExactly)
{
    const DrawHistory history = ThreeDraws();
    HistoryConditionSet set = SumOddRepeats(0);
    BackTestResult result = BackTestConditions(set, history);
    CountAllDrawsPassing(result, set, history);
    EXPECT_EQ(result.conditions[0].allPassing, CountPassingDraws(ParseConditions(QStringLiteral("sum=20-100"))));
    std::int64_t sharingAtMost3 = 0;
    for (int r = 0; r <= 3; ++r)
        sharingAtMost3 += Binomial(7, r) * Binomial(33, 7 - r);
    EXPECT_EQ(result.conditions[2].allPassing, sharingAtMost3);
    EXPECT_LT(result.whole.allPassing, result.conditions[0].allPassing);

    set.repeats = ValueRange{0, 7};
    CountAllDrawsPassing(result, set, history);
    EXPECT_EQ(result.conditions[2].allPassing, kAllDraws);
    EXPECT_EQ(result.whole.allPassing, CountPassingDraws(set.conditions));
    EXPECT_TRUE(FormatBackTest(result).contains(QStringLiteral("重号          50.00%（1/2）"))) << qPrintable(FormatBackTest(result));
}
