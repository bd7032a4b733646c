#include "design/WheelCoverTabu.h"

#include "design/BestWithRandomTies.h"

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
    m_alone.clear();
    m_slotOf.assign(std::size_t(Binomial(m_problem.positions(), m_problem.blockSize())), -1);
    m_targets.assign(m_problem.targetSpace(), TargetState{});
    m_unkept.reset(m_problem.targetSpace());
    m_unkeptSteps.assign(m_problem.targetSpace(), 0);
    for (std::size_t index = 0; index < m_problem.targetSpace(); ++index)
        if (m_problem.needed(index)) {
            m_targets[index].mask = m_problem.target(index);
            m_unkept.insert(std::uint32_t(index));
        }
    for (std::uint32_t block : blocks)
        if (!inDesign(block))
            add(block);
    m_tabuUntil.assign(m_design.size(), 0);
}

// The target's only keeper (the xor of its keepers) lists it.
void WheelCoverTabu::enterAlone(std::uint32_t index)
{
    TargetState &state = m_targets[index];
    std::vector<std::uint32_t> &list = m_alone[slotOf(state.keepers)];
    state.alonePlace = std::uint32_t(list.size());
    list.push_back(index);
}

void WheelCoverTabu::leaveAlone(std::uint32_t index)
{
    const TargetState &state = m_targets[index];
    std::vector<std::uint32_t> &list = m_alone[slotOf(state.keepers)];
    list[state.alonePlace] = list.back();
    m_targets[list.back()].alonePlace = state.alonePlace;
    list.pop_back();
}

void WheelCoverTabu::add(std::uint32_t block)
{
    m_slotOf[ColexRank(block)] = std::int32_t(m_design.size());
    m_design.push_back(block);
    m_alone.emplace_back();
    m_tabuUntil.push_back(0);
    m_problem.forEachKept(block, [&](std::size_t at, std::uint32_t) {
        const std::uint32_t index = std::uint32_t(at);
        TargetState &state = m_targets[index];
        if (state.count == 1)
            leaveAlone(index);
        else if (state.count == 0)
            m_unkept.erase(index);
        state.keepers ^= block;
        if (++state.count == 1)
            enterAlone(index);
    });
}

void WheelCoverTabu::removeAt(std::size_t slot)
{
    const std::uint32_t block = m_design[slot];
    m_problem.forEachKept(block, [&](std::size_t at, std::uint32_t) {
        const std::uint32_t index = std::uint32_t(at);
        TargetState &state = m_targets[index];
        if (state.count == 1)
            leaveAlone(index);
        state.keepers ^= block;
        if (--state.count == 1)
            enterAlone(index);
        else if (state.count == 0)
            m_unkept.insert(index);
    });
    // The last block takes the freed place, with its list and tabu.
    m_slotOf[ColexRank(block)] = -1;
    const std::size_t last = m_design.size() - 1;
    if (slot != last) {
        m_design[slot] = m_design[last];
        m_alone[slot].swap(m_alone[last]);
        m_tabuUntil[slot] = m_tabuUntil[last];
        m_slotOf[ColexRank(m_design[slot])] = std::int32_t(slot);
    }
    m_design.pop_back();
    m_alone.pop_back();
    m_tabuUntil.pop_back();
}

// The block in the slot gives way to another, which takes its place: the new one is
// counted first, so that the targets both keep never pass through the unkept list.
void WheelCoverTabu::replace(std::size_t slot, std::uint32_t block)
{
    add(block);
    removeAt(slot);
}

void WheelCoverTabu::dropCheapest()
{
    BestWithRandomTies<std::size_t, std::int64_t> cheapest(m_random);
    for (std::size_t slot = 0; slot < m_design.size(); ++slot)
        cheapest.offer(slot, -std::int64_t(m_alone[slot].size()));
    removeAt(cheapest.item());
    m_fewestUnkept = int(m_unkept.size());
}

