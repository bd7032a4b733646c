#include "BruteForcePromise.h"

#include "platform/AppError.h"
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/WheelRequest.h"

#include <gtest/gtest.h>

#include <random>

using namespace quorbel;

namespace {

WheelRequest Request(const char *numbers, const char *bankers, Guarantee guarantee, const char *where = "", int tolerance = 0)
{
    WheelRequest request;
    request.numbers = ParseNumberList(QString::fromUtf8(numbers), QStringLiteral("选号"));
    request.bankers = ParseNumberList(QString::fromUtf8(bankers), QStringLiteral("胆码"));
    request.guarantee = guarantee;
    request.conditions = ParseConditions(QString::fromUtf8(where), tolerance);
    return request;
}

// 选9中7保6 in 4 rows (each leaves out one pair of 1..8), on the numbers 12 3 25 7 30 18 9 21 14.
QVector<TBet> NineNumberWheel()
{
    const int numbers[] = {12, 3, 25, 7, 30, 18, 9, 21, 14};
    const int rows[4][7] = {{3, 4, 5, 6, 7, 8, 9}, {1, 2, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 9}};
    QVector<TBet> bets;
    for (const auto &row : rows) {
        TBet bet;
        for (int p : row)
            bet.append(numbers[p - 1]);
        bets.append(bet);
    }
    return bets;
}

void ExpectSameAsBruteForce(const WheelRequest &request, const QVector<TBet> &bets)
{
    const BetCoverage coverage = MeasureBetCoverage(request, bets);
    const bruteforce::Outcome expected = bruteforce::Check(request.numbers, request.bankers, request.guarantee.match,
                                                           request.guarantee.keep, request.conditions, bets);
    EXPECT_EQ(coverage.draws, expected.draws);
    EXPECT_EQ(coverage.drawsKept, expected.drawsKept);
    EXPECT_EQ(coverage.passing, expected.passing);
    EXPECT_EQ(coverage.passingKept, expected.passingKept);
    ASSERT_EQ(coverage.firstMissedPassing.has_value(), expected.firstMissedPassing.has_value());
    if (expected.firstMissedPassing)
        EXPECT_EQ(std::vector<int>(coverage.firstMissedPassing->begin(), coverage.firstMissedPassing->end()), *expected.firstMissedPassing);
}

} // namespace

TEST(BetCoverage, AHandCountedWheelKeepsItsPromise)
{
    const WheelRequest request = Request("12 3 25 7 30 18 9 21 14", "", {7, 6});
    const BetCoverage full = MeasureBetCoverage(request, NineNumberWheel());
    EXPECT_EQ(full.draws, 36);
    EXPECT_EQ(full.drawsKept, 36);
    EXPECT_TRUE(full.keepsPromise());
    EXPECT_FALSE(full.firstMissed);

    // Without the row that leaves out positions 7 and 8 (9 and 21), the draws leaving out two
    // of 9, 21, 14 meet every row in five numbers: three draws missed, the first holding
    // the first seven positions.
    QVector<TBet> short3 = NineNumberWheel();
    short3.removeLast();
    const BetCoverage holed = MeasureBetCoverage(request, short3);
    EXPECT_EQ(holed.drawsKept, 33);
    EXPECT_FALSE(holed.keepsPromise());
    ASSERT_TRUE(holed.firstMissed);
    EXPECT_EQ(*holed.firstMissed, (SevenNumbers{3, 7, 9, 12, 18, 25, 30}));
}

TEST(BetCoverage, BankersNarrowTheDraws)
{
    // Bankers 05 06 07 08 09 and a drag wheel {01 02}, {03 04} (blocks of two, every drag
    // pair meets a block): with the five bankers and two of the drag numbers drawn, some
    // bet holds six. Hand count: C(4,2) = 6 draws.
    const WheelRequest request = Request("1 2 3 4 5 6 7 8 9", "5 6 7 8 9", {7, 6});
    const QVector<TBet> bets = {{1, 2, 5, 6, 7, 8, 9}, {3, 4, 5, 6, 7, 8, 9}};
    const BetCoverage coverage = MeasureBetCoverage(request, bets);
    EXPECT_EQ(coverage.draws, 6);
    EXPECT_TRUE(coverage.keepsPromise());
    // One bet alone misses the draw of 03 04 with the bankers.
    const BetCoverage one = MeasureBetCoverage(request, {bets[0]});
    EXPECT_EQ(one.drawsKept, 5);
    EXPECT_EQ(*one.firstMissed, (SevenNumbers{3, 4, 5, 6, 7, 8, 9}));
}

// Random bets, some reaching outside the selection, against the brute-force count.
TEST(BetCoverage, AgreesWithTheBruteForceCount)
{
    const struct
    {
        const char *numbers, *bankers;
        Guarantee guarantee;
        const char *where;
        int tolerance;
        int bets;
    } cases[] = {
        {"1 4 7 9 12 15 18 20 23 26 31 35", "", {7, 6}, "", 0, 40},
        {"1 4 7 9 12 15 18 20 23 26 31 35", "", {6, 5}, "sum=80-160 odd=2-5", 1, 30},
        {"2 3 5 8 13 21 34 40 11", "13", {5, 4}, "big=1-4 ac=5-15", 0, 25},
        {"5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24", "7 8", {7, 5}, "zones=1-3/2-5/0-3 tail=1-2", 1, 60},
        {"10 20 30 40 1 2 3 4", "", {4, 4}, "consecutive=0-1 primes=0-3", 0, 20},
    };
    std::mt19937 random(7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numbers);
        const WheelRequest request = Request(c.numbers, c.bankers, c.guarantee, c.where, c.tolerance);
        QVector<TBet> bets;
        for (int b = 0; b < c.bets; ++b) {
            // Mostly selected numbers; every fifth bet takes one number from anywhere.
            QVector<qint32> pool = request.numbers;
            std::shuffle(pool.begin(), pool.end(), random);
            TBet bet = pool.mid(0, 7);
            if (b % 5 == 4) {
                for (int x = 1 + int(random() % 40);; x = x % 40 + 1)
                    if (!bet.contains(x)) {
                        bet[0] = x;
                        break;
                    }
            }
            bets.append(bet);
        }
        ExpectSameAsBruteForce(request, bets);
    }
}

TEST(BetCoverage, BetsFailingConditionsAreNamed)
{
    const ConditionSet odd = ParseConditions(QStringLiteral("odd=3-4"));
    EXPECT_EQ(FirstBetFailingConditions(odd, {{1, 2, 3, 4, 5, 6, 8}, {1, 3, 5, 7, 9, 2, 4}}), 1);
    EXPECT_FALSE(FirstBetFailingConditions(odd, {{1, 2, 3, 4, 5, 6, 8}}));
    EXPECT_THROW(MeasureBetCoverage(Request("1 2 3 4 5 6 7 8", "", {7, 6}), {{1, 2, 3, 4, 5, 6, 6}}), AppError);
}
