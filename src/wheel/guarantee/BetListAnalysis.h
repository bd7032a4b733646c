#pragma once

#include "wheel/BetExpansion.h"
#include "wheel/guarantee/WheelRequest.h"

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

namespace quorbel {

// What the best bet of a list wins over every draw the request's promise speaks of
// (every banker drawn, at least m of the seven among the selection), and over those of
// them that pass the conditions. Counted exactly, draw by draw.
struct BetListAnalysis
{
    int bets = 0;
    std::int64_t draws = 0;
    std::int64_t passing = 0;                  // equals draws without conditions
    std::array<std::int64_t, 8> drawsWithBest{};   // index k: draws whose best bet holds k
    std::array<std::int64_t, 8> passingWithBest{}; // the same for the passing draws
};

// The bets are 7 numbers of the selection each (as the program makes them); the request
// must be valid (ValidateWheelRequest).
BetListAnalysis AnalyseBetList(const WheelRequest &request, const QVector<TBet> &bets);

// The analysis for players: what was wheeled (selection, bankers, guarantee,
// conditions and their way), then a table for the draws of the promise and, with
// conditions, one for the passing draws: best match, draws, share and 累计 (the share
// with at least that match).
QString FormatBetListAnalysis(const WheelRequest &request, const BetListAnalysis &analysis);

} // namespace quorbel
