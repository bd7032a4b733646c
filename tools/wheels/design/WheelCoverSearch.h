#pragma once

#include "design/SearchBudget.h"
#include "design/IndexSet.h"
#include "design/WheelProblem.h"
#include "design/Xoshiro.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorbel {

struct WheelSearchSettings
{
    std::uint64_t seed = 1;
    SearchBudget budget;         // the search stops when it is spent
    std::int64_t maxSteps = 0;   // > 0: stop after this many exchanges (repeatable runs)
    int targetBlocks = 0;        // stop once a cover of at most this many blocks is found
    int tenure = 10;             // steps before a block taken out may come back
    std::int64_t stallSteps = -1; // stop after this many steps without a smaller cover (0: never;
                                  // -1: twenty for each target, at least 2000)
    std::int64_t restartSteps = -1; // after this many steps without a smaller cover (or since the
                                  // last restart), start again from the smallest cover with fresh
                                  // weights (0: never; -1: five for each target, at least 1000)
    int keepersSampled = 96;     // greedy: keepers of a target weighed before one is taken
    std::int64_t mostGreedyWork = 10'000'000; // above this many targets looked at to weigh
                                 // every block once, the greedy weighs a sample of the
                                 // keepers of one target instead of all blocks
};

// Finds small sets of blocks that keep every target of a WheelProblem: a greedy
// completion, then a local search downwards in size with weights on the targets (in the
// manner of the row-weighting searches for set covering). Each step takes a target no
// block keeps and makes the exchange of one number in a block nearest to it that gains
// most by weight: the weight of the targets it comes to keep, less those only the old
// block kept; then every target still unkept weighs one more. Whenever every target is
// kept the cover is reported and the block whose loss costs least is dropped.
//
// Coverage is counted by enumerating what a block keeps, never stored per block, so
// selections of up to 25 numbers fit in memory.
class WheelCoverSearch
{
public:
    WheelCoverSearch(const WheelProblem &problem, const WheelSearchSettings &settings);

    // Keeps the allowed blocks of `start` (each once) and adds blocks greedily until
    // every target is kept: each time the block keeping most targets not yet kept (found
    // lazily: a block's count only falls), or for problems too large to weigh every
    // block, the best of a sample of the blocks keeping a random target not yet kept. Raises WheelInputError, naming a draw, when a target has no
    // allowed block that keeps it (the guarantee cannot hold under the conditions).
    // Returns an empty list when cancelled.
    std::vector<std::uint32_t> complete(const WheelRequest &request, const std::vector<std::uint32_t> &start,
                                        const std::atomic<bool> *cancel = nullptr);

    // Searches downwards from a cover until the budget is spent, the step limit, the target size
    // or a cancel; onCover receives every smaller cover. Returns the smallest cover.
    std::vector<std::uint32_t> descend(std::vector<std::uint32_t> cover,
                                       const std::function<void(const std::vector<std::uint32_t> &)> &onCover,
                                       const std::atomic<bool> *cancel = nullptr);

    std::int64_t steps() const { return m_steps; }

private:
    void add(std::uint32_t block);
    void removeAt(std::size_t slot);
    std::int64_t loss(std::uint32_t block) const;
    std::int64_t gain(std::uint32_t block, std::uint32_t replaced) const;
    bool inDesign(std::uint32_t block) const { return m_slotOf[ColexRank(block)] >= 0; }
    bool stopped(const std::atomic<bool> *cancel) const;
    void reset();
    bool completeByBestBlock(const std::atomic<bool> *cancel);
    void completeBySample(const WheelRequest &request, int sampled, const std::atomic<bool> *cancel);

    const WheelProblem &m_problem;
    WheelSearchSettings m_settings;
    Xoshiro256 m_random;
    std::vector<std::uint32_t> m_design;
    std::vector<std::int32_t> m_slotOf;      // by colex rank of a block: its place in m_design, or -1
    std::vector<std::int64_t> m_tabuUntil;   // by colex rank of a block
    std::vector<std::uint32_t> m_count;      // by target: blocks of the design keeping it
    std::vector<std::int64_t> m_weight;      // by target
    IndexSet m_unkept;                       // needed targets no block keeps
    std::int64_t m_steps = 0;
};

} // namespace quorbel
