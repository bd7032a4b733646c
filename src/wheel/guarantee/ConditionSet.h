#pragma once

#include "wheel/guarantee/DrawFigures.h"

#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace quorbel {

// A closed range of whole numbers, low <= high for a usable one.
struct ValueRange
{
    int low = 0;
    int high = 0;

    bool contains(int value) const { return value >= low && value <= high; }
    friend bool operator==(const ValueRange &a, const ValueRange &b) { return a.low == b.low && a.high == b.high; }
};

using ZoneRanges = std::array<ValueRange, 3>;

// The conditions, in the order they are listed and counted.
enum class Condition
{
    Sum,         // 和值
    Odd,         // 奇数个数
    Big,         // 大号个数 (above 20)
    Consecutive, // 连号 (neighbouring pairs)
    Zones,       // 区间 (counts in 1-13, 14-26, 27-40; one condition)
    Ac,          // AC 值
    Tail,        // 同尾
    Primes,      // 质数个数
};
constexpr int kConditionCount = 8;

// What the program knows of each condition: its key on the command line, its Chinese
// name, the unit its range counts in, and the values seven numbers can give.
struct ConditionInfo
{
    Condition condition;
    const char *key;   // "sum", "odd", ...
    QString name;      // "和值", "奇数个数", ...
    QString unit;      // "个", "对", or empty
    ValueRange possible;
};

// All eight, in the order of Condition.
const QVector<ConditionInfo> &Conditions();
const ConditionInfo &InfoOf(Condition condition);

// The conditions a player sets, each a range, and the tolerance e: seven numbers pass
// when at most e of the conditions that are set fail. Zones is one condition: it fails
// when any of the three counts lies outside its range.
struct ConditionSet
{
    std::array<std::optional<ValueRange>, kConditionCount> ranges; // Zones unused: see zones
    std::optional<ZoneRanges> zones;
    int tolerance = 0;

    const std::optional<ValueRange> &range(Condition c) const { return ranges[std::size_t(c)]; }
    std::optional<ValueRange> &range(Condition c) { return ranges[std::size_t(c)]; }
    bool isSet(Condition c) const;
    int setCount() const;      // conditions that are set
    bool isEmpty() const { return setCount() == 0; }

    friend bool operator==(const ConditionSet &a, const ConditionSet &b)
    {
        return a.ranges == b.ranges && a.zones == b.zones && a.tolerance == b.tolerance;
    }
};

// Conditions of the set that the figures fail.
int FailedConditions(const ConditionSet &conditions, const DrawFigures &figures);

// At most `tolerance` of the set conditions fail.
bool PassesConditions(const ConditionSet &conditions, const SevenNumbers &numbers);

// The same check by table look-ups, for counting millions of draws.
class ConditionChecker
{
public:
    explicit ConditionChecker(const ConditionSet &conditions);

    bool active() const { return m_active; }
    int failures(const DrawFigures &figures) const;
    bool passes(const DrawFigures &figures) const { return !m_active || failures(figures) <= m_tolerance; }
    bool passes(const SevenNumbers &numbers) const { return passes(FiguresOf(numbers)); }

private:
    bool m_active = false;
    int m_tolerance = 0;
    // 1 where a value fails; sums up to 259, counts up to 7, AC up to 15.
    std::array<std::uint8_t, 260> m_sumFails{};
    std::array<std::array<std::uint8_t, 16>, kConditionCount> m_fails{};
    std::array<std::array<std::uint8_t, 8>, 3> m_zoneFails{};
};

// Reads the command line's conditions: "sum=100-180 odd=2-5 big=2-5 consecutive=0-2
// zones=1-4/1-4/1-4 ac=4-15 tail=1-2 primes=1-4", in any order, any of them left out,
// separated by blanks or commas; a single value "odd=3" is the range 3-3. The Chinese
// names (和值=100-180, 区间=1-4/1-4/1-4, ...) are read as well. Raises WheelInputError
// with the reason in Chinese: an unknown condition, one given twice, a range that is
// not of the form low-high, an empty range (high below low), a range no seven numbers
// can meet, zone ranges whose counts can never add up to 7, a tolerance outside 0..8.
ConditionSet ParseConditions(const QString &text, int tolerance = 0);

// Raises WheelInputError when a range of the set is empty or no seven numbers can meet
// it, or the tolerance lies outside 0..8 (what ParseConditions checks, for sets built
// in code or in a dialog).
void ValidateConditions(const ConditionSet &conditions);

// The set in the command line's syntax, in the order of Condition ("" when empty).
QString ConditionsSyntax(const ConditionSet &conditions);

// The set for players: "和值 100-180，奇数 2-5 个，…，区间 1-4/1-4/1-4；最多 1 项不符"
// ("" when empty).
QString ConditionsText(const ConditionSet &conditions);

} // namespace quorbel
