/*
 * Tests the banker-related text helpers and checks: the selection line, the count line, the
 * refusal of a banker mark, and the analysis of a bet list against a request's promise, with
 * worked counts.
 */
#include "wheel/SortivoGS.h"
#include "wheel/guarantee/BankerMarks.h"
#include "wheel/guarantee/BetListAnalysis.h"

#include <gtest/gtest.h>

using namespace quorbel;

namespace {

// Bankers come first in banker order, each bracketed, then the other selected numbers in their
// given order; each number is two digits followed by two spaces. An empty selection gives an empty
// line.
TEST(SelectionLine, BankersComeFirstInBracketsAndTheRestKeepsItsOrder)
{
    const struct
    {
        QVector<qint32> selected, bankers;
        const char *line;
    } cases[] = {
        {{5, 12, 3}, {}, "05  12  03  "},
        {{5, 12, 3, 30}, {3}, "[03]  05  12  30  "},
        {{5, 12, 3, 30}, {30, 5}, "[30]  [05]  12  03  "},
        {{}, {}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelectionLineText(c.selected, c.bankers), QString::fromUtf8(c.line));
}

// Only with no bankers and no conditions are the formula's full count (792) and row count (35)
// shown; otherwise the formula is ignored. The drag count is selected minus bankers, for example
// 12 − 2 = 10.
TEST(CountLine, SaysBankersAndConditionsAndDropsTheFormulaWithThem)
{
    TSortivo_GS formula;
    formula.FullCount = 792;
    formula.Rows.resize(35);
    EXPECT_EQ(SelectionCountLineText(12, 0, 0, &formula), QStringLiteral("已选号码 12 个 [复式投注数量 792 注，缩水投注数量 35 注]"));
    EXPECT_EQ(SelectionCountLineText(12, 2, 0, &formula), QStringLiteral("已选号码 12 个（胆码 2 个，拖码 10 个） "));
    EXPECT_EQ(SelectionCountLineText(12, 0, 3, &formula), QStringLiteral("已选号码 12 个 条件 3 项 "));
    EXPECT_EQ(SelectionCountLineText(12, 1, 1, nullptr), QStringLiteral("已选号码 12 个（胆码 1 个，拖码 11 个） 条件 1 项 "));
}

// Refusal for a number that is not selected, and for a seventh banker; no refusal for adding the
// sixth or unmarking an existing one.
TEST(BankerMark, RefusesWhatCannotBeABanker)
{
    const QVector<qint32> selected{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(BankerMarkRefusal(selected, {}, 9), QStringLiteral("请先选中 09，再把它设为胆码"));
    EXPECT_EQ(BankerMarkRefusal(selected, {1, 2, 3, 4, 5, 6}, 7), QStringLiteral("胆码最多 6 个"));
    EXPECT_FALSE(BankerMarkRefusal(selected, {1, 2, 3, 4, 5}, 6).has_value());
    EXPECT_FALSE(BankerMarkRefusal(selected, {1, 2, 3, 4, 5, 6}, 6).has_value()); // unmarking
}

// One bet 01..07 on the selection 01..08: of the C(8,7) = 8 draws inside it, 01..07 holds
// 7 and each of the 7 others (08 and six of 01..07) holds 6.
TEST(BetListAnalysis, CountsTheBestBetOfEachDrawOfThePromise)
{
    WheelRequest request;
    request.numbers = {1, 2, 3, 4, 5, 6, 7, 8};
    request.guarantee = Guarantee{7, 6};
    const QVector<TBet> bets{{1, 2, 3, 4, 5, 6, 7}};

    BetListAnalysis analysis = AnalyseBetList(request, bets);
    EXPECT_EQ(analysis.draws, 8);
    EXPECT_EQ(analysis.drawsWithBest[7], 1);
    EXPECT_EQ(analysis.drawsWithBest[6], 7);
    EXPECT_EQ(analysis.passing, 8);

    // The banker 01: the 7 draws inside the selection that hold it.
    request.bankers = {1};
    // With banker 01, draws must contain it: C(7,6) = 7. Only 01..07 holds all seven.
    analysis = AnalyseBetList(request, bets);
    EXPECT_EQ(analysis.draws, 7);
    EXPECT_EQ(analysis.drawsWithBest[7], 1);
    EXPECT_EQ(analysis.drawsWithBest[6], 6);

    // Four odd numbers: the draws leaving out an even number (02, 04, 06 or 08) pass; of
    // them 01..07 (leaving out 08) holds 7.
    request.bankers.clear();
    // The condition leaves the draw count at 8 but cuts the passing draws to 4.
    request.conditions = ParseConditions(QStringLiteral("odd=4"));
    analysis = AnalyseBetList(request, bets);
    EXPECT_EQ(analysis.draws, 8);
    EXPECT_EQ(analysis.passing, 4);
    EXPECT_EQ(analysis.passingWithBest[7], 1);
    EXPECT_EQ(analysis.passingWithBest[6], 3);
    const QString text = FormatBetListAnalysis(request, analysis);
    EXPECT_TRUE(text.contains(QStringLiteral("的开奖共 8 种"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("其中满足条件的开奖 4 种"))) << text.toStdString();
}

} // namespace
