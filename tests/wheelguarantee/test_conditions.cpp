#include "wheel/guarantee/ConditionSet.h"
#include "wheel/guarantee/DrawCount.h"
#include "wheel/guarantee/DrawFigures.h"
#include "wheel/guarantee/WheelInputError.h"

#include <gtest/gtest.h>

using namespace quorbel;

namespace {

QString Message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const WheelInputError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

// Each figure worked out by hand from its definition.
TEST(DrawFigures, FromTheirDefinitions)
{
    struct Case
    {
        SevenNumbers numbers;
        int sum, odd, big, pairs;
        std::array<int, 3> zones;
        int ac, tail, primes;
    } const cases[] = {
        // 1..7: differences 1..6 only, so AC 0; 2, 3, 5, 7 are the primes.
        {{1, 2, 3, 4, 5, 6, 7}, 28, 4, 0, 6, {7, 0, 0}, 0, 1, 4},
        {{34, 35, 36, 37, 38, 39, 40}, 259, 3, 7, 6, {0, 0, 7}, 0, 1, 1},
        // Three pairs; last digit 1 four times; 1 and 21 are not prime; differences
        // {1, 9, 10, 11, 19, 20, 21, 29, 30}: nine, AC 3.
        {{1, 2, 11, 12, 21, 22, 31}, 100, 4, 3, 3, {4, 2, 1}, 3, 4, 3},
        // Eighteen distinct differences: AC 12; 3 and 33 share their last digit.
        {{3, 7, 12, 18, 25, 30, 33}, 128, 4, 3, 0, {3, 2, 2}, 12, 2, 2},
        // A Golomb ruler: all 21 differences distinct, the largest AC.
        {{1, 2, 5, 11, 19, 24, 26}, 88, 4, 2, 1, {4, 3, 0}, 15, 2, 4},
        // The zone borders 13|14 and 26|27; 20 is not big.
        {{10, 13, 14, 20, 26, 27, 30}, 140, 2, 3, 2, {2, 3, 2}, 6, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numbers[0]);
        EXPECT_EQ(NumberSum(c.numbers), c.sum);
        EXPECT_EQ(OddCount(c.numbers), c.odd);
        EXPECT_EQ(BigCount(c.numbers), c.big);
        EXPECT_EQ(ConsecutivePairs(c.numbers), c.pairs);
        EXPECT_EQ(ZoneCounts(c.numbers), c.zones);
        EXPECT_EQ(AcValue(c.numbers), c.ac);
        EXPECT_EQ(SameTailCount(c.numbers), c.tail);
        EXPECT_EQ(PrimeCount(c.numbers), c.primes);
        // The table check agrees with the plain one.
        const DrawFigures f = FiguresOf(c.numbers);
        EXPECT_EQ(f.ac, c.ac);
        EXPECT_EQ(f.zones, c.zones);
    }
}

TEST(ConditionSet, ParsesTheCommandLineSyntax)
{
    const ConditionSet set = ParseConditions(
        QStringLiteral("sum=100-180 odd=2-5 big=2-5 consecutive=0-2 zones=1-4/1-4/1-4 ac=4-15 tail=1-2 primes=1-4"), 1);
    EXPECT_EQ(set.setCount(), 8);
    EXPECT_EQ(set.tolerance, 1);
    EXPECT_EQ(*set.range(Condition::Sum), (ValueRange{100, 180}));
    EXPECT_EQ(*set.range(Condition::Ac), (ValueRange{4, 15}));
    EXPECT_EQ((*set.zones)[2], (ValueRange{1, 4}));
    EXPECT_EQ(ConditionsSyntax(set),
              QStringLiteral("sum=100-180 odd=2-5 big=2-5 consecutive=0-2 zones=1-4/1-4/1-4 ac=4-15 tail=1-2 primes=1-4"));
    EXPECT_EQ(ConditionsText(set),
              QStringLiteral("和值 100-180，奇数个数 2-5，大号个数 2-5，连号 0-2，区间 1-4/1-4/1-4，AC值 4-15，同尾 1-2，质数个数 1-4；最多 1 项不符"));

    // Chinese names, a single value, commas, any order.
    const ConditionSet chinese = ParseConditions(QStringLiteral("质数=2，和值=90-200, odd=3"));
    EXPECT_EQ(*chinese.range(Condition::Primes), (ValueRange{2, 2}));
    EXPECT_EQ(*chinese.range(Condition::Sum), (ValueRange{90, 200}));
    EXPECT_EQ(*chinese.range(Condition::Odd), (ValueRange{3, 3}));
    EXPECT_EQ(chinese.setCount(), 3);
    EXPECT_TRUE(ParseConditions(QStringLiteral("  ")).isEmpty());
}

TEST(ConditionSet, RefusesBadInputWithTheReason)
{
    const struct
    {
        const char *where;
        int tolerance;
        const char *reason;
    } cases[] = {
        {"sum=180-100", 0, "和值的范围 180-100 是空的"},
        {"sum=300-400", 0, "和值的范围 300-400 不可能满足：7 个号码的和值在 28 到 259 之间"},
        {"tail=5-7", 0, "同尾的范围 5-7 不可能满足"},
        {"ac=16-20", 0, "AC值的范围 16-20 不可能满足"},
        {"zones=3-4/3-4/3-4", 0, "区间 3-4/3-4/3-4 不可能满足：三个区间的个数加起来总是 7"},
        {"zones=0-1/0-1/0-4", 0, "不可能满足"},
        {"zones=1-4/1-4", 0, "区间条件“1-4/1-4”应写三段"},
        {"colour=1-2", 0, "没有名为“colour”的条件"},
        {"odd=2-5 odd=3", 0, "条件“奇数个数”写了两次"},
        {"odd=two", 0, "条件“奇数个数”的范围“two”应写成“下限-上限”"},
        {"odd", 0, "条件“odd”应写成“名称=下限-上限”"},
        {"odd=2-5", -1, "容错个数 -1 应在 0 到 8 之间"},
        {"odd=2-5", 9, "容错个数 9 应在 0 到 8 之间"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(Message([&] { ParseConditions(QString::fromUtf8(c.where), c.tolerance); }).contains(QString::fromUtf8(c.reason)))
            << c.where << ": " << Message([&] { ParseConditions(QString::fromUtf8(c.where), c.tolerance); }).toStdString();
}

TEST(ConditionSet, ToleranceLetsThatManyConditionsFail)
{
    // 01..07: odd 4, big 0, sum 28.
    const SevenNumbers low{1, 2, 3, 4, 5, 6, 7};
    const ConditionSet two = ParseConditions(QStringLiteral("odd=0-3 big=1-7"));
    EXPECT_EQ(FailedConditions(two, FiguresOf(low)), 2);
    EXPECT_FALSE(PassesConditions(two, low));
    ConditionSet lenient = two;
    lenient.tolerance = 1;
    EXPECT_FALSE(PassesConditions(lenient, low));
    lenient.tolerance = 2;
    EXPECT_TRUE(PassesConditions(lenient, low));
    // Zones count as one condition however many zones miss.
    EXPECT_EQ(FailedConditions(ParseConditions(QStringLiteral("zones=0-1/2-3/2-4")), FiguresOf(low)), 1);
    EXPECT_TRUE(PassesConditions(ConditionSet{}, low));
}

// Counts over all C(40,7) draws, each worked out by hand.
TEST(CountPassingDraws, HandCountedSets)
{
    const struct
    {
        const char *where;
        int tolerance;
        std::int64_t draws;
    } cases[] = {
        {"", 0, 18643560},
        {"odd=7", 0, 77520},                  // C(20,7): the 20 odd numbers
        {"big=0", 0, 77520},                  // C(20,7): 1..20
        {"primes=7", 0, 792},                 // C(12,7): 2 3 5 7 11 13 17 19 23 29 31 37
        {"sum=28", 0, 1},                     // 01..07 only
        {"consecutive=6", 0, 34},             // seven in a row, starting at 1..34
        {"tail=4", 0, 71400},                 // a last digit four times (10 ways) and C(36,3)
        {"zones=7-7/0/0", 0, 1716},           // C(13,7)
        {"odd=7 big=0", 0, 120},              // the ten odd numbers up to 19: C(10,7)
        {"odd=7 big=0", 1, 77520 + 77520 - 120}, // either: inclusion and exclusion
        {"odd=7 big=0", 2, 18643560},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountPassingDraws(ParseConditions(QString::fromUtf8(c.where), c.tolerance)), c.draws) << c.where;
}

TEST(CountPassingDraws, NoDrawPassesIsRefused)
{
    // Each range alone can be met, together never: seven odd numbers have an odd sum.
    const ConditionSet none = ParseConditions(QStringLiteral("odd=7 sum=100"));
    EXPECT_EQ(CountPassingDraws(none), 0);
    EXPECT_TRUE(Message([&] { RequireSomeDrawPasses(none); }).startsWith(QStringLiteral("没有任何开奖号码能满足这些条件")));
    EXPECT_EQ(Message([&] { RequireSomeDrawPasses(ParseConditions(QStringLiteral("odd=7 sum=101"))); }), QStringLiteral("(no error)"));
}
