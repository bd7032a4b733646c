#pragma once

#include "wheel/design/Combinatorics.h"
#include "wheel/guarantee/WheelRequest.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorbel {

// The covering problem behind a wheel, on the drag numbers (the selection without the
// bankers) as positions 0..N-1 in ascending order: blocks are sets of K = 7 - c positions
// (a bet is the bankers and a block) and targets are sets of drawn drag positions; a
// block keeps a target when it holds at least T = t - c of it.
//
// Without conditions the targets are all sets of M = m - c positions (a draw with more
// drawn drag numbers holds such a set). With conditions in the proven way the blocks are
// those whose bets pass the conditions, and the targets are what the passing draws of the
// promise leave on the drag numbers: the sets of M to K positions that some passing draw
// leaves, less those holding a smaller such set (keeping the smaller keeps the larger).
class WheelProblem
{
public:
    // Conditions are used when `withConditions` (the proven way); raises WheelInputError
    // when some target cannot be kept by any block that passes (the guarantee cannot hold
    // under the conditions), naming a draw. Stops early, leaving an empty problem, when
    // `cancel` is raised.
    WheelProblem(const WheelRequest &request, bool withConditions, const std::atomic<bool> *cancel = nullptr,
                 std::int64_t mostListEntries = kMostListEntries);

    int positions() const { return m_n; }         // N
    int blockSize() const { return m_k; }         // K
    int keep() const { return m_t; }              // T (0: any single block keeps everything)
    int smallestTarget() const { return m_lowSize; }
    int largestTarget() const { return m_highSize; }
    std::uint32_t universe() const { return m_n >= 32 ? ~0u : (std::uint32_t(1) << m_n) - 1; }
    bool trivial() const { return m_t <= 0; }

    // Blocks: a block is allowed when its bet passes the conditions (or there are none).
    bool allowed(std::uint32_t block) const;
    std::int64_t allowedBlocks() const { return m_allowedCount; }

    // Targets by index 0..targetSpace()-1, among which needed() marks the real ones.
    std::size_t targetSpace() const { return m_needed.size(); }
    std::int64_t targetCount() const { return m_targetCount; }
    bool needed(std::size_t index) const { return m_needed[index] != 0; }
    std::size_t indexOf(std::uint32_t target) const;
    std::uint32_t target(std::size_t index) const;

    // visit(index, target) for every needed target the block keeps. From lists made once
    // when they fit in memory (ballLists()), else worked out each time.
    template <class Visit>
    void forEachKept(std::uint32_t block, Visit &&visit) const;
    // visit(block) for every allowed block that keeps the target.
    template <class Visit>
    void forEachKeeper(std::uint32_t target, Visit &&visit) const;

    bool keeps(std::uint32_t block, std::uint32_t target) const { return PopCount(block & target) >= m_t; }

    // Whether forEachKept reads lists made in advance (made when they hold at most
    // mostListEntries targets in all: 4 bytes each).
    bool ballLists() const { return !m_listStart.empty(); }
    static constexpr std::int64_t kMostListEntries = 24'000'000;

    // The bet of a block: the bankers and the block's drag numbers, ascending.
    QVector<qint32> betOf(std::uint32_t block) const;
    // The block of a bet made of bankers and drag numbers; nothing when it is not such a bet.
    std::optional<std::uint32_t> blockOf(const QVector<qint32> &bet) const;

    const DragWheel &wheel() const { return m_wheel; }

    // The first draw of the promise that passes the conditions and leaves exactly the
    // target on the drag numbers (to name a draw no allowed bet can keep).
    static std::optional<SevenNumbers> exampleDraw(const WheelRequest &request, std::uint32_t target);

private:
    void markNeededTargets(const WheelRequest &request, bool withConditions, const std::atomic<bool> *cancel);
    void makeBallLists(std::int64_t mostEntries, const std::atomic<bool> *cancel);
    template <class Visit>
    void enumerateKept(std::uint32_t block, Visit &&visit) const;

    DragWheel m_wheel;
    int m_n = 0;
    int m_k = 0;
    int m_t = 0;
    int m_lowSize = 0;
    int m_highSize = 0;
    std::vector<std::uint8_t> m_allowed;   // by colex rank of the block; empty: all allowed
    std::int64_t m_allowedCount = 0;
    std::vector<std::size_t> m_offset;     // first index of the targets of each size
    std::vector<std::uint8_t> m_needed;    // by index
    std::vector<std::uint8_t> m_sizeUsed;  // by size: some target of that size is needed
    std::vector<std::uint32_t> m_listStart; // by colex rank of a block (one more at the end)
    std::vector<std::uint32_t> m_lists;     // the targets each block keeps, by index
    std::vector<std::uint32_t> m_targetMask; // by index, with the lists
    std::int64_t m_targetCount = 0;
};


inline std::size_t WheelProblem::indexOf(std::uint32_t target) const
{
    return m_offset[std::size_t(PopCount(target))] + ColexRank(target);
}

inline bool WheelProblem::allowed(std::uint32_t block) const
{
    return m_allowed.empty() || m_allowed[ColexRank(block)] != 0;
}

template <class Visit>
void WheelProblem::forEachKept(std::uint32_t block, Visit &&visit) const
{
    if (!m_listStart.empty()) {
        const std::uint32_t rank = ColexRank(block);
        for (std::uint32_t i = m_listStart[rank]; i < m_listStart[rank + 1]; ++i)
            visit(std::size_t(m_lists[i]), m_targetMask[m_lists[i]]);
        return;
    }
    enumerateKept(block, visit);
}

template <class Visit>
void WheelProblem::enumerateKept(std::uint32_t block, Visit &&visit) const
{
    if (m_needed.empty())
        return;
    for (int size = m_lowSize; size <= m_highSize; ++size)
        if (m_sizeUsed[std::size_t(size)])
            ForEachMaskMeeting(universe(), block, size, m_t, [&](std::uint32_t target) {
            const std::size_t index = m_offset[std::size_t(size)] + ColexRank(target);
            if (m_needed[index])
                visit(index, target);
        });
}

template <class Visit>
void WheelProblem::forEachKeeper(std::uint32_t target, Visit &&visit) const
{
    ForEachMaskMeeting(universe(), target, m_k, m_t, [&](std::uint32_t block) {
        if (allowed(block))
            visit(block);
    });
}

} // namespace quorbel
