/*
 * Finds a small set of blocks, each a bit mask of numbers, that together keep every needed target
 * of a WheelProblem. complete() builds a first cover greedily: it weighs every allowed block when
 * that is cheap enough, and otherwise samples the keepers of random unkept targets. descend() then
 * shrinks the cover by dropping its cheapest block and repairing it with weighted one-number
 * exchanges. Both work on state rebuilt by reset(): the design, each block's slot by colex rank, a
 * keeper count and a weight per target, and the set of needed targets with no keeper. Apart from
 * reset(), only add() and removeAt() change the design, and they keep the counts and the unkept
 * set in step with it.
 */
#include "design/WheelCoverSearch.h"

#include "design/BestWithRandomTies.h"

#include "wheel/Selection.h"
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/WheelInputError.h"

#include <algorithm>
#include <limits>

namespace quorbel {

WheelCoverSearch::WheelCoverSearch(const WheelProblem &problem, const WheelSearchSettings &settings)
    : m_problem(problem)
    , m_settings(settings)
    , m_random(settings.seed)
{
    reset();
}

void WheelCoverSearch::reset()
{
    m_design.clear();
    // Both tables hold one entry per possible block, indexed by colex rank, so inDesign and the
    // tabu test are single lookups; -1 marks a block that is not in the design.
    m_slotOf.assign(std::size_t(Binomial(m_problem.positions(), m_problem.blockSize())), -1);
    m_tabuUntil.assign(m_slotOf.size(), 0);
    m_count.assign(m_problem.targetSpace(), 0);
    // Every weight starts at 1; descend raises the weights of targets left unkept, and a restart
    // sets them back to 1 through this reset.
    m_weight.assign(m_problem.targetSpace(), 1);
    // Only targets the problem marks as needed start out unkept.
    m_unkept.reset(m_problem.targetSpace());
    for (std::size_t index = 0; index < m_problem.targetSpace(); ++index)
        if (m_problem.needed(index))
            m_unkept.insert(std::uint32_t(index));
}

bool WheelCoverSearch::stopped(const std::atomic<bool> *cancel) const
{
    return (cancel && cancel->load(std::memory_order_relaxed)) || m_settings.budget.over();
}

void WheelCoverSearch::add(std::uint32_t block)
{
    // The slot is the block's index before push_back, so m_slotOf and m_design agree.
    m_slotOf[ColexRank(block)] = std::int32_t(m_design.size());
    m_design.push_back(block);
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t) {
        // A target's first keeper takes it out of the unkept set; further keepers only raise the
        // count, which loss and gain read.
        if (m_count[index]++ == 0)
            m_unkept.erase(std::uint32_t(index));
    });
}

void WheelCoverSearch::removeAt(std::size_t slot)
{
    const std::uint32_t block = m_design[slot];
    m_slotOf[ColexRank(block)] = -1;
    // Removing by swapping with the last block keeps the design dense; the block moved from the
    // end gets its slot rewritten below, unless the removed block was itself the last.
    m_design[slot] = m_design.back();
    m_design.pop_back();
    if (slot < m_design.size())
        m_slotOf[ColexRank(m_design[slot])] = std::int32_t(slot);
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t) {
        if (--m_count[index] == 0)
            m_unkept.insert(std::uint32_t(index));
    });
}

// Sums the weight of the targets that `block` alone keeps, which is what removing it would
// uncover; count 1 means this block is the keeper only if the block is in the design.
std::int64_t WheelCoverSearch::loss(std::uint32_t block) const
{
    std::int64_t lost = 0;
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t) {
        if (m_count[index] == 1)
            lost += m_weight[index];
    });
    return lost;
}

// What putting `block` in place of `replaced` wins: the targets nothing keeps, and those
// only `replaced` keeps, which would otherwise be lost.
std::int64_t WheelCoverSearch::gain(std::uint32_t block, std::uint32_t replaced) const
{
    std::int64_t won = 0;
    m_problem.forEachKept(block, [&](std::size_t index, std::uint32_t target) {
        const std::uint32_t count = m_count[index];
        // Count 1 together with `replaced` keeping the target means `replaced` is its only keeper,
        // so the new block saves it; `replaced` 0 means a plain addition, where only unkept
        // targets count.
        if (count == 0 || (count == 1 && replaced && m_problem.keeps(replaced, target)))
            won += m_weight[index];
    });
    return won;
}

