#pragma once

#include "wheel/history/HistoryDraw.h"

#include <QSet>

#include <array>

namespace quorbel {

// How one number has fallen over a history. Gaps count draws in which the number was
// not among the seven basic numbers.
struct NumberStat
{
    int number = 0;
    int basicCount = 0;   // drawn as a basic number
    int specialCount = 0; // drawn as the special number
    int currentGap = 0;   // 遗漏: draws since it was last drawn (all of them if never)
    int longestGap = 0;   // the longest run without it, the current one included
};

struct NumberStats
{
    int draws = 0;
    std::array<NumberStat, 40> numbers{}; // index n - 1
};

// The history oldest first.
NumberStats CountNumberStats(const DrawHistory &history);

// The hot and cold ends: the `count` numbers drawn most often as basic numbers and the
// `count` drawn least often, ties with the last one taken in as well (so a history in
// which all have the same count marks them all at both ends; an empty one marks none).
struct HotColdEnds
{
    QSet<int> hot;
    QSet<int> cold;
};

HotColdEnds HotAndCold(const NumberStats &stats, int count = 5);

// The table for players, one number a line: 号码, 基本号次数, 特别号次数, 当前遗漏, 最大遗漏,
// with 热 or 冷 after the hot and cold ends.
QString FormatNumberStats(const NumberStats &stats);

} // namespace quorbel
