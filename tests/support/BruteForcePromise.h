#pragma once

// An independent check of a wheel's promise for the tests: every one of the C(40,7)
// draws, by seven nested loops, with the conditions worked out from their definitions
// here and not by the program's code. Only the ranges are read from the ConditionSet.

#include "wheel/guarantee/ConditionSet.h"

#include <QVector>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace bruteforce {

inline bool Prime(int x)
{
    if (x < 2)
        return false;
    for (int d = 2; d < x; ++d)
        if (x % d == 0)
            return false;
    return true;
}

// Conditions of the set that the seven numbers (ascending) fail.
inline int Failures(const quorbel::ConditionSet &set, const int *x)
{
    using quorbel::Condition;
    int sum = 0, odd = 0, big = 0, pairs = 0, primes = 0, zone[3] = {0, 0, 0}, tail[10] = {};
    std::set<int> differences;
    for (int i = 0; i < 7; ++i) {
        sum += x[i];
        odd += x[i] % 2;
        big += x[i] > 20;
        primes += Prime(x[i]);
        ++zone[x[i] <= 13 ? 0 : x[i] <= 26 ? 1 : 2];
        ++tail[x[i] % 10];
        if (i > 0 && x[i] == x[i - 1] + 1)
            ++pairs;
        for (int j = 0; j < i; ++j)
            differences.insert(x[i] - x[j]);
    }
    const int ac = int(differences.size()) - 6;
    const int sameTail = *std::max_element(tail, tail + 10);
    int failed = 0;
    const auto fails = [&](Condition c, int value) {
        const auto &range = set.range(c);
        failed += range && (value < range->low || value > range->high);
    };
    fails(Condition::Sum, sum);
    fails(Condition::Odd, odd);
    fails(Condition::Big, big);
    fails(Condition::Consecutive, pairs);
    fails(Condition::Ac, ac);
    fails(Condition::Tail, sameTail);
    fails(Condition::Primes, primes);
    if (set.zones)
        for (int z = 0; z < 3; ++z)
            if (zone[z] < (*set.zones)[z].low || zone[z] > (*set.zones)[z].high) {
                ++failed;
                break;
            }
    return failed;
}

inline std::uint64_t Mask(const QVector<qint32> &numbers)
{
    std::uint64_t mask = 0;
    for (int x : numbers)
        mask |= std::uint64_t(1) << x;
    return mask;
}

struct Outcome
{
    std::int64_t draws = 0;        // every banker drawn, at least m of the seven selected
    std::int64_t passing = 0;      // of them, passing the conditions (all without)
    std::int64_t passingKept = 0;  // of those, with a bet holding t of the drawn numbers
    std::int64_t drawsKept = 0;
    std::optional<std::vector<int>> firstMissedPassing;
};

// Draws are visited in ascending order, so the first missed one is the smallest.
inline Outcome Check(const QVector<qint32> &selection, const QVector<qint32> &bankers, int m, int t,
                     const quorbel::ConditionSet &conditions, const QVector<QVector<qint32>> &bets)
{
    const std::uint64_t selected = Mask(selection), required = Mask(bankers);
    std::vector<std::uint64_t> betMasks;
    for (const auto &bet : bets)
        betMasks.push_back(Mask(bet));
    Outcome outcome;
    int x[7];
    for (x[0] = 1; x[0] <= 34; ++x[0])
     for (x[1] = x[0] + 1; x[1] <= 35; ++x[1])
      for (x[2] = x[1] + 1; x[2] <= 36; ++x[2])
       for (x[3] = x[2] + 1; x[3] <= 37; ++x[3])
        for (x[4] = x[3] + 1; x[4] <= 38; ++x[4])
         for (x[5] = x[4] + 1; x[5] <= 39; ++x[5])
          for (x[6] = x[5] + 1; x[6] <= 40; ++x[6]) {
              std::uint64_t draw = 0;
              for (int i = 0; i < 7; ++i)
                  draw |= std::uint64_t(1) << x[i];
              if ((draw & required) != required || __builtin_popcountll(draw & selected) < m)
                  continue;
              ++outcome.draws;
              const bool passes = conditions.isEmpty() || Failures(conditions, x) <= conditions.tolerance;
              const bool kept = std::any_of(betMasks.begin(), betMasks.end(),
                                            [&](std::uint64_t bet) { return __builtin_popcountll(bet & draw) >= t; });
              outcome.drawsKept += kept;
              outcome.passing += passes;
              outcome.passingKept += passes && kept;
              if (passes && !kept && !outcome.firstMissedPassing)
                  outcome.firstMissedPassing = std::vector<int>(x, x + 7);
          }
    return outcome;
}

// Whether every bet is 7 distinct numbers of the selection holding every banker, and
// (with conditions) passes them.
inline bool BetsWellFormed(const QVector<qint32> &selection, const QVector<qint32> &bankers,
                           const quorbel::ConditionSet &conditions, const QVector<QVector<qint32>> &bets)
{
    const std::uint64_t selected = Mask(selection), required = Mask(bankers);
    for (auto bet : bets) {
        std::sort(bet.begin(), bet.end());
        const std::uint64_t mask = Mask(bet);
        if (bet.size() != 7 || __builtin_popcountll(mask) != 7 || (mask & ~selected) || (mask & required) != required)
            return false;
        if (!conditions.isEmpty() && Failures(conditions, bet.data()) > conditions.tolerance)
            return false;
    }
    return true;
}

} // namespace bruteforce