std::vector<std::uint32_t> WheelCoverSearch::complete(const WheelRequest &request, const std::vector<std::uint32_t> &start,
                                                      const std::atomic<bool> *cancel)
{
    reset();
    // A start block is taken only if it has exactly blockSize numbers, lies inside the universe,
    // is allowed and is not repeated; any other is skipped.
    for (std::uint32_t block : start)
        if (__builtin_popcount(block) == m_problem.blockSize() && (block & ~m_problem.universe()) == 0
            && m_problem.allowed(block) && !inDesign(block))
            add(block);
    if (m_problem.trivial()) {
        // Any allowed block keeps every draw; one is enough.
        if (m_design.empty())
            m_problem.forEachKeeper(0u, [&](std::uint32_t block) {
                // forEachKeeper may yield many blocks; this test keeps just the first.
                if (m_design.empty())
                    add(block);
            });
        return m_design;
    }
    std::int64_t ball = 0;
    // Shifting clears the universe's lowest positions − blockSize bits; ball counts the targets
    // that this single block keeps, taken as the cost of weighing one block.
    m_problem.forEachKept(m_problem.universe() >> (m_problem.positions() - m_problem.blockSize()) << (m_problem.positions() - m_problem.blockSize()),
                          [&](std::size_t, std::uint32_t) { ++ball; });
    // The exact greedy runs only when allowedBlocks × ball stays within mostGreedyWork: for
    // example, 100000 blocks at 50 targets each cost 5,000,000, within the default 10,000,000. A
    // false return means cancelled.
    if (m_problem.allowedBlocks() * std::max<std::int64_t>(ball, 1) <= m_settings.mostGreedyWork && !completeByBestBlock(cancel))
        return {};
    // What is left, if anything, and the reason when nothing keeps a target; large balls
    // are weighed for fewer keepers.
    completeBySample(request, int(std::clamp<std::int64_t>(1'000'000 / std::max<std::int64_t>(ball, 1), 12, m_settings.keepersSampled)), cancel);
    // completeBySample returns quietly on a cancel and leaves a partial design, so the flag is
    // checked again here so that an empty list is returned instead.
    if (cancel && cancel->load())
        return {};
    return m_design;
}

bool WheelCoverSearch::completeByBestBlock(const std::atomic<bool> *cancel)
{
    // Heap entries carry a gain that may be stale; the random tie value orders equal gains by the
    // seed rather than by rank.
    struct Candidate
    {
        std::int64_t gain;
        std::uint32_t tie;
        std::uint32_t rank;
        bool operator<(const Candidate &other) const
        {
            return gain != other.gain ? gain < other.gain : tie < other.tie;
        }
    };
    std::vector<Candidate> heap;
    const std::uint32_t blocks = std::uint32_t(m_slotOf.size());
    for (std::uint32_t rank = 0; rank < blocks; ++rank) {
        // Cancel is polled every 1024 ranks during the scan over all blocks.
        if ((rank & 1023) == 0 && cancel && cancel->load())
            return false;
        const std::uint32_t block = ColexUnrank(rank, m_problem.blockSize());
        if (m_slotOf[rank] >= 0 || !m_problem.allowed(block))
            continue;
        const std::int64_t won = gain(block, 0);
        // Only add runs in this greedy, so counts only rise and a block's gain can fall but never
        // grow; a block left out here never becomes useful later.
        if (won > 0)
            heap.push_back(Candidate{won, std::uint32_t(m_random.next()), rank});
    }
    std::make_heap(heap.begin(), heap.end());
    while (!m_unkept.empty()) {
        if (heap.empty())
            return true; // some target has no allowed keeper: the sampling greedy names it
        std::pop_heap(heap.begin(), heap.end());
        Candidate top = heap.back();
        heap.pop_back();
        const std::uint32_t block = ColexUnrank(top.rank, m_problem.blockSize());
        // The stored gain is an upper bound. It is recomputed, the block is dropped if it no
        // longer helps, and it is pushed back with its fresh value if it no longer leads.
        top.gain = gain(block, 0);
        if (top.gain <= 0)
            continue;
        // A fresh gain at least as large as the best stored bound, which can only overestimate,
        // means no other block can do better now.
        if (heap.empty() || !(top < heap.front())) {
            add(block);
            if (cancel && cancel->load())
                return false;
        } else {
            heap.push_back(top);
            std::push_heap(heap.begin(), heap.end());
        }
    }
    return true;
}

