#pragma once

#include "wheel/BetExpansion.h"
#include "wheel/guarantee/DrawFigures.h"
#include "wheel/guarantee/WheelRequest.h"

#include <QVector>

#include <cstdint>
#include <optional>

namespace quorbel {

// What a list of bets does for the draws a request's promise speaks of (every banker
// drawn, at least m of the seven drawn numbers among the selection), counted exactly
// over those draws: a draw is kept when some bet holds at least t of its numbers.
struct BetCoverage
{
    std::int64_t draws = 0;          // the draws of the promise
    std::int64_t drawsKept = 0;      // of them, kept
    std::int64_t passing = 0;        // of the draws, those passing the conditions (all without)
    std::int64_t passingKept = 0;    // of those, kept
    std::optional<SevenNumbers> firstMissed;        // first draw not kept, in ascending order
    std::optional<SevenNumbers> firstMissedPassing; // first passing draw not kept

    // The promise holds: every draw that passes the conditions (every draw, without
    // conditions) is kept.
    bool keepsPromise() const { return passingKept == passing; }
};

// Counts every draw of the promise. Bets are 7 distinct numbers from 1 to 40, ascending
// or not; numbers outside the selection count too. Raises AppError for a bet that is
// not 7 distinct numbers from 1 to 40; the request must be valid (ValidateWheelRequest).
BetCoverage MeasureBetCoverage(const WheelRequest &request, const QVector<TBet> &bets);

// The first bet (index) that fails the conditions, or nothing when all pass.
std::optional<int> FirstBetFailingConditions(const ConditionSet &conditions, const QVector<TBet> &bets);

// A bet as seven ascending numbers; AppError unless it is 7 distinct numbers from 1 to 40.
SevenNumbers ToSevenNumbers(const TBet &bet);
TBet ToBet(const SevenNumbers &numbers);

} // namespace quorbel
