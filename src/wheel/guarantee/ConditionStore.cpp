/*
 * Saves and restores the player's last conditions under one settings key as four string values:
 * the conditions in command-line syntax, the tolerance, the mode and the 重号 range. Reading is
 * forgiving: an AppError while reading or parsing the conditions leaves the set empty, and a mode
 * or 重号 text that does not parse falls back to Proven mode or no range.
 */
#include "wheel/guarantee/ConditionStore.h"

#include "homepage/UserRegistry.h"
#include "platform/AppError.h"

namespace quorbel {

namespace {

const QString WhereValue = QStringLiteral("Where");
const QString ToleranceValue = QStringLiteral("Tolerance");
const QString ModeValue = QStringLiteral("Mode");
const QString RepeatsValue = QStringLiteral("Repeats");

// "low-high" within 0..7, low <= high; anything else is no 重号 condition.
std::optional<ValueRange> ParseRepeats(const QString &text)
{
    // Exactly two parts are needed, so an empty value (one part) or a negative number such as
    // "-1-3" (three parts) gives no range.
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return std::nullopt;
    bool lowOk = false, highOk = false;
    const ValueRange range{parts[0].toInt(&lowOk), parts[1].toInt(&highOk)};
    if (!lowOk || !highOk || range.low < 0 || range.high > 7 || range.low > range.high)
        return std::nullopt;
    return range;
}

} // namespace

QString ConditionStoreKey()
{
    return QStringLiteral("HKEY_CURRENT_USER/Software/Quorbel/Conditions");
}

StoredConditions ReadStoredConditions()
{
    StoredConditions stored;
    const QString key = ConditionStoreKey();
    try {
        bool ok = false;
        // The tolerance is read first because ParseConditions takes it as an argument; a missing
        // or non-numeric value falls back to 0.
        const int tolerance = ReadUserRegistryString(key, ToleranceValue).toInt(&ok);
        stored.conditions = ParseConditions(ReadUserRegistryString(key, WhereValue), ok ? tolerance : 0);
    } catch (const AppError &) {
        stored.conditions = ConditionSet{};
    }
    // Any value other than "filter", including an empty one, keeps the default Proven mode.
    if (ReadUserRegistryString(key, ModeValue) == QStringLiteral("filter"))
        stored.mode = ConditionMode::Filter;
    stored.repeats = ParseRepeats(ReadUserRegistryString(key, RepeatsValue));
    return stored;
}

void WriteStoredConditions(const StoredConditions &stored)
{
    const QString key = ConditionStoreKey();
    WriteUserRegistryString(key, WhereValue, ConditionsSyntax(stored.conditions));
    WriteUserRegistryString(key, ToleranceValue, QString::number(stored.conditions.tolerance));
    WriteUserRegistryString(key, ModeValue,
                            stored.mode == ConditionMode::Filter ? QStringLiteral("filter") : QStringLiteral("proven"));
    WriteUserRegistryString(key, RepeatsValue,
                            stored.repeats ? QStringLiteral("%1-%2").arg(stored.repeats->low).arg(stored.repeats->high)
                                           : QString());
}

} // namespace quorbel
