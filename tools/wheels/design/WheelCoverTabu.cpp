#include "design/WheelCoverTabu.h"

#include <algorithm>
#include <limits>

namespace quorbel {

WheelCoverTabu::WheelCoverTabu(const WheelProblem &problem, const WheelSearchSettings &settings)
    : m_problem(problem)
    , m_settings(settings)
    , m_random(settings.seed)
{
}

void WheelCoverTabu::load(const std::vector<std::uint32_t> &blocks)
{
    m_design.clear();
    m_slotOf.assign(std::size_t(Binomial(m_problem.positions(), m_problem.blockSize())), -1);
    m_mask.assign(m_problem.targetSpace(), 0);
    m_count.assign(m_problem.targetSpace(), 0);
    m_unkeptSlot.assign(m_problem.targetSpace(), -1);
    m_unkept.clear();
    for (std::size_t index = 0; index < m_problem.targetSpace(); ++index)
        if (m_problem.needed(index)) {
            m_mask[index] = m_problem.target(index);
            markUnkept(std::uint32_t(index));
        }
    for (std::uint32_t block : blocks)
        if (!inDesign(block))
            add(block);
    m_tabuUntil.assign(m_design.size(), 0);
}

void WheelCoverTabu::markUnkept(std::uint32_t index)
{
    m_unkeptSlot[index] = std::int32_t(m_unkept.size());
    m_unkept.push_back(index);
}

void WheelCoverTabu::markKept(std::uint32_t index)
{
    const std::size_t slot = std::size_t(m_unkeptSlot[index]);
    m_unkept[slot] = m_unkept.back();
    m_unkeptSlot[m_unkept[slot]] = std::int32_t(slot);
    m_unkept.pop_back();
    m_unkeptSlot[index] = -1;
}

void WheelCoverTabu::add(std::uint32_t block)
{
    m_slotOf[ColexRank(block)] = std::int32_t(m_design.size());
    m_design.push_back(block);
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t) {
        if (m_count[index]++ == 0)
            markKept(std::uint32_t(index));
    });
}

void WheelCoverTabu::removeAt(std::size_t slot)
{
    const std::uint32_t block = m_design[slot];
    m_slotOf[ColexRank(block)] = -1;
    m_design[slot] = m_design.back();
    m_tabuUntil[slot] = m_tabuUntil[m_design.size() - 1];
    m_design.pop_back();
    m_tabuUntil.pop_back();
    if (slot < m_design.size())
        m_slotOf[ColexRank(m_design[slot])] = std::int32_t(slot);
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t) {
        if (--m_count[index] == 0)
            markUnkept(std::uint32_t(index));
    });
}

// The block in the slot gives way to another: the new one is counted first, so that the
// targets both keep never pass through the unkept list.
void WheelCoverTabu::replace(std::size_t slot, std::uint32_t block)
{
    const std::uint32_t old = m_design[slot];
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t) {
        if (m_count[index]++ == 0)
            markKept(std::uint32_t(index));
    });
    m_problem.forEachKept(old, [&](std::size_t index, std::uint32_t) {
        if (--m_count[index] == 0)
            markUnkept(std::uint32_t(index));
    });
    m_slotOf[ColexRank(old)] = -1;
    m_slotOf[ColexRank(block)] = std::int32_t(slot);
    m_design[slot] = block;
}

int WheelCoverTabu::loss(std::uint32_t block) const
{
    int lost = 0;
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t) { lost += m_count[index] == 1; });
    return lost;
}

void WheelCoverTabu::dropCheapest()
{
    std::size_t cheapest = 0;
    int cheapestLoss = std::numeric_limits<int>::max();
    std::uint32_t ties = 0;
    for (std::size_t slot = 0; slot < m_design.size(); ++slot) {
        const int lost = loss(m_design[slot]);
        if (lost < cheapestLoss) {
            cheapestLoss = lost;
            cheapest = slot;
            ties = 1;
        } else if (lost == cheapestLoss && m_random.below(++ties) == 0) {
            cheapest = slot;
        }
    }
    removeAt(cheapest);
    m_fewestUnkept = int(m_unkept.size());
}

