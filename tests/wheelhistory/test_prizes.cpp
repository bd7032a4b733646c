#include "platform/AppError.h"
#include "wheel/DrawCheck.h"
#include "wheel/history/PrizeCheck.h"
#include "wheel/history/PrizeSettings.h"
#include "wheel/history/PrizeTier.h"

#include <gtest/gtest.h>

using namespace quorbel;

// Every boundary: the special number lifts 6, 5 and 4 by one tier, and below 4 nothing.
TEST(PrizeTier, NamesEveryMatch)
{
    const struct
    {
        int basic;
        bool special;
        const char *name;
    } cases[] = {
        {7, false, "一等奖"}, {6, true, "二等奖"}, {6, false, "三等奖"}, {5, true, "四等奖"},
        {5, false, "五等奖"}, {4, true, "六等奖"}, {4, false, "七等奖"}, {3, true, "未中奖"},
        {3, false, "未中奖"}, {0, false, "未中奖"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TierName(TierOf(c.basic, c.special)), QString::fromUtf8(c.name)) << c.basic << " " << c.special;
}

TEST(PrizeSettings, DefaultsLeaveTheTopThreeUnknown)
{
    const PrizeSettings defaults;
    EXPECT_EQ(PrizeSettingsSyntax(defaults), QStringLiteral("? ? ? 200 50 10 5"));
}

TEST(PrizeSettings, ReadsSevenOrTheTopThree)
{
    EXPECT_EQ(PrizeSettingsSyntax(ParsePrizeSettings(QStringLiteral("5000000 ? 3000"))),
              QStringLiteral("5000000 ? 3000 200 50 10 5"));
    EXPECT_EQ(PrizeSettingsSyntax(ParsePrizeSettings(QStringLiteral("1,2,3,4,5,6,7"))), QStringLiteral("1 2 3 4 5 6 7"));
    EXPECT_EQ(PrizeSettingsSyntax(ParsePrizeSettings(QStringLiteral("？/？/100/300/60/10/5"))),
              QStringLiteral("? ? 100 300 60 10 5"));
}

TEST(PrizeSettings, RefusesWhatIsNoAmount)
{
    const struct
    {
        const char *text;
        const char *reason;
    } cases[] = {
        {"1 2", "奖金应为 7 个（一等奖到七等奖）或 3 个（一等奖到三等奖），现有 2 个"},
        {"? ? ? ? 50 10 5", "四等奖的奖金是固定的，不能不填"},
        {"? ? 3000 200 -50 10 5", "五等奖的奖金“-50”不是金额"},
        {"? ? 3k", "三等奖的奖金“3k”不是金额"},
    };
    for (const auto &c : cases) {
        QString message = QStringLiteral("<read>");
        try {
            ParsePrizeSettings(QString::fromUtf8(c.text));
        } catch (const AppError &error) {
            message = error.message();
        }
        EXPECT_EQ(message, QString::fromUtf8(c.reason)) << c.text;
    }
}

namespace {

TBet Bet(std::initializer_list<qint32> numbers)
{
    return TBet(numbers);
}

// Against 03 07 12 18 25 30 33 + 09: one bet of each kind, counted by hand.
const QVector<TBet> kBets{
    Bet({3, 7, 9, 12, 18, 25, 30}),  // 6 + special: 二等奖
    Bet({3, 7, 12, 18, 25, 30, 40}), // 6: 三等奖
    Bet({1, 3, 7, 9, 12, 18, 25}),   // 5 + special: 四等奖
    Bet({1, 2, 3, 7, 12, 18, 25}),   // 5: 五等奖
    Bet({1, 2, 3, 7, 9, 12, 18}),    // 4 + special: 六等奖
    Bet({1, 2, 4, 3, 7, 12, 18}),    // 4: 七等奖
    Bet({1, 2, 4, 5, 3, 7, 9}),      // 2 + special: nothing
};

} // namespace

// With 三等奖 at 3000 元 and 二等奖 unknown: 3000 + 200 + 50 + 10 + 5 = 3265 元 known,
// one win of unknown amount, 7 bets cost 14 元, net 3251 元.
TEST(PrizeCheck, TotalsOfOneDrawCountedByHand)
{
    const DrawCheckResult result = CheckBets(kBets, ParseDrawnNumbers(QStringLiteral("03 07 12 18 25 30 33 + 09")));
    const PrizeSettings settings = ParsePrizeSettings(QStringLiteral("? ? 3000"));
    const PrizeTotals totals = TotalsOfCheck(result, settings);
    EXPECT_EQ(totals.wins, (PerTier<qint64>{0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(totals.knownPrize, 3265);
    EXPECT_EQ(totals.unknownWins, 1);
    EXPECT_EQ(totals.cost, 14);
    EXPECT_EQ(totals.net(), 3251);
    const QString text = FormatPrizeTotals(totals, settings);
    EXPECT_TRUE(text.contains(QStringLiteral("奖金：3265 元（另有 1 注中奖金额未定的奖级，未计入）\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("投注：7 注，14 元\n盈亏：+3251 元\n"))) << qPrintable(text);
}

// The same bets over three past draws: the one above, one without a special number
// (its 6 + special bet wins 三等奖 then) and one that nobody wins.
TEST(PrizeCheck, WinsOverAHistoryCountedByHand)
{
    const DrawHistory history{
        HistoryDraw{QStringLiteral("2024001"), {}, {3, 7, 12, 18, 25, 30, 33}, 9},
        HistoryDraw{QStringLiteral("2024002"), {}, {3, 7, 12, 18, 25, 30, 33}, 0},
        HistoryDraw{QStringLiteral("2024003"), {}, {20, 21, 22, 23, 24, 26, 27}, 28},
    };
    const PrizeSettings settings; // top three unknown
    const HistoryCheckResult result = CheckBetsOverHistory(kBets, history, settings);
    EXPECT_EQ(result.draws, 3);
    EXPECT_EQ(result.drawsWithoutSpecial, 1);
    ASSERT_EQ(result.winningDraws.size(), 2);
    EXPECT_EQ(result.winningDraws[0].wins, (PerTier<int>{0, 1, 1, 1, 1, 1, 1}));
    // Without the special number: 6, 6, 5, 5, 4, 4 basic numbers.
    EXPECT_EQ(result.winningDraws[1].wins, (PerTier<int>{0, 0, 2, 0, 2, 0, 2}));
    EXPECT_EQ(result.totals.wins, (PerTier<qint64>{0, 1, 3, 1, 3, 1, 3}));
    // 200 + 3 x 50 + 10 + 3 x 5 = 375 元; 21 bets cost 42 元.
    EXPECT_EQ(result.totals.knownPrize, 375);
    EXPECT_EQ(result.totals.unknownWins, 4);
    EXPECT_EQ(result.totals.cost, 42);
    EXPECT_EQ(result.totals.net(), 333);
    const QString text = FormatHistoryCheck(result, history, settings);
    EXPECT_TRUE(text.contains(QStringLiteral("2024002 03 07 12 18 25 30 33：三等奖 2 注，五等奖 2 注，七等奖 2 注\n")))
        << qPrintable(text);
}
