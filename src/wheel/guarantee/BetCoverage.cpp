#include "wheel/guarantee/BetCoverage.h"

#include "platform/AppError.h"
#include "wheel/design/Combinatorics.h"
#include "wheel/guarantee/DrawWalker.h"
#include "wheel/guarantee/PromiseScope.h"

#include <algorithm>
#include <vector>

namespace quorbel {

namespace {

// Whether the bets hold t of a draw, by the drawn selected numbers (the trace). A bet
// that holds t of a trace holds t of one of its sets of m, so only the sets of m are
// marked, once per bet; a trace of more than m looks at its own sets of m, once.
class TraceCover
{
public:
    TraceCover(int n, int m, int t, const std::vector<std::uint32_t> &insideBets)
        : m_n(n), m_m(m), m_setsOfM(std::size_t(Binomial(n, m)), 0)
    {
        const std::uint32_t universe = n == 32 ? ~0u : (std::uint32_t(1) << n) - 1;
        for (std::uint32_t bet : insideBets)
            ForEachMaskMeeting(universe, bet, m, t, [&](std::uint32_t set) { m_setsOfM[ColexRank(set)] = 1; });
        for (int j = m + 1; j <= 7; ++j)
            m_larger.emplace_back(std::size_t(Binomial(n, j)), 0);
    }

    bool kept(std::uint32_t trace)
    {
        const int j = PopCount(trace);
        const std::uint32_t rank = ColexRank(trace);
        if (j == m_m)
            return m_setsOfM[rank] != 0;
        std::uint8_t &known = m_larger[std::size_t(j - m_m - 1)][rank];
        if (known == 0) {
            bool any = false;
            ForEachMaskMeeting(trace, trace, m_m, m_m, [&](std::uint32_t set) { any = any || m_setsOfM[ColexRank(set)] != 0; });
            known = any ? 1 : 2;
        }
        return known == 1;
    }

private:
    int m_n;
    int m_m;
    std::vector<std::uint8_t> m_setsOfM;            // by colex rank: some bet holds t of the set
    std::vector<std::vector<std::uint8_t>> m_larger; // traces of m+1..7: 0 unknown, 1 kept, 2 not
};

} // namespace

SevenNumbers ToSevenNumbers(const TBet &bet)
{
    if (bet.size() != 7)
        throw AppError(QStringLiteral("a bet holds %1 numbers instead of 7").arg(bet.size()));
    SevenNumbers numbers{};
    std::copy(bet.begin(), bet.end(), numbers.begin());
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] < 1 || numbers[i] > 40 || (i > 0 && numbers[i] == numbers[i - 1]))
            throw AppError(QStringLiteral("a bet holds the number %1 twice or outside 1..40").arg(numbers[i]));
    return numbers;
}

TBet ToBet(const SevenNumbers &numbers)
{
    return TBet(numbers.begin(), numbers.end());
}

BetCoverage MeasureBetCoverage(const WheelRequest &request, const QVector<TBet> &bets)
{
    const QVector<qint32> selection = SortedNumbers(request.numbers);
    const int n = int(selection.size());
    const int m = request.guarantee.match;
    const int t = request.guarantee.keep;
    const DrawScope scope = PromiseScope(request);

    std::vector<std::uint32_t> inside;     // each bet's selected numbers, as positions
    std::vector<std::uint64_t> reachingOut; // bets with numbers outside the selection
    for (const TBet &bet : bets) {
        const std::uint64_t mask = NumberMask(ToSevenNumbers(bet));
        std::uint32_t positions = 0;
        for (int i = 0; i < n; ++i)
            if (mask >> selection[i] & 1u)
                positions |= std::uint32_t(1) << i;
        inside.push_back(positions);
        if (mask & ~scope.selection)
            reachingOut.push_back(mask);
    }
    TraceCover cover(n, m, t, inside);
    const ConditionChecker checker(request.conditions);

    BetCoverage coverage;
    DrawWalker(scope).walk([&](const WalkedDraw &draw) {
        bool kept = cover.kept(draw.trace);
        for (std::size_t i = 0; !kept && i < reachingOut.size(); ++i)
            kept = PopCount64(reachingOut[i] & draw.mask) >= t;
        const bool passes = checker.passes(draw.figures);
        ++coverage.draws;
        coverage.drawsKept += kept;
        coverage.passing += passes;
        coverage.passingKept += passes && kept;
        if (!kept && !coverage.firstMissed)
            coverage.firstMissed = draw.numbers;
        if (!kept && passes && !coverage.firstMissedPassing)
            coverage.firstMissedPassing = draw.numbers;
    });
    return coverage;
}

std::optional<int> FirstBetFailingConditions(const ConditionSet &conditions, const QVector<TBet> &bets)
{
    for (int i = 0; i < bets.size(); ++i)
        if (!PassesConditions(conditions, ToSevenNumbers(bets[i])))
            return i;
    return std::nullopt;
}

} // namespace quorbel
