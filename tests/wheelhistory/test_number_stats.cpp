#include "wheel/history/NumberStats.h"

#include <gtest/gtest.h>

using namespace quorbel;

namespace {

// Four draws, oldest first; every figure below is counted by hand from them.
DrawHistory FourDraws()
{
    return {
        HistoryDraw{QStringLiteral("1"), {}, {1, 2, 3, 4, 5, 6, 7}, 8},
        HistoryDraw{QStringLiteral("2"), {}, {1, 2, 3, 4, 5, 6, 8}, 9},
        HistoryDraw{QStringLiteral("3"), {}, {1, 10, 11, 12, 13, 14, 15}, 2},
        HistoryDraw{QStringLiteral("4"), {}, {2, 3, 10, 11, 12, 13, 14}, 40},
    };
}

} // namespace

TEST(NumberStats, CountsDrawsAndGapsOfEachNumber)
{
    const NumberStats stats = CountNumberStats(FourDraws());
    EXPECT_EQ(stats.draws, 4);
    const struct
    {
        int number, basic, special, currentGap, longestGap;
    } expected[] = {
        {1, 3, 0, 1, 1},  // drawn in the first three, not the last
        {2, 3, 1, 0, 1},  // the special number of the third draw is no basic draw
        {7, 1, 0, 3, 3},  // the first draw only
        {8, 1, 1, 2, 2},  // special in the first, basic in the second: gaps 1 before, 2 after
        {9, 0, 1, 4, 4},  // never a basic number
        {15, 1, 0, 1, 2}, // the third draw only: two before it
        {40, 0, 1, 4, 4},
    };
    for (const auto &e : expected) {
        const NumberStat &stat = stats.numbers[std::size_t(e.number - 1)];
        EXPECT_EQ(stat.number, e.number);
        EXPECT_EQ(stat.basicCount, e.basic) << e.number;
        EXPECT_EQ(stat.specialCount, e.special) << e.number;
        EXPECT_EQ(stat.currentGap, e.currentGap) << e.number;
        EXPECT_EQ(stat.longestGap, e.longestGap) << e.number;
    }
}

TEST(NumberStats, MarksTheHotAndColdEndsWithTies)
{
    const HotColdEnds ends = HotAndCold(CountNumberStats(FourDraws()), 3);
    EXPECT_EQ(ends.hot, (QSet<int>{1, 2, 3}));
    EXPECT_EQ(ends.cold.size(), 26); // the 26 numbers never drawn tie at the cold end
    EXPECT_TRUE(ends.cold.contains(40));
    EXPECT_FALSE(ends.cold.contains(15));
}

TEST(NumberStats, AnEmptyHistoryHasNoGapsAndNoEnds)
{
    const NumberStats stats = CountNumberStats({});
    EXPECT_EQ(stats.numbers[0].currentGap, 0);
    EXPECT_EQ(stats.numbers[39].longestGap, 0);
    const HotColdEnds ends = HotAndCold(stats);
    EXPECT_TRUE(ends.hot.isEmpty());
    EXPECT_TRUE(ends.cold.isEmpty());
}

TEST(NumberStats, TableMarksTheEnds)
{
    const QString table = FormatNumberStats(CountNumberStats(FourDraws()));
    EXPECT_TRUE(table.startsWith(QStringLiteral("共 4 期\n"))) << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("  01       3       0         1         1  热\n"))) << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("  40       0       1         4         4  冷\n"))) << qPrintable(table);
}
