#include "design/WheelSeeds.h"

#include "wheel/design/FormulaName.h"

#include <algorithm>

namespace quorbel {

namespace {

// The formula's rows as position masks (bit p-1 for position p); empty when a row is not
// seven distinct positions from 1 to n.
std::vector<std::uint32_t> RowsOf(const TSortivo_GS &formula, int n)
{
    std::vector<std::uint32_t> rows;
    for (const QVector<qint32> &row : formula.Rows) {
        std::uint32_t mask = 0;
        for (qint32 p : row)
            if (p >= 1 && p <= n)
                mask |= std::uint32_t(1) << (p - 1);
        if (row.size() != kBetNumbers || __builtin_popcount(mask) != kBetNumbers)
            return {};
        rows.push_back(mask);
    }
    return rows;
}

const TSortivo_GS *Formula(const TGSList &formulas, int n, const Guarantee &guarantee)
{
    const int index = FindGS(formulas, FormulaName(FormulaKey{n, guarantee.match, guarantee.keep}));
    return index >= 0 ? &formulas[index] : nullptr;
}

// Positions beyond n replaced, each by the lowest position of 1..n not in the row: every
// set of drawn positions inside 1..n meets the new row at least where it met the old one.
std::uint32_t CutDown(std::uint32_t row, int n)
{
    const std::uint32_t inside = (std::uint32_t(1) << n) - 1;
    std::uint32_t cut = row & inside;
    for (int missing = __builtin_popcount(row & ~inside); missing > 0; --missing) {
        const std::uint32_t free = inside & ~cut;
        cut |= free & (~free + 1);
    }
    return cut;
}

} // namespace

WheelSeed SeedFromFormulas(const WheelProblem &problem, const WheelRequest &request, const TGSList &formulas,
                           bool withConditions, Xoshiro256 &random)
{
    WheelSeed seed;
    const int n = int(request.numbers.size());
    if (!request.bankers.isEmpty() || problem.blockSize() != kBetNumbers)
        return seed;
    const TSortivo_GS *formula = Formula(formulas, n, request.guarantee);
    int from = n;
    seed.kind = WheelSeed::Kind::Exact;
    for (int smaller = n - 1; !formula && smaller >= kBetNumbers; --smaller)
        if ((formula = Formula(formulas, smaller, request.guarantee)))
            from = smaller, seed.kind = WheelSeed::Kind::Extended;
    for (int larger = n + 1; !formula && larger <= 32; ++larger)
        if ((formula = Formula(formulas, larger, request.guarantee)))
            from = larger, seed.kind = WheelSeed::Kind::CutDown;
    if (!formula)
        return WheelSeed{};
    std::vector<std::uint32_t> rows = RowsOf(*formula, from);
    if (rows.empty())
        return WheelSeed{};
    if (from > n) {
        for (std::uint32_t &row : rows)
            row = CutDown(row, n);
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    seed.source = formula->Name;
    seed.formulaRows = int(formula->Rows.size());

    // Position p of the formula is the p-th number marked; the problem's positions are
    // the drag numbers in ascending order.
    const QVector<qint32> &drag = problem.wheel().drag;
    std::vector<int> labels;
    for (qint32 number : request.numbers)
        labels.push_back(int(drag.indexOf(number)));
    const auto relabel = [&](const std::vector<int> &order) {
        std::vector<std::uint32_t> blocks;
        for (std::uint32_t row : rows) {
            std::uint32_t block = 0;
            for (std::uint32_t bits = row; bits; bits &= bits - 1)
                block |= std::uint32_t(1) << order[std::size_t(__builtin_ctz(bits))];
            if (problem.allowed(block))
                blocks.push_back(block);
        }
        return blocks;
    };
    seed.blocks = relabel(labels);
    if (withConditions && request.hasConditions()) {
        for (int attempt = 0; attempt < 200 && seed.blocks.size() < rows.size(); ++attempt) {
            std::vector<int> order = labels;
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[random.below(std::uint32_t(i))]);
            std::vector<std::uint32_t> blocks = relabel(order);
            if (blocks.size() > seed.blocks.size())
                seed.blocks = std::move(blocks);
        }
    }
    return seed;
}

} // namespace quorbel