void WheelCoverTabu::step()
{
    // A target no block keeps: at random, or once focused, of a few drawn at random the one
    // left unkept longest in all, so that the search keeps returning to the hard ones.
    for (std::uint32_t index : m_unkept)
        ++m_unkeptSteps[index];
    std::uint32_t chosen = m_unkept[m_random.below(std::uint32_t(m_unkept.size()))];
    for (int drawn = 1; m_focused && drawn < kTargetsDrawn; ++drawn) {
        const std::uint32_t other = m_unkept[m_random.below(std::uint32_t(m_unkept.size()))];
        if (m_unkeptSteps[other] > m_unkeptSteps[chosen])
            chosen = other;
    }
    const std::uint32_t target = m_targets[chosen].mask;
    const int keep = m_problem.keep();
    // The blocks nearest to the target: one exchange makes them keep it, or where none
    // holds T - 1 of it, brings them closer.
    int nearest = 0;
    m_shared.resize(m_design.size());
    for (std::size_t slot = 0; slot < m_design.size(); ++slot) {
        const int shared = PopCount(m_design[slot] & target);
        m_shared[slot] = std::uint8_t(shared);
        nearest = std::max(nearest, shared);
    }
    struct Move
    {
        std::size_t slot;
        std::uint32_t block;
    };
    BestWithRandomTies<Move, int> bestMove(m_random); // scored by the unkept it takes away
    // Of those, once focused, the first few from a place drawn at random.
    int candidates = 0;
    const std::size_t offset = m_random.below(std::uint32_t(m_design.size()));
    const int weighed = m_focused ? kBlocksWeighed : std::numeric_limits<int>::max();
    for (std::size_t at = 0; at < m_design.size() && candidates < weighed; ++at) {
        const std::size_t slot = (at + offset) % m_design.size();
        if (m_shared[slot] != nearest)
            continue;
        ++candidates;
        const std::uint32_t block = m_design[slot];
        const bool tabu = m_tabuUntil[slot] > m_steps;
        // What its exchanges can lose: the targets it alone keeps with exactly T numbers
        // (lost when the number going out is theirs and the one coming in is not) ...
        m_losable.clear();
        for (std::uint32_t index : m_alone[slot])
            if (PopCount(block & m_targets[index].mask) == keep)
                m_losable.push_back(m_targets[index].mask);
        // ... and win: the unkept targets holding T - 1 of its numbers (won when the number
        // coming in is theirs and the one going out is not).
        m_winnable.clear();
        for (std::uint32_t index : m_unkept)
            if (PopCount(block & m_targets[index].mask) == keep - 1)
                m_winnable.push_back(m_targets[index].mask);
        for (std::uint32_t outs = block & ~target; outs; outs &= outs - 1)
            for (std::uint32_t ins = target & ~block; ins; ins &= ins - 1) {
                const std::uint32_t out = outs & (~outs + 1), in = ins & (~ins + 1);
                int change = 0;
                for (std::uint32_t kept : m_losable)
                    change += (kept & out) != 0 && (kept & in) == 0;
                for (std::uint32_t unkept : m_winnable)
                    change -= (unkept & in) != 0 && (unkept & out) == 0;
                if ((!bestMove.empty() && -change < bestMove.score()) || (tabu && int(m_unkept.size()) + change >= m_fewestUnkept))
                    continue;
                const std::uint32_t moved = (block & ~out) | in;
                if (!m_problem.allowed(moved) || inDesign(moved))
                    continue;
                bestMove.offer(Move{slot, moved}, -change);
            }
    }
    if (bestMove.empty())
        return;
    replace(bestMove.item().slot, bestMove.item().block);
    m_tabuUntil[bestMove.item().slot] = m_steps + kTenure;
    m_fewestUnkept = std::min(m_fewestUnkept, int(m_unkept.size()));
}

std::vector<std::uint32_t> WheelCoverTabu::descend(const std::vector<std::uint32_t> &cover,
                                                   const std::function<void(const std::vector<std::uint32_t> &)> &onCover,
                                                   const std::atomic<bool> *cancel)
{
    load(cover);
    m_focused = false;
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
        if ((m_steps & 63) == 0) {
            const double elapsed = m_settings.budget.elapsed();
            if ((cancel && cancel->load(std::memory_order_relaxed)) || elapsed >= m_settings.budget.seconds())
                break;
            m_focused = m_settings.maxSteps > 0 ? m_steps >= kFocusedAfter * double(m_settings.maxSteps)
                                                : elapsed >= kFocusedAfter * m_settings.budget.seconds();
        }
        ++m_steps;
        step();
    }
    return best;
}

} // namespace quorbel
