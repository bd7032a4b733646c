#include "design/WheelTargets.h"

#include "wheel/design/Combinatorics.h"

#include <algorithm>

namespace quorbel {

namespace {

constexpr int kFirstN = 9;
constexpr int kLastN = 16;
constexpr int kSizes = kLastN - kFirstN + 1;

// One table row per guarantee, index 0 is n = 9; 0 where nothing is known.
struct GuaranteeTable
{
    int match;
    int guarantee;
    int publishedLowerBound[kSizes]; // published lower bounds and exact sizes
    int published[kSizes];           // smallest published sizes
    int target[kSizes];              // the shipped sizes: CI holds every formula to them
};

// The menu's order. Published sizes: La Jolla Covering Repository for m = t, the lotto
// tables quoted in the README for the others; 选15中7保6 is published as 181 (180
// second-hand), and we ship 179.
constexpr GuaranteeTable kTables[] = {
    {7, 6, {4, 8, 16, 26, 43, 69, 115, 179}, {4, 8, 19, 35, 61, 100, 181, 293}, {4, 8, 19, 35, 61, 100, 179, 293}},
    {7, 5, {1, 3, 3, 6, 5, 7, 10, 14}, {0, 0, 0, 0, 10, 14, 0, 31}, {1, 3, 3, 6, 10, 14, 24, 31}},
    {7, 4, {}, {}, {1, 1, 2, 2, 2, 2, 5, 7}},
    {6, 6, {16, 45, 84, 0, 0, 0, 0, 0}, {16, 45, 84, 176, 264, 501, 817, 1326}, {16, 45, 84, 176, 264, 501, 825, 1441}},
    {6, 5, {}, {0, 0, 0, 0, 0, 0, 58, 78}, {4, 5, 10, 16, 24, 36, 64, 96}},
    {6, 4, {}, {}, {1, 3, 3, 4, 5, 7, 9, 13}},
    {5, 5, {9, 0, 0, 0, 0, 0, 0, 0}, {9, 20, 34, 59, 78, 138, 189, 283}, {9, 20, 34, 59, 78, 147, 190, 321}},
    {5, 4, {}, {}, {3, 3, 5, 8, 10, 15, 20, 30}},
    {4, 4, {6, 10, 0, 0, 0, 0, 0, 0}, {6, 10, 17, 24, 30, 44, 57, 76}, {6, 10, 17, 24, 30, 44, 57, 76}},
};

const GuaranteeTable *TableFor(const FormulaKey &key)
{
    if (key.selection < kFirstN || key.selection > kLastN)
        return nullptr;
    for (const GuaranteeTable &table : kTables)
        if (table.match == key.match && table.guarantee == key.guarantee)
            return &table;
    return nullptr;
}

template <std::size_t N>
int Lookup(const FormulaKey &key, const int (GuaranteeTable::*column)[N])
{
    const GuaranteeTable *table = TableFor(key);
    return table ? (table->*column)[key.selection - kFirstN] : 0;
}

} // namespace

std::vector<FormulaKey> ShippedFormulas()
{
    std::vector<FormulaKey> keys;
    for (const GuaranteeTable &table : kTables)
        for (int n = kFirstN; n <= kLastN; ++n)
            keys.push_back(FormulaKey{n, table.match, table.guarantee});
    return keys;
}

std::int64_t LottoBallSize(int n, int k, int m, int t)
{
    std::int64_t total = 0;
    for (int shared = t; shared <= std::min(k, m); ++shared)
        total += Binomial(k, shared) * Binomial(n - k, m - shared);
    return total;
}

std::int64_t SphereBound(int n, int k, int m, int t)
{
    const std::int64_t ball = LottoBallSize(n, k, m, t);
    if (ball <= 0)
        return 0;
    return (Binomial(n, m) + ball - 1) / ball;
}

std::int64_t SchonheimBound(int n, int k, int t)
{
    if (t <= 0 || k <= 0 || n < k)
        return t <= 0 ? 1 : 0;
    // Innermost first: ceil((n-t+1)/(k-t+1)), then outwards.
    std::int64_t bound = 1;
    for (int i = t - 1; i >= 0; --i)
        bound = ((n - i) * bound + (k - i) - 1) / (k - i);
    return bound;
}

std::int64_t BestLowerBound(const FormulaKey &key)
{
    std::int64_t bound = SphereBound(key.selection, kBetNumbers, key.match, key.guarantee);
    if (key.match == key.guarantee)
        bound = std::max(bound, SchonheimBound(key.selection, kBetNumbers, key.guarantee));
    bound = std::max<std::int64_t>(bound, Lookup(key, &GuaranteeTable::publishedLowerBound));
    return bound;
}

int BestPublishedSize(const FormulaKey &key)
{
    return Lookup(key, &GuaranteeTable::published);
}

int SizeTarget(const FormulaKey &key)
{
    return Lookup(key, &GuaranteeTable::target);
}

} // namespace quorbel
