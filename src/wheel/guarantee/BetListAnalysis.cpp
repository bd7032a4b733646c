/*
 * Tallies how many numbers the best of the given bets shares with each draw in the request's
 * promise, and formats the tallies for players. Each bet is reduced to a trace, built from the
 * scope's traceBit entries for its numbers, so bets and draws compare by ANDing traces. DrawWalker
 * supplies each draw's trace and figures, and ConditionChecker decides which draws also count as
 * passing.
 */
#include "wheel/guarantee/BetListAnalysis.h"

#include "wheel/design/Combinatorics.h"
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/ConditionSet.h"
#include "wheel/guarantee/DrawWalker.h"
#include "wheel/guarantee/PromiseScope.h"
#include "wheel/guarantee/PromiseText.h"

#include <algorithm>
#include <vector>

namespace quorbel {

namespace {

QString Table(const std::array<std::int64_t, 8> &withBest, std::int64_t total, int keep)
{
    QString text = QStringLiteral("  最好一注    开奖数      占比          累计（至少中这么多）\n");
    std::int64_t atLeast = 0;
    // Rows run from 7 down, so atLeast is the count of draws with at least k matched.
    for (int k = 7; k >= 0; --k) {
        atLeast += withBest[std::size_t(k)];
        // Rows above the highest best match are skipped. After the first nonzero row, later zero
        // rows still print because atLeast is positive.
        if (withBest[std::size_t(k)] == 0 && atLeast == 0)
            continue;
        text += QStringLiteral("  中 %1 个%2  %3  %4  %5\n")
                    .arg(k)
                    .arg(k == keep ? QStringLiteral("*") : QStringLiteral(" "))
                    .arg(withBest[std::size_t(k)], 10)
                    .arg(ShareText(withBest[std::size_t(k)], total), -24)
                    .arg(ShareText(atLeast, total));
    }
    return text;
}

} // namespace

BetListAnalysis AnalyseBetList(const WheelRequest &request, const QVector<TBet> &bets)
{
    BetListAnalysis analysis;
    analysis.bets = int(bets.size());
    std::vector<std::uint32_t> betTraces;
    const DrawScope scope = PromiseScope(request);
    for (const TBet &bet : bets) {
        std::uint32_t trace = 0;
        // Numbers outside 1..40 are left out, so traceBit is only read at indices 1..40.
        for (qint32 x : bet)
            if (x >= 1 && x <= 40)
                trace |= scope.traceBit[std::size_t(x)];
        betTraces.push_back(trace);
    }
    const ConditionChecker checker(request.conditions);
    // The best bet depends only on which selected numbers were drawn: it is worked out once
    // for each set of them, kept by its size and colex rank (-1: not yet).
    const int n = int(request.numbers.size());
    std::array<std::vector<std::int8_t>, 8> bestOfTrace;
    // Table j holds C(n,j) entries, one per colex rank of a j-number trace, so PopCount and
    // ColexRank of a trace index it directly.
    for (int j = 0; j <= 7; ++j)
        bestOfTrace[std::size_t(j)].assign(std::size_t(Binomial(n, j)), -1);
    DrawWalker(scope).walk([&](const WalkedDraw &draw) {
        std::int8_t &known = bestOfTrace[std::size_t(PopCount(draw.trace))][ColexRank(draw.trace)];
        if (known < 0) {
            int best = 0;
            for (std::uint32_t bet : betTraces)
                best = std::max(best, PopCount(bet & draw.trace));
            // An int8 is wide enough, since a best match never exceeds 7.
            known = std::int8_t(best);
        }
        const std::size_t best = std::size_t(known);
        ++analysis.draws;
        ++analysis.drawsWithBest[best];
        // Passing is checked per draw, not per trace, because the figures depend on all seven
        // numbers.
        if (checker.passes(draw.figures)) {
            ++analysis.passing;
            ++analysis.passingWithBest[best];
        }
    });
    return analysis;
}

QString FormatBetListAnalysis(const WheelRequest &request, const BetListAnalysis &analysis)
{
    const int keep = request.guarantee.keep;
    QString text = QStringLiteral("所选号码 %1（%2 个）\n").arg(NumberListText(SortedNumbers(request.numbers))).arg(request.numbers.size());
    if (!request.bankers.isEmpty())
        text += QStringLiteral("胆码 %1\n").arg(NumberListText(SortedNumbers(request.bankers)));
    text += QStringLiteral("保证方式 %1，投注 %2 注\n").arg(GuaranteeName(request.guarantee)).arg(analysis.bets);
    if (request.hasConditions())
        text += QStringLiteral("条件（%1）：%2\n")
                    .arg(request.mode == ConditionMode::Filter ? QStringLiteral("过滤") : QStringLiteral("保证"),
                         ConditionsText(request.conditions));
    text += QStringLiteral("\n%1的开奖共 %2 种（* 为保证的中奖个数）：\n").arg(PromiseDrawsPhrase(request)).arg(analysis.draws);
    text += Table(analysis.drawsWithBest, analysis.draws, keep);
    // The second table appears only with conditions, because only then can the passing draws
    // differ from all draws.
    if (request.hasConditions()) {
        text += QStringLiteral("\n其中满足条件的开奖 %1 种：\n").arg(analysis.passing);
        text += Table(analysis.passingWithBest, analysis.passing, keep);
    }
    text += QStringLiteral("\n逐一数过每一种开奖，按其中最好的一注计。");
    return text;
}

} // namespace quorbel
