#pragma once

#include "design/DesignSearch.h"
#include "design/DesignStore.h"
#include "design/SearchBudget.h"

#include <QString>

#include <atomic>
#include <functional>

namespace quorbel {

// The offline search for a formula 选n中m保t with m below 7, whose draws are the sets of m
// positions: the local search of the on-the-spot builder (WheelCoverSearch), downwards
// from the stored design or a greedy one, for as long as the budget lasts. Every smaller
// design is proven by the formula check before it is stored.
struct LottoSearchSettings
{
    std::uint64_t seed = 1;
    SearchBudget budget;
    std::int64_t maxSteps = 0;   // > 0: at most this many steps (repeatable runs)
    int targetRows = 0;          // stop at this size
    std::int64_t restartSteps = -1; // see WheelSearchSettings
    int tenure = 10;                // see WheelSearchSettings
    // Start from the stored design for n - 1 together with a wheel for the draws that hold
    // number n: n and a block of six on 1..n-1 keeping m - 1 drawn numbers in t - 1 (the
    // builder's wheel with n as its banker, made in a third of the budget). Every set of m
    // drawn positions either lies in 1..n-1 or holds n, so the two together keep them all.
    bool fromSmaller = false;
};

SearchReport SearchLottoFormula(const FormulaKey &key, const DesignStore &store, const LottoSearchSettings &settings,
                                const std::function<void(const QString &)> &log, const std::atomic<bool> *stop = nullptr);

} // namespace quorbel