void WheelCoverTabu::step()
{
    const std::uint32_t target = m_mask[m_unkept[m_random.below(std::uint32_t(m_unkept.size()))]];
    const int keep = m_problem.keep();
    int bestChange = std::numeric_limits<int>::max();
    std::uint32_t ties = 0;
    std::size_t bestSlot = 0;
    std::uint32_t bestMoved = 0;
    // The blocks nearest to the target: one exchange makes them keep it, or where none
    // holds T - 1 of it, brings them closer.
    int nearest = 0;
    for (std::uint32_t block : m_design)
        nearest = std::max(nearest, PopCount(block & target));
    for (std::size_t slot = 0; slot < m_design.size(); ++slot) {
        const std::uint32_t block = m_design[slot];
        if (PopCount(block & target) != nearest)
            continue;
        const bool tabu = m_tabuUntil[slot] > m_steps;
        // What its exchanges can lose: the targets it alone keeps with exactly T numbers
        // (lost when the number going out is theirs and the one coming in is not) ...
        m_alone.clear();
        m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t kept) {
            if (m_count[index] == 1 && PopCount(block & kept) == keep)
                m_alone.push_back(kept);
        });
        // ... and win: the unkept targets holding T - 1 of its numbers (won when the number
        // coming in is theirs and the one going out is not).
        m_near.clear();
        for (std::uint32_t index : m_unkept)
            if (PopCount(block & m_mask[index]) == keep - 1)
                m_near.push_back(m_mask[index]);
        for (std::uint32_t outs = block & ~target; outs; outs &= outs - 1)
            for (std::uint32_t ins = target & ~block; ins; ins &= ins - 1) {
                const std::uint32_t out = outs & (~outs + 1), in = ins & (~ins + 1);
                const std::uint32_t moved = (block & ~out) | in;
                if (!m_problem.allowed(moved) || inDesign(moved))
                    continue;
                int change = 0;
                for (std::uint32_t kept : m_alone)
                    change += (kept & out) != 0 && (kept & in) == 0;
                for (std::uint32_t unkept : m_near)
                    change -= (unkept & in) != 0 && (unkept & out) == 0;
                if (tabu && int(m_unkept.size()) + change >= m_fewestUnkept)
                    continue;
                if (change < bestChange) {
                    bestChange = change;
                    bestSlot = slot;
                    bestMoved = moved;
                    ties = 1;
                } else if (change == bestChange && m_random.below(++ties) == 0) {
                    bestSlot = slot;
                    bestMoved = moved;
                }
            }
    }
    if (bestMoved == 0)
        return;
    replace(bestSlot, bestMoved);
    m_tabuUntil[bestSlot] = m_steps + kTenure;
    m_fewestUnkept = std::min(m_fewestUnkept, int(m_unkept.size()));
}

std::vector<std::uint32_t> WheelCoverTabu::descend(const std::vector<std::uint32_t> &cover,
                                                   const std::function<void(const std::vector<std::uint32_t> &)> &onCover,
                                                   const std::atomic<bool> *cancel)
{
    load(cover);
    if (!m_unkept.empty() || m_problem.trivial())
        return cover;
    std::vector<std::uint32_t> best = m_design;
    while (true) {
        if (m_unkept.empty()) {
            if (m_design.size() < best.size()) {
                best = m_design;
                if (onCover)
                    onCover(best);
            }
            if ((m_settings.targetBlocks > 0 && int(best.size()) <= m_settings.targetBlocks) || m_design.size() <= 1)
                break;
            dropCheapest();
            continue;
        }
        if (m_settings.maxSteps > 0 && m_steps >= m_settings.maxSteps)
            break;
        // The clock is read once in a while: a step takes some microseconds.
        if ((m_steps & 63) == 0 && ((cancel && cancel->load(std::memory_order_relaxed)) || m_settings.budget.over()))
            break;
        ++m_steps;
        step();
    }
    return best;
}

} // namespace quorbel
