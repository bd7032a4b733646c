#pragma once

#include "wheel/guarantee/ConditionSet.h"
#include "wheel/guarantee/WheelRequest.h"

#include <cstdint>

namespace quorbel {

// C(40,7): every possible draw of 7 basic numbers.
constexpr std::int64_t kAllDraws = 18643560;

// Draws of all C(40,7) that pass the conditions (at most e failing); all of them when
// none is set. Exact; well under two seconds.
std::int64_t CountPassingDraws(const ConditionSet &conditions);

// The draws a wheel's promise speaks of: all bankers drawn and at least m of the seven
// drawn numbers among the selection; and of them, those that pass the conditions.
struct PromiseDrawCount
{
    std::int64_t draws = 0;
    std::int64_t passing = 0; // equals draws without conditions
};

PromiseDrawCount CountPromiseDraws(const WheelRequest &request);

// Raises WheelInputError "没有任何开奖号码能满足这些条件" when no draw passes.
void RequireSomeDrawPasses(const ConditionSet &conditions);

} // namespace quorbel
