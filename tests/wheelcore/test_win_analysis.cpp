#include "platform/AppError.h"
#include "wheel/WinAnalysis.h"

#include <gtest/gtest.h>

using namespace quorbel;

namespace {

// Two rows over 8 numbers: 1..7 and 2..8. Small enough to count by hand.
TSortivo_GS TwoRowsOfEight()
{
    TSortivo_GS formula;
    formula.Name = QStringLiteral("选8中7保6");
    formula.BetSize = 7;
    formula.FullCount = 8;
    formula.Rows = {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8}};
    return formula;
}

} // namespace

TEST(WinAnalysis, AllSevenInsideTheSelection)
{
    const WinAnalysis analysis = AnalyseWins(TwoRowsOfEight());
    // The two rows themselves hit 7; the six draws without 1, 8 or one of 2..7 hit 6.
    EXPECT_EQ(analysis.full.draws, 8);
    EXPECT_EQ(analysis.full.drawsWithBest, (std::vector<std::int64_t>{0, 0, 0, 0, 0, 0, 6, 2}));
    EXPECT_EQ(analysis.promised, 6);
    EXPECT_EQ(analysis.proven, 6);
    // A draw that leaves out one of 2..7 meets both rows in exactly 6.
    EXPECT_EQ(analysis.drawsWithTwoSixes, 6);
}

TEST(WinAnalysis, FewerThanSevenInsideTheSelection)
{
    const WinAnalysis analysis = AnalyseWins(TwoRowsOfEight());
    ASSERT_EQ(analysis.partial.size(), 5u);
    // Of the k drawn positions, a row misses at most the one it lacks (8 or 1): the best
    // falls to k-1 exactly when both 1 and 8 were drawn, C(6, k-2) of the C(8, k) sets.
    const struct
    {
        int inside;
        std::int64_t sets, perSet;
        int guaranteed;
        std::int64_t atK, atKMinus1;
    } expected[] = {
        {7, 8, 1, 6, 2, 6},
        {6, 28, 32, 5, 13, 15},
        {5, 56, 496, 4, 36, 20},
        {4, 70, 4960, 3, 55, 15},
        {3, 56, 35960, 2, 50, 6},
    };
    std::int64_t draws = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const PartialDrawProfile &p = analysis.partial[i];
        const auto &e = expected[i];
        EXPECT_EQ(p.inside, e.inside);
        EXPECT_EQ(p.positionSets, e.sets) << e.inside;
        EXPECT_EQ(p.drawsPerSet, e.perSet) << e.inside;
        EXPECT_EQ(p.draws, e.sets * e.perSet) << e.inside;
        EXPECT_EQ(p.guaranteed, e.guaranteed) << e.inside;
        EXPECT_EQ(p.setsWithBest[std::size_t(e.inside)], e.atK) << e.inside;
        EXPECT_EQ(p.setsWithBest[std::size_t(e.inside - 1)], e.atKMinus1) << e.inside;
        draws += p.draws;
    }
    // With 0, 1 or 2 inside: C(32,7) + 8 C(32,6) + 28 C(32,5); all of it is C(40,7).
    EXPECT_EQ(draws + 3365856 + 8 * 906192 + 28 * 201376, 18643560);

}

// The whole text for the two rows of eight, every figure from the counts above:
// 8 draws inside (2 with 7, 6 with 6); for k inside, C(8,k) sets of C(32,7-k)
// draws each, so the chance is C(40,7) = 18643560 over C(8,k) C(32,7-k):
// 18643560/8 = 2330445, /896 = 20807.5, /27776 = 671.2, /347200 = 53.7, /2013760 = 9.26.
TEST(WinAnalysis, TellsThePlayerWhatTheFormulaWins)
{
    const QString expected = QStringLiteral(
        "选8中7保6，共 2 注。\n"
        "7 个开奖号码都在所选 8 个号码中时（共 8 种开奖），最好的一注中几个：\n"
        "最好的一注    开奖种数      占比      累计\n"
        "  中 7 个            2    25.00%    25.00%\n"
        "  中 6 个            6    75.00%   100.00%\n"
        "\n"
        "保证：中7保6，已对全部 8 种开奖逐一验证：每种开奖至少一注中 6 个\n"
        "两注或更多同时中 6 个的开奖：6 种，占 75.00%\n"
        "\n"
        "所选 8 个号码中恰好开出 7、6、5、4、3 个时，最好的一注中几个：\n"
        "开出    出现机会  号码组合  保证中  最好的一注：组合数（占比）\n"
        " 7 个  1/2330445         8    6 个  中 7 个 2（25.00%），中 6 个 6（75.00%）\n"
        " 6 个    1/20808        28    5 个  中 6 个 13（46.43%），中 5 个 15（53.57%）\n"
        " 5 个      1/671        56    4 个  中 5 个 36（64.29%），中 4 个 20（35.71%）\n"
        " 4 个     1/53.7        70    3 个  中 4 个 55（78.57%），中 3 个 15（21.43%）\n"
        " 3 个      1/9.3        56    2 个  中 3 个 50（89.29%），中 2 个 6（10.71%）\n"
        "\n"
        "怎么算的：40 个号码开 7 个，共 C(40,7) = 18643560 种开奖；所选号码中开出 k 个的\n"
        "有 C(8,k) × C(32,7-k) 种。最好的一注只看开出的是所选号码中的哪 k 个，\n"
        "所以第二张表按这 C(8,k) 种号码组合计数，占比与按开奖计相同。\n");
    EXPECT_EQ(FormatWinAnalysis(AnalyseWins(TwoRowsOfEight())), expected);
}

TEST(WinAnalysis, SaysWhenAFormulaKeepsLessThanItsName)
{
    TSortivo_GS formula = TwoRowsOfEight();
    formula.Name = QStringLiteral("选8中7保7"); // the six draws that are no row reach only 6
    const QString text = FormatFullDraws(AnalyseWins(formula));
    EXPECT_TRUE(text.contains(QStringLiteral("保证：中7保7，已对全部 8 种开奖逐一验证：每种开奖至少一注中 6 个（低于所称的保证！）\n")))
        << qPrintable(text);
}

TEST(WinAnalysis, RefusesWhatCannotBeAnalysed)
{
    TSortivo_GS badName = TwoRowsOfEight();
    badName.Name = QStringLiteral("选八中7保6");
    EXPECT_THROW(AnalyseWins(badName), AppError);
    TSortivo_GS badRow = TwoRowsOfEight();
    badRow.Rows[1][6] = 9;
    EXPECT_THROW(AnalyseWins(badRow), AppError);
}
