/*
 * Derives per-number figures from a history: CountNumberStats makes one pass over the draws,
 * keeping the index of the last draw each number appeared in; HotAndCold sets its thresholds from
 * the sorted basic counts; and FormatNumberStats writes the table with those ends marked.
 */
#include "wheel/history/NumberStats.h"

#include "wheel/Selection.h"

#include <algorithm>
#include <vector>

namespace quorbel {

NumberStats CountNumberStats(const DrawHistory &history)
{
    NumberStats stats;
    stats.draws = int(history.size());
    // Indexed by the number itself; -1 makes a number that was never seen count as seen just
    // before draw 0.
    std::array<int, 41> lastSeen; // draw index, -1 before the first draw
    lastSeen.fill(-1);
    for (int n = 1; n <= 40; ++n)
        stats.numbers[std::size_t(n - 1)].number = n;
    for (int i = 0; i < stats.draws; ++i) {
        const HistoryDraw &draw = history[i];
        for (int n : draw.numbers) {
            NumberStat &stat = stats.numbers[std::size_t(n - 1)];
            ++stat.basicCount;
            // A number first seen at draw 3 gives 3 - (-1) - 1 = 3 draws without it.
            stat.longestGap = std::max(stat.longestGap, i - lastSeen[std::size_t(n)] - 1);
            lastSeen[std::size_t(n)] = i;
        }
        if (draw.special >= 1 && draw.special <= 40)
            ++stats.numbers[std::size_t(draw.special - 1)].specialCount;
    }
    for (NumberStat &stat : stats.numbers) {
        // With 10 draws and the last sighting at index 7 this gives 2, and a number never drawn
        // gets 10; the open run then also counts toward longestGap.
        stat.currentGap = stats.draws - 1 - lastSeen[std::size_t(stat.number)];
        stat.longestGap = std::max(stat.longestGap, stat.currentGap);
    }
    return stats;
}

HotColdEnds HotAndCold(const NumberStats &stats, int count)
{
    HotColdEnds ends;
    if (stats.draws == 0 || count <= 0)
        return ends;
    std::vector<int> counts;
    for (const NumberStat &stat : stats.numbers)
        counts.push_back(stat.basicCount);
    std::sort(counts.begin(), counts.end());
    const std::size_t k = std::size_t(std::min(count, 40));
    // These are the k-th largest and k-th smallest counts; the >= and <= tests then take in all
    // ties, so top counts of 8, 8, 8, 8, 9, 9 with k = 5 give hotFrom 8 and six hot numbers.
    const int hotFrom = counts[counts.size() - k];
    const int coldTo = counts[k - 1];
    for (const NumberStat &stat : stats.numbers) {
        if (stat.basicCount >= hotFrom)
            ends.hot.insert(stat.number);
        if (stat.basicCount <= coldTo)
            ends.cold.insert(stat.number);
    }
    return ends;
}

QString FormatNumberStats(const NumberStats &stats)
{
    const HotColdEnds ends = HotAndCold(stats);
    QString text = QStringLiteral("共 %1 期\n号码  基本号  特别号  当前遗漏  最大遗漏\n").arg(stats.draws);
    for (const NumberStat &stat : stats.numbers) {
        text += QStringLiteral("%1  %2  %3  %4  %5")
                    .arg(FormatNumber(stat.number), 4)
                    .arg(stat.basicCount, 6)
                    .arg(stat.specialCount, 6)
                    .arg(stat.currentGap, 8)
                    .arg(stat.longestGap, 8);
        if (ends.hot.contains(stat.number))
            text += QStringLiteral("  热");
        if (ends.cold.contains(stat.number))
            text += QStringLiteral("  冷");
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace quorbel
