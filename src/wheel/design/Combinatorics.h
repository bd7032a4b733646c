#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorbel {

// A subset of {1..n} (n <= 20) as a bit mask: bit p-1 stands for position p.
using SubsetMask = std::uint32_t;

// Largest selection the design code handles; the mask-to-index table has 2^n entries.
constexpr int kMaxDesignPositions = 20;

// C(n, k); 0 when k < 0 or k > n.
std::int64_t Binomial(int n, int k);

// All k-subsets of {1..n} as masks, in increasing numeric order of the masks.
std::vector<SubsetMask> KSubsets(int n, int k);

// Positions (1-based, ascending) of the set bits.
std::vector<int> MaskToPositions(SubsetMask mask);

// Mask of 1-based positions; positions outside 1..kMaxDesignPositions are ignored.
SubsetMask PositionsToMask(const std::vector<int> &positions);

// Set bits, counted inline: the portable build has no POPCNT instruction, and the library
// call __builtin_popcount falls back to costs more than this in the searches' inner loops.
inline int PopCount(std::uint32_t mask)
{
    mask = mask - ((mask >> 1) & 0x55555555u);
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    return int((((mask + (mask >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

inline int PopCount64(std::uint64_t mask)
{
    mask = mask - ((mask >> 1) & 0x5555555555555555ull);
    mask = (mask & 0x3333333333333333ull) + ((mask >> 2) & 0x3333333333333333ull);
    return int((((mask + (mask >> 4)) & 0x0F0F0F0F0F0F0F0Full) * 0x0101010101010101ull) >> 56);
}

// Rank of a mask among all masks with as many set bits in colexicographic order
// (sum over the set bits, lowest first, of C(bit, i + 1) for the i-th): the masks of k
// bits below bit n take the ranks 0 .. C(n,k)-1, whatever n is. Any 32-bit mask.
std::uint32_t ColexRank(std::uint32_t mask);

// The mask of k bits with the given colex rank.
std::uint32_t ColexUnrank(std::uint32_t rank, int k);

// The bits of `local` moved onto the set bits of `onto`: bit i of local selects the i-th
// lowest set bit of onto.
inline std::uint32_t SpreadBits(std::uint32_t local, std::uint32_t onto)
{
    std::uint32_t result = 0;
    for (; local != 0 && onto != 0; local >>= 1, onto &= onto - 1)
        if (local & 1u)
            result |= onto & (~onto + 1);
    return result;
}

// Calls visit(mask) for every mask of `size` bits inside `universe` that shares at least
// `least` bits with `core` (each mask once): the sets of m drawn positions a bet meets in
// t, the bets that meet a set in t, ...
template <class Visit>
void ForEachMaskMeeting(std::uint32_t universe, std::uint32_t core, int size, int least, Visit &&visit)
{
    const std::uint32_t inside = universe & core;
    const std::uint32_t outside = universe & ~core;
    const int insideCount = PopCount(inside);
    const int outsideCount = PopCount(outside);
    for (int shared = std::max(least, std::max(0, size - outsideCount)); shared <= std::min(size, insideCount); ++shared) {
        const int rest = size - shared;
        // Gosper's hack over local masks of `shared` bits of inside and `rest` bits of outside.
        for (std::uint64_t in = (std::uint64_t(1) << shared) - 1; in < (std::uint64_t(1) << insideCount);) {
            const std::uint32_t inMask = SpreadBits(std::uint32_t(in), inside);
            for (std::uint64_t out = (std::uint64_t(1) << rest) - 1; out < (std::uint64_t(1) << outsideCount);) {
                visit(inMask | SpreadBits(std::uint32_t(out), outside));
                if (rest == 0)
                    break;
                const std::uint64_t lowest = out & (~out + 1), ripple = out + lowest;
                out = (((ripple ^ out) >> 2) / lowest) | ripple;
            }
            if (shared == 0)
                break;
            const std::uint64_t lowest = in & (~in + 1), ripple = in + lowest;
            in = (((ripple ^ in) >> 2) / lowest) | ripple;
        }
    }
}

} // namespace quorbel
