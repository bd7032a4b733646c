/*
 * Writes the Chinese sentences that state a wheel's promise and, for filtered wheels, how much of
 * it survives; PromiseDrawsPhrase describes the covered draws and is shared by both texts.
 */
#include "wheel/guarantee/PromiseText.h"

namespace quorbel {

QString ShareText(std::int64_t part, std::int64_t whole)
{
    // A zero whole gives 0.00% instead of dividing by zero; part 3 of whole 8 reads "37.50%（3/8）".
    const double percent = whole > 0 ? 100.0 * double(part) / double(whole) : 0.0;
    return QStringLiteral("%1%（%2/%3）").arg(percent, 0, 'f', 2).arg(part).arg(whole);
}

QString PromiseDrawsPhrase(const WheelRequest &request)
{
    const DragWheel wheel = DragWheelOf(request);
    const int n = int(request.numbers.size());
    const int m = request.guarantee.match;
    if (wheel.bankers.isEmpty()) {
        if (m == 7)
            return QStringLiteral("开出的 7 个号码都在您选的 %1 个号码中").arg(n);
        return QStringLiteral("开出的号码中至少有 %1 个在您选的 %2 个号码中").arg(m).arg(n);
    }
    const QString bankers = QStringLiteral("胆码 %1 都开出").arg(NumberListText(wheel.bankers));
    // With bankers the phrase speaks of the drag: when no further drag numbers are needed only the
    // bankers are named, and when all of the drag is needed it gets its own wording.
    if (wheel.match <= 0)
        return bankers;
    if (wheel.match == wheel.drag.size())
        return bankers + QStringLiteral("、拖码也全部开出");
    return bankers + QStringLiteral("、拖码中至少再开出 %1 个").arg(wheel.match);
}

QString PromiseText(const WheelRequest &request)
{
    const QString kept = QStringLiteral("保证至少有一注中 %1 个。").arg(request.guarantee.keep);
    if (!request.hasConditions())
        return PromiseDrawsPhrase(request) + QStringLiteral("时，") + kept;
    return QStringLiteral("开奖号码满足您的条件（%1），且%2时，%3每注都满足这些条件。")
        .arg(ConditionsText(request.conditions), PromiseDrawsPhrase(request), kept);
}

QString FilterStatementText(const WheelRequest &request, const BetCoverage &coverage, int keptBets, int wheelBets)
{
    const int t = request.guarantee.keep;
    QString text;
    // Keeping every bet means nothing was filtered out, so the full guarantee still holds;
    // otherwise the removed count is stated and the guarantee is no longer complete.
    if (keptBets == wheelBets)
        text = QStringLiteral("按条件过滤：%1 注都满足条件，一注也没有去掉，仍保证%2。")
                   .arg(wheelBets).arg(GuaranteeName(request.guarantee));
    else
        text = QStringLiteral("按条件过滤：%1 注中去掉 %2 注不满足条件的，剩 %3 注，不再完全保证%4。")
                   .arg(wheelBets).arg(wheelBets - keptBets).arg(keptBets).arg(GuaranteeName(request.guarantee));
    text += QStringLiteral("%1时，仍有 %2的开奖有一注中 %3 个")
                .arg(PromiseDrawsPhrase(request), ShareText(coverage.drawsKept, coverage.draws)).arg(t);
    // No passing draws would make the share 0/0, so that case gets its own clause.
    if (coverage.passing == 0)
        text += QStringLiteral("；其中没有满足条件的开奖。");
    else
        text += QStringLiteral("；其中满足条件（%1）的开奖，有 %2有一注中 %3 个。")
                    .arg(ConditionsText(request.conditions), ShareText(coverage.passingKept, coverage.passing))
                    .arg(t);
    return text;
}

} // namespace quorbel