void WheelCoverSearch::completeBySample(const WheelRequest &request, int sampled, const std::atomic<bool> *cancel)
{
    std::vector<std::uint32_t> sample;
    while (!m_unkept.empty()) {
        if (cancel && cancel->load())
            return;
        const std::uint32_t index = m_unkept[m_random.below(std::uint32_t(m_unkept.size()))];
        const std::uint32_t target = m_problem.target(index);
        // A sample of the blocks keeping the target, drawn evenly (reservoir sampling).
        sample.clear();
        std::uint32_t seen = 0;
        m_problem.forEachKeeper(target, [&](std::uint32_t block) {
            ++seen;
            // Reservoir sampling: the first `sampled` keepers fill the sample, then the n-th
            // keeper replaces a random entry with probability sampled / n, so every keeper is
            // equally likely to end up in the sample.
            if (sample.size() < std::size_t(sampled))
                sample.push_back(block);
            else if (const std::uint32_t at = m_random.below(seen); at < sample.size())
                sample[at] = block;
        });
        // No allowed block keeps this target, so the error names the guarantee, an example draw
        // when one exists, and the keep count.
        if (sample.empty()) {
            const std::optional<SevenNumbers> draw = WheelProblem::exampleDraw(request, target);
            QString drawText;
            if (draw)
                drawText = NumberListText(ToBet(*draw));
            throw WheelInputError(QStringLiteral("在这些条件下%1无法保证：例如开出 %2 时，没有一注满足条件的投注能中 %3 个")
                                      .arg(GuaranteeName(request.guarantee), drawText)
                                      .arg(request.guarantee.keep));
        }
        BestWithRandomTies<std::uint32_t, std::int64_t> best(m_random);
        // Each sampled block keeps the chosen unkept target, so every gain is positive and each
        // pass removes at least one target from the unkept set.
        for (std::uint32_t block : sample)
            best.offer(block, gain(block, 0));
        add(best.item());
    }
}

