/*
 * Counts the draws that pass a condition set, either over every draw or over only the draws a
 * wheel's promise covers, by walking them and feeding each draw's figures to a ConditionChecker.
 */
#include "wheel/guarantee/DrawCount.h"

#include "wheel/guarantee/DrawWalker.h"
#include "wheel/guarantee/PromiseScope.h"
#include "wheel/guarantee/WheelInputError.h"

namespace quorbel {

std::int64_t CountPassingDraws(const ConditionSet &conditions)
{
    // With nothing set every draw passes, so the full count is returned without a walk.
    if (conditions.isEmpty())
        return kAllDraws;
    const ConditionChecker checker(conditions);
    std::int64_t passing = 0;
    // A default scope visits all C(40,7) draws; each bool result adds 0 or 1.
    DrawWalker(DrawScope{}).walk([&](const WalkedDraw &draw) { passing += checker.passes(draw.figures); });
    return passing;
}

PromiseDrawCount CountPromiseDraws(const WheelRequest &request)
{
    const ConditionChecker checker(request.conditions);
    PromiseDrawCount count;
    DrawWalker(PromiseScope(request)).walk([&](const WalkedDraw &draw) {
        ++count.draws;
        count.passing += checker.passes(draw.figures);
    });
    return count;
}

void RequireSomeDrawPasses(const ConditionSet &conditions)
{
    if (CountPassingDraws(conditions) == 0)
        throw WheelInputError(QStringLiteral("没有任何开奖号码能满足这些条件（%1）").arg(ConditionsText(conditions)));
}

} // namespace quorbel
