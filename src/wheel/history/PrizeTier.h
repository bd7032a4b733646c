#pragma once

#include <QString>

#include <array>

namespace quorbel {

// The prize tiers of a bet of seven numbers against seven basic numbers and a special
// number, from the top: 一等奖 7; 二等奖 6 + special; 三等奖 6; 四等奖 5 + special;
// 五等奖 5; 六等奖 4 + special; 七等奖 4. A bet wins its highest tier only.
enum class PrizeTier
{
    First,
    Second,
    Third,
    Fourth,
    Fifth,
    Sixth,
    Seventh,
    None,
};
constexpr int kPrizeTierCount = 7; // the winning tiers, First to Seventh

// The tier of a bet holding `basicMatches` basic numbers, the special number among
// its other numbers or not. Below four basic numbers nothing is won.
PrizeTier TierOf(int basicMatches, bool specialMatched);

// "一等奖" .. "七等奖", "未中奖" for None.
QString TierName(PrizeTier tier);

// "7", "6+特", "6", ... : what a tier takes, for table headings.
QString TierRule(PrizeTier tier);

// "一等奖 7   ", "二等奖 6+特": the name and the rule in 12 places of a fixed-pitch face
// in which a Chinese character takes two, for the columns of text tables.
QString TierLabel(PrizeTier tier);

inline int TierIndex(PrizeTier tier)
{
    return int(tier);
}

inline PrizeTier TierAt(int index)
{
    return PrizeTier(index);
}

// Counts by winning tier, First to Seventh.
template <typename T>
using PerTier = std::array<T, kPrizeTierCount>;

} // namespace quorbel
