#pragma once

#include "design/WheelCoverSearch.h"
#include "design/IndexSet.h"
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
// none does, which it brings closer); it makes the exchange that leaves fewest targets
// unkept, even a worse one, but not in a block changed in the last few steps unless the
// exchange leaves fewer unkept than any state seen at this size. Later in the search the
// steps are focused (kFocusedAfter). Whenever every target is kept the cover is reported
// and the block whose loss costs least is dropped.
//
// An exchange can only lose targets the block alone keeps, with exactly T of its numbers,
// and only win unkept targets holding T - 1 of them. Each block's list of the targets it
// alone keeps is kept up to date, so a step reads short lists only. Needs WheelProblem's
// lists in memory (ballLists()); the builder uses WheelCoverSearch where they are not.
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
    // The search is focused after this share of its budget (of its steps, where they are
    // limited): a step then takes, of a few unkept targets drawn, the one unkept longest, and
    // weighs at most a few of the nearest blocks, from a place drawn at random. Tuned on 16
    // numbers, 中7保6, from the 选15 formula, over 12 to 60 seeds: weighing every nearest
    // block (27 on average) for a target drawn evenly stayed stuck near 330 bets in most
    // runs, the focused steps broke away to about 300 in most; but on other requests
    // (17 numbers, bankers, a greedy start) the plain steps went further. Both, one after
    // the other, kept most of each.
    static constexpr double kFocusedAfter = 0.4;
    static constexpr int kTargetsDrawn = 5;
    static constexpr int kBlocksWeighed = 16;

private:
    struct TargetState
    {
        std::uint32_t count = 0;      // blocks of the design keeping it
        std::uint32_t mask = 0;       // its positions
        std::uint32_t keepers = 0;    // the blocks keeping it, xor-ed: the only one when count is 1
        std::uint32_t alonePlace = 0; // with count 1: its place in that block's alone list
    };

    void load(const std::vector<std::uint32_t> &blocks);
    void add(std::uint32_t block);
    void removeAt(std::size_t slot);
    void replace(std::size_t slot, std::uint32_t block);
    void dropCheapest();
    void step();
    void enterAlone(std::uint32_t index);
    void leaveAlone(std::uint32_t index);
    std::size_t slotOf(std::uint32_t block) const { return std::size_t(m_slotOf[ColexRank(block)]); }
    bool inDesign(std::uint32_t block) const { return m_slotOf[ColexRank(block)] >= 0; }

    const WheelProblem &m_problem;
    WheelSearchSettings m_settings;
    Xoshiro256 m_random;
    std::vector<std::uint32_t> m_design;
    std::vector<std::int32_t> m_slotOf;             // by colex rank of a block: its place in m_design, or -1
    std::vector<std::int64_t> m_tabuUntil;          // by place in m_design
    std::vector<std::vector<std::uint32_t>> m_alone; // by place in m_design: the targets only it keeps
    std::vector<TargetState> m_targets;             // by target
    IndexSet m_unkept;                              // needed targets no block keeps
    std::vector<std::uint32_t> m_unkeptSteps;       // by target: steps it was left unkept
    int m_fewestUnkept = 0;                         // at the present size
    bool m_focused = false;
    std::vector<std::uint8_t> m_shared;             // scratch of a step, by place in m_design
    std::vector<std::uint32_t> m_losable;
    std::vector<std::uint32_t> m_winnable;
    std::int64_t m_steps = 0;
};

} // namespace quorbel
