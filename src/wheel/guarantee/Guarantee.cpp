/*
 * Names, lists, checks and parses the 中m保t guarantees. ParseGuarantee gives the reason a text is
 * rejected, and TryParseGuarantee turns that rejection into an empty result.
 */
#include "wheel/guarantee/Guarantee.h"

#include "wheel/guarantee/WheelInputError.h"

#include <QRegularExpression>

namespace quorbel {

QString GuaranteeName(const Guarantee &guarantee)
{
    return QStringLiteral("中%1保%2").arg(guarantee.match).arg(guarantee.keep);
}

QVector<Guarantee> GuaranteeMenu()
{
    return {{7, 6}, {7, 5}, {7, 4}, {6, 6}, {6, 5}, {6, 4}, {5, 5}, {5, 4}, {4, 4}};
}

bool IsValidGuarantee(const Guarantee &guarantee)
{
    // These are the same bounds ParseGuarantee enforces, without messages; {7,8} fails because
    // keep exceeds match.
    return guarantee.match >= kFewestMatch && guarantee.match <= 7 && guarantee.keep >= kFewestKeep
        && guarantee.keep <= guarantee.match;
}

Guarantee ParseGuarantee(const QString &text)
{
    // Only one or two ASCII digits are allowed on each side, so "中７保６" or "中100保6" fail here
    // before any range check.
    static const QRegularExpression pattern(QStringLiteral("^中([0-9]{1,2})保([0-9]{1,2})$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch found = pattern.match(trimmed);
    if (!found.hasMatch())
        throw WheelInputError(QStringLiteral("无法识别保证方式“%1”：应写成“中7保6”这样的形式").arg(trimmed));
    const Guarantee guarantee{found.captured(1).toInt(), found.captured(2).toInt()};
    // Checks run in this order, so "中8保9" reports the match range and "中5保2" the minimum keep.
    if (guarantee.match < kFewestMatch || guarantee.match > 7)
        throw WheelInputError(QStringLiteral("保证方式“%1”不成立：开奖 7 个号码，中的个数应在 %2 到 7 之间")
                                  .arg(trimmed).arg(kFewestMatch));
    if (guarantee.keep > guarantee.match)
        throw WheelInputError(QStringLiteral("保证方式“%1”不成立：保的个数不能多于中的个数").arg(trimmed));
    if (guarantee.keep < kFewestKeep)
        throw WheelInputError(QStringLiteral("保证方式“%1”不成立：保的个数至少为 %2").arg(trimmed).arg(kFewestKeep));
    return guarantee;
}

std::optional<Guarantee> TryParseGuarantee(const QString &text)
{
    try {
        return ParseGuarantee(text);
    } catch (const WheelInputError &) {
        return std::nullopt;
    }
}

} // namespace quorbel
