/*
 * For a formula of 7-number bets over a selection of n positions, counts the best match any row
 * reaches for every draw. AnalyseWins takes the full-draw profile from AnalyseFormula and turns
 * each row into a position mask. It then calls Profile for 7 down to 3 drawn numbers inside the
 * selection, each call going through every position set of that size; only the pass for 7 counts
 * draws where two or more rows match exactly 6. The Format functions turn the result into
 * fixed-width text, and FormatWinAnalysis joins the three parts.
 */
#include "wheel/WinAnalysis.h"

#include "platform/AppError.h"
#include "wheel/Selection.h"
#include "wheel/design/Combinatorics.h"
#include "wheel/design/TextColumns.h"

#include <algorithm>

namespace quorbel {

namespace {

constexpr int kDrawSize = 7;
constexpr int kFewestInside = 3;

double Percent(std::int64_t part, std::int64_t whole)
{
    // A whole of 0 gives 0% rather than a division by zero.
    return whole > 0 ? 100.0 * double(part) / double(whole) : 0.0;
}

// Best match of every position set of a size, and the sets with two bets of exactly 6.
PartialDrawProfile Profile(const std::vector<SubsetMask> &rows, int n, int inside, std::int64_t *twoSixes)
{
    PartialDrawProfile profile;
    profile.inside = inside;
    // Worked case with n = 10 and inside = 5: C(10,5) = 252 position sets, each standing for
    // C(40-10, 2) = 435 draws, so 109620 draws in all.
    profile.positionSets = Binomial(n, inside);
    profile.drawsPerSet = Binomial(BoardSize - n, kDrawSize - inside);
    profile.draws = profile.positionSets * profile.drawsPerSet;
    // One slot for each best match from 0 to inside; a match can never exceed inside, since the
    // set has only inside positions.
    profile.setsWithBest.assign(std::size_t(inside) + 1, 0);
    for (SubsetMask set : KSubsets(n, inside)) {
        int best = 0;
        int sixes = 0;
        for (SubsetMask row : rows) {
            const int matches = PopCount(row & set);
            best = std::max(best, matches);
            sixes += matches == 6;
            // Stops early only when sixes are not counted and a row covers every drawn position,
            // because no later row can do better. When sixes are counted, every row must be seen.
            if (!twoSixes && best == inside)
                break; // nothing to count beyond the best
        }
        ++profile.setsWithBest[std::size_t(best)];
        if (twoSixes && sixes >= 2)
            ++*twoSixes;
    }
    // guaranteed is the lowest match with any set; if no set was counted it stays 0.
    for (int m = 0; m <= inside; ++m)
        if (profile.setsWithBest[std::size_t(m)] > 0) {
            profile.guaranteed = m;
            break;
        }
    return profile;
}

// "1/9.3", "1/1630": how rare a part of all draws is.
QString Odds(std::int64_t part, std::int64_t whole)
{
    // Example: part 2 of 19 gives a ratio of 9.5, shown as "1/9.5"; part 1 of 250 gives "1/250".
    // Ratios of 100 and above are rounded to whole numbers, and a part of 0 gives "0".
    if (part <= 0)
        return QStringLiteral("0");
    const double ratio = double(whole) / double(part);
    return QStringLiteral("1/") + (ratio < 100 ? QString::number(ratio, 'f', 1) : QString::number(qRound64(ratio)));
}

} // namespace

WinAnalysis AnalyseWins(const TSortivo_GS &formula)
{
    WinAnalysis analysis;
    analysis.full = AnalyseFormula(formula); // checks the name and every row
    const auto &key = analysis.full.key;
    // Only bets of 7 whose selection fits on the board can be analysed.
    if (formula.BetSize != kDrawSize || key.selection > BoardSize)
        throw AppError(QStringLiteral("%1: only formulas for bets of 7 from %2 numbers can be analysed")
                           .arg(formula.Name).arg(BoardSize));
    analysis.promised = key.guarantee;

    std::vector<SubsetMask> rows;
    rows.reserve(std::size_t(formula.Rows.size()));
    // Each row becomes a mask of its positions, so a match is an AND followed by a PopCount.
    for (const QVector<qint32> &row : formula.Rows)
        rows.push_back(PositionsToMask(std::vector<int>(row.begin(), row.end())));

    const int n = key.selection;
    // Runs from 7 down, so partial.front() is the profile for all seven drawn numbers inside; only
    // that pass gets the pointer for counting two sixes.
    for (int inside = kDrawSize; inside >= kFewestInside; --inside)
        analysis.partial.push_back(Profile(rows, n, inside, inside == kDrawSize ? &analysis.drawsWithTwoSixes : nullptr));
    // The guarantee actually reached when all seven drawn numbers are in the selection.
    analysis.proven = analysis.partial.front().guaranteed;
    return analysis;
}

QString FormatFullDraws(const WinAnalysis &analysis)
{
    const MatchProfile &full = analysis.full;
    const int n = full.key.selection;
    QString text = QStringLiteral("%1，共 %2 注。\n").arg(full.name).arg(full.rows);
    text += QStringLiteral("7 个开奖号码都在所选 %1 个号码中时（共 %2 种开奖），最好的一注中几个：\n")
                .arg(n).arg(full.draws);
    text += PadToWidth(QStringLiteral("最好的一注"), 12) + PadLeftToWidth(QStringLiteral("开奖种数"), 10)
            + PadLeftToWidth(QStringLiteral("占比"), 10) + PadLeftToWidth(QStringLiteral("累计"), 10) + QLatin1Char('\n');
    std::int64_t atLeast = 0;
    // Walks from the highest match down, summing atLeast for 累计, and stops once all draws are
    // counted. With counts by match 0..7 of [0,0,0,0,5,100,15,0] and 120 draws, match 7 is
    // skipped, then 6 gives 15 (12.50%), 5 gives 100 (83.33%, 累计 95.83%) and 4 gives 5 (100% 累计),
    // where the loop ends.
    for (int m = int(full.drawsWithBest.size()) - 1; m >= 0 && atLeast < full.draws; --m) {
        const std::int64_t count = full.drawsWithBest[std::size_t(m)];
        atLeast += count;
        if (atLeast == 0)
            continue;
        text += PadToWidth(QStringLiteral("  中 %1 个").arg(m), 12) + QStringLiteral("%1 %2% %3%\n")
                    .arg(count, 10)
                    .arg(Percent(count, full.draws), 8, 'f', 2)
                    .arg(Percent(atLeast, full.draws), 8, 'f', 2);
    }
    text += QStringLiteral("\n保证：中7保%1，已对全部 %2 种开奖逐一验证：每种开奖至少一注中 %3 个%4\n")
                .arg(analysis.promised)
                .arg(full.draws)
                .arg(analysis.proven)
                .arg(analysis.proven < analysis.promised ? QStringLiteral("（低于所称的保证！）") : QString());
    text += QStringLiteral("两注或更多同时中 6 个的开奖：%1 种，占 %2%\n")
                .arg(analysis.drawsWithTwoSixes)
                .arg(Percent(analysis.drawsWithTwoSixes, full.draws), 0, 'f', 2);
    return text;
}

QString FormatPartialDraws(const WinAnalysis &analysis)
{
    const int n = analysis.full.key.selection;
    // All draws on the whole board, used as the whole when Odds shows how rare each inside count
    // is.
    const std::int64_t allDraws = Binomial(BoardSize, kDrawSize);
    QStringList insideCounts;
    for (const PartialDrawProfile &p : analysis.partial)
        insideCounts << QString::number(p.inside);
    QString text = QStringLiteral("所选 %1 个号码中恰好开出 %2 个时，最好的一注中几个：\n")
                       .arg(n).arg(insideCounts.join(QStringLiteral("、")));
    text += PadToWidth(QStringLiteral("开出"), 6) + PadLeftToWidth(QStringLiteral("出现机会"), 10)
            + PadLeftToWidth(QStringLiteral("号码组合"), 10) + PadLeftToWidth(QStringLiteral("保证中"), 8)
            + QStringLiteral("  最好的一注：组合数（占比）\n");
    for (const PartialDrawProfile &p : analysis.partial) {
        QStringList counts;
        // Lists only the matches that occur, highest first, as shares of position sets. Each set
        // stands for the same number of draws, so these shares equal shares of draws.
        for (int m = p.inside; m >= 0; --m)
            if (const std::int64_t sets = p.setsWithBest[std::size_t(m)])
                counts << QStringLiteral("中 %1 个 %2（%3%）").arg(m).arg(sets).arg(Percent(sets, p.positionSets), 0, 'f', 2);
        text += PadToWidth(QStringLiteral("%1 个").arg(p.inside, 2), 6) + PadLeftToWidth(Odds(p.draws, allDraws), 10)
                + QStringLiteral("%1").arg(p.positionSets, 10) + PadLeftToWidth(QStringLiteral("%1 个").arg(p.guaranteed), 8)
                + QStringLiteral("  ") + counts.join(QStringLiteral("，")) + QLatin1Char('\n');
    }
    return text;
}

QString FormatHowCounted(const WinAnalysis &analysis)
{
    const int n = analysis.full.key.selection;
    return QStringLiteral("怎么算的：40 个号码开 7 个，共 C(40,7) = %1 种开奖；所选号码中开出 k 个的\n"
                          "有 C(%2,k) × C(%3,7-k) 种。最好的一注只看开出的是所选号码中的哪 k 个，\n"
                          "所以第二张表按这 C(%2,k) 种号码组合计数，占比与按开奖计相同。\n")
        .arg(Binomial(BoardSize, kDrawSize))
        .arg(n)
        .arg(BoardSize - n);
}

QString FormatWinAnalysis(const WinAnalysis &analysis)
{
    // The three parts are separated by blank lines.
    return FormatFullDraws(analysis) + QLatin1Char('\n') + FormatPartialDraws(analysis) + QLatin1Char('\n')
           + FormatHowCounted(analysis);
}

} // namespace quorbel