std::vector<std::uint32_t> WheelCoverSearch::descend(std::vector<std::uint32_t> cover,
                                                     const std::function<void(const std::vector<std::uint32_t> &)> &onCover,
                                                     const std::atomic<bool> *cancel)
{
    reset();
    for (std::uint32_t block : cover)
        if (!inDesign(block))
            add(block);
    // An incomplete or trivial cover is returned as given, because the search needs a full cover
    // to start from.
    if (!m_unkept.empty() || m_problem.trivial())
        return cover;
    std::vector<std::uint32_t> best = m_design;
    std::int64_t lastImprovement = m_steps;
    // The defaults scale with the target count: with 300 targets, the search stops after 6000
    // steps without a smaller cover and restarts after 1500.
    const std::int64_t stall = m_settings.stallSteps >= 0 ? m_settings.stallSteps
                                                          : std::max<std::int64_t>(2000, 20 * m_problem.targetCount());
    const std::int64_t restart = m_settings.restartSteps >= 0 ? m_settings.restartSteps
                                                              : std::max<std::int64_t>(1000, 5 * m_problem.targetCount());
    std::int64_t lastRestart = m_steps;

    struct Move
    {
        std::size_t slot;
        std::uint32_t block;
    };
    while (true) {
        if (m_unkept.empty()) {
            if (m_design.size() < best.size()) {
                best = m_design;
                lastImprovement = m_steps;
                if (onCover)
                    onCover(best);
            }
            // Dropping a block does not count as a step; blocks are dropped until some target goes
            // unkept, and then the exchanges repair the cover.
            if ((m_settings.targetBlocks > 0 && int(best.size()) <= m_settings.targetBlocks) || m_design.size() <= 1)
                break;
            // Drop the block whose loss costs least.
            std::size_t cheapest = 0;
            std::int64_t cheapestLoss = std::numeric_limits<std::int64_t>::max();
            for (std::size_t slot = 0; slot < m_design.size(); ++slot) {
                const std::int64_t lost = loss(m_design[slot]);
                if (lost < cheapestLoss) {
                    cheapestLoss = lost;
                    cheapest = slot;
                }
            }
            // The dropped block is tabu for `tenure` steps, so the repair cannot simply put it
            // back.
            m_tabuUntil[ColexRank(m_design[cheapest])] = m_steps + m_settings.tenure;
            removeAt(cheapest);
            continue;
        }
        if (m_settings.maxSteps > 0 && m_steps >= m_settings.maxSteps)
            break;
        if (stall > 0 && m_steps - lastImprovement >= stall)
            break;
        // A restart is due when neither an improvement nor a restart has happened in the last
        // `restart` steps.
        if (restart > 0 && m_steps - std::max(lastImprovement, lastRestart) >= restart) {
            // Weights grown where the search is stuck mislead it: again from the smallest
            // cover, with fresh weights (the random stream goes on, so the path differs).
            reset();
            for (std::uint32_t block : best)
                add(block);
            lastRestart = m_steps;
            continue;
        }
        if (stopped(cancel))
            break;
        ++m_steps;

        // A target no block keeps, and the blocks of the design nearest to it.
        const std::uint32_t target = m_problem.target(m_unkept[m_random.below(std::uint32_t(m_unkept.size()))]);
        // `nearest` collects every slot whose block shares the most numbers with the target; only
        // those blocks are changed in this step.
        int mostShared = -1;
        std::vector<std::size_t> nearest;
        for (std::size_t slot = 0; slot < m_design.size(); ++slot) {
            const int shared = PopCount(m_design[slot] & target);
            if (shared > mostShared) {
                mostShared = shared;
                nearest.clear();
            }
            if (shared == mostShared)
                nearest.push_back(slot);
        }
        // Every exchange of one number that brings such a block closer, by weight.
        BestWithRandomTies<Move, std::int64_t> bestMove(m_random);
        for (std::size_t slot : nearest) {
            const std::uint32_t block = m_design[slot];
            const std::int64_t lost = loss(block);
            // `out` runs over the block's numbers that are not in the target, and `in` over the
            // target's numbers that are not in the block; `x & (~x + 1)` isolates the lowest bit,
            // and `x &= x - 1` moves on to the next.
            for (std::uint32_t out = block & ~target; out; out &= out - 1)
                for (std::uint32_t in = target & ~block; in; in &= in - 1) {
                    // For example, block 0b0111 and target 0b1100 give outs 0b0011 and ins 0b1000,
                    // so the first move is 0b1110.
                    const std::uint32_t moved = (block & ~(out & (~out + 1))) | (in & (~in + 1));
                    if (!m_problem.allowed(moved) || inDesign(moved) || m_tabuUntil[ColexRank(moved)] > m_steps)
                        continue;
                    // The score is the weight of what the new block keeps among unkept targets and
                    // among those only the old block kept, less all the old block kept alone; the
                    // best move is taken even when its score is negative.
                    bestMove.offer(Move{slot, moved}, gain(moved, block) - lost);
                }
        }
        if (!bestMove.empty()) {
            const Move move = bestMove.item();
            // m_steps has already been raised, so the removed block can return only after `tenure`
            // more steps.
            m_tabuUntil[ColexRank(m_design[move.slot])] = m_steps + m_settings.tenure;
            removeAt(move.slot);
            add(move.block);
        }
        // Targets that stay unkept weigh more, and pull blocks towards them.
        for (std::uint32_t index : m_unkept)
            ++m_weight[index];
    }
    // `best` is the smallest full cover seen; the current design may lack targets when the loop
    // stops.
    return best;
}

} // namespace quorbel
