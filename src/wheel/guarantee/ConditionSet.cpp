/*
 * Defines the eight conditions on seven numbers, parses them from player text into a ConditionSet,
 * checks and prints them, and tests draws against them. ParseConditions splits the text, resolves
 * names through ConditionNamed, reads ranges with ParseRange and finishes with ValidateConditions.
 * A draw passes when at most tolerance conditions fail. FailedConditions checks one DrawFigures
 * directly, while ConditionChecker precomputes per-value failure tables for the draw loops.
 */
#include "wheel/guarantee/ConditionSet.h"

#include "wheel/guarantee/WheelInputError.h"

#include <QRegularExpression>
#include <QStringList>

namespace quorbel {

namespace {

// Extra names a player may type for a condition, beside its key and Chinese name.
struct Alias
{
    Condition condition;
    const char *text;
};
// Aliases are tried only after keys and names, and compare case-insensitively, so "AC" and "ac"
// both give Ac.
const Alias kAliases[] = {
    {Condition::Odd, "奇数"}, {Condition::Big, "大号"},  {Condition::Ac, "AC"},
    {Condition::Ac, "ac值"},  {Condition::Primes, "质数"}, {Condition::Consecutive, "连号个数"},
};

std::optional<Condition> ConditionNamed(const QString &name)
{
    for (const ConditionInfo &info : Conditions())
        if (name.compare(QLatin1String(info.key), Qt::CaseInsensitive) == 0 || name == info.name)
            return info.condition;
    for (const Alias &alias : kAliases)
        if (name.compare(QString::fromUtf8(alias.text), Qt::CaseInsensitive) == 0)
            return alias.condition;
    return std::nullopt;
}

QString RangeText(const ValueRange &range)
{
    // A single value prints as one number, so {3,3} gives "3", while {2,5} gives "2-5".
    return range.low == range.high ? QString::number(range.low) : QStringLiteral("%1-%2").arg(range.low).arg(range.high);
}

QString ZonesText(const ZoneRanges &zones)
{
    return RangeText(zones[0]) + QLatin1Char('/') + RangeText(zones[1]) + QLatin1Char('/') + RangeText(zones[2]);
}

ValueRange ParseRange(const QString &text, const QString &conditionName)
{
    // Each bound has up to four digits and may carry a minus sign. A lone "3" means 3-3, and
    // "-1-3" reads as low -1, high 3.
    static const QRegularExpression pattern(QStringLiteral("^(-?[0-9]{1,4})(?:-(-?[0-9]{1,4}))?$"));
    const QRegularExpressionMatch found = pattern.match(text);
    if (!found.hasMatch())
        throw WheelInputError(QStringLiteral("条件“%1”的范围“%2”应写成“下限-上限”，如 2-5").arg(conditionName, text));
    const int low = found.captured(1).toInt();
    const int high = found.captured(2).isEmpty() ? low : found.captured(2).toInt();
    return ValueRange{low, high};
}

void CheckRange(const ConditionInfo &info, const ValueRange &range, const QString &label)
{
    if (range.high < range.low)
        throw WheelInputError(QStringLiteral("%1的范围 %2-%3 是空的：上限小于下限").arg(label).arg(range.low).arg(range.high));
    // Only a range lying wholly outside the possible values fails. Sum 20-40 against the possible
    // 28-259 is accepted.
    if (range.high < info.possible.low || range.low > info.possible.high)
        throw WheelInputError(QStringLiteral("%1的范围 %2-%3 不可能满足：7 个号码的%4在 %5 到 %6 之间")
                                  .arg(label)
                                  .arg(range.low)
                                  .arg(range.high)
                                  .arg(info.name)
                                  .arg(info.possible.low)
                                  .arg(info.possible.high));
}

} // namespace

const QVector<ConditionInfo> &Conditions()
{
    // InfoOf finds an entry by the integer value of Condition, so the entries must stand in that
    // order. The possible sums run from 1+…+7=28 to 34+…+40=259.
    static const QVector<ConditionInfo> infos = {
        {Condition::Sum, "sum", QStringLiteral("和值"), QString(), {28, 259}},
        {Condition::Odd, "odd", QStringLiteral("奇数个数"), QStringLiteral("个"), {0, 7}},
        {Condition::Big, "big", QStringLiteral("大号个数"), QStringLiteral("个"), {0, 7}},
        {Condition::Consecutive, "consecutive", QStringLiteral("连号"), QStringLiteral("对"), {0, 6}},
        {Condition::Zones, "zones", QStringLiteral("区间"), QStringLiteral("个"), {0, 7}},
        {Condition::Ac, "ac", QStringLiteral("AC值"), QString(), {0, 15}},
        {Condition::Tail, "tail", QStringLiteral("同尾"), QStringLiteral("个"), {1, 4}},
        {Condition::Primes, "primes", QStringLiteral("质数个数"), QStringLiteral("个"), {0, 7}},
    };
    return infos;
}

const ConditionInfo &InfoOf(Condition condition)
{
    return Conditions()[int(condition)];
}

bool ConditionSet::isSet(Condition c) const
{
    // Zones sit in their own optional, and every other condition is a single optional range.
    return c == Condition::Zones ? zones.has_value() : range(c).has_value();
}

int ConditionSet::setCount() const
{
    int count = 0;
    for (const ConditionInfo &info : Conditions())
        count += isSet(info.condition);
    return count;
}

int FailedConditions(const ConditionSet &conditions, const DrawFigures &figures)
{
    // Zones has no single value, so its slot holds 0 and it is checked separately below.
    const int values[kConditionCount] = {figures.sum, figures.odd, figures.big, figures.consecutive,
                                         0,           figures.ac,  figures.tail, figures.primes};
    int failed = 0;
    for (int c = 0; c < kConditionCount; ++c) {
        if (Condition(c) == Condition::Zones) {
            if (conditions.zones)
                failed += !((*conditions.zones)[0].contains(figures.zones[0]) && (*conditions.zones)[1].contains(figures.zones[1])
                            && (*conditions.zones)[2].contains(figures.zones[2]));
        } else if (const auto &range = conditions.ranges[std::size_t(c)]) {
            failed += !range->contains(values[c]);
        }
    }
    return failed;
}

bool PassesConditions(const ConditionSet &conditions, const SevenNumbers &numbers)
{
    // An empty set passes every draw without computing its figures.
    return conditions.isEmpty() || FailedConditions(conditions, FiguresOf(numbers)) <= conditions.tolerance;
}

ConditionChecker::ConditionChecker(const ConditionSet &conditions)
    : m_active(!conditions.isEmpty())
    , m_tolerance(conditions.tolerance)
{
    // Each entry is true when the value lies outside the set range, and false when the condition
    // is unset, so unset conditions add no failures. Sum has its own table because sums reach 259,
    // while the other tables cover values 0..15, up to the largest AC value.
    for (int value = 0; value < int(m_sumFails.size()); ++value)
        m_sumFails[std::size_t(value)] = conditions.range(Condition::Sum) && !conditions.range(Condition::Sum)->contains(value);
    for (int c = 0; c < kConditionCount; ++c)
        for (int value = 0; value < 16; ++value)
            m_fails[std::size_t(c)][std::size_t(value)] = conditions.ranges[std::size_t(c)] && !conditions.ranges[std::size_t(c)]->contains(value);
    // A zone holds 0 to 7 numbers.
    for (int zone = 0; zone < 3; ++zone)
        for (int value = 0; value < 8; ++value)
            m_zoneFails[std::size_t(zone)][std::size_t(value)] = conditions.zones && !(*conditions.zones)[std::size_t(zone)].contains(value);
}

int ConditionChecker::failures(const DrawFigures &f) const
{
    // The zone flags are ORed so zones add at most one failure, as in FailedConditions.
    return m_sumFails[std::size_t(f.sum)] + m_fails[int(Condition::Odd)][std::size_t(f.odd)]
        + m_fails[int(Condition::Big)][std::size_t(f.big)] + m_fails[int(Condition::Consecutive)][std::size_t(f.consecutive)]
        + (m_zoneFails[0][std::size_t(f.zones[0])] | m_zoneFails[1][std::size_t(f.zones[1])] | m_zoneFails[2][std::size_t(f.zones[2])])
        + m_fails[int(Condition::Ac)][std::size_t(f.ac)] + m_fails[int(Condition::Tail)][std::size_t(f.tail)]
        + m_fails[int(Condition::Primes)][std::size_t(f.primes)];
}

void ValidateConditions(const ConditionSet &conditions)
{
    for (const ConditionInfo &info : Conditions()) {
        if (info.condition == Condition::Zones) {
            if (!conditions.zones)
                continue;
            static const char *const kZoneNames[] = {"区间一（1-13）", "区间二（14-26）", "区间三（27-40）"};
            int lows = 0, highs = 0;
            for (int zone = 0; zone < 3; ++zone) {
                const ValueRange &range = (*conditions.zones)[std::size_t(zone)];
                CheckRange(info, range, QString::fromUtf8(kZoneNames[zone]));
                lows += range.low;
                highs += range.high;
            }
            // The three zone counts always add up to 7, so the ranges can be met only if their
            // lows total at most 7 and their highs at least 7. For 3-4/3-4/3-4 the lows total 9,
            // so it is refused.
            if (lows > 7 || highs < 7)
                throw WheelInputError(QStringLiteral("区间 %1 不可能满足：三个区间的个数加起来总是 7").arg(ZonesText(*conditions.zones)));
        } else if (const auto &range = conditions.range(info.condition)) {
            CheckRange(info, *range, info.name);
        }
    }
    // The tolerance may equal the number of conditions, which lets every draw pass.
    if (conditions.tolerance < 0 || conditions.tolerance > kConditionCount)
        throw WheelInputError(QStringLiteral("容错个数 %1 应在 0 到 %2 之间").arg(conditions.tolerance).arg(kConditionCount));
}

ConditionSet ParseConditions(const QString &text, int tolerance)
{
    ConditionSet conditions;
    conditions.tolerance = tolerance;
    // Items are separated by whitespace, ASCII or fullwidth commas, and semicolons.
    static const QRegularExpression separators(QStringLiteral("[\\s,，;；]+"));
    for (const QString &item : text.split(separators, Qt::SkipEmptyParts)) {
        // "=", ":" and their fullwidth forms all separate the name from the value.
        const qsizetype equals = item.indexOf(QRegularExpression(QStringLiteral("[=＝:：]")));
        // A result of 0 or less catches both a missing separator and an empty name such as "=3-5".
        if (equals <= 0)
            throw WheelInputError(QStringLiteral("条件“%1”应写成“名称=下限-上限”，如 sum=100-180").arg(item));
        const QString name = item.left(equals);
        const QString value = item.mid(equals + 1);
        const std::optional<Condition> condition = ConditionNamed(name);
        if (!condition)
            throw WheelInputError(QStringLiteral("没有名为“%1”的条件：可用 sum、odd、big、consecutive、zones、ac、tail、primes").arg(name));
        // Naming a condition twice is an error, even under a different alias.
        if (conditions.isSet(*condition))
            throw WheelInputError(QStringLiteral("条件“%1”写了两次").arg(InfoOf(*condition).name));
        if (*condition == Condition::Zones) {
            const QStringList parts = value.split(QLatin1Char('/'));
            if (parts.size() != 3)
                throw WheelInputError(QStringLiteral("区间条件“%1”应写三段，如 zones=1-4/1-4/1-4").arg(value));
            ZoneRanges zones;
            for (int zone = 0; zone < 3; ++zone)
                zones[std::size_t(zone)] = ParseRange(parts[zone], InfoOf(Condition::Zones).name);
            conditions.zones = zones;
        } else {
            conditions.range(*condition) = ParseRange(value, InfoOf(*condition).name);
        }
    }
    // Validation runs after every item is read, so it checks the finished set.
    ValidateConditions(conditions);
    return conditions;
}

QString ConditionsSyntax(const ConditionSet &conditions)
{
    QStringList parts;
    for (const ConditionInfo &info : Conditions()) {
        if (info.condition == Condition::Zones) {
            if (conditions.zones)
                parts << QStringLiteral("zones=") + ZonesText(*conditions.zones);
        } else if (const auto &range = conditions.range(info.condition)) {
            // The bounds are always written as low-high, even when they are equal, unlike
            // RangeText.
            parts << QString::fromLatin1(info.key) + QLatin1Char('=') + QStringLiteral("%1-%2").arg(range->low).arg(range->high);
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString ConditionsText(const ConditionSet &conditions)
{
    QStringList parts;
    for (const ConditionInfo &info : Conditions()) {
        if (info.condition == Condition::Zones) {
            if (conditions.zones)
                parts << info.name + QLatin1Char(' ') + ZonesText(*conditions.zones);
        } else if (const auto &range = conditions.range(info.condition)) {
            parts << info.name + QLatin1Char(' ') + RangeText(*range);
        }
    }
    // With no conditions the result is empty, and the tolerance note is left out too.
    if (parts.isEmpty())
        return QString();
    QString text = parts.join(QStringLiteral("，"));
    if (conditions.tolerance > 0)
        text += QStringLiteral("；最多 %1 项不符").arg(conditions.tolerance);
    return text;
}

} // namespace quorbel
