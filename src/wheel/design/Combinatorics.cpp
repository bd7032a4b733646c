/*
 * Counts and lists subsets of up to kMaxDesignPositions positions as bit masks. Binomial gives the
 * counts, KSubsets lists the k-bit masks, and the converters translate between masks and 1-based
 * positions. ColexRank and ColexUnrank map masks to dense indices through a binomial table built
 * on first use, so callers can key arrays of Binomial(n,k) entries by rank.
 */
#include "wheel/design/Combinatorics.h"

namespace quorbel {

std::int64_t Binomial(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    // Working with the smaller of k and n-k keeps the loop short: C(7,5) is computed as C(7,2).
    if (k > n - k)
        k = n - k;
    std::int64_t result = 1;
    // After step i the result is C(n-k+i, i), so each division leaves no remainder. For n=5, k=2
    // this gives 1*4/1=4, then 4*5/2=10.
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i; // exact at every step
    return result;
}

std::vector<SubsetMask> KSubsets(int n, int k)
{
    std::vector<SubsetMask> subsets;
    // Input out of range gives an empty list, not a partial one.
    if (n < 0 || n > kMaxDesignPositions || k < 0 || k > n)
        return subsets;
    subsets.reserve(static_cast<std::size_t>(Binomial(n, k)));
    // k=0 has exactly one subset, the empty mask. Gosper's step would otherwise divide by a zero
    // lowest bit.
    if (k == 0) {
        subsets.push_back(0);
        return subsets;
    }
    // Gosper's hack walks the k-bit masks in increasing order.
    SubsetMask mask = (SubsetMask(1) << k) - 1;
    const SubsetMask limit = SubsetMask(1) << n;
    while (mask < limit) {
        subsets.push_back(mask);
        // Adding the lowest set bit carries the lowest run of ones up one place, and the shifted,
        // divided difference refills the low bits. The masks run 0b0011 -> 0b0101 -> 0b0110 ->
        // 0b1001.
        const SubsetMask lowest = mask & (~mask + 1);
        const SubsetMask ripple = mask + lowest;
        mask = (((ripple ^ mask) >> 2) / lowest) | ripple;
    }
    return subsets;
}

std::vector<int> MaskToPositions(SubsetMask mask)
{
    std::vector<int> positions;
    for (int bit = 0; mask != 0; ++bit, mask >>= 1)
        if (mask & 1u)
            positions.push_back(bit + 1);
    return positions;
}

namespace {

// C(p, i) for p < 32 and i <= 32, in 32 bits (the largest, C(31,15), fits).
struct BinomialTable
{
    std::uint32_t value[32][33] = {};
    BinomialTable()
    {
        for (int p = 0; p < 32; ++p) {
            value[p][0] = 1;
            for (int i = 1; i <= p; ++i)
                value[p][i] = value[p - 1][i - 1] + (i <= p - 1 ? value[p - 1][i] : 0);
        }
    }
};

const BinomialTable &Binomials()
{
    // A function-local static, built once on first use; C++11 makes its initialisation
    // thread-safe.
    static const BinomialTable table;
    return table;
}

} // namespace

std::uint32_t ColexRank(std::uint32_t mask)
{
    const BinomialTable &table = Binomials();
    std::uint32_t rank = 0;
    // The i-th lowest set bit, at position p, adds C(p, i). Mask 0b1010 (bits 1 and 3) ranks
    // C(1,1)+C(3,2)=1+3=4.
    for (int i = 1; mask != 0; ++i, mask &= mask - 1)
        rank += table.value[__builtin_ctz(mask)][i];
    return rank;
}

std::uint32_t ColexUnrank(std::uint32_t rank, int k)
{
    const BinomialTable &table = Binomials();
    std::uint32_t mask = 0;
    for (int i = k; i >= 1; --i) {
        int p = i - 1;
        // This picks greedily from the highest bit down, taking the largest p with C(p,i) <= rank.
        // Rank 4 with k=2 picks p=3 (C(3,2)=3) and leaves 1, then p=1 for i=1, giving 0b1010.
        while (p + 1 < 32 && table.value[p + 1][i] <= rank)
            ++p;
        rank -= table.value[p][i];
        mask |= std::uint32_t(1) << p;
    }
    return mask;
}

SubsetMask PositionsToMask(const std::vector<int> &positions)
{
    SubsetMask mask = 0;
    for (int p : positions)
        if (p >= 1 && p <= kMaxDesignPositions)
            mask |= SubsetMask(1) << (p - 1);
    return mask;
}

} // namespace quorbel
