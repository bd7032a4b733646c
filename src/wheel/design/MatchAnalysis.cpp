/*
 * Checks a stored formula against every draw lying wholly inside its selection. The name gives n,
 * and each row is validated and turned into a position mask. Every 7-subset of the n positions is
 * scored by the row sharing the most numbers with it, and the counts per best match fill a
 * MatchProfile. FormatProfile renders the profile as a table from the highest match down, with
 * cumulative shares.
 */
#include "wheel/design/MatchAnalysis.h"

#include "platform/AppError.h"
#include "wheel/design/Combinatorics.h"

#include <algorithm>

namespace quorbel {

MatchProfile AnalyseFormula(const TSortivo_GS &formula)
{
    MatchProfile profile;
    profile.name = formula.Name;
    if (!ParseFormulaName(formula.Name, profile.key))
        throw AppError(QStringLiteral("%1 is not a formula name of the form 选n中k保t").arg(formula.Name));
    const int n = profile.key.selection;
    const int k = kBetNumbers; // the draws that lie wholly inside the selection
    // A draw needs n >= 7 to fit, and KSubsets returns nothing above kMaxDesignPositions, so both
    // bounds are refused here rather than yielding an empty profile.
    if (n < k || n > kMaxDesignPositions)
        throw AppError(QStringLiteral("%1: a selection of %2 cannot be analysed").arg(formula.Name).arg(n));

    std::vector<SubsetMask> rows;
    for (int r = 0; r < formula.Rows.size(); ++r) {
        SubsetMask mask = 0;
        for (qint32 position : formula.Rows[r]) {
            // A repeated position shows up as its bit already being set in this row's mask.
            if (position < 1 || position > n || (mask >> (position - 1) & 1u))
                throw AppError(QStringLiteral("%1: row %2 holds position %3 twice or outside 1..%4")
                                   .arg(formula.Name).arg(r + 1).arg(position).arg(n));
            mask |= SubsetMask(1) << (position - 1);
        }
        rows.push_back(mask);
    }
    profile.rows = static_cast<int>(rows.size());

    // Index m counts the draws whose best row shares m numbers, for m from 0 to 7.
    profile.drawsWithBest.assign(std::size_t(k) + 1, 0);
    for (SubsetMask draw : KSubsets(n, k)) {
        int best = 0;
        for (SubsetMask row : rows) {
            best = std::max(best, PopCount(row & draw));
            // A row holding all seven cannot be beaten, so the remaining rows are skipped.
            if (best == k)
                break;
        }
        ++profile.drawsWithBest[std::size_t(std::min(best, k))];
        ++profile.draws;
    }
    return profile;
}

QString FormatProfile(const MatchProfile &profile)
{
    QString text = QStringLiteral("%1: %2 rows, %3 draws inside the selection\n")
                       .arg(profile.name).arg(profile.rows).arg(profile.draws);
    text += QStringLiteral("%1 %2 %3 %4\n")
                .arg(QStringLiteral("best match"), 10)
                .arg(QStringLiteral("draws"), 8)
                .arg(QStringLiteral("share"), 8)
                .arg(QStringLiteral("at least"), 9);
    std::int64_t atLeast = 0;
    // Walking from 7 down lets atLeast accumulate the draws with at least m in common.
    for (int m = static_cast<int>(profile.drawsWithBest.size()) - 1; m >= 0; --m) {
        const std::int64_t count = profile.drawsWithBest[std::size_t(m)];
        atLeast += count;
        if (atLeast == 0)
            continue; // no draw reaches this match: leave the line out
        // With zero draws the shares print as 0 instead of dividing by zero.
        const double share = profile.draws ? 100.0 * double(count) / double(profile.draws) : 0.0;
        const double shareAtLeast = profile.draws ? 100.0 * double(atLeast) / double(profile.draws) : 0.0;
        text += QStringLiteral("%1 %2 %3% %4%\n")
                    .arg(m, 10)
                    .arg(count, 8)
                    .arg(share, 7, 'f', 2)
                    .arg(shareAtLeast, 8, 'f', 2);
        // Once the cumulative count covers every draw, the lower matches hold none and are left
        // out.
        if (atLeast == profile.draws)
            break;
    }
    return text;
}

} // namespace quorbel
