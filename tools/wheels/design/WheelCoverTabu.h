#pragma once

#include "design/WheelCoverSearch.h"
#include "design/WheelProblem.h"
#include "design/Xoshiro.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorbel {

// Tabu search downwards in size, in the manner of Östergård's searches for covering codes.
// A step takes a target no block keeps and weighs every exchange of one number that makes
// a block keep it (the blocks holding T - 1 of its numbers, or the nearest ones where
// none does, which it brings closer); it makes the exchange that
// leaves fewest targets unkept, even a worse one, but not in a block changed in the last
// few steps unless the exchange leaves fewer unkept than any state seen at this size.
// Whenever every target is kept the cover is reported and the block whose loss costs
// least is dropped.
//
// An exchange can only lose the targets the block alone keeps with exactly T of its
// numbers, and only win unkept targets holding T - 1 of them, so each block's exchanges
// are weighed from those two short lists. Needs WheelProblem's lists in memory
// (ballLists()); the builder uses WheelCoverSearch where they are not.
class WheelCoverTabu
{
public:
    WheelCoverTabu(const WheelProblem &problem, const WheelSearchSettings &settings);

    // Searches downwards from a cover until the budget is spent, the step limit, the target
    // size or a cancel; onCover receives every smaller cover. Returns the smallest cover.
    std::vector<std::uint32_t> descend(const std::vector<std::uint32_t> &cover,
                                       const std::function<void(const std::vector<std::uint32_t> &)> &onCover,
                                       const std::atomic<bool> *cancel = nullptr);

    std::int64_t steps() const { return m_steps; }

    // Steps during which a changed block stays as it is: short, as in the searches for
    // covering codes (longer tenures did worse on 16 numbers).
    static constexpr int kTenure = 3;

private:
    void load(const std::vector<std::uint32_t> &blocks);
    void add(std::uint32_t block);
    void removeAt(std::size_t slot);
    void replace(std::size_t slot, std::uint32_t block);
    int loss(std::uint32_t block) const;
    void dropCheapest();
    void step();
    void markUnkept(std::uint32_t index);
    void markKept(std::uint32_t index);
    bool inDesign(std::uint32_t block) const { return m_slotOf[ColexRank(block)] >= 0; }

    const WheelProblem &m_problem;
    WheelSearchSettings m_settings;
    Xoshiro256 m_random;
    std::vector<std::uint32_t> m_design;
    std::vector<std::int32_t> m_slotOf;      // by colex rank of a block: its place in m_design, or -1
    std::vector<std::int64_t> m_tabuUntil;   // by place in m_design
    std::vector<std::uint32_t> m_mask;       // by target: its positions
    std::vector<std::uint32_t> m_count;      // by target: blocks of the design keeping it
    std::vector<std::int32_t> m_unkeptSlot;  // by target: place in m_unkept, or -1
    std::vector<std::uint32_t> m_unkept;     // needed targets no block keeps
    int m_fewestUnkept = 0;                  // at the present size
    std::vector<std::uint32_t> m_alone;      // scratch lists of a step
    std::vector<std::uint32_t> m_near;
    std::int64_t m_steps = 0;
};

} // namespace quorbel
