#pragma once

#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/WheelRequest.h"

#include <QString>

namespace quorbel {

// What a wheel promises, in short plain Chinese for players.

// The full promise of a wheel that keeps it: without conditions, or with conditions in
// the proven way ("开奖号码满足您的条件……时，保证……"). For example:
//   "开出的 7 个号码都在您选的 12 个号码中时，保证至少有一注中 6 个。"
//   "胆码 03 07 都开出、拖码中至少再开出 3 个时，保证至少有一注中 5 个。"
QString PromiseText(const WheelRequest &request);

// What the bets left by the filter way still do, measured exactly: how many bets the
// conditions took out, and of the draws of the promise (and of those passing the
// conditions) the share that still has a bet with t of its numbers.
QString FilterStatementText(const WheelRequest &request, const BetCoverage &coverage, int keptBets, int wheelBets);

// "85.35%（676/792）": a share as a percentage and the exact fraction.
QString ShareText(std::int64_t part, std::int64_t whole);

// The draws the promise speaks of, as a phrase: "开出的 7 个号码都在您选的 12 个号码中",
// "开出的号码中至少有 6 个在您选的 12 个号码中", "胆码 03 07 都开出、拖码中至少再开出 3 个".
QString PromiseDrawsPhrase(const WheelRequest &request);

} // namespace quorbel
