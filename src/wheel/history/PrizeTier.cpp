/*
 * Maps match counts to prize tiers and gives each tier its display name, rule and fixed-width
 * label. The name and rule tables are indexed by the enum value, so None, the eighth value, takes
 * their last entry.
 */
#include "wheel/history/PrizeTier.h"

namespace quorbel {

PrizeTier TierOf(int basicMatches, bool specialMatched)
{
    // Any count other than 4 to 7 gives None. For example, 5 with the special number is Fourth and
    // 5 without it is Fifth.
    switch (basicMatches) {
    case 7:
        return PrizeTier::First;
    case 6:
        return specialMatched ? PrizeTier::Second : PrizeTier::Third;
    case 5:
        return specialMatched ? PrizeTier::Fourth : PrizeTier::Fifth;
    case 4:
        return specialMatched ? PrizeTier::Sixth : PrizeTier::Seventh;
    default:
        return PrizeTier::None;
    }
}

QString TierName(PrizeTier tier)
{
    static const std::array<QString, kPrizeTierCount + 1> names{
        QStringLiteral("一等奖"), QStringLiteral("二等奖"), QStringLiteral("三等奖"), QStringLiteral("四等奖"),
        QStringLiteral("五等奖"), QStringLiteral("六等奖"), QStringLiteral("七等奖"), QStringLiteral("未中奖")};
    return names[std::size_t(tier)];
}

QString TierRule(PrizeTier tier)
{
    static const std::array<QString, kPrizeTierCount + 1> rules{
        QStringLiteral("7"), QStringLiteral("6+特"), QStringLiteral("6"), QStringLiteral("5+特"),
        QStringLiteral("5"), QStringLiteral("4+特"), QStringLiteral("4"), QStringLiteral("-")};
    return rules[std::size_t(tier)];
}

QString TierLabel(PrizeTier tier)
{
    const QString rule = TierRule(tier);
    // "6+特" is three characters plus one extra place, so four places and one pad space; "7" gets
    // four pad spaces. With the name's six places and the space, every label is twelve.
    const int places = int(rule.size()) + int(rule.contains(u'特')); // 特 takes two
    return TierName(tier) + QLatin1Char(' ') + rule + QString(5 - places, QLatin1Char(' '));
}

} // namespace quorbel
