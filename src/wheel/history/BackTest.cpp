/*
 * Back-tests draw conditions against the stored history and against every possible draw of the
 * board. BackTestConditions builds one ConditionShare per set condition from SingleConditions,
 * appends one for 重号, and counts passes over the history. CountAllDrawsPassing must then be given
 * that same result and set, because it fills allPassing by the same positions. 重号 is judged by
 * RepeatFails as a bitmask overlap with the draw before, and it adds to the failure count under
 * the set's tolerance like any other condition. FormatBackTest lays the result out as a
 * fixed-column table.
 */
#include "wheel/history/BackTest.h"

#include "wheel/design/Combinatorics.h"
#include "wheel/guarantee/DrawCount.h"
#include "wheel/guarantee/DrawWalker.h"

#include <vector>

namespace quorbel {

namespace {

const QString kRepeatName = QStringLiteral("重号");

// The set conditions, each as a set of its own with no tolerance.
struct SingleCondition
{
    QString name;
    ConditionChecker checker;
};

// Walks Conditions() so the shares come out in Condition order. Each fresh set keeps its default
// tolerance, so a single condition passes only when it holds by itself. Zones is copied through
// its own field rather than through range().
std::vector<SingleCondition> SingleConditions(const ConditionSet &conditions)
{
    std::vector<SingleCondition> singles;
    for (const ConditionInfo &info : Conditions()) {
        if (!conditions.isSet(info.condition))
            continue;
        ConditionSet one;
        if (info.condition == Condition::Zones)
            one.zones = conditions.zones;
        else
            one.range(info.condition) = conditions.range(info.condition);
        singles.push_back({info.name, ConditionChecker(one)});
    }
    return singles;
}

// False when 重号 is not set. Otherwise it fails when there is no previous draw, or when the count
// of shared numbers falls outside the range.
bool RepeatFails(const HistoryConditionSet &set, std::uint64_t numbers, const std::uint64_t *previous)
{
    return set.repeats && (!previous || !set.repeats->contains(PopCount64(numbers & *previous)));
}

// Example: 676 passing of 792 tested gives "85.35%（676/792）"; nothing tested gives "-".
QString Share(int passing, int tested)
{
    if (tested == 0)
        return QStringLiteral("-");
    return QStringLiteral("%1%（%2/%3）").arg(100.0 * passing / tested, 0, 'f', 2).arg(passing).arg(tested);
}

QString AllShare(std::int64_t passing)
{
    // -1 marks a share that CountAllDrawsPassing has not counted yet.
    if (passing < 0)
        return QStringLiteral("-");
    return QStringLiteral("%1%").arg(100.0 * double(passing) / double(kAllDraws), 0, 'f', 2);
}

} // namespace

int RepeatCount(const SevenNumbers &numbers, const SevenNumbers &previous)
{
    return PopCount64(NumberMask(numbers) & NumberMask(previous));
}

bool PassesAfter(const HistoryConditionSet &set, const SevenNumbers &numbers, const HistoryDraw *previous)
{
    const std::uint64_t before = previous ? previous->mask() : 0;
    const int failures = ConditionChecker(set.conditions).failures(FiguresOf(numbers))
                         + RepeatFails(set, NumberMask(numbers), previous ? &before : nullptr);
    // With nothing set, every draw passes whatever the failure count.
    return set.setCount() == 0 || failures <= set.conditions.tolerance;
}

BackTestResult BackTestConditions(const HistoryConditionSet &set, const DrawHistory &history)
{
    BackTestResult result;
    const std::vector<SingleCondition> singles = SingleConditions(set.conditions);
    for (const SingleCondition &single : singles)
        result.conditions.append({single.name, 0, 0, -1});
    if (set.repeats)
        result.conditions.append({kRepeatName, 0, 0, -1});
    result.whole.name = QStringLiteral("全部条件");

    const ConditionChecker checker(set.conditions);
    for (int d = 0; d < history.size(); ++d) {
        const DrawFigures figures = FiguresOf(history[d].numbers);
        const std::uint64_t numbers = history[d].mask();
        // The value 0 occurs only for the first draw, where 重号 is never counted.
        const std::uint64_t before = d > 0 ? history[d - 1].mask() : 0;
        for (std::size_t i = 0; i < singles.size(); ++i) {
            ++result.conditions[qsizetype(i)].tested;
            result.conditions[qsizetype(i)].passing += singles[i].checker.passes(figures);
        }
        // The 重号 share starts at the second draw, so its tested count is one below the other
        // shares'.
        if (set.repeats && d > 0) {
            ConditionShare &repeat = result.conditions.back();
            ++repeat.tested;
            repeat.passing += !RepeatFails(set, numbers, &before);
        }
        if (set.repeats && d == 0)
            continue; // no draw before it to take 重号 against
        // Each failing condition adds one, 重号 included; two failures under tolerance 1 fail the
        // whole set.
        const int failures = checker.failures(figures) + RepeatFails(set, numbers, &before);
        ++result.whole.tested;
        result.whole.passing += failures <= set.conditions.tolerance;
    }
    return result;
}

void CountAllDrawsPassing(BackTestResult &result, const HistoryConditionSet &set, const DrawHistory &history)
{
    const std::vector<SingleCondition> singles = SingleConditions(set.conditions);
    const ConditionChecker checker(set.conditions);
    const bool haveLast = !history.isEmpty();
    const std::uint64_t last = haveLast ? history.back().mask() : 0;
    // One slot per single condition, plus a last slot for 重号 that is read only when 重号 is set.
    std::vector<std::int64_t> passing(singles.size() + 1, 0);
    std::int64_t whole = 0;
    DrawWalker(DrawScope{}).walk([&](const WalkedDraw &draw) {
        for (std::size_t i = 0; i < singles.size(); ++i)
            passing[i] += singles[i].checker.passes(draw.figures);
        // Without a history, every draw fails 重号, so its allPassing ends at 0.
        const bool repeatFails = RepeatFails(set, draw.mask, haveLast ? &last : nullptr);
        passing.back() += !repeatFails;
        whole += checker.failures(draw.figures) + repeatFails <= set.conditions.tolerance;
    });
    // Writes by position, so result must come from BackTestConditions with the same set.
    for (std::size_t i = 0; i < singles.size(); ++i)
        result.conditions[qsizetype(i)].allPassing = passing[i];
    if (set.repeats)
        result.conditions.back().allPassing = passing.back();
    // With nothing set, every draw is counted as passing.
    result.whole.allPassing = set.setCount() == 0 ? kAllDraws : whole;
}

QString FormatBackTest(const BackTestResult &result)
{
    QString text = QStringLiteral("条件          历史开奖中满足的              全部 C(40,7) 开奖中满足的\n");
    auto line = [](const ConditionShare &share) {
        // Negative field widths pad on the right, which left-aligns the name and history columns.
        return QStringLiteral("%1  %2  %3\n")
            .arg(share.name, -10)
            .arg(Share(share.passing, share.tested), -28)
            .arg(AllShare(share.allPassing));
    };
    for (const ConditionShare &share : result.conditions)
        text += line(share);
    text += line(result.whole);
    return text;
}

} // namespace quorbel
